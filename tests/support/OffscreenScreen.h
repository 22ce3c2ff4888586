#pragma once
// Real drawing in tests: the 1024 x 768 screen opened once per test program on SDL's
// offscreen driver (Mesa's software GL), with read-back of the back buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "framework/platform/Graphics.h"

// Opens the screen unless it is open already. False when no GL screen can be had.
bool OpenOffscreenScreen();

// A box of pixels, corners inclusive; right < 0 when empty.
struct PixelBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
  bool operator==(const PixelBox&) const = default;
};
std::ostream& operator<<(std::ostream& out, const PixelBox& box);

// An expected pixel of the last grab, as 0xRRGGBB.
struct PixelAt {
  int x, y;
  std::uint32_t rgb;
};

// A fixture: the screen is open, the drawing state reset and the screen cleared to black
// before each test. Tests that cannot get a screen fail in SetUp.
class OffscreenScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Reads the back buffer once; Pixel() then answers from that grab.
  void Grab();
  // The pixel (x, y) of the last grab, as 0xRRGGBB (the screen is opaque).
  std::uint32_t Pixel(int x, int y) const;
  // Checks each pixel of the list against the last grab.
  void ExpectPixels(const std::vector<PixelAt>& pixels) const;
  // The box around every pixel of the last grab that is not black.
  PixelBox LitBox() const;
  TPixmapPtr shot;
};

// How two pictures of one size differ: how many pixels, and the largest difference in one
// colour channel; the first differing pixel.
struct PictureDifference {
  int pixels = 0, most = 0;
  int firstX = -1, firstY = -1;
};
PictureDifference Compare(const TPixmap& a, const TPixmap& b);
// The largest difference in one colour channel (red, green or blue) between two pixels.
int ChannelStep(std::uint32_t a, std::uint32_t b);
std::ostream& operator<<(std::ostream& out, const PictureDifference& d);
// Pictures drawn from shared textures against the same drawn each from a texture of its own:
// the same pixels. Where `exact` is false (turned or scaled draws) the filter's weights may
// round one step apart in a few pixels (a texture coordinate inside a larger texture rounds
// differently): no channel may differ by more than one, in at most 1 % of the drawn pixels.
::testing::AssertionResult DrawnAlike(const TPixmap& shared, const TPixmap& own, bool exact);

// An image of width x height in one colour (packed ARGB).
TImagePtr SolidImage(int width, int height, std::uint32_t argb, int flags = 0);
