#pragma once
// The game's message and question box: a framed modal window with a title, a word-wrapped
// text and up to three buttons, built from one `dialog` element of the layout files. The
// answer is the pressed button: 0 left, 1 right, 2 the wide center button. No key answers
// it; only a click on a button does.
//
// Use: Create, optionally replace `text` and SetPreferredHeight, AddDialog, then
// WaitForResult(1), which returns the answer and takes the box off the screen.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/widgets/Dialog.h"

class TDialogButton;

class CStandardDialog : public TDialog {
 public:
  static constexpr int kTextLeft = 50, kTextTop = 45, kTextRight = 45, kTextBottom = 22;
  static constexpr int kRowInset = 25;  // of the button row, from either side

  std::shared_ptr<TDialogButton> leftButton;    // answer 0
  std::shared_ptr<TDialogButton> rightButton;   // answer 1
  std::shared_ptr<TDialogButton> centerButton;  // answer 2
  // Named by the layout for Enter and Escape; kept, but no key acts on them.
  std::shared_ptr<TDialogButton> enterButton;
  std::shared_ptr<TDialogButton> escapeButton;
  std::int32_t removeOnPress = 0;  // a press also takes the box off the screen

  // The whole box of that `dialog` id, not yet on the screen.
  static std::shared_ptr<CStandardDialog> Create(const std::string& id,
                                                 std::int32_t removeOnPress);
  // Insets, fonts, colours; that size, centred.
  virtual void Init(int width, int height);
  virtual void SetOnEnter(int button);
  virtual void SetOnEscape(int button);
  virtual void SetButtonBlink(int button, std::int32_t blink);
  // The left button takes `balance` of the row, the right button the rest.
  virtual void SetLeftButtonWidth(float balance);
  // Fits the height to title, text and buttons, centres the box and stacks the buttons on
  // its bottom rows.
  virtual void SetPreferredHeight();

  void DePress(int id) override;
  void AddedToManager() override;

 private:
  std::shared_ptr<TDialogButton> ButtonOf(int button) const;
};
