/*
 * Opens the offscreen screen when needed and reads it back for drawing tests. SetUp clears it to
 * black, and Grab copies the back buffer once into shot. Pixel, ExpectPixels and LitBox then all
 * answer from that copy. Compare and DrawnAlike measure two pixmaps against each other channel by
 * channel.
 */
#include "support/OffscreenScreen.h"

#include <algorithm>
#include <cstdlib>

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
  // The alpha byte is masked off. The value returned when there is no grab has a nonzero high
  // byte, so it can never equal a masked pixel.
  return shot ? shot->ReadPixel(x, y) & 0xFFFFFFu : 0xDEADBEEFu;
}

void OffscreenScreenTest::ExpectPixels(const std::vector<PixelAt>& pixels) const {
  for (const PixelAt& p : pixels)
    EXPECT_EQ(Pixel(p.x, p.y), p.rgb) << "at (" << p.x << ", " << p.y << ")";
}

// The box starts empty, with left and top huge and right and bottom -1, and each non-black pixel
// widens it. If no pixel is lit, right stays -1 and Empty() holds.
PixelBox OffscreenScreenTest::LitBox() const {
  PixelBox box;
  if (!shot) return box;
  for (int y = 0; y < shot->Height(); ++y)
    for (int x = 0; x < shot->Width(); ++x)
      if (Pixel(x, y) != 0) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

std::ostream& operator<<(std::ostream& out, const PixelBox& box) {
  if (box.Empty()) return out << "(nothing)";
  return out << "(" << box.left << ", " << box.top << ") - (" << box.right << ", " << box.bottom
             << ")";
}

PictureDifference Compare(const TPixmap& a, const TPixmap& b) {
  PictureDifference d;
  for (int y = 0; y < std::max(a.Height(), b.Height()); ++y)
    for (int x = 0; x < std::max(a.Width(), b.Width()); ++x) {
      const std::uint32_t pa = a.ReadPixel(x, y), pb = b.ReadPixel(x, y);
      if (pa == pb) continue;
      // The first differing pixel in row-major order sets firstX and firstY; later ones only raise
      // the count.
      if (d.pixels++ == 0) {
        d.firstX = x;
        d.firstY = y;
      }
      // All four bytes, alpha included, feed most. ChannelStep, by contrast, looks at red, green
      // and blue only.
      for (int shift = 0; shift < 32; shift += 8)
        d.most = std::max(d.most, std::abs(static_cast<int>((pa >> shift) & 255) -
                                           static_cast<int>((pb >> shift) & 255)));
    }
  return d;
}

int ChannelStep(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift : {0, 8, 16})
    most = std::max(most, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
  return most;
}

std::ostream& operator<<(std::ostream& out, const PictureDifference& d) {
  if (d.pixels == 0) return out << "the same pictures";
  return out << d.pixels << " pixels differ, by up to " << d.most << " in a channel, the first at ("
             << d.firstX << ", " << d.firstY << ")";
}

::testing::AssertionResult DrawnAlike(const TPixmap& shared, const TPixmap& own, bool exact) {
  const PictureDifference d = Compare(shared, own);
  int drawn = 0;
  for (int y = 0; y < own.Height(); ++y)
    for (int x = 0; x < own.Width(); ++x) drawn += (own.ReadPixel(x, y) & 0xFFFFFFu) != 0;
  // Only non-black pixels of own are counted. An all-black own fails here even if shared matches
  // it.
  if (drawn == 0) return ::testing::AssertionFailure() << "nothing was drawn";
  // A loose match needs every difference to be at most 1 and to cover at most 1 % of drawn pixels.
  // For example, 10,000 drawn pixels allow up to 100 differing ones. An exact match allows none.
  if (d.pixels == 0 || (!exact && d.most <= 1 && d.pixels * 100 <= drawn))
    return ::testing::AssertionSuccess() << d;
  return ::testing::AssertionFailure() << d << " of " << drawn << " drawn";
}

TImagePtr SolidImage(int width, int height, std::uint32_t argb, int flags) {
  TPixmapPtr pixels = TPixmap::Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels->WritePixel(x, y, argb);
  return LoadImage(pixels, flags);
}

// Mesa keeps some of a closed GL context's allocations for good; they are not ours.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer calls this hook for its suppression list, and each line drops leaks reported
  // inside the named library.
  return "leak:libglapi.so\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:swrast_dri.so\n"
         "leak:libLLVM\n";
}
