// The level's opening titles and its ten-second ending.
#include "SceneryWorld.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/StandIns_Scenery.h"
#include "game/play/Level.h"
#include "game/scenery/LevelComplete.h"
#include "game/scenery/StartLevel.h"

namespace {
// Each test gets a three-level campaign and known strings for the three drop texts. The scenery
// call log is emptied so Calls() sees only what the test itself triggered.
class LevelFrameTest : public SceneryWorld {
 protected:
  void SetUp() override {
    SceneryWorld::SetUp();
    UseThreeLevels();
    CLevelComplete::g_DropText = "Level Complete!";
    CLevelComplete::g_DropTimeUpText = "Time Up!";
    CLevelComplete::g_DropWinText = "You have Won the game!";
    SceneryCalls().clear();
  }
  // Builds a playing level around campaign record n and writes bonus into that record's bonus
  // field.
  static CLevelPtr LevelNumber(int n, int bonus = 0) {
    auto level = std::make_shared<CLevel>();
    level->levelInfo = CCampaign::GetLevel(n);
    level->levelInfo->bonus = bonus;
    level->state = CLevel::kPlaying;
    return level;
  }
  // Keeps only the call names. The recorded values are read separately through SceneryCalls().
  static std::vector<std::string> Calls() {
    std::vector<std::string> names;
    for (const SceneryCall& c : SceneryCalls()) names.push_back(c.what);
    return names;
  }
};
}  // namespace

TEST_F(LevelFrameTest, TheIntroStartsTheLevelWhenTheLongerTitleHasGone) {
  const CLevelPtr level = LevelNumber(1);
  const auto intro = CStartLevel::Create(level.get());
  EXPECT_EQ(intro->LevelTitleText(), "Ice");
  EXPECT_EQ(intro->LocationTitleText(), "Bay Of Ice");
  // Time advances in 10 ms updates up to each row's `until`, then the state is checked. The level
  // title appears between 40 and 60 ms and the location title by 300. Dropping out begins between
  // 3990 and 4000. The level starts, and the intro dies, only at 5150.
  const struct {
    float until;
    bool levelTitle, locationTitle, droppingOut, started;
  } frames[] = {
      {40, false, false, false, false},  {60, true, false, false, false},  {300, true, true, false, false},
      {3990, true, true, false, false},  {4000, true, true, true, false},
      {5140, true, true, true, false},   // 4000 + 700 + 9 * 50 = 5150
      {5150, true, true, true, true},
  };
  float t = 0;
  for (const auto& f : frames) {
    while (t < f.until) {
      intro->Update(10);
      t += 10;
    }
    EXPECT_EQ(intro->levelTitle != nullptr, f.levelTitle) << t;
    EXPECT_EQ(intro->locationTitle != nullptr, f.locationTitle) << t;
    EXPECT_EQ(intro->droppingOut != 0, f.droppingOut) << t;
    EXPECT_EQ(level->IsStarted() != 0, f.started) << t;
    EXPECT_EQ(intro->IsDead() != 0, f.started) << t;
  }
  // The normal end: 4000 + 700 + 9 * 50 = 5150.
  EXPECT_FLOAT_EQ(intro->endTime, 5150);
}

TEST_F(LevelFrameTest, AClickFromOneSecondOnDropsTheTitlesOutFasterOnce) {
  const CLevelPtr level = LevelNumber(1);
  const auto intro = CStartLevel::Create(level.get());
  // A click at 990 ms is refused. The next update reaches 1000 ms, from which a click is accepted.
  for (int k = 0; k < 99; ++k) intro->Update(10);  // 990 ms
  EXPECT_EQ(intro->OnMouseDown(0, 0, 1, nullptr), 0) << "before both titles are in";
  intro->Update(10);
  EXPECT_EQ(intro->OnMouseDown(0, 0, 1, nullptr), 1);
  EXPECT_EQ(intro->OnMouseDown(0, 0, 1, nullptr), 0) << "only once";
  // A click at 1000 ms sets the end to 1000 + 350 + 9 * 50 = 1800. That uses 350 where the normal
  // ending used 700.
  EXPECT_FLOAT_EQ(intro->endTime, 1000 + 350 + 9 * 50);
  while (!level->IsStarted()) intro->Update(10);
  // From 1000 in 10 ms steps, the loop stops exactly on 1800.
  EXPECT_FLOAT_EQ(intro->time, 1800);
}

TEST_F(LevelFrameTest, ARestoredLevelThatHadStartedSkipsTheIntroWithoutStartingAgain) {
  const CLevelPtr level = LevelNumber(1);
  // started set to 1 with state kDanger stands for a level restored after it had begun.
  level->started = 1;
  level->state = CLevel::kDanger;
  const auto intro = CStartLevel::Create(level.get());
  intro->Update(20);
  EXPECT_EQ(intro->IsDead(), 1);
  EXPECT_EQ(level->GetState(), CLevel::kDanger) << "Start never ran";
  EXPECT_EQ(intro->levelTitle, nullptr);
  // Without a record the fallback titles show.
  const CLevelPtr other = LevelNumber(1);
  // A level with no record falls back to the fixed "Cannot find..." titles.
  other->levelInfo = nullptr;
  const auto lost = CStartLevel::Create(other.get());
  EXPECT_EQ(lost->LevelTitleText(), "Cannot find level title!");
  EXPECT_EQ(lost->LocationTitleText(), "Cannot find location title!");
}

