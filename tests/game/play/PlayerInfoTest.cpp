/*
 * Checks CPlayerInfo's bookkeeping: score turning into pearls, loss and win streaks, the
 * level-start snapshot, bonus stocks and their costs, custom data keys, ClearSave, and the byte
 * layout of the saved player block. The fixture replaces the bonus cost table after the world's
 * set-up so that buying has known prices. Saved and IntAt turn a player into little-endian bytes
 * and read fields back by offset, and the loading tests feed those bytes, changed or not, back in.
 */
#include "game/play/PlayerInfo.h"

#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "game/play/Bonus.h"

namespace {

class PlayerInfoTest : public PlayWorld {
 protected:
  void SetUp() override {
    PlayWorld::SetUp();
    // Costs of the four stocks: pufferfish 3, hammerfish 4, snail 1, octopus 2 pearls.
    CBonus::m_Info.clear();
    // Row 0 costs nothing and the four stock costs follow it.
    for (int cost : {0, 3, 4, 1, 2}) {
      auto row = std::make_shared<bonus_info>();
      row->cost = cost;
      CBonus::m_Info.push_back(row);
    }
  }
  static std::vector<std::uint8_t> Saved(const CPlayerInfo& p) {
    const TStreamPtr out = CreateMemoryStream();
    out->littleEndian = true;
    p.Save(*out, 0);
    return MemoryStreamBytes(out);
  }
  static std::int32_t IntAt(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is widened to unsigned before the shift by 24, so a high bit never shifts into
    // the sign of an int.
    return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24);
  }
};

TEST_F(PlayerInfoTest, ScoreTurnsIntoPearlsAtEveryMultipleOfFiveThousand) {
  const struct {
    int start, add, convert;
    int pearls, effects;
  } cases[] = {
      {4990, 20, 1, 1, 1}, {4990, 20, 0, 0, 0}, {0, 12000, 1, 2, 1},
      {0, 4999, 1, 0, 0},  {9999, 1, 1, 1, 1},  {5000, -10, 1, -1, 1},
  };
  // Each case uses a fresh player, and streams are counted from the number already there, so
  // earlier cases do not add up.
  for (const auto& c : cases) {
    CPlayerInfo p;
    p.SetScore(c.start);
    const int streams = ScorePearlStreams();
    p.AddScore(c.add, c.convert);
    EXPECT_EQ(p.GetScore(), c.start + c.add);
    EXPECT_EQ(p.GetPoints(), c.pearls) << c.start << "+" << c.add;
    EXPECT_EQ(ScorePearlStreams() - streams, c.effects) << c.start << "+" << c.add;
    // The statistic holds only what AddScore added, not the score set by SetScore.
    EXPECT_EQ(p.GetStatistic().score, c.add);
  }
  CPlayerInfo p;
  p.AddScore(12000, 1);
  EXPECT_EQ(p.GetStatistic().points, 2);
  // Spending can take the pearls below zero, and it leaves the awarded-pearl statistic alone.
  p.AddPoints(-3);
  EXPECT_EQ(p.GetPoints(), -1);
  EXPECT_EQ(p.GetStatistic().points, 2);
}

TEST_F(PlayerInfoTest, LossesInARowAreCountedByLevel) {
  CPlayerInfo p;
  const struct {
    int level, won;
    int lostLevelsCount, lostCount, lostLevel, streak;
  } steps[] = {
      {5, 0, 1, 1, 5, 0}, {5, 0, 1, 2, 5, 0}, {5, 0, 1, 3, 5, 0},  // the same level again
      {6, 0, 2, 1, 6, 0},                                            // the next one
      {9, 0, 1, 1, 9, 0},                                            // elsewhere: starts again
      {9, 1, 0, 0, 9, 1},  {10, 1, 0, 0, 9, 2},                      // wins clear both
  };
  // Losing level 6 right after level 5 makes the run two levels long with a fresh loss count.
  // Level 9 breaks the run and starts it again at 1. A win clears both counts but leaves the last
  // lost level at 9.
  for (const auto& s : steps) {
    p.SetLevel(s.level);
    p.OnLevelStart();
    p.OnLevelEnd(s.won);
    EXPECT_EQ(p.GetLostLevelsCount(), s.lostLevelsCount) << s.level;
    EXPECT_EQ(p.GetLostCount(), s.lostCount) << s.level;
    EXPECT_EQ(p.GetLostLevel(), s.lostLevel) << s.level;
    EXPECT_EQ(p.GetConsecutivelyWinCount(), s.streak) << s.level;
    // Every level end clears the in-progress flag.
    EXPECT_EQ(p.GetFlags() & CPlayerInfo::kLevelInProgress, 0);
  }
  // Without any flag (a loaded block with none) a level end counts nothing.
  CPlayerInfo q;
  q.OnLevelEnd(0);
  EXPECT_EQ(q.GetLostCount(), 0);
  // Another flag keeps it counting without a level start in between.
  q.AddFlags(CPlayerInfo::kFireUsed);
  q.OnLevelEnd(0);
  q.OnLevelEnd(0);
  EXPECT_EQ(q.GetLostCount(), 2);
}

