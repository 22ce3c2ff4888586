#include "support/OffscreenScreen.h"

#include "framework/platform/Embedded.h"

bool OpenOffscreenScreen() {
  if (GraphicsOpen()) return true;
  RegisterEmbeddedFiles();
  return Graphics(1024, 768, false);
}

void OffscreenScreenTest::SetUp() {
  ASSERT_TRUE(OpenOffscreenScreen()) << "no offscreen GL screen";
  ResetDrawingState();
  SetClsColor(0, 0, 0);
  Cls();
  shot.reset();
}

void OffscreenScreenTest::Grab() { shot = GrabScreen(); }

std::uint32_t OffscreenScreenTest::Pixel(int x, int y) const {
  return shot ? shot->ReadPixel(x, y) & 0xFFFFFFu : 0xDEADBEEFu;
}

TImagePtr SolidImage(int width, int height, std::uint32_t argb, int flags) {
  TPixmapPtr pixels = TPixmap::Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels->WritePixel(x, y, argb);
  return LoadImage(pixels, flags);
}
