#pragma once
// Source pictures whose every pixel tells where it came from, so a screen pixel names the
// frame and the column and row of the frame that was drawn there.
#include <cstdint>
#include <vector>

#include "framework/platform/Graphics.h"

// A source of columns x rows cells of cellW x cellH: the pixel at (u, v) of cell k (row
// by row) is red 40 + 20k, green 5u, blue 5v (cells up to 50 x 50).
TImagePtr EncodedSlices(int columns, int rows, int cellW, int cellH, int extraW = 0,
                        int extraH = 0);

// The colour (0xRRGGBB) of pixel (u, v) of frame k.
constexpr std::uint32_t SliceColor(int k, int u, int v) {
  return static_cast<std::uint32_t>((40 + 20 * k) << 16 | (5 * u) << 8 | (5 * v));
}

constexpr std::uint32_t kBlack = 0;

struct PixelProbe {
  int x, y;
  std::uint32_t color;
};

struct NineSliceCase {
  const char* name;
  int w, h;
  std::vector<PixelProbe> probes;
};

// Panels of frames 30 x 20 drawn at (100, 100), at several sizes: what shows where.
extern const std::vector<NineSliceCase> kNineSliceCases;
