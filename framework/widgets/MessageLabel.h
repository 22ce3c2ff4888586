#pragma once
// A floating message: it drifts up or down by its speed times the frame step and takes
// itself off the widget manager once it is older than its lifetime. The mouse never picks it.
#include <memory>
#include <string>

#include "framework/core/Values.h"
#include "framework/platform/Graphics.h"
#include "framework/widgets/Widget.h"

class TMessageLabel : public TWidget {
 public:
  TMessageLabel();

  std::string text;
  float speed = 0;     // pixels per unit of frame step; negative moves up
  float lifetime = 0;  // in frame-step units
  float age = 0;       // sum of the steps received
  TColorPtr color;     // faded from start to end over the lifetime when set
  TImageFontPtr font;

  void Update(float delta) override;
  // Draws the text centred across the label's width, at its top edge.
  void Draw() override;
};
using TMessageLabelPtr = std::shared_ptr<TMessageLabel>;

// Centred on x across its width, its top edge at y. The caller adds it to the manager.
TMessageLabelPtr CreateMessageLabel(const std::string& text, int x, int y, int width, int height,
                                    const TImageFontPtr& font, float speed, float lifetime);
