// The profiles and their files: "saves.dat" byte for byte, damaged files set aside, hostile
// names kept inside the per-user folder and apart, the saved game's blocks and the Continue
// arithmetic, rename and delete moving the saved game, and every change written at once.
#include "game/screens/Profiles.h"
#include "game/play/SavedGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "ScreensWorld.h"
#include "framework/platform/Files.h"
#include "framework/platform/Stream.h"
#include "game/play/Play.h"
#include "game/screens/RecordTable.h"
#include "game/play/PlayerInfo.h"
#include "game/screens/SavedGameName.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

Bytes Fixture(const std::string& name) {
  Bytes bytes;
  EXPECT_TRUE(LoadBytes(std::string(VANTOREL_FIXTURES) + "/profiles/" + name, bytes)) << name;
  return bytes;
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// Where a record's isCurrent byte lies: after the table, the count and the records before.
std::size_t CurrentByteOf(const Bytes& file, int record) {
  ProfilesFile parsed;
  EXPECT_TRUE(ParseProfilesFile(file, parsed));
  std::size_t at = parsed.recordBlockSize + 4;
  for (int i = 0; i < record; ++i) at += 267 + file[at];
  return at + 1 + file[at] + 4;
}

// A manager whose first-profile window answers with a name at once.
class Profiles : public CProfileManager {
 public:
  int asked = 0;
  std::string answer = "Ann";
  void AskForFirstProfile() override {
    ++asked;
    if (!answer.empty()) CreateProfile(answer, 1);
  }
};

class ProfilesTest : public ScreensWorld {
 protected:
  void SetUp() override {
    ScreensWorld::SetUp();
    profiles = std::make_shared<Profiles>();
    ProfileManager = profiles;
  }
  // A fresh manager that reads the folder as the next start-up would.
  std::shared_ptr<Profiles> Restart() {
    RecordTable->ClearLocal();
    profiles = std::make_shared<Profiles>();
    ProfileManager = profiles;
    profiles->LoadProfiles();
    return profiles;
  }
  // The player block the player writes.
  static Bytes PlayerBlock(const CPlayerInfo& p) {
    TStreamPtr s = CreateMemoryStream();
    s->littleEndian = true;
    p.Save(*s, 0);
    return MemoryStreamBytes(s);
  }
  static Bytes PlayerBlock(std::int32_t score, std::int32_t level) {
    CPlayerInfo p;
    p.SetScore(score);
    p.SetLevel(level);
    return PlayerBlock(p);
  }
  std::shared_ptr<Profiles> profiles;
};

TEST_F(ProfilesTest, AFirstRunAsksForAProfileAndWritesItAtOnce) {
  profiles->LoadProfiles();
  EXPECT_EQ(profiles->asked, 1);
  ASSERT_NE(profiles->GetCurrentProfile(), nullptr);
  EXPECT_EQ(profiles->GetCurrentProfile()->GetName(), "Ann");
  EXPECT_EQ(UserFile("saves.dat"), Fixture("first_run.dat"));
  EXPECT_EQ(UserFile("saves.dat").size(), 4u + 10 * 39 + 4 + 267 + 3);
  EXPECT_TRUE(notice.notices.empty());
}

TEST_F(ProfilesTest, FixturesLoadAndWriteBack) {
  struct Case {
    std::string fixture;
    std::string current;
    int markedRecord;  // the record marked current when written back
  };
  const Case cases[] = {
      {"first_run.dat", "Ann", 0},
      {"medals_crown.dat", "Ann", 0},
      {"two_current.dat", "Bob", 1},   // the later mark wins
      {"none_current.dat", "Ann", 0},  // none marked: the first becomes current
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const Bytes file = Fixture(c.fixture);
    WriteBytes(UserPath("saves.dat"), file);
    Restart();
    EXPECT_EQ(profiles->asked, 0);
    ASSERT_NE(profiles->GetCurrentProfile(), nullptr);
    EXPECT_EQ(profiles->GetCurrentProfile()->GetName(), c.current);
    ASSERT_TRUE(profiles->WriteProfiles());
    Bytes expected = file;
    for (int r = 0; r < profiles->EnumProfiles(); ++r) expected[CurrentByteOf(file, r)] = r == c.markedRecord ? 1 : 0;
    EXPECT_EQ(UserFile("saves.dat"), expected);
  }
  EXPECT_TRUE(notice.notices.empty());

  // What the round trip carried: medals of levels 0 to 60, the crown, the saved game's
  // record, the hint option and the high-score rows.
  WriteBytes(UserPath("saves.dat"), Fixture("medals_crown.dat"));
  Restart();
  CProfilePtr ann = profiles->GetProfile2("Ann");
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->GetMaxLevel(), 12);
  EXPECT_EQ(ann->IsShowHints(), 0);
  EXPECT_EQ(ann->GetMedals(0), 7);
  EXPECT_EQ(ann->GetMedals(5), CProfile::kStarMedal);
  EXPECT_EQ(ann->GetMedals(60), CProfile::kSunMedal);
  EXPECT_EQ(ann->GetMedals(-1), 0);
  EXPECT_EQ(ann->HasCrown(), 1);
  EXPECT_EQ(ann->IsSavedGame(), 1);
  EXPECT_EQ(ann->gameData.savedLevel, 12);
  EXPECT_EQ(ann->gameData.inLevel, 1);
  EXPECT_EQ(profiles->GetProfile(1)->GetMedals(1), CProfile::kFishMedal);
  EXPECT_EQ(profiles->GetProfile(2), nullptr);
  ASSERT_EQ(RecordTable->local.size(), 10u);
  EXPECT_EQ(RecordTable->local[0]->name, "Ann");
  EXPECT_EQ(RecordTable->local[0]->score, 12345);
  EXPECT_EQ(RecordTable->local[0]->suns, 3);
}

