/*
 * Checks the order inside one FrameWorkStep and the loop in FrameWorkRun. Logging subclasses of
 * the mouse, the music interface and a widget are installed into the globals, and each appends its
 * name to a shared log. One frame should log mouse update, widget update, music update, widget
 * draw and mouse draw. Input is polled at the end of the frame, after all of these.
 */
#include "framework/core/MainLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/audio/MusicInterface.h"
#include "framework/core/FrameSync.h"
#include "framework/gfx/Cursor.h"
#include "framework/platform/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "support/FakeClock.h"
#include "support/FakeInput.h"

namespace {

using Log = std::vector<std::string>;

class LoggingMouse : public TMouse {
 public:
  explicit LoggingMouse(Log& log) : log_(log) {}
  void Update() override {
    // The base update runs first, so the position the widget reads is already the current one.
    TMouse::Update();
    log_.push_back("Mouse.Update");
  }
  void Draw() override { log_.push_back("Mouse.Draw"); }

 private:
  Log& log_;
};

class LoggingMusic : public CMusicInterface {
 public:
  explicit LoggingMusic(Log& log) : log_(log) {}
  // Replaces the base update completely, so no fade or channel work happens in these tests.
  void Update(float delta) override { log_.push_back("Music.Update"); }

 private:
  Log& log_;
};

class LoggingWidget : public TWidget {
 public:
  explicit LoggingWidget(Log& log) : log_(log) {}
  void Update(float delta) override {
    log_.push_back("Widget.Update");
    mouseSeenX = gMouse->x;
    // Clearing the flag only stops FrameWorkRun after the current frame; the 15 log entries (3
    // frames x 5) show the draws still run.
    if (stopAfter > 0 && --stopAfter == 0) gFrameWorkRun = 0;
  }
  void Draw() override { log_.push_back("Widget.Draw"); }
  float mouseSeenX = -1;
  int stopAfter = 0;

 private:
  Log& log_;
};

class MainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FPSCounter = std::make_shared<TFPSCounter>();
    gFrameSync = std::make_shared<TFrameSync>();
    gWidgetManager = std::make_shared<TWidgetmanager>();
    gMouse = std::make_shared<LoggingMouse>(log);
    gMusic = std::make_shared<LoggingMusic>(log);
    widget = std::make_shared<LoggingWidget>(log);
    gWidgetManager->AddWidget(widget);
  }
  // The globals hold logging objects that refer to this fixture's log, so they must not outlive
  // the test.
  void TearDown() override {
    FPSCounter.reset();
    gFrameSync.reset();
    gWidgetManager.reset();
    gMouse.reset();
    gMusic.reset();
  }

  FakeClock clock{1000};
  FakeInput input;
  Log log;
  std::shared_ptr<LoggingWidget> widget;
};

TEST_F(MainLoopTest, OneFrameRunsItsPartsInOrder) {
  input.MoveMouse(321, 10);
  // The test polls once here; FrameWorkStep's own poll at the end makes two.
  input.Poll();
  FrameWorkStep();
  EXPECT_EQ(log, (Log{"Mouse.Update", "Widget.Update", "Music.Update", "Widget.Draw",
                      "Mouse.Draw"}));
  EXPECT_EQ(widget->mouseSeenX, 321) << "the mouse is read before the widgets run";
  EXPECT_EQ(input.Polls(), 2) << "events are read at the end of the frame";
}

TEST_F(MainLoopTest, RunLoopsUntilTheFlagIsCleared) {
  widget->stopAfter = 3;
  SetBlend(SOLIDBLEND);
  GameTime = 77;
  FrameWorkRun();
  EXPECT_EQ(gFrameWorkRun, 0);
  EXPECT_EQ(GetBlend(), ALPHABLEND);
  EXPECT_EQ(log.size(), 15u);
  EXPECT_EQ(GameTime, 1000) << "set from the clock at the start of every frame";
}

}  // namespace
