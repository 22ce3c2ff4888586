// The whole game from its first start, played by the scripted player through the input
// alone: the first profile is made by typing its name, the main menu starts the game, each
// of the 60 levels is played in order and won (a lost one is tried again), its statistics
// window closed, the map's Play starts the next one, and after the last level the ending
// and the high-score window lead back to the main menu. The map, the medals, the high
// scores and the saved game follow the player all the way. The log shows every level's
// score.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "CampaignPlayer.h"
#include "GameRun.h"
#include "framework/platform/Files.h"
#include "game/foundation/Campaign.h"
#include "game/screens/MainMenu.h"
#include "game/play/Level.h"
#include "game/play/Play.h"
#include "game/play/PlayerInfo.h"
#include "game/play/SavedGame.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/Map.h"
#include "game/screens/Profiles.h"
#include "game/screens/RecordTable.h"

namespace {

constexpr const char* kName = "campaign 1";

int MedalCount(const CProfile& p) {
  int n = 0;
  for (int level = 0; level < CCampaign::EnumLevels(); ++level)
    for (int bit : {CProfile::kFishMedal, CProfile::kStarMedal, CProfile::kSunMedal}) n += (p.GetMedals(level) & bit) ? 1 : 0;
  return n;
}

// Long (a quarter of an hour under the sanitizers): it runs when VANTOREL_WHOLE_GAME=1.
TEST(WholeGame, FromTheFirstStartThroughEveryLevelToTheEnding) {
  if (GameRun::EnvNumber("VANTOREL_WHOLE_GAME", 0) != 1) GTEST_SKIP() << "VANTOREL_WHOLE_GAME=1 runs it";
  GameRun run;
  GamePlayer player(run.input);
  run.AnswerAsAPlayer(kName);
  run.drawEvery = static_cast<int>(GameRun::EnvNumber("VANTOREL_CAMPAIGN_DRAW_EVERY", 150));

  struct Played {
    int tries = 0;
    bool won = false;
    int score = 0;  // the level's own score, statistics included
  };
  std::vector<Played> played(static_cast<std::size_t>(std::max(CCampaign::EnumLevels(), 60)));
  CLevel* current = nullptr;
  ScoreWatch score;
  int number = -1, lastMedals = 0, highestMax = 0, breakAfter = -1, breaks = 0;
  bool breakPending = false;  // the map's menu button was clicked; the menu is to come
  bool logged = false;
  const auto log = [&] {
    if (number < 0 || logged) return;
    logged = true;
    Played& p = played[static_cast<std::size_t>(number)];
    p.score = score.Gained();
    const CProfilePtr profile = ProfileManager->GetCurrentProfile();
    std::printf("level %2d%s: %s (try %d), score %d, total %d, medals %d\n", number + 1,
                CCampaign::GetLevel(number)->bonus ? " (bonus)" : "", p.won ? "won" : "lost", p.tries, p.score,
                score.Last(), profile ? MedalCount(*profile) : -1);
    std::fflush(stdout);
  };
  run.beforePoll = [&] {
    player.Act();
    score.Look();
    const CLevelPtr level = gPlay ? gPlay->GetLevel() : nullptr;
    if (!level) return;
    if (level.get() != current) {
      log();  // the one before, once its window closed
      current = level.get();
      number = level->GetNumber();
      score.Start();
      logged = false;
      ++played[static_cast<std::size_t>(number)].tries;
      player.level.record = LevelRecord{};
      const CProfilePtr profile = ProfileManager->GetCurrentProfile();
      if (profile) {
        EXPECT_GE(profile->GetMaxLevel(), number) << "the map let level " << number + 1 << " be played";
      }
    }
    const int s = level->GetState();
    if ((s == CLevel::kWon || s == CLevel::kLost) && !played[static_cast<std::size_t>(number)].won)
      played[static_cast<std::size_t>(number)].won = level->IsWinning() != 0;
    // Every tenth level the player goes to the main menu from the map, which saves the
    // game, and continues it from there.
    if (gMap && gMap->visible && gMap->enabled && number >= 0 && (number + 1) % 10 == 0 && breakAfter != number &&
        played[static_cast<std::size_t>(number)].won && gMap->menuButton && run.input.Polls() % 2 == 0) {
      breakAfter = number;
      breakPending = true;
      player.ClickWidget(*gMap->menuButton);
    }
    if (breakPending && gMainMenu->visible && !gMap->visible) {
      breakPending = false;
      const CProfilePtr profile = ProfileManager->GetCurrentProfile();
      std::vector<std::uint8_t> bytes;
      EXPECT_TRUE(profile && profile->IsSavedGame());
      EXPECT_TRUE(profile && LoadBytes(profile->SavedGamePath(), bytes)) << "no saved game after level " << number + 1;
      const SavedGameShape shape = CheckSavedGame(bytes);
      EXPECT_TRUE(shape.sound) << shape.fault;
      EXPECT_EQ(shape.level, breakAfter + 1) << "the saved game holds the next level";
      EXPECT_FALSE(shape.hasLevel);
      ++breaks;
    }
    // The map between levels: the profile's progress and medals only grow.
    if (gMap && gMap->visible) {
      const CProfilePtr profile = ProfileManager->GetCurrentProfile();
      if (profile) {
        EXPECT_GE(profile->GetMaxLevel(), highestMax);
        highestMax = std::max(highestMax, profile->GetMaxLevel());
        const int medals = MedalCount(*profile);
        EXPECT_GE(medals, lastMedals);
        lastMedals = medals;
      }
    }
  };

  ASSERT_TRUE(run.Start());  // the first start asks for the first profile here
  const CProfilePtr profile = ProfileManager->GetCurrentProfile();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->GetName(), kName);
  EXPECT_EQ(run.input.shown.front(), "createprofile");