TEST_F(ProfilesTest, ADamagedFileIsSetAsideAndTheGameStartsAfresh) {
  const Bytes good = Fixture("medals_crown.dat");
  ProfilesFile parsed;
  ASSERT_TRUE(ParseProfilesFile(good, parsed));
  const std::size_t records = parsed.recordBlockSize;  // where the profile count lies
  auto with = [&](std::size_t at, std::int32_t v) {
    Bytes b = good;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
    return b;
  };
  auto cut = [&](std::size_t n) { return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)); };
  // The first profile's fields: its name "Ann", then the level reached, the current and
  // hints bytes, 61 medal masks, the crown and the saved-game flag before the saved level.
  const std::size_t maxLevelAt = records + 4 + 1 + 3;
  const std::size_t savedLevelAt = maxLevelAt + 4 + 1 + 1 + 4 * 61 + 4 + 4;
  ASSERT_EQ(good[records + 4], 3) << "the fixture's first profile is Ann";
  Bytes longName = good;
  longName[records + 4] = 250;  // the first profile's name runs past the end
  Bytes trailing = good;
  trailing.push_back(0);
  struct Case {
    std::string what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"three bytes", cut(3)},
      {"cut inside the high scores", cut(100)},
      {"cut inside a profile", cut(good.size() - 5)},
      {"negative row count", with(0, -1)},
      {"1001 rows", with(0, 1001)},
      {"huge row count", with(0, 0x7FFFFFFF)},
      {"negative profile count", with(records, -5)},
      {"1001 profiles", with(records, 1001)},
      {"three profiles, two there", with(records, 3)},
      {"name past the end", longName},
      {"a byte left over", trailing},
      {"level index 70", with(maxLevelAt, 70)},
      // The campaign has 60 levels: indexes 60 to 69 are medal slots, not levels.
      {"level index 60", with(maxLevelAt, 60)},
      {"saved level 60", with(savedLevelAt, 60)},
      {"saved level 61", with(savedLevelAt, 61)},
      {"saved level 69", with(savedLevelAt, 69)},
      {"saved level -2", with(savedLevelAt, -2)},
  };
  // Another profile's saved game in the folder must outlive every damaged file.
  const Bytes otherGame = PlayerBlock(777, 4);
  WriteBytes(UserPath("Bob.sav"), otherGame);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(UserPath("saves.dat.bad"));
    notice.notices.clear();
    WriteBytes(UserPath("saves.dat"), c.bytes);
    Restart();
    EXPECT_EQ(UserFile("saves.dat.bad"), c.bytes) << "kept aside as it was";
    EXPECT_EQ(notice.notices.size(), 1u);
    EXPECT_EQ(profiles->asked, 1) << "as on a first run";
    ASSERT_EQ(profiles->EnumProfiles(), 1);
    EXPECT_EQ(UserFile("saves.dat"), Fixture("first_run.dat"));
    EXPECT_EQ(UserFile("Bob.sav"), otherGame);
  }
}