TEST_F(PlayerInfoTest, TryingALevelAgainRestoresPearlsAndAnimalsTogether) {
  CPlayerInfo p;
  p.SetLevel(7);
  p.SetPoints(5);
  p.AddBonus(CPlayerInfo::kSnail, 1);
  p.SetFireLevel(1);
  // The snapshot is taken before the level starts: 5 pearls, one snail, fire level 1, level 7.
  p.SaveStart();
  p.OnLevelStart();
  p.BuyBonus(CPlayerInfo::kOctopus);
  // The octopus costs 2, so 5 pearls become 3.
  EXPECT_EQ(p.GetPoints(), 3);
  EXPECT_EQ(p.GetBonusCount(CPlayerInfo::kOctopus), 1);
  EXPECT_EQ(p.GetStatistic().points, 0);  // buying is not an award
  p.AddBonus(CPlayerInfo::kSnail, -1);
  // 700 points cross no multiple of 5000, so no pearl is made; LoadStart takes the score back to
  // 0.
  p.AddScore(700, 1);
  p.SetFireLevel(2);
  p.OnLevelEnd(0);
  p.LoadStart();
  EXPECT_EQ(p.GetPoints(), 5);
  EXPECT_EQ(p.GetBonusCount(CPlayerInfo::kOctopus), 0);
  EXPECT_EQ(p.GetBonusCount(CPlayerInfo::kSnail), 1);
  EXPECT_EQ(p.GetScore(), 0);
  EXPECT_EQ(p.GetFireLevel(), 1);
  EXPECT_EQ(p.GetLevel(), 7);
  EXPECT_EQ(p.GetLostCount(), 1);  // the losses are not part of the snapshot
  // The stock is the player's own again: a change does not reach the snapshot.
  p.AddBonus(CPlayerInfo::kSnail, 1);
  EXPECT_EQ(p.saveInfo.bonusCount[CPlayerInfo::kSnail], 1);
}

TEST_F(PlayerInfoTest, BonusStocksStayWithinTheirFourSlotsAndAboveZero) {
  CPlayerInfo p;
  // 3 - 5 would be -2; the stock stops at 0.
  p.AddBonus(2, 3);
  p.AddBonus(2, -5);
  EXPECT_EQ(p.GetBonusCount(2), 0);
  // Slots 4 and -1 are outside the four stocks and are ignored.
  p.AddBonus(4, 1);
  p.AddBonus(-1, 1);
  EXPECT_EQ(p.GetBonusCount(4), 0);
  EXPECT_EQ(p.bonusCount[4], 0);
  p.SetPoints(3);
  // 3 pearls are below the hammerfish's cost of 4, so the purchase does nothing and the pearls
  // stay at 3.
  EXPECT_EQ(p.CanBuyBonus(CPlayerInfo::kHammerfish), 0);
  p.BuyBonus(CPlayerInfo::kHammerfish);
  EXPECT_EQ(p.GetPoints(), 3);
  EXPECT_EQ(p.CanBuyBonus(CPlayerInfo::kPufferfish), 1);
  p.SetUsedBonus(CPlayerInfo::kSnail);
  EXPECT_EQ(p.usedBonus[1], 1);
  EXPECT_EQ(p.GetStatistic().bonusUsed, 1);
}

TEST_F(PlayerInfoTest, CustomDataHoldsEachKeyOnce) {
  CPlayerInfo p;
  // The second 7 is a duplicate and is dropped; keys are kept as decimal strings in the order they
  // were first inserted.
  p.InsertCustomData(7);
  p.InsertCustomData(7);
  p.InsertCustomData(-12);
  EXPECT_EQ(p.customData, (std::vector<std::string>{"7", "-12"}));
  EXPECT_EQ(p.IsInCustomData(-12), 1);
  EXPECT_EQ(p.IsInCustomData(8), 0);
}

