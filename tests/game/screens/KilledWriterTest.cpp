// A game killed while it writes its profiles and saved games leaves every file either as
// it was or as it was meant to be, whole: a child process writes them over and over and is
// killed at random moments.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "framework/platform/Embedded.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/Constants.h"
#include "game/foundation/HomeFolder.h"
#include "game/play/Play.h"
#include "game/screens/RecordTable.h"
#include "game/foundation/TempHome.h"
#include "game/play/PlayerInfo.h"
#include "game/screens/Profiles.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FileBytes(const std::string& path) {
  Bytes bytes;
  LoadBytes(path, bytes);
  return bytes;
}

class KilledWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPrintHandler([](const std::string&) {});
    // The profile file's levels are checked against the shipped campaign.
    if (CCampaign::EnumLevels() == 0) {
      RegisterEmbeddedFiles();
      Constants::Load();
      CCampaign::LoadData();
    }
    PrepareUserFolder();
    RecordTable = std::make_shared<CRecordTable>();
    RecordTable->ClearLocal();
    ProfileManager = std::make_shared<CProfileManager>();
    gPlay = std::make_shared<CPlay>();
    ProfileManager->CreateProfile("Ann", 1);
    ProfileManager->CreateProfile("Bob", 0);
  }
  void TearDown() override {
    SetPrintHandler(nullptr);
    ProfileManager = nullptr;
    RecordTable = nullptr;
    gPlay = nullptr;
    Player = nullptr;
  }

  // One cycle of what a session writes: the hint option, games saved on the map and in a
  // level, medals, high scores; after it the files are as before it.
  void Cycle(const std::function<void()>& afterEachWrite) {
    CProfilePtr ann = ProfileManager->GetProfile2("Ann");
    for (int half = 0; half < 2; ++half) {
      ann->SetShowHints(half);
      afterEachWrite();
      Player->SetScore(half ? 111 : 2222);
      Player->SetLevel(half ? 3 : 4);
      ann->SaveGame(half);
      afterEachWrite();
      ann->medals[5] = 0;
      ann->AddMedals(5, half ? 1 : 2);
      afterEachWrite();
      RecordTable->local[0]->score = half ? 5 : 50;
      ProfileManager->SaveProfiles();
      afterEachWrite();
    }
  }

  TempHome home;
};

TEST_F(KilledWriter, EveryFileIsOldOrNewWhole) {
  const std::string saves = home.UserFolder() + "saves.dat";
  const std::string game = home.UserFolder() + "Ann.sav";
  std::set<Bytes> savesImages, gameImages;
  auto snapshot = [&] {
    savesImages.insert(FileBytes(saves));
    gameImages.insert(FileBytes(game));
  };
  snapshot();
  for (int k = 0; k < 3; ++k) Cycle(snapshot);
  ASSERT_GE(savesImages.size(), 4u);
  ASSERT_EQ(gameImages.size(), 3u) << "none yet, then the two saved games";

  std::mt19937 random(19);
  int killedMidway = 0;
  for (int round = 0; round < 300; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) Cycle([] {});
    }
    ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    killedMidway += WIFSIGNALED(status);
    ASSERT_TRUE(savesImages.count(FileBytes(saves))) << "round " << round << ": saves.dat is torn";
    ASSERT_TRUE(gameImages.count(FileBytes(game))) << "round " << round << ": Ann.sav is torn";
    ProfilesFile parsed;
    ASSERT_TRUE(ParseProfilesFile(FileBytes(saves), parsed));
  }
  EXPECT_EQ(killedMidway, 300);

  // The next start takes away the temporary files the kills left half-written.
  PrepareUserFolder();
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(home.UserFolder()))
    left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"saves.dat", "Ann.sav"}));
}

}  // namespace