TEST_F(ProfilesTest, AFileThatCannotBeKeptAsideIsNeverWrittenOver) {
  const Bytes damaged = {1, 2, 3};
  WriteBytes(UserPath("saves.dat"), damaged);
  // A folder with something in it where the copy would go: the move fails.
  fs::create_directories(UserPath("saves.dat.bad/keep"));
  Restart();
  EXPECT_EQ(profiles->asked, 1);
  EXPECT_EQ(UserFile("saves.dat"), damaged) << "the new profile is not written over it";
  EXPECT_FALSE(profiles->WriteProfiles());
  EXPECT_EQ(UserFile("saves.dat"), damaged);
  EXPECT_EQ(notice.notices.size(), 2u) << "the damage, and once that nothing is saved";

  // A folder standing where the file should be: set aside like a damaged file.
  fs::remove_all(UserPath("saves.dat.bad"));
  fs::remove(UserPath("saves.dat"));
  fs::create_directories(UserPath("saves.dat/x"));
  Restart();
  EXPECT_EQ(FileType(UserPath("saves.dat.bad")), FILETYPE_DIR);
  EXPECT_EQ(UserFile("saves.dat"), Fixture("first_run.dat"));
}

TEST_F(ProfilesTest, HostileNamesKeepTheirOwnFilesInsideTheFolder) {
  profiles->answer = "";
  const std::vector<std::string> names = {"a/b", "..", "", ".", std::string(255, 'x'), std::string("n\0l", 3),
                                          "Bob", "bob", "../outside", "J\xC3\xBCrgen"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    profiles->CreateProfile(names[i], 1);
    Player->SetScore(static_cast<std::int32_t>(1000 + i));
    ASSERT_TRUE(profiles->GetCurrentProfile()->SaveGame(0)) << i;
  }
  EXPECT_TRUE(notice.notices.empty());
  // Nothing but our files, and all of them directly in the per-user folder.
  std::size_t savs = 0;
  for (const auto& entry : fs::recursive_directory_iterator(home.Home())) {
    const fs::path p = entry.path();
    if (entry.is_directory()) {
      EXPECT_EQ(p.string() + "/", home.UserFolder()) << "a folder was made: " << p;
      continue;
    }
    EXPECT_EQ(p.parent_path().string() + "/", home.UserFolder()) << p;
    savs += p.extension() == ".sav";
  }
  EXPECT_EQ(savs, names.size());

  // Read back, every name is whole and every profile finds its own game.
  Restart();
  ASSERT_EQ(profiles->EnumProfiles(), static_cast<std::int32_t>(names.size()));
  for (std::size_t i = 0; i < names.size(); ++i) {
    CProfilePtr p = profiles->GetProfile(static_cast<std::int32_t>(i));
    EXPECT_EQ(p->GetName(), names[i]);
    Player = std::make_shared<CPlayerInfo>();
    p->LoadPlayerData();
    EXPECT_EQ(Player->GetScore(), static_cast<std::int32_t>(1000 + i)) << i;
  }
}

