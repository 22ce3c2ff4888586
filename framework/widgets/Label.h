#pragma once
// One line of text in a colour and font, drawn at the label's position in screen
// coordinates (a label is not clipped). The owning dialog places it by relX, relY.
#include <memory>
#include <string>

#include "framework/platform/Graphics.h"
#include "framework/widgets/Widget.h"

class TColor;

class TLabel : public TWidget {
 public:
  TLabel();

  std::string text;
  std::shared_ptr<TColor> color;  // (200, 200, 200); none leaves the current colour
  TImageFontPtr font;             // none: the current image font
  int reserved = 0;

  void Draw() override;
};
