/*
 * Each player action is queued as a closure over the input state. Poll begins a new poll on that
 * state and then applies the closures in order, so everything queued between two polls arrives
 * together.
 */
#include "support/FakeInput.h"

FakeInput::FakeInput() { SetInput(this); }

FakeInput::~FakeInput() {
  // Uninstalls only while it is still the installed input, so an input installed after it is left
  // in place.
  if (&Input() == this) SetInput(nullptr);
}

void FakeInput::MoveMouse(int x, int y) {
  queued_.push_back([x, y](TInputState& s) { s.MouseMoved(x, y); });
}
void FakeInput::PressMouse(int button) {
  queued_.push_back([button](TInputState& s) { s.MouseButton(button, true); });
}
void FakeInput::ReleaseMouse(int button) {
  queued_.push_back([button](TInputState& s) { s.MouseButton(button, false); });
}
void FakeInput::ClickMouse(int button) {
  PressMouse(button);
  ReleaseMouse(button);
}
void FakeInput::TurnWheel(int notches) {
  queued_.push_back([notches](TInputState& s) { s.Wheel(notches); });
}
void FakeInput::PressKey(int key) {
  queued_.push_back([key](TInputState& s) { s.Key(key, true); });
}
void FakeInput::ReleaseKey(int key) {
  queued_.push_back([key](TInputState& s) { s.Key(key, false); });
}
void FakeInput::TypeKey(int key) {
  PressKey(key);
  ReleaseKey(key);
}
void FakeInput::RequestQuit() {
  queued_.push_back([](TInputState& s) { s.Quit(); });
}

void FakeInput::Poll() {
  ++polls_;
  state_.BeginPoll();
  // clear() is still needed because a moved-from vector is left valid but not surely empty. This
  // way actions queued from now on wait for the next poll.
  auto events = std::move(queued_);
  queued_.clear();
  for (auto& event : events) event(state_);
}
