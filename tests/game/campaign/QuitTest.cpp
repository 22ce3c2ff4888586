// The game's window closed, or the game killed, at every moment of a level's ending, and
// then the saved game continued from the main menu as a player continues it: the game is
// playable again and a won level counts. A piece in hand when the window closes is back in
// the lane after Continue. Files the game cannot continue from (a saved game cut where its
// level part starts, a profile whose saved level lies past the campaign) are set aside with
// a notice. Every game runs in a child process of its own, in a home the test keeps.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CampaignPlayer.h"
#include "Children.h"
#include "GameRun.h"
#include "framework/platform/Embedded.h"
#include "framework/platform/Files.h"
#include "framework/platform/Input.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/Constants.h"
#include "game/play/Cursor.h"
#include "game/play/Element.h"
#include "game/play/Level.h"
#include "game/play/Play.h"
#include "game/play/PlayerInfo.h"
#include "game/play/WaterLane.h"
#include "game/screens/Map.h"
#include "game/screens/Profiles.h"
#include "support/EndCapture.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr long kFrames = 30000;   // a child that gets nowhere in this many frames fails
constexpr int kPlayingFrames = 30;  // a level counts as playable once it has run this long
constexpr int kKeyL = KEY_A + ('L' - 'A');
constexpr int kLastLevel = 59;  // of the shipped campaign

enum class Stop { kClose, kKill };

CLevelPtr LevelInPlay() {
  const CLevelPtr level = gPlay ? gPlay->GetLevel() : nullptr;
  if (!level || !gPlay->visible || gPlay->IsPaused() || !level->IsStarted()) return nullptr;
  const std::int32_t state = level->GetState();
  return state == CLevel::kPlaying || state == CLevel::kDanger ? level : nullptr;
}

std::string Numbers(const std::vector<int>& values) {
  std::string text;
  for (int v : values) text += (text.empty() ? "" : ",") + std::to_string(v);
  return text.empty() ? "-" : text;
}

// A moment of the game, and what a player does once the level runs to get there.
struct Moment {
  std::function<bool()> reached;
  std::function<void(GameRun&, CLevel&)> inLevel;
};

// Every pattern cell filled at once: the quick way to a won level's ending.
void Complete(GameRun&, CLevel& level) { level.CompleteLevel(); }
// The player gives the level up with L.
void GiveUp(GameRun& run, CLevel&) { run.input.TypeKey(kKeyL); }

// The game from its start, the saved game continued, played by the scripted player until the
// moment, where its window is closed or it is killed.
int PlayToMoment(const std::string& home, const Moment& moment, Stop stop, int fd) {
  GameRun run(home);
  run.AnswerAsAPlayer("player");
  run.drawEvery = 0;
  if (!run.Start()) return 3;
  GamePlayer player(run.input);
  bool acted = false, stopping = false;
  run.beforePoll = [&] {
    if (stopping) return;
    if (moment.reached()) {
      const CLevelPtr level = gPlay->GetLevel();
      Say(fd, "stopped level=" + std::to_string(level ? level->GetNumber() : -1) + " player=" +
                  std::to_string(Player->GetLevel()) + ScreenText());
      if (stop == Stop::kKill) ::raise(SIGKILL);
      stopping = true;
      run.input.RequestQuit();
      return;
    }
    if (const CLevelPtr level = LevelInPlay(); level && !acted && moment.inLevel) {
      acted = true;
      moment.inLevel(run, *level);
      return;
    }
    player.Act();
  };
  EndCapture capture;
  const std::optional<int> code = capture.Run([&] { run.RunUntil([] { return false; }, kFrames); });
  if (!code) Say(fd, "FAILED the moment never came;" + ScreenText());
  return code ? *code : 5;
}

