#include "support/LightStrip.h"

#include "framework/gfx/ImageUtil.h"
#include "framework/platform/Pixmap.h"

// Fills each of eight 40 x 35 frames with one opaque colour. Red rises and blue falls by 20 per
// frame, so frame 0 is (0, 0, 200) and frame 7 is (140, 0, 60).
TImagePtr LightStrip() {
  TImagePtr strip = CreateImage(40, 35, 8);
  for (int k = 0; k < 8; ++k) {
    TPixmapPtr px = TPixmap::Create(40, 35);
    for (int y = 0; y < 35; ++y)
      for (int x = 0; x < 40; ++x) px->WritePixel(x, y, ARGB(255, 20 * k, 0, 200 - 20 * k));
    SetImageFrame(strip, k, px);
  }
  return strip;
}
