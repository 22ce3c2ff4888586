/*
 * Draws the text at the label's own screen position, in its colour and font.
 */
#include "framework/widgets/Label.h"

#include "framework/core/Values.h"

TLabel::TLabel() : color(ColorRGB(200, 200, 200)) { clip = 0; }

void TLabel::Draw() {
  SetScale(1, 1);
  if (font) SetImageFont(font);
  SetColorV(color);
  DrawText(text, x, y);
}
