// A new player's first two sessions in the real game's window, driven only through the
// mouse and the keys of the input double, with the fake clock and a fixed frame step. The
// first start makes the profile by typing its name, plays level 1 from the menu and the
// map to its statistics, looks at the high scores, changes the options (a volume, the
// screen mode), reads the help and the credits and quits. The second start, in the same
// home, greets the same player and continues where the first stopped. Every screen met is
// read back from the frame, saved as a PNG and compared with what the X server shows.
//
// Each start is a test of its own, FirstStart and then SecondStart in the home the first
// left; each starts the game as a new process would and gives the process back once the
// game has ended. They run when VANTOREL_SESSION names a folder for the pictures and
// VANTOREL_SESSION_HOME the home; scripts/window_session.sh runs them under Xvfb, each in a
// process of its own, as a player starts the game twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../campaign/CampaignPlayer.h"
#include "../campaign/GameRun.h"
#include "WindowShots.h"
#include "framework/core/FrameSync.h"
#include "framework/core/MainLoop.h"
#include "framework/platform/Files.h"
#include "framework/platform/Graphics.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/Constants.h"
#include "game/foundation/HomeFolder.h"
#include "game/foundation/Options.h"
#include "game/hints/Hint.h"
#include "game/play/Level.h"
#include "game/play/Play.h"
#include "game/play/PlayerInfo.h"
#include "game/scenery/LevelComplete.h"
#include "game/screens/CreditsWindow.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Map.h"
#include "game/screens/PauseDialog.h"
#include "game/screens/ProfileDialogs.h"
#include "game/screens/Profiles.h"
#include "game/screens/RecordTable.h"
#include "game/screens/RecordsWindow.h"
#include "game/screens/StandardDialog.h"
#include "game/screens/StatisticsWindow.h"
#include "support/EndCapture.h"

namespace {

constexpr const char* kName = "Mira";
constexpr int kShiftKey = 160, kEnterKey = 13;
// Frames a screen is left to settle (fades, falling titles) before its picture.
constexpr int kSettle = 40;

// The session gave up on a step: what it waited for never came.
struct Stuck {
  std::string step;
};

// The player's plan: steps tried before every poll of the input, in order, each until it
// says it is done, wherever the frame comes from (the main loop or a window's own wait).
class Plan {
 public:
  using Act = std::function<bool()>;
  void Then(const std::string& name, Act act, int limit = 3000) {
    steps_.push_back(Step{name, std::move(act), limit});
  }
  void Poll() {
    if (steps_.empty()) return;
    Step& step = steps_.front();
    if (++polls_ > step.limit) throw Stuck{step.name};
    if (!step.act()) return;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    std::printf("step \"%s\" done after %d frames (%.1f s)\n", step.name.c_str(), polls_, seconds);
    std::fflush(stdout);
    steps_.pop_front();
    polls_ = 0;
  }
  bool Done() const { return steps_.empty(); }
  std::string Current() const { return steps_.empty() ? "" : steps_.front().name; }

