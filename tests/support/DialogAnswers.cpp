/*
 * Answers the game's modal dialogs during tests, one step per call to Poll. A new dialog takes the
 * next queued answer for its id, else its default, else whichever button is found first. Any text
 * set for it is typed one key per poll before a button is clicked.
 */
#include "support/DialogAnswers.h"

#include <gtest/gtest.h>

#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"

namespace {
constexpr int kPollsBetweenClicks = 5;

std::shared_ptr<TButtonWidget> ButtonOf(const TWidget& dialog, int controlId, bool anyOne) {
  for (const TWidgetPtr& child : dialog.children) {
    auto button = std::dynamic_pointer_cast<TButtonWidget>(child);
    if (button && (anyOne || button->id == controlId)) return button;
  }
  return nullptr;
}
}  // namespace

void DialogAnswers::Poll() {
  // Only an open dialog (result below 0) is handled, and only when answerAll is set or its id
  // appears in answers, defaults or typing. Because answers[] and typing[] add empty entries for
  // each id they handle, a handled id counts as named on later polls.
  const auto dialog = gWidgetManager ? std::dynamic_pointer_cast<TDialog>(gWidgetManager->modal) : nullptr;
  const bool named = dialog && (answers.count(dialog->id) || defaults.count(dialog->id) || typing.count(dialog->id));
  if (dialog && dialog->result < 0 && (answerAll || named)) {
    if (clock_) clock_->Advance(12);
    if (current_.lock() != dialog) {
      current_ = dialog;
      shown.push_back(dialog->id);
      chosen_ = -1;
      auto& queue = answers[dialog->id];
      if (!queue.empty()) {
        chosen_ = queue.front();
        queue.pop_front();
      } else if (const auto found = defaults.find(dialog->id); found != defaults.end()) {
        chosen_ = found->second;
      }
      // Starting at the gap lets the first click happen on the dialog's first poll; after that,
      // clicks come five polls apart.
      pollsSinceClick_ = kPollsBetweenClicks;
      pollsOnDialog_ = 0;
      keys_.clear();
      // Lowercase letters are typed as uppercase.
      for (char c : typing[dialog->id]) keys_.push_back(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    // A dialog still open after patience polls is recorded as a failure and forced shut with
    // result 99.
    if (++pollsOnDialog_ > patience) {
      ADD_FAILURE() << "the dialog \"" << dialog->id << "\" never closed";
      dialog->result = 99;
    }
    if (!keys_.empty()) {
      TypeKey(keys_.front());
      keys_.pop_front();
      FakeInput::Poll();
      return;
    }
    const auto button = ButtonOf(*dialog, chosen_, chosen_ < 0);
    if (button && button->disabled == 0 && ++pollsSinceClick_ >= kPollsBetweenClicks) {
      pollsSinceClick_ = 0;
      if (button->width <= 0 || button->height <= 0) {
        // No pictures loaded, so no area to click: pressed as its click would press it.
        dialog->DePress(button->id);
        FakeInput::Poll();
        return;
      }
      // The click lands on the button's centre. For example, x 100 and width 40 gives 120.
      MoveMouse(static_cast<int>(button->x) + button->width / 2, static_cast<int>(button->y) + button->height / 2);
      ClickMouse(1);
    }
  }
  FakeInput::Poll();
}
