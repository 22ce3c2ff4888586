#pragma once
// An input double that answers the game's modal windows as a player does. On every poll
// it looks at the widget manager's modal dialog; while that dialog waits, it points at the
// button the test chose for the dialog's id and clicks it, again every few polls while the
// button is disabled or the click did not end the wait. It can type a name first. The optional clock moves on 12 ms
// a poll while a dialog waits, so timed windows (count-ups, fades) run to their end. A
// button without area (a test that loads no pictures) is pressed as its click would be.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/FakeClock.h"
#include "support/FakeInput.h"

class TWidget;

class DialogAnswers : public FakeInput {
 public:
  explicit DialogAnswers(FakeClock* clock = nullptr) : clock_(clock) {}

  // Control ids of the buttons to press, per dialog id, taken in order; when a dialog's
  // queue is empty its entry in `defaults` is pressed, else its first button.
  std::map<std::string, std::deque<int>> answers;
  std::map<std::string, int> defaults;
  // Text typed into a dialog, one key a poll, before its button is pressed: lower-case
  // letters, digits and blanks.
  std::map<std::string, std::string> typing;
  // false: only dialogs named in answers, defaults or typing are answered; the others are
  // left to the test.
  bool answerAll = true;
  // The id of every dialog that waited, in the order they came.
  std::vector<std::string> shown;

  // A dialog still waiting after this many polls fails the test and is ended with 99,
  // so a wait that can never end does not hang the run.
  int patience = 3000;

  void Poll() override;

 private:
  FakeClock* clock_;
  std::weak_ptr<TWidget> current_;
  int chosen_ = -1;
  int pollsSinceClick_ = 0;
  int pollsOnDialog_ = 0;
  std::deque<int> keys_;
};
