#pragma once
// A horizontal slider: a three-frame track and a thumb dragged with the left button. The
// track's usable length runs 23 pixels in from each end. While dragged it reports its
// value (0..1) to the listener every frame, and once more on release; it shows the drag
// cursor meanwhile.
#include <memory>

#include "framework/platform/Graphics.h"
#include "framework/widgets/Widget.h"

class TScrollBarH : public TWidget {
 public:
  TImagePtr trackImage;  // three frames
  TImagePtr image2;      // kept, not drawn
  TImagePtr thumbImage;  // drawn with its handle at its centre
  float value = 0;
  int barHeight = 0;  // the height SetPosition gives the slider
  std::weak_ptr<TWidget> listener;
  int id = 0;
  int dragging = 0;
  int cursorSet = 0;  // 1 while the slider has switched the cursor from 1 to 3

  void Draw() override;
  void SetPosition(int x, int y) override;  // through Resize, with barHeight
  void MouseMove(int dx, int dy) override;
  void AddedToManager() override;
  void MouseUp(int button) override;
  void MouseDown(int button) override;

  virtual void SetImage(const TImagePtr& strip, TImagePtr& target);
  virtual void DrawImageHelper(const TImagePtr& look);
  // Stored as given: no clamp, no listener call.
  virtual void SetValue(float v);
};

std::shared_ptr<TScrollBarH> CreateScrollBarH(const TImagePtr& track, const TImagePtr& second,
                                              const TImagePtr& thumb, int height, int id,
                                              const TWidgetPtr& listener);
