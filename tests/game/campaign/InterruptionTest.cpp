// The game stopped at random moments, over and over, in one per-user folder: by the
// window's close request (the game saves and ends in order) and by SIGKILL (nothing is
// saved). Each round a child process starts the game, continues the saved game from the
// main menu and plays; after it ends, another child reads the folder as it is. The game
// always comes back to the last saved state: the profile file and the saved game parse,
// nothing is set aside as damaged, progress never goes backwards, and the saved level is
// the one that resumes. Only a won campaign starts over: its end clears the saved game, so
// the next Play starts the first level. A short run of rounds by default;
// VANTOREL_INTERRUPTIONS=N runs N.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "CampaignPlayer.h"
#include "Children.h"
#include "GameRun.h"
#include "framework/platform/Embedded.h"
#include "framework/platform/Files.h"
#include "framework/res/ResManager.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/Constants.h"
#include "game/play/ElementType.h"
#include "game/play/Level.h"
#include "game/play/Play.h"
#include "game/play/PlayerInfo.h"
#include "game/play/SavedGame.h"
#include "game/scenery/BirdController.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Map.h"
#include "game/screens/Profiles.h"
#include "support/EndCapture.h"
#include "support/TempDir.h"

namespace {

// What the per-user folder holds, read without starting the game.
struct FolderState {
  bool profilesFile = false, profilesSound = false;
  int profiles = 0;
  int maxLevel = -1;
  int savedGame = 0;       // the profile's flag
  int crown = 0;           // the profile won the campaign once
  int savedLevel = -1;     // the profile's record of it
  bool saveFile = false, saveSound = false, saveInLevel = false;
  int saveLevel = -1;      // the player's level in the saved game
  int setAside = 0;        // files with the suffix .bad
  std::string fault;
};

// In a child of its own: the data tables the saved game is checked against (the birds too:
// a save with a bird in flight names its kind), then the folder's files. The tables are read
// without a resource manager, so the pictures they name are not looked up (a game run
// earlier in this test program leaves an empty one behind).
void CheckFolder(const std::string& userFolder, int fd) {
  ResManager = nullptr;
  RegisterEmbeddedFiles();
  Constants::Load();
  CElementType::LoadData();
  CCampaign::LoadData();
  CBirdController::LoadData();
  FolderState s;
  // A game killed early may not have made the folder yet: then it holds nothing.
  if (std::filesystem::is_directory(userFolder))
    for (const auto& entry : std::filesystem::directory_iterator(userFolder))
      if (entry.path().extension() == ".bad") ++s.setAside;
  std::vector<std::uint8_t> bytes;
  const std::string profilesPath = userFolder + "saves.dat";
  s.profilesFile = FileType(profilesPath) == FILETYPE_FILE;
  std::string savePath;
  if (s.profilesFile && LoadBytes(profilesPath, bytes)) {
    ProfilesFile file;
    s.profilesSound = ParseProfilesFile(bytes, file);
    s.profiles = static_cast<int>(file.profiles.size());
    if (s.profilesSound && !file.profiles.empty()) {
      const CProfilePtr& p = file.profiles[file.currentIndex >= 0 ? static_cast<std::size_t>(file.currentIndex) : 0];
      s.maxLevel = p->GetMaxLevel();
      s.savedGame = p->IsSavedGame();
      s.crown = p->HasCrown();
      s.savedLevel = p->gameData.savedLevel;
      CProfileManager::DataFilePath = userFolder;
      savePath = p->SavedGamePath();
    }
  }
  if (!savePath.empty() && FileType(savePath) == FILETYPE_FILE && LoadBytes(savePath, bytes)) {
    s.saveFile = true;
    const SavedGameShape shape = CheckSavedGame(bytes);
    s.saveSound = shape.sound;
    s.saveInLevel = shape.hasLevel;
    s.saveLevel = shape.level;
    s.fault = shape.fault;
  }
  std::ostringstream line;
  line << "folder profilesFile=" << s.profilesFile << " profilesSound=" << s.profilesSound
       << " profiles=" << s.profiles << " maxLevel=" << s.maxLevel << " savedGame=" << s.savedGame << " crown=" << s.crown
       << " savedLevel=" << s.savedLevel << " saveFile=" << s.saveFile << " saveSound=" << s.saveSound
       << " saveInLevel=" << s.saveInLevel << " saveLevel=" << s.saveLevel << " setAside=" << s.setAside
       << " fault=" << (s.fault.empty() ? "-" : s.fault);
  Say(fd, line.str());
}

// Rounds when VANTOREL_INTERRUPTIONS is not set: a minute or two under the sanitizers.
constexpr long kRounds = 12;
// Frames after closeFrame by which the close request comes even when no level was
// reached; frames the game may then take to end; seconds of wall time a child may run.
constexpr long kCloseAnyway = 3000;
constexpr long kEndWithin = 300;
constexpr unsigned kChildSeconds = 300;

int gChildFd = -1;

[[noreturn]] void GiveUp(const std::string& why, int code) {
  Say(gChildFd, "FAILED " + why);
  ::_exit(code);
}

// In a child of its own: the game from its start, the saved game continued from the menu
// and played; the close request after closeFrame frames of play, or after closeFrame +
// kCloseAnyway frames when no level came (-1: never, the parent kills it). The won-game
// window is told as it comes, before the game clears the saved game behind it. A child that
// outlives the close request or its time says so and ends itself.
int PlayThenStop(const std::string& home, std::uint32_t seed, long closeFrame, int fd) {
  gChildFd = fd;
  ::signal(SIGALRM, [](int) {
    static const char text[] = "FAILED the child ran out of time\n";
    const ssize_t written = ::write(gChildFd, text, sizeof text - 1);
    (void)written;
    ::_exit(7);
  });
  ::alarm(kChildSeconds);
  GameRun run(home);
  run.random.Seed(seed);
  run.AnswerAsAPlayer("Player");
  if (!run.Start()) return 3;
  const CProfilePtr profile = ProfileManager->GetCurrentProfile();
  Say(fd, "started maxLevel=" + std::to_string(profile ? profile->GetMaxLevel() : -1));
  GamePlayer player(run.input);
  long frames = 0, playing = 0, closedAt = -1;
  bool resumed = false, won = false;
  // Runs before every poll, in the main loop and in the loops of waiting windows alike.
  run.beforePoll = [&] {
    ++frames;
    if (!won && ModalId() == "win_game") {
      won = true;
      Say(fd, "won the campaign");
    }
    if (closedAt >= 0) {
      if (frames - closedAt > kEndWithin)
        GiveUp("the game did not end " + std::to_string(kEndWithin) + " frames after the close request;" + ScreenText(), 6);
      return;
    }
    player.Act();
    const CLevelPtr level = gPlay ? gPlay->GetLevel() : nullptr;
    if (level && gPlay->visible) {
      if (!resumed) {
        resumed = true;
        Say(fd, "resumed level=" + std::to_string(level->GetNumber()) + " player=" + std::to_string(Player->GetLevel()) +
                    " lane=" + std::to_string(level->pipeline->elements.size()) +
                    " grid=" + std::to_string(level->grid->elements.size()));
      }
      ++playing;
    }
    if (closeFrame >= 0 && (playing == closeFrame || frames == closeFrame + kCloseAnyway)) {
      Say(fd, "close frames=" + std::to_string(frames) + " playing=" + std::to_string(playing) + ScreenText());
      closedAt = frames;
      run.input.RequestQuit();
    }
  };
  run.drawEvery = 0;
  EndCapture capture;
  const std::optional<int> code = capture.Run([&] { run.RunUntil([] { return false; }, 50L * 60 * 60); });
  if (!code) GiveUp("the game still ran after " + std::to_string(frames) + " frames;" + ScreenText(), 5);
  // A check inside the child (a window that never closed) fails only the child's copy.
  if (::testing::Test::HasFailure()) GiveUp("a check failed while the game ran (its output is above)", 8);
  return *code;
}

TEST(Interruptions, TheGameAlwaysComesBackToItsLastSavedState) {
  const long rounds = GameRun::EnvNumber("VANTOREL_INTERRUPTIONS", kRounds);
  if (rounds <= 0) GTEST_SKIP() << "VANTOREL_INTERRUPTIONS=0 leaves it out";
  std::mt19937 random(GameRun::Seed());
  TempDir home;
  const std::string userFolder = home.Path() + "/.kelvoVantorel/";
  int kills = 0, closes = 0, wins = 0, resumedInLevel = 0, highest = -1;
  // A child showed the won-game window; the start over it allows has not come yet.
  bool winPending = false;
  long run = 0;  // rounds run: a failed one ends the run
  std::string before;  // the folder as the last round left it
  for (long round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ++run;
    const bool kill = random() % 2 == 0;
    const long closeFrame = kill ? -1 : static_cast<long>(20 + random() % 1500);
    // Most kills come while the game runs, some while it starts.
    const bool duringStart = random() % 4 == 0;
    const auto killAfter = std::chrono::milliseconds(random() % (duringStart ? 3000 : 6000));
    const std::uint32_t seed = static_cast<std::uint32_t>(random());
    int out = -1;
    const pid_t pid = SpawnChild([&](int fd) { return PlayThenStop(home.Path(), seed, closeFrame, fd); }, out);
    ASSERT_GT(pid, 0);
    std::string said;
    if (kill) {
      if (!duringStart) said = ReadLine(out) + "\n";
      std::this_thread::sleep_for(killAfter);
      ::kill(pid, SIGKILL);
    }
    said += ReadAll(out);
    ::close(out);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(said.find("FAILED"), std::string::npos) << said;
    if (kill) {
      ++kills;
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself\n" << said;
    } else {
      ++closes;
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
    }

    // The game came back to what the folder held before this round. A round killed before
    // the new-user window wrote a profile leaves none behind: the next start makes a new one.
    if (round > 0 && said.find("started") != std::string::npos) {
      const int held = Field(before, "profiles") == 0 ? 0 : Field(before, "maxLevel");
      EXPECT_EQ(Field(said, "maxLevel"), held) << said << "\nfolder before: " << before;
    }
    // Continue when the profile holds a game, else a new game from the first level.
    const std::size_t resumedAt = said.find("resumed");
    if (resumedAt != std::string::npos) {
      const std::string line = said.substr(resumedAt);
      const bool held = Field(before, "savedGame") == 1;
      EXPECT_EQ(Field(line, "level"), held ? Field(before, "saveLevel") : 0) << said << "\nfolder before: " << before;
      if (held && Field(before, "saveInLevel") == 1) ++resumedInLevel;
    }
    const bool wonHere = said.find("won the campaign") != std::string::npos;
    if (wonHere) winPending = true;

    // The folder now: every file whole, nothing set aside, no step back.
    const std::string now = RunChild([&](int fd) {
                              CheckFolder(userFolder, fd);
                              return 0;
                            }).said;
    ASSERT_NE(now.find("folder"), std::string::npos) << "the check did not finish";
    if (Field(now, "profilesFile") == 1) {
      EXPECT_EQ(Field(now, "profilesSound"), 1) << now;
      EXPECT_EQ(Field(now, "profiles"), 1) << now;
    } else {
      EXPECT_NE(Field(before, "profilesFile"), 1) << "the profile file was lost: " << now;
    }
    if (Field(now, "savedGame") == 1) {
      EXPECT_EQ(Field(now, "saveFile"), 1) << now;
    }
    if (Field(now, "saveFile") == 1) {
      EXPECT_EQ(Field(now, "saveSound"), 1) << now;
    }
    EXPECT_EQ(Field(now, "setAside"), 0) << now;
    // The crown comes with the won last level, before the won-game window.
    if (wonHere) {
      EXPECT_EQ(Field(now, "crown"), 1) << said << "\n" << now;
    }
    if (!before.empty()) {
      EXPECT_GE(Field(now, "maxLevel"), Field(before, "maxLevel")) << now << "\nbefore: " << before;
      EXPECT_GE(Field(now, "crown"), Field(before, "crown")) << now << "\nbefore: " << before;
      if (Field(before, "saveFile") == 1 && Field(now, "saveFile") == 1) {
        if (winPending && Field(now, "saveLevel") < Field(before, "saveLevel")) {
          // The new game after the won campaign has written its first save.
          winPending = false;
          ++wins;
        } else {
          EXPECT_GE(Field(now, "saveLevel"), Field(before, "saveLevel")) << now << "\nbefore: " << before;
        }
      }
    }
    highest = std::max(highest, Field(now, "maxLevel"));
    before = now;
    if (HasFailure()) break;
  }
  if (winPending) ++wins;  // won, and not started over yet
  std::printf(
      "%ld of %ld interruptions run: %d kills, %d close requests, %d campaign wins; %d resumed inside a level; "
      "highest level %d\n",
      run, rounds, kills, closes, wins, resumedInLevel, highest + 1);
}

}  // namespace