TEST_F(PlayerInfoTest, ClearSaveKeepsStocksPearlLevelsAndHintMemory) {
  CPlayerInfo p;
  p.SetLevel(12);
  p.SetScore(900);
  // These flags and the level and score are cleared, while stocks, the high-score mark, pearl
  // levels and custom data survive.
  p.AddFlags(0x30);
  p.AddBonus(0, 2);
  p.InsertCustomData(3);
  p.SetInHighscore();
  p.pearlCreator->levels = {1, 7};
  p.ClearSave();
  EXPECT_EQ(p.GetLevel(), 0);
  EXPECT_EQ(p.GetScore(), 0);
  EXPECT_EQ(p.GetFlags(), 0);
  EXPECT_EQ(p.GetBonusCount(0), 2);
  EXPECT_EQ(p.IsInHighscore(), 1);
  EXPECT_EQ(p.pearlCreator->levels, (std::vector<std::int32_t>{1, 7}));
  EXPECT_EQ(p.IsInCustomData(3), 1);
}

TEST_F(PlayerInfoTest, ThePlayerBlockRoundTripsWithItsLayout) {
  CPlayerInfo p;
  p.SetLevel(4);
  p.SetPoints(9);
  p.SetScore(12345);
  p.AddBonus(CPlayerInfo::kOctopus, 2);
  p.SaveStart();
  p.OnLevelStart();
  p.Update(1234.5f);
  p.pearlCreator->levels = {3, 8, 14};
  p.InsertCustomData(5);
  p.InsertCustomData(40);
  const std::vector<std::uint8_t> bytes = Saved(p);
  // 248 fixed bytes, plus 4 for each of the 3 pearl levels and 4 for each of the 2 keys.
  ASSERT_EQ(bytes.size(), 248u + 4 * 3 + 4 * 2);
  EXPECT_EQ(IntAt(bytes, 0), 200);
  EXPECT_EQ(IntAt(bytes, 12), CPlayerInfo::kLevelInProgress);
  EXPECT_EQ(IntAt(bytes, 16), 4);
  EXPECT_EQ(IntAt(bytes, 32), 12345);
  EXPECT_EQ(IntAt(bytes, 36 + 4 * 3), 2);
  EXPECT_EQ(IntAt(bytes, 140 + 4 * 2), 4);          // the snapshot's level
  EXPECT_EQ(IntAt(bytes, 168 + 4 * 3), 2);          // the snapshot's own stock table
  // With three pearl levels the key count moves from 244 to 256, and the second key sits at 264.
  EXPECT_EQ(IntAt(bytes, 212), 3);
  EXPECT_EQ(IntAt(bytes, 216 + 4), 8);
  EXPECT_EQ(IntAt(bytes, 244 + 12), 2);
  EXPECT_EQ(IntAt(bytes, 248 + 12 + 4), 40);

  CPlayerInfo q;
  const TStreamPtr in = CreateMemoryStream(bytes);
  in->littleEndian = true;
  ASSERT_TRUE(q.Load(*in, 0));
  // Loading and saving again gives the same bytes, and the time added by Update comes back too.
  EXPECT_EQ(Saved(q), bytes);
  EXPECT_FLOAT_EQ(q.GetStatistic().time, 1234.5f);
}

TEST_F(PlayerInfoTest, ABlockThatIsNotOursChangesNothing) {
  CPlayerInfo p;
  p.SetScore(777);
  std::vector<std::uint8_t> good = Saved(p);
  std::vector<std::string> printed;
  SetPrintHandler([&](const std::string& line) { printed.push_back(line); });
  std::vector<std::uint8_t> wrongMarker = good;
  // 199 is not the block's marker of 200.
  wrongMarker[0] = 199;
  std::vector<std::uint8_t> hugeList = good;
  hugeList[212 + 3] = 0x40;  // n = 2^30 pearl levels
  // Six bytes short cuts the last key in the middle.
  const std::vector<std::uint8_t> cut(good.begin(), good.end() - 6);
  for (const auto& bytes : {wrongMarker, hugeList, cut}) {
    CPlayerInfo q;
    q.SetScore(5);
    const TStreamPtr in = CreateMemoryStream(bytes);
    in->littleEndian = true;
    EXPECT_FALSE(q.Load(*in, 0));
    // A refused block leaves the score that was set before the load.
    EXPECT_EQ(q.GetScore(), 5);
  }
  // Each of the three refused blocks prints the message exactly once.
  EXPECT_EQ(printed, (std::vector<std::string>(3, "Wrong data!")));
}

}  // namespace
