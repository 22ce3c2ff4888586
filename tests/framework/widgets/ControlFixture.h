#pragma once
// Controls on the offscreen screen with a widget manager and a mouse of their own, driven by
// scripted input; a probe widget listens to them.
#include <memory>

#include "Probe.h"
#include "ScreenWithManager.h"
#include "framework/gfx/Cursor.h"
#include "support/FakeInput.h"

class ControlTest : public ScreenWithManagerTest {
 protected:
  void SetUp() override {
    ScreenWithManagerTest::SetUp();
    savedMouse_ = gMouse;
    gMouse = std::make_shared<TMouse>();
    owner = Probe::Make("Owner", log);
  }
  void TearDown() override {
    gMouse = savedMouse_;
    ScreenWithManagerTest::TearDown();
  }

  // One frame's mouse dispatch and updates, on the input of the last poll.
  void Frame() {
    input.Poll();
    gWidgetManager->Update(1.0f);
  }
  // Presses `button` at (x, y), moves to (toX, toY) and releases there.
  void Click(int button, int x, int y, int toX, int toY) {
    input.MoveMouse(x, y);
    input.PressMouse(button);
    Frame();
    input.MoveMouse(toX, toY);
    Frame();
    input.ReleaseMouse(button);
    Frame();
  }

  FakeInput input;
  CallLog log;
  std::shared_ptr<Probe> owner;

 private:
  std::shared_ptr<TMouse> savedMouse_;
};
