#pragma once
// The credits: a small modal window with the makers' logo, the credit lines of the layout
// and the notices the game's libraries and sounds ask for, closed by OK, Enter or Escape.
// The help window makes a new one for every opening and waits for it.
#include <memory>

#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"

class CCreditsWindow : public TDialog {
 public:
  enum { kOk = 1 };
  // Texts of the notices, drawn word-wrapped down the right column.
  static constexpr int kFirstNotice = 302;
  static constexpr int kNotices = 4;

  CCreditsWindow();

  std::shared_ptr<TDialogButton> okButton;

  void Update(float step) override;  // Enter or Escape close the window
  void Draw() override;
  void DePress(int id) override;
  void AddedToManager() override;
};
using CCreditsWindowPtr = std::shared_ptr<CCreditsWindow>;
