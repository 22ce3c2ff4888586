/*
 * Turns input events into pollable state. Press counts each change from up to down as a hit and
 * sets a latch. BeginPoll clears the latches. The Down queries treat a latched switch as held, so
 * a press that is released before a poll still shows once.
 */
#include "framework/platform/InputState.h"

void TInputState::BeginPoll() {
  for (Switch& s : buttons_) s.latched = false;
  for (Switch& s : keys_) s.latched = false;
}

void TInputState::Press(Switch& s, bool down) {
  // Auto-repeat (a press while held) is not a new press.
  if (down && !s.down) {
    ++s.hits;
    s.latched = true;
  }
  s.down = down;
}

void TInputState::MouseMoved(int x, int y) {
  mouseX_ = x;
  mouseY_ = y;
}

void TInputState::MouseButton(int button, bool down) {
  // Index 0 is refused, so only buttons 1 to 3 are ever recorded.
  if (button >= 1 && button < kButtons) Press(buttons_[button], down);
}

void TInputState::Wheel(int notches) { mouseZ_ += notches; }

void TInputState::Key(int key, bool down) {
  if (key > 0 && key < KEY_COUNT) Press(keys_[key], down);
}

bool TInputState::MouseDown(int button) const {
  if (button < 1 || button >= kButtons) return false;
  return buttons_[button].down || buttons_[button].latched;
}

int TInputState::MouseHit(int button) {
  if (button < 1 || button >= kButtons) return 0;
  const int hits = buttons_[button].hits;
  // Reading the count resets it: two presses before one call give 2, and the next call gives 0.
  buttons_[button].hits = 0;
  return hits;
}

bool TInputState::KeyDown(int key) const {
  if (key <= 0 || key >= KEY_COUNT) return false;
  return keys_[key].down || keys_[key].latched;
}

int TInputState::KeyHit(int key) {
  if (key <= 0 || key >= KEY_COUNT) return 0;
  const int hits = keys_[key].hits;
  keys_[key].hits = 0;
  return hits;
}

void TInputState::FlushKeys() { keys_.fill(Switch{}); }

void TInputState::FlushMouse() { buttons_.fill(Switch{}); }
