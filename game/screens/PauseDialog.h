#pragma once
// One dialog for two windows with the same controls: the in-game pause dialog ("paused":
// Main Menu and Continue) and the main menu's options ("options": OK and Cancel). Two
// volume sliders act at once; the check boxes for full screen, the game's own cursor and
// the current profile's hints take effect when a button applies them. Its opener only adds
// it; it is modal while open and removes itself when one of its buttons is pressed.
#include <memory>
#include <string>

#include "framework/widgets/Checkbox.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/ScrollBarH.h"

class CPauseDialog : public TDialog {
 public:
  enum { kMenu = 1, kContinue = 2, kMusic = 4, kSound = 5, kFullScreen = 6, kCustomCursor = 7,
         kShowHints = 9 };

  // Switches the screen to full screen (1) or a window (0); true when the screen is then
  // in that mode. The options' own switch unless a test puts another here.
  static bool (*SwitchScreen)(int fullScreen);

  int inGame = 0;
  std::shared_ptr<TScrollBarH> musicSlider, soundSlider;
  std::shared_ptr<TCheckbox> fullScreenBox, customCursorBox, showHintsBox;
  std::shared_ptr<TDialogButton> menuButton, continueButton;

  // In game it freezes the running level at once.
  static std::shared_ptr<CPauseDialog> Create(int inGame, const std::string& windowId);

  void Draw() override;
  void DePress(int id) override;
  void CheckBoxChecked(int id, int checked) override;
  void ScrollBarChanged(int id, float value) override;
  void AddedToManager() override;

  // Stores the result and leaves the widget manager, with every control.
  virtual void Close(int result);
  virtual void UndoChanges() {}
  // The cursor, the hints and, when it changed, the screen mode. A screen mode that cannot
  // be had leaves the previous one and tells the player.
  virtual void ApplyChanges();
};
using CPauseDialogPtr = std::shared_ptr<CPauseDialog>;
