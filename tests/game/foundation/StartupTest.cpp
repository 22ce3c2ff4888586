// The whole start-up on the offscreen screen with an empty temporary home, then the quit
// request. Each test starts the game as a new process would.
#include "game/foundation/Startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>

#include "TempHome.h"
#include "framework/audio/MusicInterface.h"
#include "framework/core/MainLoop.h"
#include "framework/gfx/Cursor.h"
#include "framework/platform/Files.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "framework/res/ResManager.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/HomeFolder.h"
#include "game/foundation/Options.h"
#include "game/foundation/ResourceBinding.h"
#include "game/foundation/Splash.h"
#include "game/play/Play.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Map.h"
#include "game/screens/Profiles.h"
#include "game/play/Cursor.h"
#include "game/play/PlayerInfo.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/MainMenu.h"
#include "support/EndCapture.h"
#include "support/FakeAudio.h"
#include "support/DialogAnswers.h"
#include "support/FakeNotice.h"
#include "support/ProgramState.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FileBytes(const std::string& path) {
  Bytes bytes;
  LoadBytes(path, bytes);
  return bytes;
}

// Records what the orderly end had done by the time it saved the profiles.
class RecordingProfiles : public CProfileManager {
 public:
  explicit RecordingProfiles(FakeAudio& audio) : audio_(audio) {}
  void SaveProfiles() override {
    ++saves;
    musicPlayingThen = audio_.MusicPlaying();  // the Quit button's click may still sound
    optionsThen = FileBytes(OptionsFileName);
  }
  void SaveCurrentProfileGame(int inLevel) override { ++gameSaves; }
  int saves = 0, gameSaves = 0;
  bool musicPlayingThen = true;
  Bytes optionsThen;