// The game started again: Continue in the main menu, played on by the scripted player until
// a level has run for a while. It says what the level was when it was first seen, and which
// level then runs.
int ContinueAndPlay(const std::string& home, int fd) {
  GameRun run(home);
  run.AnswerAsAPlayer("player");
  run.drawEvery = 0;
  if (!run.Start()) return 3;
  GamePlayer player(run.input);
  const CLevel* seen = nullptr;
  int playing = 0;
  run.beforePoll = [&] {
    player.Act();
    const CLevelPtr level = gPlay ? gPlay->GetLevel() : nullptr;
    if (level && gPlay->visible && level.get() != seen && !seen) {
      seen = level.get();
      std::vector<int> types;
      for (const CPipelineElementPtr& w : level->pipeline->elements) types.push_back(w->element->GetId());
      Say(fd, "resumed level=" + std::to_string(level->GetNumber()) + " state=" + std::to_string(level->GetState()) +
                  " lane=" + std::to_string(types.size()) + " grid=" + std::to_string(level->grid->elements.size()) +
                  " types=" + Numbers(types));
    }
    playing = LevelInPlay() ? playing + 1 : 0;
  };
  EndCapture capture;
  bool played = false;
  const std::optional<int> code = capture.Run([&] { played = run.RunUntil([&] { return playing >= kPlayingFrames; }, kFrames); });
  const CProfilePtr profile = ProfileManager ? ProfileManager->GetCurrentProfile() : nullptr;
  std::string shown;
  for (const std::string& id : run.input.shown) shown += " " + id;
  Say(fd, std::string(played ? "plays" : "FAILED no level came to play;" + ScreenText()) +
              " level=" + std::to_string(gPlay->GetLevel() ? gPlay->GetLevel()->GetNumber() : -1) +
              " maxLevel=" + std::to_string(profile ? profile->GetMaxLevel() : -1) +
              " crown=" + std::to_string(profile ? profile->HasCrown() : -1) +
              " notices=" + std::to_string(run.notice.notices.size()) + " shown=" + shown);
  return code ? *code : 0;
}

// A player on the map before level n, saved there as the map's menu button saves.
int SaveOnTheMapBefore(const std::string& home, int n, int fd) {
  GameRun run(home);
  run.AnswerAsAPlayer("player");
  if (!run.Start()) return 3;
  const CProfilePtr profile = ProfileManager->GetCurrentProfile();
  Player->SetLevel(n);
  profile->LevelReached(n);
  profile->SetSavedGame(1);
  Say(fd, profile->SaveGame(0) ? "saved" : "FAILED not saved");
  return 0;
}

std::vector<std::string> SetAside(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".bad") names.push_back(entry.path().filename().string());
  return names;
}

class QuitTest : public ::testing::Test {
 protected:
  std::string Home() const { return home.Path(); }
  std::string UserFolder() const { return home.Path() + "/.kelvoVantorel/"; }
  ChildRun Stopped(const Moment& moment, Stop stop) {
    ChildRun run = RunChild([&](int fd) { return PlayToMoment(Home(), moment, stop, fd); });
    EXPECT_NE(run.said.find("stopped"), std::string::npos) << run.said;
    EXPECT_EQ(run.said.find("FAILED"), std::string::npos) << run.said;
    EXPECT_TRUE(stop == Stop::kKill ? run.Killed() : run.Exited()) << run.said;
    return run;
  }
  std::string Continued() {
    const ChildRun run = RunChild([&](int fd) { return ContinueAndPlay(Home(), fd); });
    EXPECT_NE(run.said.find("plays"), std::string::npos) << run.said;
    EXPECT_EQ(run.said.find("FAILED"), std::string::npos) << run.said;
    return run.said;
  }
  // The user folder of a player saved on the map before level n; made once a level.
  void OnTheMapBefore(int n) {
    namespace fs = std::filesystem;
    const std::string kept = home.Path() + "/before-" + std::to_string(n);
    if (!fs::exists(kept)) {
      fs::remove_all(UserFolder());
      const ChildRun run = RunChild([&](int fd) { return SaveOnTheMapBefore(Home(), n, fd); });
      ASSERT_NE(run.said.find("saved"), std::string::npos) << run.said;
      fs::copy(UserFolder(), kept, fs::copy_options::recursive);
    }
    fs::remove_all(UserFolder());
    fs::copy(kept, UserFolder(), fs::copy_options::recursive);
  }
  std::string After(const std::string& said, const std::string& word) const {
    const std::size_t at = said.find(word);
    return at == std::string::npos ? "" : said.substr(at);
  }

  TempDir home;
};

bool ModalIs(const char* id) { return ModalId() == id; }
// The won level's ending effects, some frames in.
std::function<bool()> EndingUnderWay() {
  auto frames = std::make_shared<int>(0);
  return [frames] {
    const CLevelPtr level = gPlay ? gPlay->GetLevel() : nullptr;
    *frames = level && level->GetState() == CLevel::kEnding ? *frames + 1 : 0;
    return *frames >= 20;
  };
}
bool MapAfterWin() {
  const CLevelPtr level = gPlay ? gPlay->GetLevel() : nullptr;
  return gMap && gMap->visible && level && level->GetState() == CLevel::kWon && ModalId().empty();
}