TEST_F(ProfilesTest, SavedGamesHoldThePlayerBlockAndTheLevelBlockOnlyInALevel) {
  profiles->LoadProfiles();
  CProfilePtr ann = profiles->GetCurrentProfile();
  auto level = RunLevel(6);
  level->levelInfo->number = 7;
  Player->SetScore(55);
  Player->SetLevel(7);
  struct Case {
    std::int32_t inLevel;
    Bytes expected;
  };
  const Case cases[] = {{0, PlayerBlock(*Player)}, {1, PlayerBlock(*Player)}};
  for (const Case& c : cases) {
    ASSERT_TRUE(ann->SaveGame(c.inLevel));
    const Bytes saved = UserFile("Ann.sav");
    // The player block, then in a level the level's own block.
    ASSERT_GE(saved.size(), c.expected.size());
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(c.expected.size())), c.expected);
    EXPECT_EQ(saved.size() > c.expected.size(), c.inLevel != 0) << c.inLevel;
    // The profile file, written right after, says what the saved game holds.
    ProfilesFile file;
    ASSERT_TRUE(ParseProfilesFile(UserFile("saves.dat"), file));
    EXPECT_EQ(file.profiles[0]->gameData.inLevel, c.inLevel);
    EXPECT_EQ(file.profiles[0]->gameData.savedLevel, 7);
  }

  // A failed write is told and not taken as saved: the old file and record stay.
  ASSERT_TRUE(ann->SaveGame(0));
  fs::remove(UserPath("Ann.sav"));
  fs::create_directories(UserPath("Ann.sav/x"));
  Player->SetLevel(9);
  EXPECT_FALSE(ann->SaveGame(1));
  EXPECT_EQ(ann->gameData.savedLevel, 7);
  EXPECT_EQ(ann->gameData.inLevel, 0);
  EXPECT_EQ(notice.notices.size(), 1u);
}

TEST_F(ProfilesTest, ContinueRestoresTheSavedLevel) {
  profiles->LoadProfiles();
  CProfilePtr ann = profiles->GetCurrentProfile();
  auto level = RunLevel(6);
  struct Case {
    std::int32_t inLevel;
    std::int32_t levelAfterContinue;  // the player's level once LoadGame(inLevel, 1) ran
  };
  // Saved on the map at level 5: Continue lowers the record by one, the map's advance brings
  // it back. Saved inside level 5: the record is used as it stands.
  const Case cases[] = {{0, 4}, {1, 5}};
  for (const Case& c : cases) {
    Player = std::make_shared<CPlayerInfo>();
    Player->SetLevel(5);
    Player->SetScore(900);
    level->levelInfo->number = 5;
    ASSERT_TRUE(ann->SaveGame(c.inLevel));
    Player = std::make_shared<CPlayerInfo>();
    profiles->LoadCurrentProfileGame(c.inLevel, 1);
    EXPECT_EQ(Player->GetLevel(), c.levelAfterContinue) << c.inLevel;
    EXPECT_EQ(ann->gameData.savedLevel, c.levelAfterContinue);
    EXPECT_EQ(Player->GetScore(), 0) << "nothing is read until the level starts";
    // The next level start reads the file, once. (Reading a level block back needs a real
    // level; the saved game's own tests do that.)
    if (c.inLevel != 0) continue;
    ann->pendingLoad = 1;
    profiles->LoadCurrentProfileGame(c.inLevel, 0);
    EXPECT_EQ(Player->GetScore(), 900);
    EXPECT_EQ(ann->pendingLoad, 0);
    Player->SetScore(1);
    profiles->LoadCurrentProfileGame(c.inLevel, 0);
    EXPECT_EQ(Player->GetScore(), 1) << "no load is pending any more";
  }
  // A record that says "in a level" over a file without the level block: the level would
  // start again from its beginning unnoticed, so the file is set aside and the player told.
  Player->SetScore(900);
  ann->SaveGame(0);
  const Bytes mapSave = UserFile("Ann.sav");
  ann->gameData.inLevel = 1;
  ann->pendingLoad = 1;
  Player->SetScore(1);
  notice.notices.clear();
  profiles->LoadCurrentProfileGame(1, 0);
  EXPECT_EQ(Player->GetScore(), 1) << "nothing read";
  EXPECT_EQ(UserFile("Ann.sav.bad"), mapSave);
  EXPECT_EQ(notice.notices.size(), 1u);
}

