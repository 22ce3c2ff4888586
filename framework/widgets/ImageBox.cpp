/*
 * Cuts the source 3 x 3 with CutImage, then draws the panel on demand through DrawNineSlice inside
 * a pushed graphics state.
 */
#include "framework/widgets/ImageBox.h"

#include "framework/gfx/GraphicsState.h"
#include "framework/widgets/Slices.h"

void TImageBox::SetSize(int w, int h) { Resize(0, 0, w, h); }

void TImageBox::SetImage(const TImagePtr& source) { image = CutImage(source, 3, 3); }

void TImageBox::Draw_(int newX, int newY) {
  x = static_cast<float>(newX);
  y = static_cast<float>(newY);
  PushGraphicsState();
  if (image) {
    // DrawNineSlice draws the corners relative to the origin, so the origin is put at the panel's
    // corner first.
    SetOrigin(x, y);
    DrawNineSlice(image, x, y, width, height);
  }
  PopGraphicsState();
}

std::shared_ptr<TImageBox> TImageBox::Create(const TImagePtr& source) {
  auto box = std::make_shared<TImageBox>();
  box->SetImage(source);
  return box;
}