TEST_F(QuitTest, EveryMomentOfALevelsEndingContinuesPlayable) {
  struct Case {
    std::string what;
    int level;  // the level played (0: a new player's first)
    Moment moment;
    Stop stop;
    int next;  // the level that runs after Continue
  };
  const Moment statistics{[] { return ModalIs("statistics_window"); }, Complete};
  const std::vector<Case> cases = {
      {"the won level's ending effects, killed", 0, {EndingUnderWay(), Complete}, Stop::kKill, 1},
      {"the statistics window, closed", 0, statistics, Stop::kClose, 1},
      {"the statistics window, killed", 0, statistics, Stop::kKill, 1},
      {"the map after the won level, closed", 0, {MapAfterWin, Complete}, Stop::kClose, 1},
      {"the lost level's question, closed", 0, {[] { return ModalIs("in_game_try_again"); }, GiveUp}, Stop::kClose, 0},
      {"a bonus level's statistics window, closed", 4, {[] { return ModalIs("bonus_statistics_window"); }, Complete},
       Stop::kClose, 5},
      // The campaign's end goes on to the main menu, and the player's next game starts anew.
      {"the last level's won-game dialog, closed", kLastLevel, {[] { return ModalIs("win_game"); }, Complete},
       Stop::kClose, 0},
      {"the last level's high scores, killed", kLastLevel, {[] { return ModalIs("records"); }, Complete}, Stop::kKill,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(UserFolder());
    if (c.level > 0) OnTheMapBefore(c.level);
    const ChildRun stopped = Stopped(c.moment, c.stop);
    EXPECT_EQ(Field(stopped.said, "level"), c.level) << stopped.said;
    const std::string said = Continued();
    const std::string plays = After(said, "plays");
    EXPECT_EQ(Field(plays, "level"), c.next) << said;
    if (c.next > c.level) {
      EXPECT_GE(Field(plays, "maxLevel"), c.next) << "the won level counts: " << said;
    }
    if (c.level == kLastLevel) {
      EXPECT_NE(plays.find(" win_game"), std::string::npos) << "the ending came again: " << said;
      EXPECT_EQ(Field(plays, "crown"), 1) << said;
    }
    if (c.next == c.level) {
      EXPECT_NE(plays.find(" in_game_try_again"), std::string::npos) << said;
    }
    EXPECT_EQ(Field(plays, "notices"), 0) << said;
    EXPECT_EQ(SetAside(UserFolder()), std::vector<std::string>{}) << said;
    if (HasFailure()) break;
  }
}

TEST_F(QuitTest, APieceInHandComesBackInTheLaneAfterAClose) {
  auto carried = std::make_shared<int>(-1);
  auto lane = std::make_shared<int>(-1);
  // The scripted player picks pieces up as it plays; the close comes while it holds one.
  const Moment holding{[carried, lane] {
                         const CLevelPtr level = LevelInPlay();
                         if (!level || !Cursor || Cursor->GetState() != CCursor::kCarrying || !Cursor->element) return false;
                         *carried = Cursor->element->GetId();
                         *lane = static_cast<int>(level->pipeline->elements.size());
                         return true;
                       },
                       nullptr};
  const ChildRun stopped = RunChild([&](int fd) {
    const Moment reporting{[&] {
                             if (!holding.reached()) return false;
                             Say(fd, "holding type=" + std::to_string(*carried) + " lane=" + std::to_string(*lane));
                             return true;
                           },
                           nullptr};
    return PlayToMoment(Home(), reporting, Stop::kClose, fd);
  });
  ASSERT_NE(stopped.said.find("holding"), std::string::npos) << stopped.said;
  ASSERT_TRUE(stopped.Exited()) << stopped.said;
  const int type = Field(stopped.said, "type"), before = Field(stopped.said, "lane");
  const std::string said = Continued();
  const std::string resumed = After(said, "resumed");
  EXPECT_EQ(Field(resumed, "level"), 0) << said;
  EXPECT_EQ(Field(resumed, "lane"), before + 1) << "the piece is back in the lane: " << said;
  const std::size_t from = resumed.find("types=") + 6;
  const std::string types = "," + resumed.substr(from, resumed.find_first_of(" \n", from) - from) + ",";
  EXPECT_NE(types.find("," + std::to_string(type) + ","), std::string::npos) << "a piece of type " << type << ": " << said;
}

TEST_F(QuitTest, ASavedGameCutWhereItsLevelPartStartsIsSetAsideWithANotice) {
  // A level saved in play, by the window's close.
  auto frames = std::make_shared<int>(0);
  const ChildRun stopped = Stopped({[frames] { return LevelInPlay() && ++*frames > 100; }, nullptr}, Stop::kClose);
  const std::string path = UserFolder() + "player.sav";
  Bytes bytes;
  ASSERT_TRUE(LoadBytes(path, bytes)) << stopped.said;
  const auto intAt = [&](std::size_t at) {
    return static_cast<std::size_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
  };
  // The player block: 248 bytes and its pearl levels and hint keys.
  const std::size_t pearls = intAt(212), playerBlock = 248 + 4 * pearls + 4 * intAt(244 + 4 * pearls);
  ASSERT_LT(playerBlock, bytes.size()) << "the level part follows";
  bytes.resize(playerBlock);
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                                 static_cast<std::streamsize>(bytes.size()));
  const std::string said = Continued();
  EXPECT_EQ(Field(After(said, "resumed"), "grid"), 0) << "the level starts afresh: " << said;
  EXPECT_EQ(Field(After(said, "plays"), "notices"), 1) << said;
  EXPECT_EQ(SetAside(UserFolder()), std::vector<std::string>{"player.sav.bad"});
  Bytes aside;
  EXPECT_TRUE(LoadBytes(path + ".bad", aside));
  EXPECT_EQ(aside, bytes) << "kept as it was";
}

