// Every campaign level loads as the game loads it: after the real start-up, the map's Play
// starts it and the main loop runs its first frames, and nothing it looks up is missing from
// the manifest (the resource layer prints "Not found" and the id). The levels go in order,
// so each location's scope is loaded once. Start-up runs once per process.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/MainLoop.h"
#include "framework/platform/System.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/StandIns_Screens.h"
#include "game/foundation/Startup.h"
#include "game/play/Level.h"
#include "game/play/Play.h"
#include "game/play/PlayerInfo.h"
#include "game/screens/Map.h"
#include "game/screens/Profiles.h"
#include "../game/foundation/TempHome.h"
#include "support/FakeAudio.h"
#include "support/FakeClock.h"
#include "support/FakeInput.h"

namespace {

class ShippedLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool started = false;
    if (started) GTEST_SKIP() << "start-up runs once per process; run this test alone";
    started = true;
    // A profile exists already, so start-up asks for none.
    std::filesystem::create_directories(home.UserFolder());
    std::filesystem::copy_file(std::string(VANTOREL_FIXTURES) + "/profiles/first_run.dat",
                               home.UserFolder() + "saves.dat");
    SetPrintHandler([this](const std::string& line) {
      if (line.rfind("Not found", 0) == 0) notFound.push_back(line);
    });
  }
  // As the orderly end does: the running level goes while the hint registry its pieces
  // are registered in still stands.
  void TearDown() override {
    SetPrintHandler(nullptr);
    if (gPlay) gPlay->level = nullptr;
  }

  void Frame() {
    clock.Advance(20);
    FrameWorkStep();
  }

  TempHome home;
  FakeInput input;
  FakeAudio audio;
  FakeClock clock{1000};
  std::vector<std::string> notFound;
};

TEST_F(ShippedLevels, EachLoadsAndRunsWithoutAMissingResource) {
  ASSERT_EQ(StartGame(), 0);
  ASSERT_EQ(CCampaign::EnumLevels(), 60);
  // No help or story window stops a level's start.
  ProfileManager->GetCurrentProfile()->SetShowHints(0);
  gMainMenu->SetHided(1);
  for (int n = 0; n < CCampaign::EnumLevels(); ++n) {
    notFound.clear();
    Player->AddFlags(CPlayerInfo::kStartGameShown | CPlayerInfo::kLastLevelShown | CPlayerInfo::kBonusLevelIntroShown);
    Player->SetLevel(n);
    gMap->mode = CMap::kBrowse;
    gMap->Play_();
    ASSERT_EQ(gPlay->GetLevel()->GetNumber(), n);
    Frame();
    Frame();
    EXPECT_EQ(notFound, std::vector<std::string>{}) << "level " << n + 1;
  }
}

}  // namespace
