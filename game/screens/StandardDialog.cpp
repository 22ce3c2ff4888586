/*
 * Builds the message box from the layout's dialog entry and keeps its three buttons in step.
 * Create reads the entry by id, sizes and centres the box through Init, adds the buttons the entry
 * names, applies Enter, Escape, blink and the left-right split, and ends with SetPreferredHeight,
 * which fits the height and moves the buttons onto the bottom rows. DePress turns a click on one
 * of the buttons into the result, and AddedToManager hands every child to the widget manager.
 */
#include "game/screens/StandardDialog.h"

#include <vector>

#include "framework/core/Values.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/ResourceBinding.h"
#include "game/screens/LayoutBuilders.h"

namespace {

// The logical screen's centre: the box is always centred on it.
constexpr int kCentreX = 512, kCentreY = 384;

// Maps a layout's key setting to a button number; any other word, the empty one included, gives
// -1, and Create then leaves that key unset.
int ButtonNamed(const std::string& name) {
  if (name == "left") return 0;
  if (name == "right") return 1;
  if (name == "center") return 2;
  return -1;
}

}  // namespace

std::shared_ptr<CStandardDialog> CStandardDialog::Create(const std::string& id,
                                                         std::int32_t removeOnPress) {
  auto dialog = std::make_shared<CStandardDialog>();
  dialog->id = id;
  dialog->removeOnPress = removeOnPress;
  const StandardDialogInfoPtr info = GetDialog(id);
  const float w = info->size ? info->size->x : 0;
  const float h = info->size ? info->size->y : 0;
  dialog->Init(static_cast<int>(w), static_cast<int>(h));
  dialog->title = info->title;
  dialog->text = info->text;

  // Buttons stack upwards from the bottom inset: the center button takes the lowest row across the
  // full inset width, and left and right share the row above it; SetLeftButtonWidth and
  // SetPreferredHeight place them again afterwards.
  int y = static_cast<int>(static_cast<float>(dialog->height) - dialog->margins->h);
  if (!info->center.empty()) {
    auto& b = dialog->centerButton;
    b = AddButton2(dialog, info->center, 2, 0);
    y -= b->height;
    b->Resize(kRowInset, y, dialog->width - 2 * kRowInset, b->height);
  }
  if (!info->left.empty()) {
    auto& b = dialog->leftButton;
    b = AddButton2(dialog, info->left, 0, 0);
    y -= b->height;
    b->Resize(kRowInset, y, b->width / 2, b->height);
    if (!info->right.empty()) {
      auto& r = dialog->rightButton;
      r = AddButton2(dialog, info->right, 1, 0);
      r->Resize(kRowInset + b->width, y, r->width / 2, r->height);
    }
  }
  const int enter = ButtonNamed(info->on_enter);
  if (enter >= 0) dialog->SetOnEnter(enter);
  const int escape = ButtonNamed(info->on_escape);
  if (escape >= 0) dialog->SetOnEscape(escape);
  dialog->SetButtonBlink(0, info->left_blink);
  dialog->SetButtonBlink(1, info->right_blink);
  dialog->SetButtonBlink(2, info->center_blink);
  dialog->SetLeftButtonWidth(info->left_right_balance);
  for (const TWidgetPtr& child : dialog->children) {
    child->relX = static_cast<int>(child->x);
    child->relY = static_cast<int>(child->y);
  }
  dialog->SetPreferredHeight();
  return dialog;
}

void CStandardDialog::Init(int w, int h) {
  margins = Rect(kTextLeft, kTextTop, kTextRight, kTextBottom);
  // Centred on the logical screen: a 400 by 200 box lands at (312, 284).
  Resize(kCentreX - w / 2, kCentreY - h / 2, w, h);
  titleFont = FONT_HEADER;
  textFont = FONT_DEFAULT;
  titleColor = ColorRGBA(255, 255, 255, 1);
  textColor = ColorRGBA(0, 90, 130, 1);
}

std::shared_ptr<TDialogButton> CStandardDialog::ButtonOf(int button) const {
  if (button == 0) return leftButton;
  if (button == 1) return rightButton;
  if (button == 2) return centerButton;
  return nullptr;
}

void CStandardDialog::SetOnEnter(int button) {
  // Numbers outside 0 to 2 leave the choice as it was; a number whose button is absent stores a
  // null.
  if (button >= 0 && button <= 2) enterButton = ButtonOf(button);
}

void CStandardDialog::SetOnEscape(int button) {
  if (button >= 0 && button <= 2) escapeButton = ButtonOf(button);
}

void CStandardDialog::SetButtonBlink(int button, std::int32_t blink) {
  if (const auto b = ButtonOf(button)) b->blink = blink;
}

void CStandardDialog::SetLeftButtonWidth(float balance) {
  if (!leftButton) return;
  // The row is the box width less both insets: a 500-wide box with balance 0.5 gives 450, split
  // 225 and 225, the right button starting where the left one ends.
  const int row = width - 2 * kRowInset;
  leftButton->width = static_cast<int>(static_cast<float>(row) * balance);
  if (rightButton) {
    rightButton->Resize(static_cast<int>(leftButton->x) + leftButton->width,
                        static_cast<int>(leftButton->y), row - leftButton->width,
                        rightButton->height);
  }
}

void CStandardDialog::SetPreferredHeight() {
  int h = GetPreferredHeight(width);
  if (centerButton) h += centerButton->height;
  if (leftButton) h += leftButton->height;
  Resize(kCentreX - width / 2, kCentreY - h / 2, width, h);
  const int bottom = static_cast<int>(margins->h);
  // Every child first goes on the bottom row, then with a center button left and right move up one
  // row: h 230, bottom inset 22 and 40-high buttons give the center 168 and the others 128.
  for (const TWidgetPtr& child : children) child->relY = h - bottom - child->height;
  if (centerButton) {
    for (const auto& b : {leftButton, rightButton}) {
      if (b) b->relY -= centerButton->height;
    }
  }
  // The buttons stand on their new rows at once, also when the box is already shown.
  Resize(static_cast<int>(x), static_cast<int>(y), width, height);
}

void CStandardDialog::DePress(int pressedId) {
  // The click sound plays for any press; only one of the three buttons sets the result, and the
  // box leaves the screen only when removeOnPress is set and a manager exists.
  PlayGameSound(SOUND_BUTTON_CLICK);
  for (const auto& b : {leftButton, rightButton, centerButton}) {
    if (!b || b->id != pressedId) continue;
    result = pressedId;
    if (removeOnPress != 0 && gWidgetManager) gWidgetManager->RemoveWidget(shared_from_this());
    return;
  }
}

void CStandardDialog::AddedToManager() {
  if (!gWidgetManager) return;
  // Walks a copy, so a change to children while AddWidget runs cannot upset the loop.
  const std::vector<TWidgetPtr> walk = children;
  for (const TWidgetPtr& child : walk) {
    if (child) gWidgetManager->AddWidget(child);
  }
}
