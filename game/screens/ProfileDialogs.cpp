/*
 * Implements the modal profile dialogs: the player list and the name entry windows for creating
 * and renaming a profile. The list's row 1 is a create entry, and profiles follow from row 2.
 * Clicking a row switches the current profile at once, Cancel restores the profile active at
 * opening, and OK keeps the switch. Nested dialogs open through Ask and block until answered,
 * after which BeModalAgain makes the caller modal again. Both name windows share key handling,
 * conflict reporting and an edit box they update and draw themselves.
 */
#include "game/screens/ProfileDialogs.h"

#include "framework/core/Values.h"
#include "framework/gfx/AnimImage.h"
#include "framework/gfx/GraphicsState.h"
#include "framework/platform/Input.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/Listbox.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/LangText.h"
#include "game/foundation/ResourceBinding.h"
#include "game/screens/LayoutBuilders.h"
#include "game/screens/StandardDialog.h"

namespace {

// Key codes passed to KeyHit for the Enter and Escape shortcuts.
constexpr int kEnter = 13, kEscape = 27;

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string CurrentName() {
  const CProfilePtr p = ProfileManager ? ProfileManager->GetCurrentProfile() : nullptr;
  // An empty name when there is no manager or no current profile.
  return p ? p->GetName() : "";
}

// The button's three overlays come from one base name, plus _OVER and _PRESS.
void SetOverlays(const std::shared_ptr<TDialogButton>& b, const std::string& arrow) {
  if (!b) return;
  b->overlay = TAnimImage::Load2(arrow, -1);
  b->overOverlay = TAnimImage::Load2(arrow + "_OVER", -1);
  b->pressedOverlay = TAnimImage::Load2(arrow + "_PRESS", -1);
}

// Opens a modal window on top and waits for its answer.
int Ask(const std::shared_ptr<TDialog>& dialog) {
  AddDialog(dialog);
  return dialog->WaitForResult(1);
}

}  // namespace

// ---- The list of players ---------------------------------------------------------------

CUserManagementWindow::CUserManagementWindow() {
  id = "usermanagement";
  modal = 1;
  topImage = IMAGE_GUI_DEKOR;
}

std::shared_ptr<CUserManagementWindow> CUserManagementWindow::Create(
    const std::shared_ptr<CProfileManager>& manager) {
  auto w = std::make_shared<CUserManagementWindow>();
  w->profileManager = manager;
  // Kept because clicks switch the current profile immediately, so Cancel needs this name to
  // switch back.
  w->startProfileName = CurrentName();
  return w;
}

void CUserManagementWindow::AddedToManager() {
  auto self = std::static_pointer_cast<TWindow>(shared_from_this());
  AddLabels(self);
  renameButton = AddButton(self, "rename", kRename, 1);
  okButton = AddButton(self, "ok", kOk, 1);
  deleteButton = AddButton(self, "delete", kDelete, 1);
  cancelButton = AddButton(self, "cancel", kCancel, 1);
  scrollUpButton = AddButton(self, "scrollup", kScrollUp, 1);
  scrollDownButton = AddButton(self, "scrolldown", kScrollDown, 1);
  SetOverlays(scrollUpButton, "IMAGE_GUI_SCROLL_ARROWUP");
  SetOverlays(scrollDownButton, "IMAGE_GUI_SCROLL_ARROWDOWN");

  list = std::make_shared<TListbox>();
  list->relX = 36;
  list->relY = 83;
  list->Resize(36, 83, 377, 260);
  list->font = FONT_DEFAULT;
  list->backColor = ColorRGB(66, 134, 189);
  list->textColor = ColorRGB(0, 65, 123);
  // The list reports its clicks to ListClicked.
  list->listener = shared_from_this();
  if (gWidgetManager) gWidgetManager->AddWidget(list);
  AddWidget(list);

  // This entry is row 1, so profile i lands on row i+2, which is why the current one selects i+2.
  list->AddLine(GetLangTextStrID("$135"));
  const std::string current = CurrentName();
  for (std::int32_t i = 0; profileManager && i < profileManager->EnumProfiles(); ++i) {
    const std::string name = profileManager->GetProfile(i)->GetName();
    list->AddLine(name);
    if (name == current) list->selected = i + 2;
  }
}

void CUserManagementWindow::BeModalAgain() {
  if (gWidgetManager) gWidgetManager->modal = shared_from_this();
}

void CUserManagementWindow::DePress(int pressed) {
  PlayGameSound(SOUND_BUTTON_CLICK);
  switch (pressed) {
    case kScrollUp:
      list->ScrollUp();
      break;
    case kScrollDown:
      list->ScrollDown();
      break;
    case kOk:
      // Both buttons set result 0. OK keeps whatever profile clicks made current.
      result = 0;
      break;
    case kCancel:
      if (profileManager) profileManager->SetCurrentProfile(startProfileName);
      result = 0;
      break;
    case kRename:
      Ask(std::make_shared<CEditProfileWindow>());
      BeModalAgain();
      // The selected row is rewritten from the current name, whether or not the rename went
      // through.
      list->SetLine(list->selected, CurrentName());
      break;
    case kDelete:
      Delete();
      break;
    default:
      break;
  }
}

