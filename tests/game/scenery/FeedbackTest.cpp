// The tension band from the lane's fill, its 2000 ms steps, and the music it plays.
#include "TensionWorld.h"
#include "game/foundation/ResourceBinding.h"

namespace {
class FeedbackTest : public TensionWorld {};
using Calls = std::vector<std::string>;
}  // namespace

TEST_F(FeedbackTest, TheBandFollowsTheLanesFill) {
  TFeedback& f = Build();
  const struct {
    int taken, band;
  } cases[] = {{0, 0}, {27, 0}, {28, 1}, {34, 1}, {35, 2}, {43, 2}};
  for (const auto& c : cases) EXPECT_EQ(f.MeasuredBand(static_cast<float>(c.taken) / 43.0f), c.band) << c.taken;
  EXPECT_EQ(f.wind, 45);
}

TEST_F(FeedbackTest, BuildingAFeedbackStartsTheLevelsSongs) {
  Build(0);
  EXPECT_EQ(TakeMusic(), (Calls{"FadeOut(0,1,0.06)", "Max(5,0)", "Stop(5)", "Stop(4)", "Max(4,1)", "Stop(3)", "Max(3,1)",
                                "Max(1,1)", "Max(2,1)", "Play(1)", "Play(2)", "Volume(1,1)", "Volume(2,0)"}));
  TFeedback& bonus = Build(1, 1);
  EXPECT_EQ(TakeMusic(), (Calls{"FadeOut(0,1,0.06)", "Stop(1)", "Stop(2)", "Stop(3)", "Stop(4)", "Max(1,0)", "Max(2,0)",
                                "Max(3,0)", "Max(4,0)", "Max(5,1)", "Play(5)", "Volume(5,1)"}));
  EXPECT_EQ(bonus.calmSong, 5);
  EXPECT_EQ(bonus.tenseSong, 5);
}

TEST_F(FeedbackTest, TheBandStepsOncePer2000MsOfSteadyDifferenceAndCrossFadesOnlyBetween0And1) {
  SOUND_BLIZZARD = Sound("blizzard");
  TFeedback& f = Build();
  TakeMusic();
  f.Update(20);  // the first evaluation: calm, nothing changes
  EXPECT_EQ(f.firstEvaluation, 0);
  Fill(40);
  const struct {
    float step;
    int taken;  // -1: as it is
    int band;
    Calls music;
    int blizzards;
  } frames[] = {
      {1999, -1, 0, {}, 0},
      {1, -1, 1, {"FadeIn(2,0.006)", "FadeOut(1,0,0.006)"}, 0},
      {1000, -1, 1, {}, 0},
      {20, 30, 1, {}, 0},  // back in band 1 for one frame: the clock restarts
      {1990, 40, 1, {}, 0},
      {10, -1, 2, {}, 0},  // no music between 1 and 2
      {989, -1, 2, {}, 0},
      {1, -1, 2, {}, 1},  // the first blizzard 1000 ms into band 2
  };
  for (const auto& fr : frames) {
    if (fr.taken >= 0) Fill(fr.taken);
    f.Update(fr.step);
    EXPECT_EQ(f.band, fr.band) << fr.step;
    EXPECT_EQ(TakeMusic(), fr.music) << fr.step;
    EXPECT_EQ(static_cast<int>(TakeSounds().size()), fr.blizzards) << fr.step;
  }
  EXPECT_EQ(Player->GetStatistic().feedback, 1);
  SOUND_BLIZZARD = nullptr;
}

TEST_F(FeedbackTest, ALaneAlreadyFullSetsTheBandAtOnceWithTheTenseSong) {
  TFeedback& f = Build();
  TakeMusic();
  Fill(35);
  level->state = CLevel::kNew;
  f.Update(20);
  EXPECT_EQ(f.band, 0) << "the first evaluation waits for play";
  level->state = CLevel::kDanger;
  f.Update(20);
  EXPECT_EQ(f.band, 2);
  EXPECT_EQ(f.bandSetAtOnce, 1);
  EXPECT_EQ(TakeMusic(), (Calls{"Volume(1,0)", "Volume(2,1)"}));
}

TEST_F(FeedbackTest, EndingsSilenceOrFadeTheSongsAsTheOutcomeAndTheLevelAsk) {
  const struct {
    const char* name;
    int number, winning;
    Calls atEnding, whileHeld, atOutcome;
  } cases[] = {
      {"won", 0, 1, {"Volume(2,0)", "FadeOut(2,0,0.006)", "FadeIn(1,0.006)"}, {"Volume(1,0.3)"},
       {"Volume(1,0.3)", "FadeIn(1,0.006)", "FadeOut(2,0,0.006)", "FadeIn(1,0.006)"}},
      {"lost", 0, 0, {"FadeOut(2,0,0.006)"}, {}, {}},
      {"last level won", 2, 1, {"FadeOut(2,0,0.006)", "FadeOut(1,0,0.006)"}, {}, {}},
      {"last level lost", 2, 0, {"FadeOut(2,0,0.006)", "FadeOut(2,0,0.006)", "FadeOut(1,0,0.006)"}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFeedback& f = Build(c.number);
    Fill(30);
    f.Update(20);  // band 1 at once
    ASSERT_EQ(f.band, 1);
    TakeMusic();
    level->state = CLevel::kEnding;
    level->winning = c.winning;
    f.Update(20);
    EXPECT_EQ(TakeMusic(), c.atEnding);
    EXPECT_EQ(f.band, c.winning ? 0 : 1);
    f.Update(20);
    EXPECT_EQ(TakeMusic(), c.whileHeld);
    level->state = c.winning ? CLevel::kWon : CLevel::kLost;
    f.Update(20);
    EXPECT_EQ(TakeMusic(), c.atOutcome);
    f.Update(20);
    EXPECT_TRUE(TakeMusic().empty());
  }
}

TEST_F(FeedbackTest, ABonusLevelHoldsItsSongAfterTheEndingAndHasNoBand) {
  TFeedback& f = Build(1, 1);
  TakeMusic();
  Fill(43);
  f.Update(20);
  EXPECT_EQ(f.band, 0);
  level->state = CLevel::kEnding;
  f.Update(20);
  EXPECT_EQ(f.musicDelay, 3000);
  f.Update(1000);
  EXPECT_EQ(TakeMusic(), (Calls{"Volume(5,0.3)"}));
  f.Update(2000);
  EXPECT_EQ(TakeMusic(), (Calls{"Volume(5,0.3)", "FadeIn(5,0.006)", "FadeOut(5,0,0.006)", "FadeIn(5,0.006)"}));
  EXPECT_EQ(Player->GetStatistic().feedback, 0);
}
