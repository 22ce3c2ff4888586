#pragma once
// A line of clickable text that changes colour while hovered and calls its listener's
// DePress with its id when clicked. Its text is drawn at (relX, relY + textY) in screen
// coordinates, word-wrapped and centred within its width; the owner keeps relX, relY equal
// to the link's position, which the manager hit-tests.
#include <memory>
#include <string>

#include "framework/platform/Graphics.h"
#include "framework/widgets/Widget.h"

class TColor;

class THyperLink : public TWidget {
 public:
  THyperLink();

  std::string text;
  std::shared_ptr<TColor> color;       // (200, 200, 200)
  std::shared_ptr<TColor> hoverColor;  // (255, 255, 255)
  TImageFontPtr font;                  // none: the default font
  std::weak_ptr<TWidget> listener;
  int id = 0;
  int textY = 0;

  void Draw() override;
  void MouseUp(int button) override;
};

std::shared_ptr<THyperLink> CreateHyperLink(const std::string& text, const TImageFontPtr& font,
                                            int id, const TWidgetPtr& listener);
