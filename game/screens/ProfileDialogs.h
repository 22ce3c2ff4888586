#pragma once
// The profile windows: the list of players (choose, create, rename, delete), the new
// player window and the rename window, each modal and laid out from mainmenu.xml. Profile
// names are compared exactly, letter case included.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/widgets/Dialog.h"
#include "game/screens/Profiles.h"
#include "game/screens/EditBox.h"

class TDialogButton;
class TListbox;

class CUserManagementWindow : public TDialog {
 public:
  enum { kRename = 1, kOk = 2, kDelete = 3, kCancel = 4, kScrollUp = 5, kScrollDown = 6 };

  std::string startProfileName;  // current when the window opened; Cancel goes back to it
  std::shared_ptr<CProfileManager> profileManager;
  std::shared_ptr<TListbox> list;  // row 1 creates a player, row k + 2 is profile k
  std::shared_ptr<TDialogButton> renameButton, okButton, deleteButton, cancelButton,
      scrollUpButton, scrollDownButton;

  CUserManagementWindow();
  static std::shared_ptr<CUserManagementWindow> Create(const std::shared_ptr<CProfileManager>& manager);

  void DePress(int id) override;
  void AddedToManager() override;
  void ListClicked(int unused, int row) override;

 private:
  void Delete();
  // Nested dialogs leave the manager without a modal widget: this window takes it back.
  void BeModalAgain();
};

// What the new-player and rename windows share: the name field, OK and Cancel, Enter and
// Escape as presses of them, and the name-conflict message.
class CNameWindow : public TDialog {
 public:
  enum { kOk = 1, kCancel = 2 };

  std::shared_ptr<TDialogButton> okButton;
  std::shared_ptr<TDialogButton> cancelButton;
  std::shared_ptr<TEditBox> editBox;
  std::int32_t nestedDialogOpen = 0;  // 1 while the conflict message is open

  explicit CNameWindow(const std::string& windowId);
  void Update(float step) override;
  void Draw() override;
  void AddedToManager() override;

 protected:
  // Shows "profile_conflict" and comes back to the name, modal again.
  void ShowConflict();
};

class CCreateProfileWindow : public CNameWindow {
 public:
  CCreateProfileWindow();
  void DePress(int id) override;
  // For a player who must be made: Cancel goes, OK spans both buttons' width.
  void WithoutCancel();
};

class CEditProfileWindow : public CNameWindow {
 public:
  CEditProfileWindow();
  void AddedToManager() override;  // the field starts with the current name
  void DePress(int id) override;
};

// The new-player window of a game that starts without any profile: no Cancel, so it ends
// only with a new profile, which becomes the current one.
void ShowFirstProfileWindow();
