// Every campaign level started directly and won by the scripted player through the input
// alone, a frame now and then drawn on the offscreen screen. Each test starts the game once
// and plays a run of levels, each from its start as the map starts it; the log shows each
// level's score.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "CampaignPlayer.h"
#include "GameRun.h"
#include "game/foundation/Campaign.h"
#include "game/screens/MainMenu.h"
#include "game/play/Level.h"
#include "game/play/Play.h"
#include "game/play/PlayerInfo.h"
#include "game/screens/Map.h"
#include "game/screens/Profiles.h"

namespace {

// Game time one level may take before the run gives up on it.
constexpr long kLevelFrames = 50L * 60 * 15;
constexpr int kLevelsPerRun = 6;
// Tries a level may take; a player loses a level now and then.
constexpr int kTries = 4;

std::string Outcome(const CLevel& level) {
  if (level.IsWinning()) return "won";
  return "NOT WON (" + std::to_string(static_cast<int>(100 * level.grid->GetCompletePercents())) + "% complete)";
}

class CampaignLevels : public ::testing::TestWithParam<int> {};

TEST_P(CampaignLevels, AreWonThroughTheInputAlone) {
  GameRun run;
  run.AnswerAsAPlayer("levels");
  ASSERT_TRUE(run.Start());
  GamePlayer player(run.input);
  int tries = 0;
  CLevel* current = nullptr;
  ScoreWatch score;
  run.beforePoll = [&] {
    player.Act();
    score.Look();
    if (gPlay && gPlay->GetLevel() && gPlay->GetLevel().get() != current) {
      current = gPlay->GetLevel().get();
      ++tries;
    }
  };
  run.drawEvery = static_cast<int>(GameRun::EnvNumber("VANTOREL_CAMPAIGN_DRAW_EVERY", 150));
  // A player who has seen the help: no help window, no hint balloons.
  ProfileManager->GetCurrentProfile()->SetShowHints(0);
  gMainMenu->SetHided(1);

  const int first = GetParam() * kLevelsPerRun;
  for (int n = first; n < first + kLevelsPerRun && n < CCampaign::EnumLevels(); ++n) {
    SCOPED_TRACE("level " + std::to_string(n + 1));
    // Straight into level n, as the map starts a level.
    gMap->SetHided(1);
    gPlay->SetHided(0);
    player.level.record = LevelRecord{};
    score.Start();
    const long framesBefore = run.frames, drawnBefore = run.drawn;
    gPlay->LoadLevel(n);
    current = gPlay->GetLevel().get();
    tries = 1;
    const bool bonus = gPlay->GetLevel()->IsBonus() != 0;
    // Played (and tried again) until its end flow hands over to the map, or the menu after
    // the last level.
    const bool ended = run.RunUntil([&] { return !gPlay->visible || tries > kTries; }, kTries * kLevelFrames);
    const CLevelPtr level = gPlay->GetLevel();
    const LevelRecord& r = player.level.record;
    std::printf("level %2d%s: %s, try %d, score %d; %d picks, %d placed, %d hurried, %d burnt, %d smashed, "
                "%d filled, %d bought, %d solved again, %d missed; %ld frames (%ld drawn)%s\n",
                n + 1, bonus ? " (bonus)" : "", Outcome(*level).c_str(), tries, score.Gained(),
                r.picks, r.placed, r.hurried, r.burnt, r.smashed, r.filled, r.bought, r.resolved, r.misses,
                run.frames - framesBefore, run.drawn - drawnBefore,
                bonus ? (", " + std::to_string(static_cast<int>(level->GetTimeLeft())) + " ms left").c_str() : "");
    std::fflush(stdout);
    ASSERT_TRUE(ended) << "the level was still running";
    ASSERT_EQ(level->IsWinning(), 1) << level->grid->GetCompletePercents() << " complete";
    if (bonus) {
      EXPECT_GT(level->GetTimeLeft(), 0.0f) << "won in time";
    }
    EXPECT_TRUE(n + 1 < CCampaign::EnumLevels() ? gMap->visible : gMainMenu->visible);
    EXPECT_GT(run.drawn - drawnBefore, 1);
  }
  EXPECT_EQ(run.flatPictures, 0);
}

INSTANTIATE_TEST_SUITE_P(All60, CampaignLevels, ::testing::Range(0, 60 / kLevelsPerRun),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Levels" + std::to_string(info.param * kLevelsPerRun + 1) + "To" +
                                  std::to_string((info.param + 1) * kLevelsPerRun);
                         });

}  // namespace