 private:
  struct Step {
    std::string name;
    Act act;
    int limit;
  };
  std::deque<Step> steps_;
  int polls_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The dialog waiting for an answer, when it is of that kind and id.
template <class Window>
std::shared_ptr<Window> Waiting(const std::string& id) {
  const auto dialog = gWidgetManager ? std::dynamic_pointer_cast<Window>(gWidgetManager->modal) : nullptr;
  return dialog && dialog->id == id && dialog->result < 0 && dialog->visible ? dialog : nullptr;
}

bool AnyDialogWaiting() {
  const auto dialog = gWidgetManager ? std::dynamic_pointer_cast<TDialog>(gWidgetManager->modal) : nullptr;
  return dialog && dialog->result < 0 && dialog->visible;
}

bool HelpWaiting() { return gHelpWindow && gHelpWindow->visible && gHelpWindow->result < 0; }

bool MenuShown() {
  return gMainMenu && gMainMenu->visible && gMainMenu->enabled && !AnyDialogWaiting() && !HelpWaiting() &&
         !(gMap && gMap->visible) && !(gPlay && gPlay->visible);
}

bool MapShown() { return gMap && gMap->visible && gMap->enabled && !AnyDialogWaiting(); }

TWidgetPtr MenuButton(int id) {
  if (gMainMenu)
    for (const TWidgetPtr& child : gMainMenu->children)
      if (const auto button = std::dynamic_pointer_cast<TButtonWidget>(child))
        if (button->id == id) return button;
  return nullptr;
}

std::filesystem::file_time_type WrittenAt(const std::string& path) {
  std::error_code error;
  const auto at = std::filesystem::last_write_time(path, error);
  return error ? std::filesystem::file_time_type::min() : at;
}

class WindowSession : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("VANTOREL_SESSION");
    const char* home = std::getenv("VANTOREL_SESSION_HOME");
    if (!dir || !*dir || !home || !*home)
      GTEST_SKIP() << "VANTOREL_SESSION (pictures) and VANTOREL_SESSION_HOME (home) name no folders: no session";
    folder = dir;
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(home);
    // Without a session bus SDL's D-Bus would fork a bus of its own from this threaded
    // process, which can hang under the sanitizers; a bus that is not there fails at once.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vantorel-session-bus", 0);
    run = std::make_unique<GameRun>(home);
    run->input.answerAll = false;
    // A lost level is tried again; everything else is answered by the plan.
    run->input.defaults["in_game_try_again"] = 1;
    run->beforePoll = [this] {
      if (!std::dynamic_pointer_cast<FixedStep>(gFrameSync)) gFrameSync = std::make_shared<FixedStep>();
      if (pressIn_ > 0 && --pressIn_ == kRestAfterClick) run->input.ClickMouse(1);
      plan.Poll();
    };
  }

  void TearDown() override { run.reset(); }

  // Start-up, then the main loop until the plan is done or the game ends; the end code
  // when it ended. A step that waits in vain fails the test with a picture of the screen.
  std::optional<int> Play() {
    EndCapture capture;
    try {
      return capture.Run([this] {
        ASSERT_TRUE(run->Start());
        std::printf("video driver %s\n", OnX11() ? "x11" : "not x11");
        // The game's own frame, drawn and shown; while a level is played most frames skip
        // the drawing to save time.
        for (long k = 0; k < 200000 && !plan.Done(); ++k) {
          if (k % drawEvery == 0) FrameWorkStep();
          else run->Frame(false);
        }
      });
    } catch (const Stuck& stuck) {
      ShootWindow(folder, "stuck", false, false);
      ADD_FAILURE() << "the session never got past: " << stuck.step;
    }
    return std::nullopt;
  }

  std::string UserFolder() const { return run->UserFolder(); }

  // A picture of the screen, also checked against the X server's.
  void Shot(const std::string& name) { ShootWindow(folder, name, OnX11()); }

  // A hand on the mouse: it goes to the middle of the widget now, clicks two frames later
  // and rests a few frames, as a player's does (a move right after a click would take the
  // release elsewhere).
  static constexpr int kRestAfterClick = 3;
  void Point(const TWidget& w) {
    run->input.MoveMouse(static_cast<int>(w.x) + w.width / 2, static_cast<int>(w.y) + w.height / 2);
    pressIn_ = kRestAfterClick + 2;
  }
  bool HandBusy() const { return pressIn_ > 0; }