// The saved game is written before its record in "saves.dat": a game ended between the two
// leaves the record a save behind, and Continue goes where the file says. A file whose player
// was inside a level but that lacks the level part is damaged: the record stands, and the
// level start sets the file aside.
TEST_F(ProfilesTest, ContinueFollowsTheSavedGameWhenItsRecordIsBehind) {
  profiles->LoadProfiles();
  CProfilePtr ann = profiles->GetCurrentProfile();
  const auto block = [](std::int32_t level, bool inLevel) {
    CPlayerInfo p;
    p.SetLevel(level);
    if (inLevel) p.AddFlags(CPlayerInfo::kLevelInProgress);
    return PlayerBlock(p);
  };
  struct Case {
    std::string what;
    std::int32_t recordLevel, recordInLevel;
    Bytes file;
    std::int32_t inLevel, playerLevel;  // after Continue
  };
  const Case cases[] = {
      {"an in-level record behind a map save", 5, 1, block(6, false), 0, 5},
      {"a map record behind a newer map save", 3, 0, block(6, false), 0, 5},
      {"an in-level save cut before its level part", 5, 1, block(5, true), 1, 5},
      {"no file", 5, 1, {}, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(UserPath("Ann.sav"));
    if (!c.file.empty()) WriteBytes(UserPath("Ann.sav"), c.file);
    ann->gameData.savedLevel = c.recordLevel;
    ann->gameData.inLevel = c.recordInLevel;
    Player = std::make_shared<CPlayerInfo>();
    profiles->LoadCurrentProfileGame(c.recordInLevel, 1);
    EXPECT_EQ(ann->gameData.inLevel, c.inLevel);
    EXPECT_EQ(Player->GetLevel(), c.playerLevel);
  }
}

// A new game writes its own saved game as it starts, so an older game's file is never
// continued in its place.
TEST_F(ProfilesTest, ANewGameStartsItsOwnSavedGame) {
  profiles->LoadProfiles();
  CProfilePtr ann = profiles->GetCurrentProfile();
  WriteBytes(UserPath("Ann.sav"), PlayerBlock(9999, 40));
  Player->SetLevel(2);
  ann->SetSavedGame(1);
  EXPECT_EQ(UserFile("Ann.sav"), PlayerBlock(*Player));
  ProfilesFile file;
  ASSERT_TRUE(ParseProfilesFile(UserFile("saves.dat"), file));
  EXPECT_EQ(file.profiles[0]->IsSavedGame(), 1);
  EXPECT_EQ(file.profiles[0]->gameData.savedLevel, 2);
  EXPECT_EQ(file.profiles[0]->gameData.inLevel, 0);
}

TEST_F(ProfilesTest, RenameMovesTheSavedGameOrKeepsTheOldName) {
  profiles->answer = "";
  profiles->CreateProfile("Ann", 1);
  profiles->CreateProfile("Bob", 0);
  // Without a saved game only the name changes.
  ASSERT_TRUE(profiles->GetProfile2("Bob")->SetName("Rob"));
  EXPECT_EQ(FileType(UserPath("Rob.sav")), FILETYPE_NONE);
  // With one the file follows the name, and the profile file is written at once.
  Player->SetScore(31);
  ASSERT_TRUE(profiles->GetProfile2("Ann")->SaveGame(0));
  const Bytes annGame = UserFile("Ann.sav");
  ASSERT_TRUE(profiles->GetProfile2("Ann")->SetName("Ann/2"));
  EXPECT_EQ(FileType(UserPath("Ann.sav")), FILETYPE_NONE);
  EXPECT_EQ(UserFile("Ann%2F2.sav"), annGame);
  ProfilesFile file;
  ASSERT_TRUE(ParseProfilesFile(UserFile("saves.dat"), file));
  EXPECT_EQ(file.profiles[0]->name, "Ann/2");
  EXPECT_EQ(file.profiles[1]->name, "Rob");
  // A file already at the new name: the rename fails, told, and nothing moves.
  const Bytes stray = {9, 9};
  WriteBytes(UserPath("Rob.sav"), stray);
  EXPECT_FALSE(profiles->GetProfile2("Ann/2")->SetName("Rob"));
  EXPECT_EQ(notice.notices.size(), 1u);
  EXPECT_NE(profiles->GetProfile2("Ann/2"), nullptr);
  EXPECT_EQ(UserFile("Ann%2F2.sav"), annGame);
  EXPECT_EQ(UserFile("Rob.sav"), stray);
}

TEST_F(ProfilesTest, DeletingAProfileDeletesItsSavedGameOnly) {
  profiles->answer = "";
  profiles->CreateProfile("Ann", 0);
  profiles->CreateProfile("Bob", 1);
  for (const char* name : {"Ann", "Bob"}) {
    profiles->SetCurrentProfile(name);
    ASSERT_TRUE(profiles->GetCurrentProfile()->SaveGame(0));
  }
  const Bytes bobGame = UserFile("Bob.sav");
  profiles->DeleteProfile("Ann");
  EXPECT_EQ(FileType(UserPath("Ann.sav")), FILETYPE_NONE);
  EXPECT_EQ(UserFile("Bob.sav"), bobGame);
  EXPECT_EQ(profiles->GetCurrentProfile()->GetName(), "Bob") << "another's deletion keeps the current one";
  profiles->DeleteProfile("Nobody");
  EXPECT_EQ(profiles->EnumProfiles(), 1);
  profiles->DeleteProfile("Bob");
  EXPECT_EQ(profiles->GetCurrentProfile(), nullptr);
  ProfilesFile file;
  ASSERT_TRUE(ParseProfilesFile(UserFile("saves.dat"), file));
  EXPECT_TRUE(file.profiles.empty());
  // A new profile of a deleted one's name starts without its game.
  profiles->CreateProfile("Ann", 1);
  Player->SetScore(5);
  profiles->GetCurrentProfile()->ClearSave();
  EXPECT_EQ(Player->GetScore(), 0);
}

TEST_F(ProfilesTest, EveryChangeIsWrittenAtOnce) {
  profiles->LoadProfiles();
  struct Case {
    std::string what;
    std::function<void(CProfile&)> change;
    std::function<bool(const CProfile&)> stored;
  };
  const Case cases[] = {
      {"medals", [](CProfile& p) { p.AddMedals(3, CProfile::kSunMedal); },
       [](const CProfile& p) { return p.GetMedals(3) == CProfile::kSunMedal; }},
      {"crown", [](CProfile& p) { p.AddCrown(); }, [](const CProfile& p) { return p.HasCrown() == 1; }},
      {"hints", [](CProfile& p) { p.SetShowHints(0); }, [](const CProfile& p) { return p.IsShowHints() == 0; }},
      {"level reached", [](CProfile& p) { p.LevelReached(8); }, [](const CProfile& p) { return p.GetMaxLevel() == 8; }},
      {"game started", [](CProfile& p) { p.SetSavedGame(1); }, [](const CProfile& p) { return p.IsSavedGame() == 1; }},
      {"new game", [](CProfile& p) { p.ClearSave(); }, [](const CProfile& p) { return p.IsSavedGame() == 0; }},
  };
  for (const Case& c : cases) {
    c.change(*profiles->GetCurrentProfile());
    ProfilesFile file;
    ASSERT_TRUE(ParseProfilesFile(UserFile("saves.dat"), file)) << c.what;
    EXPECT_TRUE(c.stored(*file.profiles[0])) << c.what;
  }
  // High scores reach the file with the next write, whoever makes it.
  RecordTable->local[0]->score = 4242;
  profiles->SaveProfiles();
  Restart();
  EXPECT_EQ(RecordTable->local[0]->score, 4242);
  EXPECT_EQ(profiles->GetCurrentProfile()->GetMedals(3), CProfile::kSunMedal);
  // Level indexes 61 to 69 hold medals in memory only; the file keeps 61 masks.
  const std::size_t size = UserFile("saves.dat").size();
  profiles->GetCurrentProfile()->AddMedals(65, CProfile::kStarMedal);
  profiles->GetCurrentProfile()->AddMedals(-1, CProfile::kStarMedal);
  EXPECT_EQ(profiles->GetCurrentProfile()->GetMedals(65), CProfile::kStarMedal);
  EXPECT_EQ(UserFile("saves.dat").size(), size);
  Restart();
  EXPECT_EQ(profiles->GetCurrentProfile()->GetMedals(65), 0);
}

}  // namespace
