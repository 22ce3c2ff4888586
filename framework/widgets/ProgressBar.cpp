/*
 * Sizes the fill from a percentage and draws it in two clipped passes: first the bar and its
 * pulsing highlight, cut at the fill's end, then the cap just left of that end. Update moves
 * glowDir through waiting, rising and falling.
 */
#include "framework/widgets/ProgressBar.h"

#include "framework/core/Values.h"
#include "framework/gfx/GraphicsState.h"
#include "framework/platform/System.h"

void TProgressBar::SetState(float percent) {
  // Example: width 200 and 50 give fraction 0.5 and fillWidth 100; 150 gives the full width.
  const float p = percent > 100 ? 100.0f : percent;
  state = p;
  fraction = p / 100;
  fillWidth = static_cast<float>(width) * fraction;
}

void TProgressBar::Update(float delta) {
  // Once the glow has fallen to zero or below, or before the first update, a new wait begins,
  // stamped with the current time.
  if (glowDir != 1 && glowDir != 2 && glowAlpha <= 0) {
    glowDir = 2;
    glowTime = static_cast<std::int32_t>(Millisecs());
  }
  if (glowDir == 2) {
    // The wait length is drawn afresh each frame, so the rise starts three to five seconds after
    // the stamp.
    const int seconds = Rand(3, 5);
    if (Millisecs() > static_cast<std::int64_t>(glowTime) + seconds * 1000) glowDir = 1;
  }
  if (glowAlpha >= 0.4f) glowDir = -1;
  if (glowDir != 2) glowAlpha += glowSpeed * static_cast<float>(glowDir) * delta;
}

void TProgressBar::Draw() {
  SetBlend(ALPHABLEND);
  SetColor(255, 255, 255);
  const int left = TruncInt(x);
  const int top = TruncInt(y);

  PushGraphicsState();
  // This viewport ends two pixels short of the fill; the cap's pass allows 30 pixels past it.
  SetViewport(left, top, TruncInt(fillWidth - 2), height);
  SetBlend(ALPHABLEND);
  DrawImage(barImage, 0, 0);
  SetBlend(LIGHTBLEND);
  SetAlpha(glowAlpha);
  DrawImage(glowImage, 0, 0);
  PopGraphicsState();

  PushGraphicsState();
  SetViewport(left, top, TruncInt(fillWidth + 30), height);
  SetBlend(ALPHABLEND);
  SetAlpha(1);
  DrawImage(capImage, fillWidth - 14, 0);
  PopGraphicsState();
}