// A "saves.dat" with no high scores and one current profile, "player", that has reached
// level 4 and saved its game on the map before `savedLevel`.
Bytes ProfilesFileSaying(std::int32_t savedLevel) {
  Bytes b;
  const auto put = [&b](std::int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
  };
  put(0);  // high-score rows
  put(1);  // profiles
  const std::string name = "player";
  b.push_back(static_cast<std::uint8_t>(name.size()));
  b.insert(b.end(), name.begin(), name.end());
  put(3);        // the level reached
  b.push_back(1);  // current
  b.push_back(1);  // hints shown
  for (int m = 0; m < CProfile::kStoredMedals; ++m) put(0);
  put(0);  // no crown
  put(1);  // a game in progress
  put(savedLevel);
  put(0);  // saved on the map
  return b;
}

TEST_F(QuitTest, AProfileWhoseSavedLevelLiesPastTheCampaignIsSetAside) {
  // The file is whole: the reader, with the shipped campaign, takes it up to the last level.
  const std::string read = RunChild([](int fd) {
                             RegisterEmbeddedFiles();
                             Constants::Load();
                             CCampaign::LoadData();
                             std::string line = "read";
                             for (int saved : {3, 59, 60}) {
                               ProfilesFile file;
                               line += " at" + std::to_string(saved) + "=" +
                                       (ParseProfilesFile(ProfilesFileSaying(saved), file) ? "1" : "0");
                             }
                             Say(fd, line);
                             return 0;
                           }).said;
  EXPECT_EQ(Field(read, "at3"), 1) << read;
  EXPECT_EQ(Field(read, "at59"), 1) << read;
  EXPECT_EQ(Field(read, "at60"), 0) << read;
  std::filesystem::create_directories(UserFolder());
  for (int saved : {60, 61, 69}) {
    SCOPED_TRACE("saved level " + std::to_string(saved));
    std::filesystem::remove(UserFolder() + "saves.dat.bad");
    const Bytes damaged = ProfilesFileSaying(saved);
    std::ofstream(UserFolder() + "saves.dat", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
    // The game starts as on a first run: the player is told, names a profile and plays.
    const std::string said = Continued();
    const std::string plays = After(said, "plays");
    EXPECT_EQ(Field(plays, "notices"), 1) << said;
    EXPECT_NE(plays.find(" createprofile"), std::string::npos) << said;
    EXPECT_EQ(Field(plays, "level"), 0) << said;
    Bytes aside;
    EXPECT_TRUE(LoadBytes(UserFolder() + "saves.dat.bad", aside));
    EXPECT_EQ(aside, damaged);
  }
}

}  // namespace
