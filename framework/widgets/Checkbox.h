#pragma once
// A check box: shows one of two images and toggles on a left release over it, telling the
// listener the new state.
#include <memory>

#include "framework/platform/Graphics.h"
#include "framework/widgets/Widget.h"

class TCheckbox : public TWidget {
 public:
  TImagePtr checkedImage;  // its size is the box's size
  TImagePtr uncheckedImage;
  int checked = 0;
  std::weak_ptr<TWidget> listener;
  int id = 0;

  void Draw() override;
  void SetPosition(int x, int y) override;
  void MouseUp(int button) override;
};

std::shared_ptr<TCheckbox> CreateCheckBox(const TImagePtr& checkedImage,
                                          const TImagePtr& uncheckedImage, int checked, int x,
                                          int y, int id, const TWidgetPtr& listener);