  const bool ended = run.RunUntil(
      [&] {
        return std::find(run.input.shown.begin(), run.input.shown.end(), "win_game") != run.input.shown.end() &&
               gMainMenu->visible && !gPlay->visible;
      },
      50L * 60 * 60 * 6);
  log();
  ASSERT_TRUE(ended) << "the game never came to its ending; last level " << number + 1;

  int won = 0, tries = 0;
  long total = 0;
  for (int n = 0; n < CCampaign::EnumLevels(); ++n) {
    won += played[static_cast<std::size_t>(n)].won ? 1 : 0;
    tries += played[static_cast<std::size_t>(n)].tries;
    total += played[static_cast<std::size_t>(n)].score;
  }
  std::printf("%d levels won in %d tries, score %d (the levels' own scores add up to %ld); %ld frames (%ld drawn); "
              "%d balloons clicked away, the help closed %d times\n",
              won, tries, score.Last(), total, run.frames, run.drawn, player.hintsClosed, player.helpClosed);
  EXPECT_EQ(won, CCampaign::EnumLevels());
  EXPECT_EQ(breaks, CCampaign::EnumLevels() / 10 - 1) << "saved and continued from the menu every tenth level";
  // Every statistics window, the ending and the high scores were seen.
  const auto count = [&](const std::string& prefix) {
    return std::count_if(run.input.shown.begin(), run.input.shown.end(),
                         [&](const std::string& id) { return id.rfind(prefix, 0) == 0; });
  };
  EXPECT_GE(count("statistic") + count("bonus"), CCampaign::EnumLevels());
  EXPECT_EQ(count("win_game"), 1);
  // The ending: the profile reached the last level, keeps its medals, has no saved game,
  // and its score stands in the high scores.
  EXPECT_GE(profile->GetMaxLevel(), CCampaign::EnumLevels() - 1);
  EXPECT_EQ(profile->IsSavedGame(), 0);
  EXPECT_GT(MedalCount(*profile), 0);
  const CRecordList& rows = RecordTable->GetLocalRecords();
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                          [&](const CRecordPtr& r) { return r->name == kName && r->score == score.Last(); }))
      << "the final score " << score.Last() << " is in the high scores";
  // And the profile file says the same.
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(LoadBytes(run.UserFolder() + "saves.dat", bytes));
  ProfilesFile file;
  ASSERT_TRUE(ParseProfilesFile(bytes, file));
  ASSERT_EQ(file.profiles.size(), 1u);
  EXPECT_EQ(file.profiles[0]->GetName(), kName);
  EXPECT_EQ(file.profiles[0]->GetMaxLevel(), profile->GetMaxLevel());
  EXPECT_EQ(MedalCount(*file.profiles[0]), MedalCount(*profile));
  EXPECT_EQ(run.flatPictures, 0);
}

}  // namespace
