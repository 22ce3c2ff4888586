#pragma once
// An input double. Tests queue what the player does; Poll() delivers it exactly as the SDL
// input delivers events (latching, hit counts), so frame-stepped tests see what the game
// would. Installed with SetInput() for its lifetime.
#include "framework/platform/Input.h"
#include "framework/platform/InputState.h"

#include <functional>
#include <vector>

class FakeInput : public TPolledInput {
 public:
  FakeInput();   // installs itself
  ~FakeInput() override;  // restores the SDL input
  FakeInput(const FakeInput&) = delete;
  FakeInput& operator=(const FakeInput&) = delete;

  // Queued until the next Poll(), like system events.
  void MoveMouse(int x, int y);
  void PressMouse(int button);
  void ReleaseMouse(int button);
  void ClickMouse(int button);  // press and release before the same poll
  void TurnWheel(int notches);
  void PressKey(int key);
  void ReleaseKey(int key);
  void TypeKey(int key);  // press and release before the same poll
  void RequestQuit();

  bool PointerHidden() const { return pointerHidden_; }
  int Polls() const { return polls_; }

  void Poll() override;
  void HidePointer() override { pointerHidden_ = true; }
  void ShowPointer() override { pointerHidden_ = false; }

 private:
  std::vector<std::function<void(TInputState&)>> queued_;
  bool pointerHidden_ = false;
  int polls_ = 0;
};
