#pragma once
// The bookkeeping behind polled input, fed with events by the SDL input and by test
// doubles alike: held buttons and keys, presses counted until asked, and the latch that
// keeps a press-and-release between two polls visible as held for one poll.
#include <array>

#include "framework/platform/Input.h"

class TInputState {
 public:
  static constexpr int kButtons = 4;  // 1 left, 2 right, 3 middle

  // A poll begins: latches that a poll has already shown are let go.
  void BeginPoll();

  void MouseMoved(int x, int y);
  void MouseButton(int button, bool down);
  void Wheel(int notches);
  void Key(int key, bool down);
  void Quit() { quit_ = true; }

  int MouseX() const { return mouseX_; }
  int MouseY() const { return mouseY_; }
  int MouseZ() const { return mouseZ_; }
  bool MouseDown(int button) const;
  int MouseHit(int button);
  bool KeyDown(int key) const;
  int KeyHit(int key);
  void FlushKeys();
  void FlushMouse();
  bool QuitRequested() const { return quit_; }

 private:
  struct Switch {
    bool down = false;
    bool latched = false;  // pressed since the last poll began
    int hits = 0;
  };
  void Press(Switch& s, bool down);

  std::array<Switch, kButtons> buttons_{};
  std::array<Switch, KEY_COUNT> keys_{};
  int mouseX_ = 0, mouseY_ = 0, mouseZ_ = 0;
  bool quit_ = false;
};

// An input whose queries answer from a TInputState; subclasses feed it in Poll().
class TPolledInput : public IInput {
 public:
  int MouseX() override { return state_.MouseX(); }
  int MouseY() override { return state_.MouseY(); }
  int MouseZ() override { return state_.MouseZ(); }
  bool MouseDown(int button) override { return state_.MouseDown(button); }
  int MouseHit(int button) override { return state_.MouseHit(button); }
  int KeyHit(int key) override { return state_.KeyHit(key); }
  bool KeyDown(int key) override { return state_.KeyDown(key); }
  void FlushKeys() override { state_.FlushKeys(); }
  void FlushMouse() override { state_.FlushMouse(); }
  bool QuitRequested() override { return state_.QuitRequested(); }

 protected:
  TInputState state_;
};
