#pragma once
// A picture at the widget's corner that never takes the mouse.
#include <memory>

#include "framework/platform/Graphics.h"
#include "framework/widgets/Widget.h"

class TImageWidget : public TWidget {
 public:
  TImageWidget() { hitTest = 0; }

  TImagePtr image;

  void Draw() override;
};

// A widget of the image's size at (x, y), added to the widget manager when add is 1.
std::shared_ptr<TImageWidget> CreateImageWidget(const TImagePtr& image, int x, int y, int add);
