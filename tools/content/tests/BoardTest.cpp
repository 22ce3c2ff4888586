// The lane's surface is tiled across the screen with consecutive frames side by side and
// played in a loop: every frame's right edge must run on into the next frame's left edge,
// the last frame's into the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Board.h"

namespace {

int ChannelJump(const Image& strip, int xLeft, int xRight) {
  int worst = 0;
  for (int y = 0; y < strip.Height(); ++y) {
    std::uint8_t a[4], b[4];
    strip.Straight(xLeft, y, a);
    strip.Straight(xRight, y, b);
    // Colour only matters where the water shows.
    int alpha = std::abs(a[3] - b[3]);
    int colour = 0;
    if (std::min(a[3], b[3]) > 32)
      for (int c = 0; c < 3; ++c) colour = std::max(colour, std::abs(a[c] - b[c]));
    worst = std::max({worst, alpha, colour});
  }
  return worst;
}

TEST(WaterSurface, FramesJoinSeamlesslyAndLoop) {
  Image strip = WaterSurfaceStrip();
  const int frames = 22, width = 300;
  ASSERT_EQ(strip.Width(), frames * width);
  ASSERT_EQ(strip.Height(), 22);
  // Within a frame neighbouring columns differ this much at most; a seam may not be worse.
  int inside = 0;
  for (int f = 0; f < frames; ++f)
    for (int x = f * width; x + 1 < (f + 1) * width; x += 7) inside = std::max(inside, ChannelJump(strip, x, x + 1));
  for (int f = 0; f < frames; ++f) {
    SCOPED_TRACE(f);
    int next = (f + 1) % frames;
    EXPECT_LE(ChannelJump(strip, f * width + width - 1, next * width), inside + 8);
  }
}

// The pattern picture lays its cells half a cell apart and keeps the larger alpha where they
// overlap: two neighbours must close the slanted side they share, or the halo behind the
// picture shows through as a line.
TEST(PatternCells, NeighboursLeaveNoSeam) {
  Image up = PatternCell(true), down = PatternCell(false);
  ASSERT_EQ(up.Width(), 40);
  ASSERT_EQ(up.Height(), 35);
  ASSERT_EQ(down.Width(), 40);
  ASSERT_EQ(down.Height(), 35);
  struct Pair {
    const Image* left;
    const Image* right;
    bool leftUp;
  };
  for (const Pair& p : {Pair{&up, &down, true}, Pair{&down, &up, false}}) {
    SCOPED_TRACE(p.leftUp ? "up then down" : "down then up");
    int open = 0;
    for (int y = 0; y < 35; ++y)
      for (int x = 0; x < 60; ++x) {
        // The two cells make a parallelogram; look only well inside it.
        double cy = y + 0.5, cx = x + 0.5;
        double slant = 20.0 * (p.leftUp ? 35 - cy : cy) / 35;  // left side's x at this row
        if (cx < slant + 2 || cx > slant + 40 - 2 || cy < 1.5 || cy > 33.5) continue;
        int a = 0;
        if (x < 40) a = std::max<int>(a, p.left->AlphaAt(x, y));
        if (x >= 20) a = std::max<int>(a, p.right->AlphaAt(x - 20, y));
        if (a < 255) ++open;
      }
    EXPECT_EQ(open, 0);
  }
}

}  // namespace