TEST_F(LevelFrameTest, TheEndingDropsTheTextItsOutcomeCallsFor) {
  const struct {
    int number, bonus;
    float timeLeft;
    int gridFull;
    const char* text;
  } cases[] = {
      {2, 0, 0, 1, "You have Won the game!"}, {2, 1, 0, 0, "You have Won the game!"},
      {1, 1, 0, 0, "Time Up!"},               {1, 1, 0, 1, "Level Complete!"},
      {1, 1, 500, 0, "Level Complete!"},      {0, 0, 0, 1, "Level Complete!"},
  };
  // With three levels, number 2 is the last, and it gives the win text whatever its bonus or grid.
  // Level 1 with a bonus, no time left and a grid that is not full gives "Time Up!". A full grid
  // or time left on the same level gives "Level Complete!". Level 0 without a bonus also gives
  // "Level Complete!".
  for (const auto& c : cases) {
    const CLevelPtr level = LevelNumber(c.number, c.bonus);
    level->timeLeft = c.timeLeft;
    level->grid->full = c.gridFull;
    const auto ending = CLevelComplete::Create(level.get(), level->pipeline.get(), level->environment.get(),
                                               level->grid.get());
    EXPECT_EQ(ending->text, c.text) << c.number << " " << c.bonus << " " << c.timeLeft << " " << c.gridFull;
  }
}

TEST_F(LevelFrameTest, TheEndingRunsItsTimelineAndALongFrameFiresEveryStepDue) {
  const CLevelPtr level = LevelNumber(0);
  const auto ending =
      CLevelComplete::Create(level.get(), level->pipeline.get(), level->environment.get(), level->grid.get());
  const struct {
    float step;
    int fade, flash, text, gridFade, melt, dead;
  } frames[] = {
      {0, 1, 0, 0, 0, 0, 0},     {299, 1, 0, 0, 0, 0, 0},   {1, 1, 1, 0, 0, 0, 0},  {900, 1, 1, 1, 0, 0, 0},
      {4799, 1, 1, 1, 0, 0, 0},  {1, 1, 1, 1, 1, 0, 0},     {1000, 1, 1, 1, 1, 1, 0}, {2999, 1, 1, 1, 1, 1, 0},
      {1, 1, 1, 1, 1, 1, 1},
  };
  // The steps add up, and each row marks a time at which a stage switches on: the fade at 0, the
  // flash at 300, the text at 1200, the grid fade at 6000, the melt at 7000 and death at 10000.
  // The row before each switch checks that the stage has not yet begun.
  for (const auto& f : frames) {
    ending->Update(f.step);
    EXPECT_EQ(ending->fadeStarted, f.fade) << ending->time;
    EXPECT_EQ(ending->flashStarted, f.flash) << ending->time;
    EXPECT_EQ(ending->textEffect != nullptr, f.text != 0) << ending->time;
    EXPECT_EQ(ending->gridFadeStarted, f.gridFade) << ending->time;
    EXPECT_EQ(ending->meltStarted, f.melt) << ending->time;
    EXPECT_EQ(ending->IsDead(), f.dead) << ending->time;
  }
  EXPECT_EQ(level->pipeline->IsFaded(), 1);
  // The melt is the only environment call, and it is given 1800 as its value.
  EXPECT_EQ(Calls(), std::vector<std::string>{"CEnvironment.Melt"});
  EXPECT_FLOAT_EQ(SceneryCalls()[0].value, 1800);

  const auto once = CLevelComplete::Create(level.get(), level->pipeline.get(), level->environment.get(),
                                            level->grid.get());
  // A single 20000 ms update must still fire every stage that falls within it.
  once->Update(20000);
  EXPECT_EQ(once->IsDead(), 1);
  EXPECT_EQ(once->meltStarted + once->fadeStarted + once->flashStarted + once->gridFadeStarted, 4);
  EXPECT_NE(once->textEffect, nullptr) << "the text starts even in the frame the ending dies";
}

TEST_F(LevelFrameTest, AClickEndsTheEndingFromBreakTimeAndCutsTheLaterSteps) {
  const CLevelPtr level = LevelNumber(0);
  const auto ending =
      CLevelComplete::Create(level.get(), level->pipeline.get(), level->environment.get(), level->grid.get());
  // A click at 1999 ms is refused and one at 2000 is taken. The ending dies at once, so the grid
  // fade (6000) and the melt (7000) never start.
  ending->Update(1999);
  EXPECT_EQ(ending->OnMouseDown(0, 0, 1, nullptr), 0);
  EXPECT_EQ(ending->IsDead(), 0);
  ending->Update(1);
  EXPECT_EQ(ending->OnMouseDown(0, 0, 1, nullptr), 1);
  EXPECT_EQ(ending->IsDead(), 1);
  EXPECT_EQ(ending->gridFadeStarted + ending->meltStarted, 0);
  EXPECT_TRUE(Calls().empty()) << "no melt";
}
