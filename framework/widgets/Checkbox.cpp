/*
 * Draws whichever of its two images matches checked at the widget's origin, and on a left release
 * with the pointer over it flips checked and tells a still-existing listener the new value.
 */
#include "framework/widgets/Checkbox.h"

void TCheckbox::Draw() {
  SetBlend(ALPHABLEND);
  const TImagePtr& look = checked ? checkedImage : uncheckedImage;
  if (look) DrawImage(look, 0, 0, 0);
}

// Moves the box while keeping its size.
void TCheckbox::SetPosition(int newX, int newY) { Resize(newX, newY, width, height); }

void TCheckbox::MouseUp(int button) {
  // A release counts even without a press on the box.
  if (button != 1 || !mouseOver) return;
  checked = checked == 0 ? 1 : 0;
  if (TWidgetPtr l = listener.lock()) l->CheckBoxChecked(id, checked);
}

std::shared_ptr<TCheckbox> CreateCheckBox(const TImagePtr& checkedImage,
                                          const TImagePtr& uncheckedImage, int checked, int x,
                                          int y, int id, const TWidgetPtr& listener) {
  auto box = std::make_shared<TCheckbox>();
  box->x = static_cast<float>(x);
  box->y = static_cast<float>(y);
  // Both images are assumed the size of the checked one.
  box->width = ImageWidth(checkedImage);
  box->height = ImageHeight(checkedImage);
  box->checked = checked;
  box->checkedImage = checkedImage;
  box->uncheckedImage = uncheckedImage;
  box->listener = listener;
  box->id = id;
  return box;
}