  // Steps of the plan.
  void WaitUntil(const std::string& name, std::function<bool()> ready, int settle = 0, int limit = 3000) {
    auto held = std::make_shared<int>(0);
    plan.Then(name, [ready = std::move(ready), settle, held] {
      *held = ready() ? *held + 1 : 0;
      return *held > settle;
    }, limit);
  }
  void Do(const std::string& name, std::function<void()> act) {
    plan.Then(name, [act = std::move(act)] {
      act();
      return true;
    });
  }
  void Shoot(const std::string& name) {
    Do("picture " + name, [this, name] { Shot(name); });
  }
  // Clicks the widget once it is there and takes clicks; done when the click is made.
  void ClickOn(const std::string& name, std::function<TWidgetPtr()> target) {
    auto pointed = std::make_shared<bool>(false);
    plan.Then("click " + name, [this, target = std::move(target), pointed] {
      if (*pointed) return !HandBusy();
      const TWidgetPtr w = target();
      const auto button = std::dynamic_pointer_cast<TButtonWidget>(w);
      if (!w || !w->visible || !w->enabled || (button && button->disabled)) return false;
      Point(*w);
      *pointed = true;
      return false;
    });
  }
  void Key(const std::string& name, std::function<void(FakeInput&)> press) {
    Do("key " + name, [this, press = std::move(press)] { press(run->input); });
  }
  // Clicks the options' full-screen box until it shows the wanted state; one click should do.
  void TickScreenModeBox(std::function<int()> wanted) {
    auto clicks = std::make_shared<int>(0);
    plan.Then("the full-screen box ticked over", [this, wanted = std::move(wanted), clicks] {
      if (HandBusy()) return false;
      const auto options = Waiting<CPauseDialog>("options");
      if (!options || !options->fullScreenBox) return false;
      const auto& box = *options->fullScreenBox;
      if (box.checked == wanted()) {
        EXPECT_EQ(*clicks, 1) << "clicks on the full-screen box";
        return true;
      }
      if (*clicks > 0)
        std::printf("the box at %.0f,%.0f %dx%d, mouse over %d, did not change\n", box.x, box.y, box.width,
                    box.height, box.mouseOver);
      ++*clicks;
      Point(box);
      return false;
    }, 100);
  }
  // The help window's page, turned with its buttons.
  void TurnHelpTo(int page) {
    plan.Then("help page " + std::to_string(page + 1), [this, page] {
      if (HandBusy()) return false;
      if (gHelpWindow->page == page) return true;
      const auto& button = page == 0 ? gHelpWindow->page1Button : gHelpWindow->page2Button;
      if (button && !button->disabled) Point(*button);
      return false;
    });
  }
  // Answers the windows that come before a level (the help offered, a story) with their
  // buttons, a picture of each first, until the level runs.
  void StartLevel(int number, const std::string& prefix) {
    auto seen = std::make_shared<int>(0);
    auto shown = std::make_shared<std::weak_ptr<TWidget>>();
    plan.Then("level " + std::to_string(number + 1) + " starts", [this, number, prefix, seen, shown] {
      if (HandBusy()) return false;
      TWidgetPtr window;
      TWidgetPtr button;
      if (HelpWaiting()) {
        window = gHelpWindow;
        button = gHelpWindow->okButton;
      } else if (const auto story = gWidgetManager ? std::dynamic_pointer_cast<CStandardDialog>(gWidgetManager->modal)
                                                   : nullptr;
                 story && story->result < 0 && story->visible) {
        window = story;
        for (const auto& b : {story->centerButton, story->rightButton, story->leftButton})
          if (b && b->visible && b->enabled) button = b;
      }
      if (window) {
        if (shown->lock() != window) {
          *shown = window;
          *seen = 0;
        }
        if (++*seen == kSettle) {
          const auto dialog = std::dynamic_pointer_cast<TWindow>(window);
          const std::string name = window == gHelpWindow ? "help_offered" : (dialog ? dialog->id : "window");
          Shot(prefix + "_" + name);
          windowsBeforeLevel.push_back(name);
        }
        if (*seen > kSettle && button) Point(*button);
        return false;
      }
      const CLevelPtr level = gPlay ? gPlay->GetLevel() : nullptr;
      return level && gPlay->visible && level->GetNumber() == number && level->IsStarted();
    });
  }

  std::string folder;
  std::unique_ptr<GameRun> run;
  Plan plan;
  std::vector<std::string> windowsBeforeLevel;
  int drawEvery = 1;
  bool hintShot = false;
  int dragX_ = 0, dragY_ = 0;  // where the hand drags a slider

 private:
  int pressIn_ = 0;
};