void CUserManagementWindow::Delete() {
  // Rows below 2 are not profiles.
  if (list->selected < 2 || !profileManager) return;
  const std::string name = list->GetStringAt(list->selected);
  auto question = CStandardDialog::Create("delete_profile", 0);
  question->text = ReplaceAll(question->text, "%s", name);
  const int answer = Ask(question);
  BeModalAgain();
  // Answer 1 keeps the profile.
  if (answer == 1) return;
  profileManager->DeleteProfile(name);
  const int removed = list->selected;
  list->RemoveLine(removed);
  // Deleting the last profile forces a new one with no way to cancel, and its name fills row 2.
  if (profileManager->EnumProfiles() == 0) {
    auto create = std::make_shared<CCreateProfileWindow>();
    AddDialog(create);
    create->WithoutCancel();
    create->WaitForResult(1);
    BeModalAgain();
    list->AddLine(CurrentName());
    list->selected = 2;
    return;
  }
  const int rows = static_cast<int>(list->lines.size());
  // The selection stays on the removed index unless that is past the end. For example, with 5 rows
  // left, a removed row 3 selects 3 and a removed row 6 selects 4; the result is never below 2.
  list->selected = removed <= rows ? removed : rows - 1;
  if (list->selected < 2) list->selected = 2;
  profileManager->SetCurrentProfile(list->GetStringAt(list->selected));
}

void CUserManagementWindow::ListClicked(int, int row) {
  // Row 1 opens profile creation. A created profile (nonzero answer) closes this window too.
  if (row == 1) {
    const int created = Ask(std::make_shared<CCreateProfileWindow>());
    BeModalAgain();
    if (created != 0) result = 0;
    return;
  }
  list->selected = row;
  if (profileManager) profileManager->SetCurrentProfile(list->GetStringAt(row));
}

// ---- The name windows --------------------------------------------------------------------

CNameWindow::CNameWindow(const std::string& windowId) {
  id = windowId;
  modal = 1;
  topImage = IMAGE_GUI_DEKOR;
  // No key pressed before the window opened reaches the name.
  FlushKeys();
}

void CNameWindow::AddedToManager() {
  auto self = std::static_pointer_cast<TWindow>(shared_from_this());
  okButton = AddButton(self, "ok", kOk, 1);
  cancelButton = AddButton(self, "cancel", kCancel, 1);
  AddLabels(self);
  // The edit box is not registered as a widget, so Update and Draw below drive it.
  editBox = std::make_shared<TEditBox>();
  editBox->x = 40;
  editBox->y = 130;
  editBox->width = 370;
  editBox->height = 39;
}

void CNameWindow::Update(float step) {
  // While the conflict box is open, this window ignores its own update, so Enter and Escape reach
  // only the nested box.
  if (nestedDialogOpen) return;
  TDialog::Update(step);
  if (editBox) editBox->Update();
  // Enter acts as OK and Escape as Cancel.
  if (KeyHit(kEnter) && okButton) DePress(okButton->id);
  if (KeyHit(kEscape) && cancelButton) DePress(cancelButton->id);
}

void CNameWindow::Draw() {
  PushGraphicsState();
  TDialog::Draw();
  PopGraphicsState();
  // The edit box is drawn after the dialog, offset by the window's position.
  if (editBox) editBox->Draw(static_cast<int>(x), static_cast<int>(y));
}

void CNameWindow::ShowConflict() {
  // The flag brackets the nested wait. Flushing keys afterwards stops the key that closed the
  // conflict box from acting here.
  nestedDialogOpen = 1;
  Ask(CStandardDialog::Create("profile_conflict", 0));
  nestedDialogOpen = 0;
  FlushKeys();
  if (gWidgetManager) gWidgetManager->modal = shared_from_this();
}

CCreateProfileWindow::CCreateProfileWindow() : CNameWindow("createprofile") {}

void CCreateProfileWindow::WithoutCancel() {
  if (!cancelButton || !okButton) return;
  cancelButton->enabled = 0;
  cancelButton->visible = 0;
  // OK widens by Cancel's width to fill its place.
  okButton->width += cancelButton->width;
}

void CCreateProfileWindow::DePress(int pressed) {
  PlayGameSound(SOUND_BUTTON_CLICK);
  if (pressed == kOk) {
    const std::string name = editBox ? editBox->text : "";
    // An empty name does nothing and the window stays open.
    if (name.empty() || !ProfileManager) return;
    if (ProfileManager->GetProfile2(name)) {
      ShowConflict();
      return;
    }
    ProfileManager->CreateProfile(name, 1);
    result = 1;
  } else if (pressed == kCancel && cancelButton && cancelButton->enabled) {
    result = 0;
  }
}

// Opens profile creation with no Cancel and blocks until a profile is made.
void ShowFirstProfileWindow() {
  auto window = std::make_shared<CCreateProfileWindow>();
  AddDialog(window);
  window->WithoutCancel();
  window->WaitForResult(1);
}

CEditProfileWindow::CEditProfileWindow() : CNameWindow("renameprofile") {}

void CEditProfileWindow::AddedToManager() {
  CNameWindow::AddedToManager();
  // The edit box starts with the current profile's name.
  editBox->text = CurrentName();
}

void CEditProfileWindow::DePress(int pressed) {
  PlayGameSound(SOUND_BUTTON_CLICK);
  if (pressed == kOk) {
    const std::string name = editBox ? editBox->text : "";
    if (name.empty() || !ProfileManager) return;
    const CProfilePtr current = ProfileManager->GetCurrentProfile();
    const CProfilePtr holder = ProfileManager->GetProfile2(name);
    // Keeping one's own name is allowed, since the holder is then the current profile.
    if (holder && holder != current) {
      ShowConflict();
      return;
    }
    // A saved game that cannot follow the new name keeps the old one; the player was told.
    if (current && !current->SetName(name)) return;
    result = 1;
  } else if (pressed == kCancel) {
    result = 0;
  }
}
