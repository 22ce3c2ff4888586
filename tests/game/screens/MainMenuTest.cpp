// The main menu driven by the mouse after the whole start-up: Quit asks first and then
// ends in order, Play leads to the campaign map or into the saved game, Help shows the
// help window and Options opens the options above the menu.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "framework/audio/MusicInterface.h"
#include "framework/platform/Files.h"
#include "framework/platform/Stream.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/HomeFolder.h"
#include "game/foundation/Options.h"
#include "game/screens/MainMenu.h"
#include "game/play/PlayerInfo.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/PauseDialog.h"
#include "game/play/Level.h"
#include "game/play/Play.h"
#include "game/screens/Map.h"
#include "game/screens/Profiles.h"
#include "support/EndCapture.h"

namespace {

// Records, at each write of the profiles, whether music played and what the options file
// held: the orderly end writes the profiles last.
class RecordingProfiles : public CProfileManager {
 public:
  explicit RecordingProfiles(FakeAudio& audio) : audio_(audio) {}
  // Records the state at the moment the profiles are saved instead of writing anything; a true
  // default makes the music check fail if no save happens.
  void SaveProfiles() override {
    ++saves;
    musicPlayingThen = audio_.MusicPlaying();
    // The options file is read as it stands at this save, so the test can see it was written
    // before the profiles.
    LoadBytes(OptionsFileName, optionsThen);
  }
  int saves = 0;
  bool musicPlayingThen = true;
  std::vector<std::uint8_t> optionsThen;

 private:
  FakeAudio& audio_;
};

// Puts a recording profile manager with one profile, "Ann", in place of the global one before each
// test, and clicks main-menu buttons by id.
class MainMenuFlows : public MenuWorld {
 protected:
  void SetUp() override {
    MenuWorld::SetUp();
    // A fatal failure in MenuWorld's set-up leaves nothing to build on, so the rest is skipped.
    if (HasFatalFailure()) return;
    profiles = std::make_shared<RecordingProfiles>(audio);
    ProfileManager = profiles;
    profiles->CreateProfile("Ann", 1);
    profile = profiles->GetCurrentProfile();
    player.shown.clear();
    // If the scripted player gets stuck while the help window shows, the window's result is set to
    // 99.
    player.onStuck = [] {
      if (gHelpWindow->visible) gHelpWindow->result = 99;
    };
  }

  // Searches only the menu's direct children for a button with this id; it gives null when there
  // is none.
  static TWidgetPtr MenuButton(int id) {
    for (const TWidgetPtr& w : gMainMenu->children)
      if (auto b = std::dynamic_pointer_cast<TButtonWidget>(w); b && b->id == id) return b;
    return nullptr;
  }
  void Press(int id) {
    // The button is looked up through a lambda, when the click is due, not when it is queued.
    ClickOn([id] { return MenuButton(id); });
    RunScript();
  }