TEST_F(WindowSession, FirstStart) {
  ASSERT_FALSE(std::filesystem::exists(UserFolder() + "saves.dat")) << "the first start wants an empty home";
  GamePlayer player(run->input);
  std::filesystem::file_time_type optionsBefore, profilesBefore;
  bool fullScreenAtFirst = false, modeSwitched = false, modeBack = false;
  float musicBefore = 0, musicAfter = 0;
  std::size_t noticesBefore = 0;

  // 1. The first-start profile window; the name typed key by key, Enter confirms.
  WaitUntil("the first-start profile window", [] { return Waiting<CCreateProfileWindow>("createprofile") != nullptr; },
            kSettle);
  Do("the empty name", [this] {
    const auto window = Waiting<CCreateProfileWindow>("createprofile");
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->editBox, nullptr);
    EXPECT_EQ(window->editBox->text, "");
    EXPECT_FALSE(window->cancelButton && window->cancelButton->visible) << "the first profile cannot be cancelled";
    Shot("01_profile_empty");
  });
  Key("shift down", [](FakeInput& in) { in.PressKey(kShiftKey); });
  Key("M", [](FakeInput& in) { in.TypeKey('M'); });
  Key("shift up", [](FakeInput& in) { in.ReleaseKey(kShiftKey); });
  for (char c : std::string("IRA")) Key(std::string(1, c), [c](FakeInput& in) { in.TypeKey(c); });
  WaitUntil("the typed name", [] {
    const auto window = Waiting<CCreateProfileWindow>("createprofile");
    return window && window->editBox && window->editBox->text == kName;
  }, 10, 50);
  Shoot("02_profile_typed");
  Key("Enter", [](FakeInput& in) { in.TypeKey(kEnterKey); });

  // 2. The main menu greets the new player; Play, the map, level 1.
  WaitUntil("the main menu", MenuShown, 60);
  Do("the greeting", [this, &fullScreenAtFirst] {
    const CProfilePtr profile = ProfileManager->GetCurrentProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetName(), kName);
    EXPECT_NE(gMainMenu->greeting.find(kName), std::string::npos) << gMainMenu->greeting;
    fullScreenAtFirst = GraphicsIsFullScreen();
    Shot("03_menu");
  });
  ClickOn("Play", [] { return MenuButton(CMainMenu::kPlay); });
  WaitUntil("the map", MapShown, kSettle);
  Shoot("04_map");
  ClickOn("the map's Play", [] { return gMap->playButton; });
  StartLevel(0, "05_level01");
  Shoot("06_level01_start");
  Do("frames drawn now and then while playing", [this] { drawEvery = 8; });
  auto inPlayShot = std::make_shared<bool>(false);
  auto endingShot = std::make_shared<bool>(false);
  plan.Then("level 1 played to its end", [this, &player, inPlayShot, endingShot] {
    if (Waiting<CStatisticWindow>("statistics_window")) return true;
    // The first tutorial hint, the screen dimmed behind it, before the player clicks it away.
    if (!hintShot)
      for (const TWidgetPtr& w : gWidgetManager->Widgets())
        if (const auto hint = std::dynamic_pointer_cast<CHint>(w);
            hint && hint->IsPause() && !hint->IsDead() && hint->state == CHint::kShown) {
          hintShot = true;
          Shot("07_level01_hint");
          break;
        }
    const CLevelPtr level = gPlay->GetLevel();
    if (level && !*inPlayShot && (level->GetState() == CLevel::kPlaying || level->GetState() == CLevel::kDanger) && player.level.record.placed >= 4 &&
        !AnyDialogWaiting()) {
      *inPlayShot = true;
      Shot("07_level01_in_play");
    }
    const auto ending = RunningEnding();
    if (ending && !*endingShot &&
        ending->time >= GetConstantFloat("level_complete_effect", "start_melt") +
                            GetConstantFloat("level_complete_effect", "melt_time") / 2) {
      *endingShot = true;
      Shot("08_level01_ending");
    }
    player.Act();
    return false;
  }, 60000);
  Do("every frame drawn again", [this] {
    drawEvery = 1;
    EXPECT_TRUE(hintShot) << "no tutorial hint in a new player's first level";
  });
  WaitUntil("the medals of the statistics", [] {
    const auto window = Waiting<CStatisticWindow>("statistics_window");
    return window && window->okButton && !window->okButton->disabled;
  }, 60);
  Do("the statistics with a medal and a record", [this, &player] {
    const auto window = Waiting<CStatisticWindow>("statistics_window");
    ASSERT_NE(window, nullptr);
    const CProfilePtr profile = ProfileManager->GetCurrentProfile();
    std::printf("level 1: %d frames, %d pieces placed, score %d, medals %d, new record %d\n",
                player.level.record.frames, player.level.record.placed, Player->GetScore(), profile->GetMedals(0),
                window->newRecord);
    EXPECT_NE(profile->GetMedals(0), 0) << "no medal for level 1";
    EXPECT_EQ(window->newRecord, 1) << "the score made no row in the high scores";
    const CRecordList& rows = RecordTable->GetLocalRecords();
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const CRecordPtr& r) {
      return r->name == kName && r->score == Player->GetScore() && r->score > 0;
    })) << "no row of " << kName << " with " << Player->GetScore();
    Shot("09_statistics");
  });
  ClickOn("the statistics' OK", [] {
    const auto window = Waiting<CStatisticWindow>("statistics_window");
    return window ? window->okButton : nullptr;
  });
  WaitUntil("the map after level 1", MapShown, 75);
  Do("level 2 next on the map", [this] {
    const CProfilePtr profile = ProfileManager->GetCurrentProfile();
    EXPECT_GE(profile->GetMaxLevel(), 1);
    EXPECT_EQ(Player->GetLevel(), 1) << "the map moves on to level 2";
    Shot("10_map_after_level01");
  });
  ClickOn("the map's menu button", [] { return gMap->menuButton; });

  // 3. The high scores, the options, the help and the credits, and Quit.
  WaitUntil("the main menu again", MenuShown, 20);
  Do("the game saved on leaving the map", [] {
    EXPECT_EQ(ProfileManager->GetCurrentProfile()->IsSavedGame(), 1);
  });
  ClickOn("High Scores", [] { return MenuButton(CMainMenu::kHighScores); });
  WaitUntil("the high scores", [] { return Waiting<CRecordsWindow>("records") != nullptr; }, kSettle);
  Do("the new row", [this] {
    const auto window = Waiting<CRecordsWindow>("records");
    ASSERT_NE(window, nullptr);
    const CRecordList rows = window->GetRecords();
    const auto row = std::find_if(rows.begin(), rows.end(), [](const CRecordPtr& r) { return r->name == kName; });
    ASSERT_NE(row, rows.end()) << "the high scores show no row of " << kName;
    EXPECT_EQ((*row)->score, Player->GetScore());
    EXPECT_EQ(window->highlightPlace, static_cast<int>(row - rows.begin()) + 1) << "the new row is the yellow one";
    Shot("11_high_scores");
  });
  ClickOn("the high scores' OK", [] {
    const auto window = Waiting<CRecordsWindow>("records");
    return window ? window->okButton : nullptr;
  });

  WaitUntil("the main menu before the options", MenuShown, 10);
  ClickOn("Options", [] { return MenuButton(CMainMenu::kOptions); });
  WaitUntil("the options", [] { return Waiting<CPauseDialog>("options") != nullptr; }, kSettle);
  Do("the options as they are", [this, &musicBefore] {
    const auto options = Waiting<CPauseDialog>("options");
    ASSERT_NE(options, nullptr);
    ASSERT_NE(options->musicSlider, nullptr);
    musicBefore = TOptions::MusicVolume;
    EXPECT_FLOAT_EQ(options->musicSlider->value, musicBefore);
    EXPECT_EQ(options->fullScreenBox->checked, TOptions::FullScreen);
    Shot("12_options");
  });
  // The music slider's thumb dragged 80 pixels to the left, in steps.
  Do("the hand on the music slider's thumb", [this] {
    const auto slider = Waiting<CPauseDialog>("options")->musicSlider;
    dragX_ = static_cast<int>(slider->x + (slider->width - 46) * slider->value + 23);
    dragY_ = static_cast<int>(slider->y) + slider->height / 2;
    run->input.MoveMouse(dragX_, dragY_);
  });
  Key("button down on the thumb", [](FakeInput& in) { in.PressMouse(1); });
  for (int k = 1; k <= 8; ++k)
    Do("drag", [this] {
      dragX_ -= 10;
      run->input.MoveMouse(dragX_, dragY_);
    });
  Key("button up", [](FakeInput& in) { in.ReleaseMouse(1); });
  WaitUntil("the slider let go", [] { return true; }, 5);
  Do("the music quieter", [this, &musicBefore, &musicAfter] {
    const auto options = Waiting<CPauseDialog>("options");
    ASSERT_NE(options, nullptr);
    musicAfter = TOptions::MusicVolume;
    EXPECT_LT(musicAfter, musicBefore - 0.1f) << "the drag did not lower the music";
    EXPECT_FLOAT_EQ(options->musicSlider->value, musicAfter);
    Shot("13_options_music_lowered");
  });
  TickScreenModeBox([&fullScreenAtFirst] { return fullScreenAtFirst ? 0 : 1; });
  WaitUntil("the box ticked over", [] { return true; }, 5);
  Do("the box shows the other mode", [this, &fullScreenAtFirst, &noticesBefore] {
    const auto options = Waiting<CPauseDialog>("options");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->fullScreenBox->checked, fullScreenAtFirst ? 0 : 1);
    noticesBefore = run->notice.notices.size();
    Shot("14_options_screen_mode_ticked");
  });
  ClickOn("the options' OK", [] {
    const auto options = Waiting<CPauseDialog>("options");
    return options ? options->menuButton : nullptr;
  });
  WaitUntil("the menu in the other screen mode", MenuShown, kSettle);
  Do("the screen mode switched", [this, &fullScreenAtFirst, &modeSwitched, &noticesBefore] {
    modeSwitched = GraphicsIsFullScreen() != fullScreenAtFirst;
    std::printf("screen mode: %s at first, %s after the switch; %zu notices\n",
                fullScreenAtFirst ? "full screen" : "windowed", GraphicsIsFullScreen() ? "full screen" : "windowed",
                run->notice.notices.size() - noticesBefore);
    for (std::size_t k = noticesBefore; k < run->notice.notices.size(); ++k)
      std::printf("notice: %s\n", run->notice.notices[k].text.c_str());
    if (modeSwitched) {
      EXPECT_EQ(TOptions::FullScreen, GraphicsIsFullScreen() ? 1 : 0);
    } else {
      // The mode could not be had: the game stays as it was and says so.
      EXPECT_EQ(TOptions::FullScreen, fullScreenAtFirst ? 1 : 0);
      EXPECT_GT(run->notice.notices.size(), noticesBefore) << "a failed switch tells the player";
    }
    EXPECT_TRUE(GraphicsOpen());
    Shot(GraphicsIsFullScreen() ? "15_menu_full_screen" : "15_menu_windowed");
  });
  // And back.
  ClickOn("Options again", [] { return MenuButton(CMainMenu::kOptions); });
  WaitUntil("the options again", [] { return Waiting<CPauseDialog>("options") != nullptr; }, 10);
  TickScreenModeBox([&fullScreenAtFirst] { return fullScreenAtFirst ? 1 : 0; });
  ClickOn("the options' OK again", [] {
    const auto options = Waiting<CPauseDialog>("options");
    return options ? options->menuButton : nullptr;
  });
  WaitUntil("the menu in the first screen mode", MenuShown, kSettle);
  Do("the screen mode back", [this, &fullScreenAtFirst, &modeBack] {
    modeBack = GraphicsIsFullScreen() == fullScreenAtFirst;
    EXPECT_TRUE(modeBack) << "the screen did not come back to its first mode";
    EXPECT_EQ(TOptions::FullScreen, fullScreenAtFirst ? 1 : 0);
    Shot(GraphicsIsFullScreen() ? "16_menu_full_screen_again" : "16_menu_windowed_again");
  });

  ClickOn("Help", [] { return MenuButton(CMainMenu::kHelp); });
  WaitUntil("the help", HelpWaiting, 5);
  TurnHelpTo(0);
  WaitUntil("page 1 shown", [] { return HelpWaiting() && gHelpWindow->page == 0; }, 100);
  Shoot("17_help_page1");
  TurnHelpTo(1);
  WaitUntil("page 2 shown", [] { return HelpWaiting() && gHelpWindow->page == 1; }, 100);
  Shoot("18_help_page2");
  ClickOn("Credits", [] { return gHelpWindow->creditsButton; });
  WaitUntil("the credits", [] { return Waiting<CCreditsWindow>("credits") != nullptr; }, kSettle);
  Shoot("19_credits");
  ClickOn("the credits' OK", [] {
    const auto credits = Waiting<CCreditsWindow>("credits");
    return credits ? credits->okButton : nullptr;
  });
  WaitUntil("the help after the credits", [] { return HelpWaiting() && !Waiting<CCreditsWindow>("credits"); }, 5);
  ClickOn("the help's OK", [] { return gHelpWindow->okButton; });

  WaitUntil("the main menu before quitting", MenuShown, 10);
  ClickOn("Quit", [] { return MenuButton(CMainMenu::kQuit); });
  WaitUntil("the quit question", [] { return Waiting<CStandardDialog>("exit_game") != nullptr; }, kSettle);
  Do("the files before quitting", [this, &optionsBefore, &profilesBefore] {
    optionsBefore = WrittenAt(OptionsFileName);
    profilesBefore = WrittenAt(UserFolder() + "saves.dat");
    Shot("20_quit_question");
  });
  Do("quit: yes", [this] {
    const auto question = Waiting<CStandardDialog>("exit_game");
    ASSERT_TRUE(question && question->leftButton);
    Point(*question->leftButton);
  });
  plan.Then("the game ends", [] { return false; }, 200);

  const std::optional<int> code = Play();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(plan.Current(), "the game ends");
  EXPECT_EQ(windowsBeforeLevel, (std::vector<std::string>{"help_offered", "start_game"}));
  ASSERT_TRUE(code.has_value()) << "the game did not end";
  EXPECT_EQ(*code, 0);
  std::printf("full screen: %s at first; switching %s, switching back %s\n",
              fullScreenAtFirst ? "on" : "off", modeSwitched ? "worked" : "fell back", modeBack ? "worked" : "failed");

  // The orderly end wrote the options, then the profiles.
  const auto optionsAt = WrittenAt(OptionsFileName), profilesAt = WrittenAt(UserFolder() + "saves.dat");
  EXPECT_GT(optionsAt, optionsBefore) << "the options were not written at the end";
  EXPECT_GT(profilesAt, profilesBefore) << "the profiles were not written at the end";
  EXPECT_LE(optionsAt, profilesAt) << "the profiles were written before the options";
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(LoadBytes(OptionsFileName, bytes));
  ASSERT_EQ(bytes.size(), 16u);
  float music = 0;
  std::memcpy(&music, &bytes[8], sizeof music);
  EXPECT_FLOAT_EQ(music, musicAfter);
  EXPECT_EQ(bytes[0], fullScreenAtFirst ? 1 : 0);
  ASSERT_TRUE(LoadBytes(UserFolder() + "saves.dat", bytes));
  ProfilesFile file;
  ASSERT_TRUE(ParseProfilesFile(bytes, file));
  ASSERT_EQ(file.profiles.size(), 1u);
  EXPECT_EQ(file.profiles[0]->GetName(), kName);
  EXPECT_GE(file.profiles[0]->GetMaxLevel(), 1);
  EXPECT_NE(file.profiles[0]->GetMedals(0), 0);
  EXPECT_EQ(file.profiles[0]->IsSavedGame(), 1);
}

