/*
 * Tests for campaign loading: ReadDropChances turns element and weight lists into consecutive
 * value ranges, ReadLevelGrid fills a level's grid from digits, and CCampaign::LoadFrom builds the
 * levels, their locations and the drop table each level uses from parsed documents. LoadFrom takes
 * four documents, passed here as drop configuration, level rows, location rows and element
 * creation rows, and any of them may be null. Level and Doc build the level document. The campaign
 * is static state, so the fixture reloads it empty after every test and no test sees another's
 * levels.
 */
#include "game/foundation/Campaign.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/xml/ParseText.h"

namespace {

// A level row of data.xml.
std::string Level(const std::string& location, int bonus = 0, const std::string& grid = "") {
  // Every row gets the same name, offsets and colour; only bonus rows get a time of 90, the others
  // 0.
  return "<level location=\"" + location + "\" name=\"$1\" offx=\"12.5\" offy=\"-4\" color=\"3\" bonus=\"" +
         std::to_string(bonus) + "\" time=\"" + (bonus ? "90" : "0") + "\" grid=\"" + grid + "\"/>";
}

// LoadFrom reads whole documents, so the rows are wrapped in one root.
qxXMLnodePtr Doc(const std::string& rows) { return Parse("<data>" + rows + "</data>"); }

// Each chance becomes a type, start, end triple, so a whole table compares in one EXPECT_EQ.
std::vector<std::int32_t> Ranges(const CDropChances& t) {
  std::vector<std::int32_t> out;
  for (const auto& c : t.chances) out.insert(out.end(), {c->type, c->start, c->end});
  return out;
}

TEST(DropChances, WeightsBecomeConsecutiveRanges) {
  // Worked example: weights 40 30 30 give 0-39, 40-69 and 70-99 with a total of 100. from_level 1
  // and 0 both give fromIndex 0, and from_level 4 gives 3. A zero weight gives an end one below
  // its start, as in 5 to 4. Four elements with two weights reuse 10 20 10 20, giving ends 9, 29,
  // 39 and 59 and a total of 60.
  const struct {
    const char* row;
    std::vector<std::int32_t> ranges;  // type, start, end per chance
    std::int32_t total;
    std::int32_t fromIndex;
  } cases[] = {
      {R"(<config_drop from_level="1" elements="1 2 3" distribution="40 30 30"/>)",
       {1, 0, 39, 2, 40, 69, 3, 70, 99}, 100, 0},
      // a weight of 0 holds no value; the next range starts at the same place
      {R"(<config_drop from_level="4" elements="1 2 3" distribution="5 0 5"/>)",
       {1, 0, 4, 2, 5, 4, 3, 5, 9}, 10, 3},
      // runs of blanks collapse; fewer weights start again at the first
      {R"(<config_drop from_level="0" elements=" 1   2   6   7 " distribution="10 20"/>)",
       {1, 0, 9, 2, 10, 29, 6, 30, 39, 7, 40, 59}, 60, 0},
      {R"(<config_drop elements="" distribution=""/>)", {}, 0, 0},
  };
  for (const auto& c : cases) {
    const CDropChancesPtr t = ReadDropChances(Parse(c.row));
    EXPECT_EQ(Ranges(*t), c.ranges) << c.row;
    EXPECT_EQ(t->total, c.total) << c.row;
    EXPECT_EQ(t->fromIndex, c.fromIndex) << c.row;
    // None of these rows sets anything that would make extra non-zero.
    EXPECT_EQ(t->extra, 0);
  }
}

// The first index is the column and the second the row, and blanks are skipped, so "1 0 1" fills
// columns 0 to 2 of row 0.
TEST(LevelGrid, ReadsDigitsRowByRowAndSkipsTheRest) {
  CLevelInfo level;
  ReadLevelGrid(level, "1 0 1");
  EXPECT_EQ(level.grid[0][0], 1);
  EXPECT_EQ(level.grid[1][0], 0);
  EXPECT_EQ(level.grid[2][0], 1);

  CLevelInfo full;
  // Forty zeros fill row 0, then the newline and two blanks are skipped, so row 1 begins with '0'
  // then '1'. The digits run past the last cell checked, grid[39][19].
  std::string text = std::string(40, '0') + "\n  " + "01" + std::string(798, '1') + "1111";
  ReadLevelGrid(full, text);
  EXPECT_EQ(full.grid[0][1], 0);  // the second row starts after forty characters
  EXPECT_EQ(full.grid[1][1], 1);
  EXPECT_EQ(full.grid[39][19], 1);
  EXPECT_EQ(full.grid[39][0], 0);

  // Two digits fill only columns 0 and 1 of row 0, and every other cell stays 0.
  CLevelInfo shortGrid;
  ReadLevelGrid(shortGrid, "11");
  EXPECT_EQ(shortGrid.grid[1][0], 1);
  EXPECT_EQ(shortGrid.grid[2][0], 0);  // cells without a character stay empty
}

class CampaignTest : public ::testing::Test {
 protected:
  // Loading from no documents empties the static campaign so the next test starts clean.
  void TearDown() override { CCampaign::LoadFrom({}); }
};

TEST_F(CampaignTest, EachLevelTakesTheLastTableThatHasBegun) {
  // Normal tables begin at from_level 3, 5 and 6, which are indexes 2, 4 and 5. Bonus tables begin
  // at from_level 1 and 5, which are indexes 0 and 4.
  const qxXMLnodePtr config = Doc(
      R"(<config_drop from_level="3" elements="1" distribution="1"/>)"
      R"(<config_bonus_drop from_level="1" elements="2" distribution="1"/>)"
      R"(<config_drop from_level="5" elements="2" distribution="1"/>)"
      R"(<config_drop from_level="6" elements="3" distribution="1"/>)"
      R"(<config_bonus_drop from_level="5" elements="4" distribution="1"/>)");
  std::string rows;
  // Levels 1 and 4 are bonus levels; the bool converts to 1.
  for (int k = 0; k < 8; ++k) rows += Level("$400", k == 4 || k == 1);
  CCampaign::LoadFrom({config, Doc(rows), nullptr, nullptr});
  ASSERT_EQ(CCampaign::EnumLevels(), 8);
  const struct {
    int index;
    const CDropChancesPtr& table;
  } cases[] = {
      {0, CCampaign::m_Chances[0]},       // before the first table begins: the first
      {2, CCampaign::m_Chances[0]},       // from_level 3 is index 2
      {3, CCampaign::m_Chances[0]},
      {4, CCampaign::m_BonusChances[1]},  // bonus levels draw from the bonus tables
      {1, CCampaign::m_BonusChances[0]},
      {5, CCampaign::m_Chances[2]},       // from_level 5 and 6 both have begun: the later
      {7, CCampaign::m_Chances[2]},
  };
  for (const auto& c : cases) EXPECT_EQ(CCampaign::GetLevel(c.index)->drop, c.table) << c.index;
}

TEST_F(CampaignTest, LevelsWithoutTablesGetNone) {
  // With no configuration document, neither the normal nor the bonus level has a table.
  CCampaign::LoadFrom({nullptr, Doc(Level("$400") + Level("$400", 1)), nullptr, nullptr});
  EXPECT_EQ(CCampaign::GetLevel(0)->drop, nullptr);
  EXPECT_EQ(CCampaign::GetLevel(1)->drop, nullptr);
}

// Only consecutive equal names share a location, and locations are numbered from 1. The last "$37"
// follows "$46", so it starts a third location instead of joining the first.
TEST_F(CampaignTest, LocationsAreRunsOfEqualNames) {
  CCampaign::LoadFrom({nullptr, Doc(Level("$37") + Level("$37") + Level("$46") + Level("$37")), nullptr, nullptr});
  ASSERT_EQ(CCampaign::EnumLocations(), 3);
  const std::vector<std::pair<int, int>> levelLocation = {{0, 1}, {1, 1}, {2, 2}, {3, 3}};
  for (auto [level, number] : levelLocation) EXPECT_EQ(CCampaign::GetLevel(level)->location->number, number);
  EXPECT_EQ(CCampaign::m_LocationsInfo[2]->name, "$37");
  EXPECT_EQ(CCampaign::GetLevel(0)->location, CCampaign::GetLevel(1)->location);  // shared
}

TEST_F(CampaignTest, ReadsTheLevelRowsAndTheirCreationSettings) {
  // The second row is named "other", yet it still counts as a level and supplies bonus and time.
  const qxXMLnodePtr data = Doc(Level("$400", 0, "01") + "<other location=\"$400\" bonus=\"1\" time=\"120\"/>");
  // Creation rows are keyed by 1-based level number, so level="2" belongs to index 1. The rows for
  // levels 3 and 0 match no loaded level and are ignored.
  const qxXMLnodePtr creation = Doc(
      R"(<config_element_creation level="2" time="3000" speed="71.5" gravity="7.25"/>)"
      R"(<config_element_creation level="3" time="1"/>)"
      R"(<config_element_creation level="0" time="1"/>)");
  CCampaign::LoadFrom({nullptr, data, nullptr, creation});
  ASSERT_EQ(CCampaign::EnumLevels(), 2);  // any element name is a level
  const CLevelInfoPtr first = CCampaign::GetLevel(0);
  EXPECT_EQ(first->name, "$1");
  EXPECT_FLOAT_EQ(first->offset->x, 12.5f);
  EXPECT_FLOAT_EQ(first->offset->y, -4.0f);
  EXPECT_EQ(first->color, 3);
  // The grid "01" sets column 1 of row 0.
  EXPECT_EQ(first->grid[1][0], 1);
  EXPECT_EQ(first->creationTime, 0.0f);  // no row for level 1
  const CLevelInfoPtr second = CCampaign::GetLevel(1);
  EXPECT_EQ(second->number, 1);
  EXPECT_EQ(second->bonus, 1);
  EXPECT_EQ(second->time, 120);
  EXPECT_FLOAT_EQ(second->creationTime, 3000.0f);
  EXPECT_FLOAT_EQ(second->speed, 71.5f);
  EXPECT_FLOAT_EQ(second->gravity, 7.25f);
  EXPECT_EQ(CCampaign::GetLevel(2), nullptr);
  EXPECT_EQ(CCampaign::GetLevel(-1), nullptr);
  // No location document was given, so there are no edges.
  EXPECT_EQ(CCampaign::EnumEdges(), 0);
}

TEST_F(CampaignTest, LocationRowsGoToTheirLocationAndStrayOnesAreSkipped) {
  // location attributes are 1-based: 1 is m_LocationsInfo[0]. The rows for locations 3 and 0 fall
  // outside the two loaded locations and are skipped.
  const qxXMLnodePtr locations = Doc(
      R"(<path location="2" path="0 735  32 732"/>)"
      R"(<location_image location="1" image="IMAGE_LOC1_BACK" pos="0 0" z="70"/>)"
      R"(<location_config location="3" fire_pos="1 1" min_fish_y="1"/>)"
      R"(<location_config location="2" level_z="5" fire_pos=" 40   480 " min_fish_y="640" max_fish_y="740"/>)"
      R"(<location_image location="0" image="IMAGE_STRAY" pos="0 0" z="70"/>)"
      R"(<location_image location="2" image="IMAGE_LOC2_ICE01" pos="10 20" z="90" max_level="12"/>)"
      R"(<location_image location="2" image="IMAGE_LOC2_ROCK" z="80"/>)"
      R"(<location_config location="1"/>)");
  CCampaign::LoadFrom({nullptr, Doc(Level("$1") + Level("$2")), locations, nullptr});
  const CLocationInfoPtr one = CCampaign::m_LocationsInfo[0];
  const CLocationInfoPtr two = CCampaign::m_LocationsInfo[1];
  EXPECT_EQ(two->levelZ, 5);
  ASSERT_NE(two->firePos, nullptr);
  // The blanks around and inside fire_pos do not hinder parsing.
  EXPECT_EQ(two->firePos->x, 40);
  EXPECT_EQ(two->firePos->y, 480);
  EXPECT_EQ(two->minFishY, 640);
  EXPECT_EQ(two->maxFishY, 740);
  EXPECT_EQ(one->firePos, nullptr);  // its row has no fire_pos
  ASSERT_EQ(one->images.size(), 1u);
  ASSERT_EQ(two->images.size(), 2u);
  // Images keep document order. A missing max_level reads as 0 and a missing pos as a null
  // pointer.
  EXPECT_EQ(two->images[0]->image, "IMAGE_LOC2_ICE01");
  EXPECT_EQ(two->images[0]->z, 90);
  EXPECT_EQ(two->images[0]->maxLevel, 12);
  EXPECT_EQ(two->images[0]->pos->y, 20);
  EXPECT_EQ(two->images[1]->maxLevel, 0);
  EXPECT_EQ(two->images[1]->pos, nullptr);
  EXPECT_EQ(two->paths, std::vector<std::string>{"0 735  32 732"});  // kept as written
  EXPECT_TRUE(one->paths.empty());
}

}  // namespace
