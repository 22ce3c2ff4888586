/*
 * Keeps the mouse position and the custom cursor: five image slots, one of them chosen by cursor,
 * drawn centred at the mouse only while custom is on.
 */
#include "framework/gfx/Cursor.h"

#include "framework/gfx/AnimImage.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/Input.h"

std::shared_ptr<TMouse> gMouse;

std::shared_ptr<TAnimImage>* TMouse::Slot(int index) {
  switch (index) {
    case 0: return &image0;
    case 1: return &image1;
    case 2: return &image2;
    case 3: return &image3;
    case 4: return &image4;
    default: return nullptr;
  }
}

void TMouse::SetMouseCustom(int flag) {
  // The system pointer is shown or hidden only when the value changes, so repeated calls with the
  // same flag do nothing.
  if (flag != custom) {
    if (flag != 0) {
      HidePointer();
    } else {
      ShowPointer();
    }
  }
  custom = flag;
}

int TMouse::GetMouseCustom() { return custom; }

void TMouse::SetCursorImage(int index, const std::string& id) {
  if (std::shared_ptr<TAnimImage>* slot = Slot(index)) *slot = TAnimImage::Load2(id, -1);
}

void TMouse::Update() {
  x = static_cast<float>(MouseX());
  y = static_cast<float>(MouseY());
}

void TMouse::Draw() {
  if (custom == 0) return;
  // An index outside 0..4, or an empty slot, draws nothing.
  std::shared_ptr<TAnimImage>* slot = Slot(cursor);
  if (!slot || !*slot) return;
  TAnimImage& anim = **slot;
  if (anim.image) MidHandleImage(anim.image);
  anim.Draw(MouseX(), MouseY());
}

void TMouse::SetCursor(int index) { cursor = index; }

int TMouse::GetCursor() { return cursor; }
