/*
 * Checks pearls against their rules: the fade over a ten-second life, ageing only once enabled,
 * one announcement after 500 ms, and removal by the grid in the update that kills it. It also
 * checks the creator's pick of one non-bonus level per block of m_LevelCycle levels from scripted
 * draws, and the saved list's round trip. TearDown clears the campaign and the cycle, both static,
 * that the tests set.
 */
#include "game/play/Pearls.h"

#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "framework/platform/Stream.h"
#include "framework/xml/ParseText.h"
#include "game/foundation/Campaign.h"

namespace {

class PearlsTest : public PlayWorld {
 protected:
  void TearDown() override {
    CCampaign::m_LevelsInfo.clear();
    CPearlCreator::m_LevelCycle = 0;
    PlayWorld::TearDown();
  }
  static void Campaign(int levels, const std::vector<int>& bonusLevels) {
    CCampaign::m_LevelsInfo.clear();
    for (int i = 0; i < levels; ++i) {
      auto level = std::make_shared<CLevelInfo>();
      level->bonus = std::find(bonusLevels.begin(), bonusLevels.end(), i) != bonusLevels.end() ? 1 : 0;
      CCampaign::m_LevelsInfo.push_back(level);
    }
  }
};

TEST_F(PearlsTest, APearlFadesInAndOutOverItsLife) {
  const struct {
    float life;
    int alpha;
  } cases[] = {{10000, 0}, {9750, 127}, {9500, 255}, {5000, 255}, {500, 255}, {250, 127}, {0, 0}, {-10, 0}};
  for (const auto& c : cases) EXPECT_EQ(CPearl::AlphaFor(c.life), c.alpha) << c.life;
}

TEST_F(PearlsTest, AVisiblePearlAnnouncesItselfOnceAndDiesAfterTenSeconds) {
  CPearl pearl;
  pearl.Update(1000);
  EXPECT_FLOAT_EQ(pearl.lifeLeft, 10000);  // hidden pearls do not age
  pearl.SetEnabled(1);
  const auto heard = [] { return Player->IsInCustomData(TLuaHint::event_first_pearl_in_grid); };
  pearl.Update(499);
  EXPECT_EQ(heard(), 0);
  pearl.Update(2);
  EXPECT_EQ(heard(), 1) << "the pearl rule heard of the pearl";
  EXPECT_EQ(pearl.announced, 1);
  // 501 ms are used so far: 9501 ms in all keep it alive, and the 499 more that reach 10000 kill
  // it.
  pearl.Update(9000);
  EXPECT_EQ(pearl.IsDead(), 0);
  pearl.Update(499);
  EXPECT_EQ(pearl.IsDead(), 1);
  EXPECT_EQ(pearl.IsEnabled(), 0);

  // A fresh player, so heard() reports only the second pearl.
  Player = std::make_shared<CPlayerInfo>();
  CPearl quick;
  quick.SetEnabled(1);
  quick.Update(20000);
  EXPECT_EQ(quick.IsDead(), 1);
  EXPECT_EQ(heard(), 1) << "still announced in the update that killed it";
}

TEST_F(PearlsTest, TheGridDropsADeadPearlInTheUpdateThatKilledIt) {
  CGrid grid;
  grid.LoadGrid(BlockLevel(0, 3, 0, 3));
  random.ScriptInts({0});
  grid_pearlPtr pearl = grid.AddPearl();
  pearl->pearl->SetEnabled(1);
  grid.Update(9999);
  EXPECT_EQ(grid.pearls.size(), 1u);
  grid.Update(1);
  EXPECT_TRUE(grid.pearls.empty());
}

TEST_F(PearlsTest, OneOrdinaryLevelOfEveryBlockHoldsAPearl) {
  CPearlCreator::m_LevelCycle = 5;
  // With cycle 5 the draws 3 and 4 land in levels 3 and 5 + 4 = 9; levels 10 and 11 get none.
  Campaign(12, {10, 11});
  random.ScriptInts({3, 4});
  CPearlCreator creator;
  EXPECT_EQ(creator.levels, (std::vector<std::int32_t>{3, 9}));  // the third block has none
  EXPECT_EQ(creator.ShouldContainPearl(9), 1);
  EXPECT_EQ(creator.ShouldContainPearl(4), 0);
  EXPECT_EQ(creator.ShouldContainPearl(-1), 0);

  // A bonus level drawn is drawn again; a level past the end likewise.
  Campaign(7, {1});
  // Blocks are levels 0–4 and 5–6: draw 1 hits bonus level 1, draw 2 stands, draw 4 gives level 9,
  // past the end, and draw 0 gives level 5, so four draws in all.
  random.ScriptInts({1, 2, 4, 0});
  creator.Init();
  EXPECT_EQ(creator.levels, (std::vector<std::int32_t>{2, 5}));
  EXPECT_TRUE(random.ScriptUsedUp());
}

TEST_F(PearlsTest, TheShippedCampaignGetsTwelvePearlLevels) {
  CCampaign::LoadData();
  CPearlCreator::LoadData();
  ASSERT_EQ(CPearlCreator::m_LevelCycle, 5);
  ASSERT_EQ(CCampaign::EnumLevels(), 60);
  CPearlCreator creator;
  ASSERT_EQ(creator.levels.size(), 12u);
  for (std::size_t b = 0; b < 12; ++b) {
    // Block b spans levels 5b to 5b + 4.
    EXPECT_GE(creator.levels[b], static_cast<int>(5 * b));
    EXPECT_LT(creator.levels[b], static_cast<int>(5 * b + 5));
    EXPECT_EQ(CCampaign::GetLevel(creator.levels[b])->bonus, 0);
  }
}

TEST_F(PearlsTest, NoBlockLengthMeansNoPearlLevels) {
  Campaign(10, {});
  for (int cycle : {0, -3}) {
    CPearlCreator::m_LevelCycle = cycle;
    CPearlCreator creator;
    EXPECT_TRUE(creator.levels.empty()) << cycle;
  }
  CPearlCreator::LoadFrom(Parse("<data><element/></data>"));
  EXPECT_EQ(CPearlCreator::m_LevelCycle, 0);
}

TEST_F(PearlsTest, ThePearlLevelListRoundTripsAndAnEmptyOneLoads) {
  CPearlCreator creator;
  creator.levels = {2, 6, 13};
  const TStreamPtr out = CreateMemoryStream();
  out->littleEndian = true;
  creator.Save(*out);
  const std::vector<std::uint8_t> bytes = MemoryStreamBytes(out);
  // Eight bytes ahead of the entries and four per level: 8 + 3 × 4 = 20.
  EXPECT_EQ(bytes.size(), 8u + 12);
  CPearlCreator loaded;
  const TStreamPtr in = CreateMemoryStream(bytes);
  in->littleEndian = true;
  ASSERT_TRUE(loaded.Load(*in));
  EXPECT_EQ(loaded.levels, creator.levels);
  const TStreamPtr empty = CreateMemoryStream({0, 0, 0, 0, 0, 0, 0, 0});
  empty->littleEndian = true;
  ASSERT_TRUE(loaded.Load(*empty));
  EXPECT_TRUE(loaded.levels.empty());
}

}  // namespace