  std::shared_ptr<RecordingProfiles> profiles;
  CProfilePtr profile;
};

TEST_F(MainMenuFlows, QuitAsksAndEndsInOrderOnlyOnYes) {
  player.answers["exit_game"] = {1};  // No
  Press(CMainMenu::kQuit);
  EXPECT_EQ(player.shown, std::vector<std::string>{"exit_game"});
  EXPECT_EQ(gMainMenu->visible, 1);
  EXPECT_EQ(SoundsPlayed().size(), 2u) << "the click of Quit and of No";

  // A volume other than the default makes the options bytes show it was written on quit.
  TOptions::SoundVolume = 0.25f;
  const int saves = profiles->saves;
  player.answers["exit_game"] = {0};  // Yes
  // The capture runs the press and returns the exit code if the program ends inside it, or nothing
  // if it does not.
  EndCapture capture;
  std::optional<int> code = capture.Run([this] { Press(CMainMenu::kQuit); });
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
  EXPECT_EQ(profiles->saves, saves + 1);
  EXPECT_FALSE(profiles->musicPlayingThen) << "the music stops first";
  EXPECT_EQ(profiles->optionsThen, OptionsFileBytes(1, 0.25f, 0.7f, 1)) << "then the options";
}

// With no saved game, Play asks nothing, resets the level from 9 to 0 and opens the map in browse
// mode.
TEST_F(MainMenuFlows, PlayWithoutASavedGameOpensTheMapAtTheStart) {
  Player->SetLevel(9);
  Press(CMainMenu::kPlay);
  EXPECT_TRUE(player.shown.empty()) << "no question";
  EXPECT_EQ(gMainMenu->visible, 0);
  EXPECT_EQ(gMap->visible, 1);
  EXPECT_EQ(gMap->mode, CMap::kBrowse);
  EXPECT_EQ(Player->GetLevel(), 0);
}

// Answers: 2 cancels and keeps everything; 1 continues, on the map with a pending load when the
// save was made outside a level, or straight into level 12 otherwise; 0 starts anew, clearing the
// save and the level.
TEST_F(MainMenuFlows, PlayWithASavedGameAsksAndEachAnswerDoesItsPart) {
  struct Case {
    std::string what;
    int inLevel, answer;
    bool menu, map, play;
    int level, savedGame, pendingLoad;
  };
  const Case cases[] = {
      {"cancel", 1, 2, true, false, false, 3, 1, 0},
      {"continue on the map", 0, 1, false, true, false, 12, 1, 1},
      // The level start has taken the saved game up already.
      {"continue inside a level", 1, 1, false, false, true, 12, 1, 0},
      {"new game", 1, 0, false, true, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Screens, level and profile are reset at the start of every case, so no case depends on the
    // one before it.
    gMap->SetHided(1);
    gPlay->SetHided(1);
    gMainMenu->SetHided(0);
    Player->SetLevel(3);
    profile->savedGame = 1;
    profile->pendingLoad = 0;
    profile->gameData.savedLevel = 12;
    profile->gameData.inLevel = c.inLevel;
    player.shown.clear();
    player.answers["continue"] = {c.answer};
    Press(CMainMenu::kPlay);
    EXPECT_EQ(player.shown, std::vector<std::string>{"continue"});
    EXPECT_EQ(gMainMenu->visible, c.menu ? 1 : 0);
    EXPECT_EQ(gMap->visible, c.map ? 1 : 0);
    EXPECT_EQ(gPlay->visible, c.play ? 1 : 0);
    if (c.play) {
      ASSERT_NE(gPlay->GetLevel(), nullptr);
      EXPECT_EQ(gPlay->GetLevel()->GetNumber(), 12);
    }
    EXPECT_EQ(Player->GetLevel(), c.level);
    EXPECT_EQ(profile->IsSavedGame(), c.savedGame);
    EXPECT_EQ(profile->pendingLoad, c.pendingLoad);
    if (!c.menu) {
      // After Continue the map advances from the saved level; after a new game it opens for
      // browsing.
      EXPECT_EQ(gMap->mode, c.answer == 1 ? CMap::kAdvance : CMap::kBrowse);
    }
  }
}

// Queues clicks and checks in order, then runs them all: Help, page 2 twice, page 1, OK. It
// records the page after each click.
TEST_F(MainMenuFlows, HelpTurnsItsPagesAndGivesTheMenuBack) {
  std::vector<int> pages;
  ClickOn([] { return MenuButton(CMainMenu::kHelp); });
  player.steps.push_back([&] {
    pages.push_back(gHelpWindow->page);
    EXPECT_EQ(gMainMenu->visible, 0);
    EXPECT_EQ(gHelpWindow->visible, 1);
  });
  ClickOn([] { return gHelpWindow->page2Button; });
  player.steps.push_back([&] { pages.push_back(gHelpWindow->page); });
  ClickOn([] { return gHelpWindow->page2Button; });  // disabled while its page shows
  player.steps.push_back([&] { pages.push_back(gHelpWindow->page); });
  ClickOn([] { return gHelpWindow->page1Button; });
  player.steps.push_back([&] { pages.push_back(gHelpWindow->page); });
  ClickOn([] { return gHelpWindow->okButton; });
  RunScript();
  // The second click on page 2 leaves the page at 1 because the button is disabled.
  EXPECT_EQ(pages, (std::vector<int>{0, 1, 1, 0}));
  EXPECT_EQ(gHelpWindow->visible, 0);
  EXPECT_EQ(gMainMenu->visible, 1);
  // The help, both page buttons and OK clicked; the disabled button is silent.
  EXPECT_EQ(SoundsPlayed().size(), 4u);
}

// Options opens as a modal options dialog that is not in game, with the menu still visible behind
// it.
TEST_F(MainMenuFlows, OptionsOpenAboveTheMenuAndTheMenuWaitsForThem) {
  Press(CMainMenu::kOptions);
  auto options = std::dynamic_pointer_cast<CPauseDialog>(gWidgetManager->modal);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->id, "options");
  EXPECT_EQ(options->inGame, 0);
  EXPECT_EQ(gMainMenu->visible, 1) << "the menu stays behind the options";
  ClickOn([] { return MenuButton(CMainMenu::kPlay); });  // below the modal options
  RunScript();
  // The click on Play was stopped by the modal dialog, so the map stays hidden.
  EXPECT_EQ(gMap->visible, 0);
  ClickOn([&] { return options->continueButton; });
  RunScript();
  // Continue closes the options and clears the modal dialog.
  EXPECT_EQ(gWidgetManager->modal, nullptr);
}

}  // namespace
