#pragma once
// A framed panel of any size from one source image cut 3 x 3: the corners at their own
// size, the edges and the centre tiled between them. It is not put on the widget manager:
// its owner sizes it and draws it from its own Draw with Draw_.
#include <memory>

#include "framework/platform/Graphics.h"
#include "framework/widgets/Widget.h"

class TImageBox : public TWidget {
 public:
  TImagePtr image;  // nine frames

  // Resize to (0, 0, width, height): the position is reset too.
  virtual void SetSize(int w, int h);
  // Draws the panel with its top-left corner at screen (x, y), which becomes its position.
  virtual void Draw_(int x, int y);
  virtual void SetImage(const TImagePtr& source);
  static std::shared_ptr<TImageBox> Create(const TImagePtr& source);
};
