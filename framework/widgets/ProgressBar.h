#pragma once
// A horizontal bar drawn from three images: the filled part, a highlight laid over it with
// light blending that pulses every three to five seconds, and a cap at the end of the fill.
// The owner assigns the images and places the bar with Resize.
#include <cstdint>
#include <memory>

#include "framework/platform/Graphics.h"
#include "framework/widgets/Widget.h"

class TProgressBar : public TWidget {
 public:
  TImagePtr barImage;
  TImagePtr glowImage;
  TImagePtr capImage;
  float fraction = 1.0f;   // state / 100
  float fillWidth = 0;     // width * fraction, pixels
  float glowAlpha = 0;
  float glowSpeed = 0.005f;  // alpha change per unit of frame step
  // 1 rising, -1 falling, 2 waiting, 0 before the first Update.
  std::int32_t glowDir = 0;
  std::int32_t glowTime = 0;  // milliseconds at which the current wait began
  float state = 0;            // the last percentage set, at most 100

  void Update(float delta) override;
  void Draw() override;
  // Percentages above 100 count as 100; there is no lower bound.
  virtual void SetState(float percent);
};
using TProgressBarPtr = std::shared_ptr<TProgressBar>;
