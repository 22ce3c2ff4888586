/*
 * Tests the bonus table: loading its rows onto one chance scale, mapping between player stocks and
 * bonus types, the random draw of a piece's bonus, and freeing a piece's animal. Each test starts
 * from the inline rows loaded in SetUp, so the expected numbers follow from kAnimals: only
 * lowercase bonus rows count, in order, each taking as many chance slots as its chance value.
 */
#include "game/play/Bonus.h"

#include <gtest/gtest.h>

#include <map>

#include "PlayWorld.h"
#include "framework/xml/ParseText.h"
#include "game/play/Play.h"
#include "game/scenery/Zoo.h"
#include "game/play/Level.h"

namespace {

// The shipped bonus rows, with an animal row and a bird row between them that are not ours.
const char* kAnimals =
    "<animals>"
    "<bonus animals=\"\" chance=\"876\" from_level=\"1\" cost=\"0\" count=\"0\" score=\"0\"/>"
    "<bonus animals=\"pufferfish\" chance=\"18\" from_level=\"1\" cost=\"3\" score=\"100\"/>"
    "<animal id=\"pufferfish\"/>"
    "<bonus animals=\"hammerfish\" chance=\"20\" from_level=\"3\" cost=\"4\" count=\"2\" score=\"100\"/>"
    "<bonus animals=\"snail\" chance=\"25\" from_level=\"6\" cost=\"1\" count=\"1\" score=\"100\"/>"
    "<bonus animals=\"octopus\" chance=\"13\" from_level=\"8\" cost=\"2\" score=\"100\"/>"
    "<bonus animals=\"crab\" chance=\"9\" from_level=\"11\" min_percent=\"0.6\" score=\"100\"/>"
    "<Bonus animals=\"not_a_row\" chance=\"500\"/>"
    "<bonus animals=\"shark\" chance=\"8\" from_level=\"16\" min_percent=\"0.7\" score=\"100\"/>"
    "<bird id=\"gull\"/>"
    "<bonus animals=\"goldy_1 goldy_2 goldy_3 goldy_4\" chance=\"35\" from_level=\"1\" score=\"200\"/>"
    "</animals>";

class BonusTest : public PlayWorld {
 protected:
  void SetUp() override {
    PlayWorld::SetUp();
    // Loading again here replaces whatever table an earlier test left, including the cleared one
    // at the end of the random-draw test.
    CBonus::LoadFrom(Parse(kAnimals));
  }
};

TEST_F(BonusTest, ReadsTheRowsOntoOneChanceScale) {
  // Eight rows: the animal, bird and uppercase Bonus elements are skipped. 876+18+20+25+13+9+8+35
  // gives 1004.
  ASSERT_EQ(CBonus::m_Info.size(), 8u);
  EXPECT_EQ(CBonus::m_ChanceSumm, 1004);
  const struct {
    // from_level is read zero-based, so from_level 3 becomes 2. Cost, count and min_percent
    // default to 0 when absent.
    int type, from, to, fromLevel, cost, score;
    float minPercent;
  } rows[] = {{0, 0, 875, 0, 0, 0, 0},          {1, 876, 893, 0, 3, 100, 0}, {2, 894, 913, 2, 4, 100, 0},
              {3, 914, 938, 5, 1, 100, 0},      {4, 939, 951, 7, 2, 100, 0}, {5, 952, 960, 10, 0, 100, 0.6f},
              {6, 961, 968, 15, 0, 100, 0.7f}, {7, 969, 1003, 0, 0, 200, 0}};
  for (const auto& r : rows) {
    const bonus_info& info = *CBonus::m_Info[static_cast<std::size_t>(r.type)];
    EXPECT_EQ(info.chanceFrom, r.from) << r.type;
    EXPECT_EQ(info.chanceTo, r.to) << r.type;
    EXPECT_EQ(info.fromLevel, r.fromLevel) << r.type;
    EXPECT_EQ(CBonus::GetCost(r.type), r.cost) << r.type;
    EXPECT_EQ(CBonus::GetScore(r.type), r.score) << r.type;
    EXPECT_FLOAT_EQ(info.minPercent, r.minPercent) << r.type;
  }
  // Types outside 0..7 give 0 for score and cost.
  EXPECT_EQ(CBonus::GetScore(8), 0);
  EXPECT_EQ(CBonus::GetCost(-1), 0);
  EXPECT_EQ(SplitAnimalIds("goldy_1, goldy_2;goldy_3"), (std::vector<std::string>{"goldy_1", "goldy_2", "goldy_3"}));
}

TEST_F(BonusTest, TheShippedFileHoldsTheSameRows) {
  const std::vector<bonus_infoPtr> inline_rows = CBonus::m_Info;
  // LoadData replaces the inline rows with the shipped file's rows, which must match row by row.
  CBonus::LoadData();
  ASSERT_EQ(CBonus::m_Info.size(), inline_rows.size());
  EXPECT_EQ(CBonus::m_ChanceSumm, 1004);
  for (std::size_t t = 0; t < inline_rows.size(); ++t) {
    EXPECT_EQ(CBonus::m_Info[t]->animals, inline_rows[t]->animals) << t;
    EXPECT_EQ(CBonus::m_Info[t]->chanceTo, inline_rows[t]->chanceTo) << t;
    EXPECT_EQ(CBonus::m_Info[t]->fromLevel, inline_rows[t]->fromLevel) << t;
    EXPECT_EQ(CBonus::m_Info[t]->cost, inline_rows[t]->cost) << t;
    EXPECT_EQ(CBonus::m_Info[t]->score, inline_rows[t]->score) << t;
    EXPECT_FLOAT_EQ(CBonus::m_Info[t]->minPercent, inline_rows[t]->minPercent) << t;
  }
}

TEST_F(BonusTest, StocksAndBonusTypesTranslateBothWays) {
  // Stocks 4 and 5 have no bonus type. Types 0, 5, 6 and 7 have no stock, and map to 4.
  const int toType[] = {1, 3, 2, 4, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(CBonus::ConvertPlayerBonuses(i), toType[i]) << i;
  const int toStock[] = {4, 0, 2, 1, 3, 4, 4, 4};
  for (int t = 0; t < 8; ++t) EXPECT_EQ(CBonus::ConvertToPlayerBonuses(t), toStock[t]) << t;
}

TEST_F(BonusTest, ARandomDrawFallsBackToTheLastAllowedRow) {
  const struct {
    const char* why;
    int level;
    int used;  // lane spaces in use of 43
    std::vector<double> draws;
    int type;
  } cases[] = {
      {"the crab before its level: the draw before it stands", 5, 39, {880.5, 955.2}, 1},
      {"level 11, 25 of 43 spaces in use: no crab", 10, 25, {955}, 0},
      {"level 11, 26 of 43 spaces in use: the crab", 10, 26, {955}, 5},
      {"goldfish from the first level", 0, 0, {1003.9}, 7},
      {"the octopus from level 8", 7, 0, {940}, 4},
  };
  // The fill is read from the running level's lane.
  gPlay = std::make_shared<CPlay>();
  // The crab's min_percent is compared with the fill of this level's lane. For example, 25 of 43
  // spaces gives about 0.58, so no crab, while 26 gives about 0.605, so the crab.
  gPlay->level = std::make_shared<CLevel>();
  for (const auto& c : cases) {
    // Player levels are zero-based, so 10 stands for level 11.
    Player->SetLevel(c.level);
    gPlay->level->pipeline->freeSpace = CPipeline::kSpaces - c.used;
    // Twenty draws are scripted and all must be used up. Padding 0.5 lands in row 0's range
    // 0..875. A last draw whose row is not yet allowed, such as 955.2 at level 6, leaves the pick
    // before it.
    std::vector<double> draws(20 - c.draws.size(), 0.5);  // row 0, always allowed
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    random.ScriptFloats(draws);
    EXPECT_EQ(CBonus::GetRandomBonusType(), c.type) << c.why;
    EXPECT_TRUE(random.ScriptUsedUp()) << c.why;
  }
  // With no rows loaded, the draw gives type 0.
  CBonus::LoadFrom(nullptr);
  EXPECT_EQ(CBonus::GetRandomBonusType(), 0);
}

TEST_F(BonusTest, APieceGetsItsAnimalFromItsRow) {
  // Type 8 is past the last row, so the piece ends as type 0 with no animal.
  CElementPtr triangle = CElement::Element(0, 8);
  EXPECT_EQ(triangle->GetBonus()->GetType(), 0);
  EXPECT_EQ(triangle->GetBonus()->animalId, "");
  std::map<std::string, int> seen;
  // Row 7 names four animals. Over 400 pieces each would come about 100 times, and the test asks
  // for more than 60 of each.
  for (int i = 0; i < 400; ++i) ++seen[CElement::Element(3, 7)->GetBonus()->animalId];
  EXPECT_EQ(seen.size(), 4u);
  for (const auto& [id, n] : seen) {
    EXPECT_EQ(id.rfind("goldy_", 0), 0u) << id;
    EXPECT_GT(n, 60) << id;
  }
  EXPECT_EQ(CElement::Element(3, 2)->GetBonus()->animalId, "hammerfish");
}

TEST_F(BonusTest, FreeingAnAnimalScoresStocksAndSetsItSwimmingAboveThePiece) {
  CZoo::LoadFrom(Parse("<a><animal id=\"snail\" type=\"creeper\" behavior=\"3 1 0\"/></a>"));
  const CAquariumPtr aquarium = CAquarium::Create(nullptr);
  CElementPtr piece = CElement::Element(4, 3);  // a snail in a hexagon
  piece->SetPos(TVector2{300, 200});
  // The snail appears at the piece's x, raised by 0.7 of its image centre. The row's score of 100
  // is added, and the snail stock goes up by one.
  piece->FreeAnimal();
  ASSERT_EQ(aquarium->animals.size(), 1u);
  EXPECT_EQ(aquarium->animals[0]->id, "snail");
  EXPECT_FLOAT_EQ(aquarium->animals[0]->pos->x, 300);
  EXPECT_FLOAT_EQ(aquarium->animals[0]->pos->y, 200 - 0.7f * piece->GetImageCenter()->y);
  EXPECT_EQ(Player->GetScore(), 100);
  EXPECT_EQ(Player->GetBonusCount(CPlayerInfo::kSnail), 1);
  EXPECT_EQ(Player->GetStatistic().animalsReleased, 1);

  CElementPtr crab = CElement::Element(4, 5);  // the zoo has no crab: nothing swims off
  // The crab's score still counts. Its type maps to stock 4, outside stocks 0..3, so no stock
  // changes.
  crab->FreeAnimal();
  EXPECT_EQ(aquarium->animals.size(), 1u);
  EXPECT_EQ(Player->GetScore(), 200);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(Player->GetBonusCount(s), s == CPlayerInfo::kSnail ? 1 : 0);
}

}  // namespace
