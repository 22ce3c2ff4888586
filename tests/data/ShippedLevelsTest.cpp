// Every campaign level loads as the game loads it: after the real start-up, the map's Play
// starts it and the main loop runs its first frames, and nothing it looks up is missing from
// the manifest (the resource layer prints "Not found" and the id). The levels go in order,
// so each location's scope is loaded once. Each test starts the game afresh and gives the
// process back as it found it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/MainLoop.h"
#include "framework/platform/System.h"
#include "game/foundation/Campaign.h"
#include "game/screens/MainMenu.h"
#include "game/foundation/Startup.h"
#include "game/play/Level.h"
#include "game/play/Play.h"
#include "game/play/PlayerInfo.h"
#include "game/scenery/BirdController.h"
#include "game/scenery/Bird.h"
#include "game/hints/Hint.h"
#include "game/screens/Map.h"
#include "game/screens/Profiles.h"
#include "../game/foundation/TempHome.h"
#include "support/FakeAudio.h"
#include "support/FakeClock.h"
#include "support/FakeInput.h"
#include "support/ProgramState.h"

namespace {

class ShippedLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    state.MakeFresh();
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
  // Level n from the map's Play, no story or message standing in the way.
  void PlayLevel(int n) {
    Player->AddFlags(CPlayerInfo::kStartGameShown | CPlayerInfo::kLastLevelShown | CPlayerInfo::kBonusLevelIntroShown);
    Player->SetLevel(n);
    gMap->mode = CMap::kBrowse;
    gMap->Play_();
    ASSERT_EQ(gPlay->GetLevel()->GetNumber(), n);
  }

  TempHome home;
  FakeInput input;
  FakeAudio audio;
  FakeClock clock{1000};
  std::vector<std::string> notFound;
  SavedProgramState state;  // given back before the doubles above go
};

TEST_F(ShippedLevels, EachLoadsAndRunsWithoutAMissingResource) {
  ASSERT_EQ(StartGame(), 0);
  ASSERT_EQ(CCampaign::EnumLevels(), 60);
  // No help or story window stops a level's start.
  ProfileManager->GetCurrentProfile()->SetShowHints(0);
  gMainMenu->SetHided(1);
  for (int n = 0; n < CCampaign::EnumLevels(); ++n) {
    notFound.clear();
    ASSERT_NO_FATAL_FAILURE(PlayLevel(n));
    Frame();
    Frame();
    EXPECT_EQ(notFound, std::vector<std::string>{}) << "level " << n + 1;
  }
}

// The start-up and a level of each location look up nothing in vain either, with birds
// flying both ways and hint balloons on both sides of their anchors: the pictures the game
// turns round as they go.
TEST_F(ShippedLevels, StartUpAndALevelOfEachLocationLookUpNothingInVain) {
  ASSERT_EQ(StartGame(), 0);
  EXPECT_EQ(notFound, std::vector<std::string>{}) << "start-up";
  ProfileManager->GetCurrentProfile()->SetShowHints(0);
  gMainMenu->SetHided(1);
  ASSERT_EQ(CCampaign::EnumLevels(), 60);
  for (int n = 0; n < CCampaign::EnumLevels(); n += 10) {  // each location's first level
    SCOPED_TRACE("level " + std::to_string(n + 1));
    notFound.clear();
    ASSERT_NO_FATAL_FAILURE(PlayLevel(n));
    for (int k = 0; k < 1000 && !gPlay->GetLevel()->IsStarted(); ++k) Frame();
    ASSERT_EQ(gPlay->GetLevel()->IsStarted(), 1);
    std::vector<CBirdPtr> birds;
    for (const bird_infoPtr& b : CBirdController::m_BirdInfo)
      for (float vx : {120.0f, -120.0f})
        birds.push_back(CBird::Create(b->image, Vector2(500, 150), Vector2(vx, 0), b->score, nullptr, 0));
    // Anchors near each corner: the balloons stand above and below, left and right of them.
    std::vector<CHintPtr> balloons;
    for (int x : {120, 900})
      for (int y : {40, 400}) balloons.push_back(CHint::Create(x, y, 220, 60, "$20", 0, 100, 400, 0));
    for (int k = 0; k < 150; ++k) Frame();  // three seconds of the level: the fish swim and turn
    EXPECT_EQ(notFound, std::vector<std::string>{});
  }
}

}  // namespace