 private:
  FakeAudio& audio_;
};

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    state.MakeFresh();
    // A first start asks for a profile: the player types "player" and presses OK.
    input.answerAll = false;
    input.typing["createprofile"] = "player";
    input.defaults["createprofile"] = 1;
    SetPrintHandler([this](const std::string& line) { printed.push_back(line); });
  }
  void TearDown() override { SetPrintHandler(nullptr); }

  int Count(const std::string& line) const {
    return static_cast<int>(std::count(printed.begin(), printed.end(), line));
  }
  bool PrintedStarting(const std::string& start) const {
    return std::any_of(printed.begin(), printed.end(),
                       [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  }

  TempHome home;
  DialogAnswers input;
  FakeAudio audio;
  FakeNotice notice;
  std::vector<std::string> printed;
  SavedProgramState state;  // given back before the doubles above go
};

TEST_F(Startup, FirstRunReachesTheMenuAndQuitsInOrder) {
  ASSERT_EQ(StartGame(), 0);

  // The per-user folder and the default options file, byte for byte.
  EXPECT_EQ(FileType(home.UserFolder()), FILETYPE_DIR);
  EXPECT_EQ(FileBytes(home.UserFolder() + "options.dat"),
            (Bytes{1, 0, 0, 0, 0x33, 0x33, 0x33, 0x3F, 0x33, 0x33, 0x33, 0x3F, 1, 0, 0, 0}));
  EXPECT_TRUE(notice.notices.empty());
  EXPECT_FLOAT_EQ(gMusic->globalVolume, 0.7f);
  EXPECT_EQ(gMouse->GetMouseCustom(), 1);

  EXPECT_EQ(Count("it be Used OpenGL"), 1);
  EXPECT_TRUE(PrintedStarting("Loading time = "));
  EXPECT_EQ(std::count_if(printed.begin(), printed.end(),
                          [](const std::string& l) { return l.rfind("Loading time = ", 0) == 0; }),
            1);

  // Every handle whose resource the manifest declares is bound; the others are listed
  // until their content lands.
  std::vector<std::string> empty;
  for (const ResourceHandle& h : ResourceHandles()) {
    if (h.bound) continue;
    empty.push_back(h.id);
    const bool declared = std::any_of(
        ResManager->entries.begin(), ResManager->entries.end(),
        [&](const TResPtr& res) { return res->id == ResLower(h.id); });
    EXPECT_FALSE(declared) << h.id << " is in the manifest but its handle is empty";
  }
  std::string list;
  for (const std::string& id : empty) list += " " + id;
  std::cout << empty.size() << " handles still without content:" << list << "\n";
  EXPECT_NE(IMAGE_GUI_LOADING_BACK, nullptr);
  EXPECT_NE(FONT_DEFAULT, nullptr);
  // The game's own logos, at their places.
  ASSERT_NE(branch_image[0], nullptr);
  ASSERT_NE(branch_pos[1], nullptr);
  EXPECT_EQ(ImageWidth(branch_image[0]), 136);
  EXPECT_EQ(branch_pos[1]->x, 941.0f);
  EXPECT_EQ(branch_pos[1]->y, 662.0f);

  // The screens in drawing order, only the main menu (and its button) shown.
  // The map's buttons follow the map.
  // The in-game screen's panel buttons follow it, the map's buttons follow the map.
  std::vector<TWidgetPtr> screens = gWidgetManager->Widgets();
  ASSERT_GE(screens.size(), 8u);
  const auto at = [&screens](const TWidgetPtr& w) {
    return std::find(screens.begin(), screens.end(), w) - screens.begin();
  };
  EXPECT_EQ(screens[0], gPlay);
  EXPECT_LT(at(gPlay), at(Cursor));
  EXPECT_EQ(at(Cursor) + 1, at(gMap));
  EXPECT_EQ(at(gMap) + 1, at(gMap->menuButton));
  EXPECT_LT(at(gMap->menuButton), at(gMainMenu));
  EXPECT_LT(at(gMainMenu), static_cast<std::ptrdiff_t>(screens.size()));
  EXPECT_EQ(screens[screens.size() - 5], gHelpWindow) << "its four buttons follow it";
  EXPECT_EQ(gPlay->visible, 0);
  EXPECT_EQ(gMap->visible, 0);
  EXPECT_EQ(gHelpWindow->visible, 0);
  EXPECT_EQ(gMainMenu->visible, 1);
  EXPECT_EQ(gMainMenu->width, 1024);
  EXPECT_EQ(gMainMenu->height, 768);
  EXPECT_NE(Player, nullptr);

  // A few frames of the main loop run as the game runs them, with the menu's music.
  for (int i = 0; i < 3; ++i) FrameWorkStep();
  ASSERT_NE(MUSIC_0, nullptr);
  EXPECT_TRUE(audio.MusicPlaying());

  // The window's close button: the music stops, the options are written, then the
  // profiles, and the program ends with 0.
  auto profiles = std::make_shared<RecordingProfiles>(audio);
  ProfileManager = profiles;
  TOptions::SoundVolume = 0.25f;
  input.RequestQuit();
  EndCapture capture;
  std::optional<int> code = capture.Run([] { FrameWorkStep(); });
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
  EXPECT_EQ(profiles->saves, 1);
  EXPECT_EQ(profiles->gameSaves, 0);  // no level is running
  EXPECT_FALSE(profiles->musicPlayingThen);
  EXPECT_EQ(profiles->optionsThen, OptionsFileBytes(1, 0.25f, 0.7f, 1));
}

TEST_F(Startup, ADamagedOptionsFileStartsWithTheDefaults) {
  ASSERT_TRUE(CreateDir(home.UserFolder()));
  std::ofstream(home.UserFolder() + "options.dat", std::ios::binary) << "oops";
  ASSERT_EQ(StartGame(), 0);
  EXPECT_EQ(TOptions::FullScreen, 1);
  EXPECT_FLOAT_EQ(TOptions::SoundVolume, 0.7f);
  EXPECT_FLOAT_EQ(TOptions::MusicVolume, 0.7f);
  EXPECT_EQ(FileBytes(home.UserFolder() + "options.dat"), OptionsFileBytes(1, 0.7f, 0.7f, 1));
  EXPECT_EQ(FileBytes(home.UserFolder() + "options.dat.bad"), (Bytes{'o', 'o', 'p', 's'}));
  EXPECT_EQ(notice.notices.size(), 1u);
  EXPECT_EQ(gMainMenu->visible, 1);
}

TEST_F(Startup, TheMenusQuitButtonEndsInOrder) {
  ASSERT_EQ(StartGame(), 0);
  auto profiles = std::make_shared<RecordingProfiles>(audio);
  ProfileManager = profiles;
  input.answers["exit_game"] = {0};  // "Yes" to the question
  TWidgetPtr quit;
  for (const TWidgetPtr& w : gMainMenu->children)
    if (auto b = std::dynamic_pointer_cast<TButtonWidget>(w); b && b->id == CMainMenu::kQuit) quit = b;
  ASSERT_NE(quit, nullptr);
  input.MoveMouse(static_cast<int>(quit->x) + quit->width / 2, static_cast<int>(quit->y) + quit->height / 2);
  FrameWorkStep();
  input.ClickMouse(1);
  EndCapture capture;
  std::optional<int> code = capture.Run([] {
    for (int i = 0; i < 5; ++i) FrameWorkStep();
  });
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
  EXPECT_EQ(input.shown, (std::vector<std::string>{"createprofile", "exit_game"}));
  EXPECT_EQ(profiles->saves, 1);
  EXPECT_FALSE(profiles->musicPlayingThen);
  EXPECT_EQ(profiles->optionsThen, OptionsFileBytes(1, 0.7f, 0.7f, 1));
}

}  // namespace