TEST_F(WindowSession, SecondStart) {
  ASSERT_TRUE(std::filesystem::exists(UserFolder() + "saves.dat")) << "FirstStart runs first, in the same home";
  WaitUntil("the main menu", MenuShown, 60);
  Do("the same player greeted", [this] {
    const CProfilePtr profile = ProfileManager->GetCurrentProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetName(), kName);
    EXPECT_NE(gMainMenu->greeting.find(kName), std::string::npos) << gMainMenu->greeting;
    EXPECT_EQ(profile->IsSavedGame(), 1);
    Shot("21_second_menu");
  });
  ClickOn("Play", [] { return MenuButton(CMainMenu::kPlay); });
  WaitUntil("the question whether the game goes on", [] { return Waiting<CStandardDialog>("continue") != nullptr; },
            kSettle);
  Shoot("22_second_continue_question");
  ClickOn("continue", [] {
    const auto question = Waiting<CStandardDialog>("continue");
    return question ? question->rightButton : nullptr;
  });
  WaitUntil("the map", MapShown, 75);
  Do("level 1 won, level 2 next", [this] {
    const CProfilePtr profile = ProfileManager->GetCurrentProfile();
    EXPECT_GE(profile->GetMaxLevel(), 1);
    EXPECT_NE(profile->GetMedals(0), 0) << "the medal of level 1 is kept";
    EXPECT_EQ(Player->GetLevel(), 1) << "the map stands at level 2";
    Shot("23_second_map");
  });
  ClickOn("the map's Play", [] { return gMap->playButton; });
  StartLevel(1, "24_second_level02");
  Do("the saved game's score goes on", [this] {
    // The first session's score is the player's row in the high scores.
    const CRecordList& rows = RecordTable->GetLocalRecords();
    const auto row = std::find_if(rows.begin(), rows.end(), [](const CRecordPtr& r) { return r->name == kName; });
    ASSERT_NE(row, rows.end());
    EXPECT_GT((*row)->score, 0);
    EXPECT_EQ(Player->GetScore(), (*row)->score);
    Shot("25_second_level02_start");
  });

  const std::optional<int> code = Play();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(code.has_value()) << "the game ended on its own";
  EXPECT_TRUE(plan.Done()) << plan.Current();
  for (const std::string& window : windowsBeforeLevel) std::printf("before level 2: %s\n", window.c_str());
  const CLevelPtr level = gPlay->GetLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetNumber(), 1);
}

}  // namespace
