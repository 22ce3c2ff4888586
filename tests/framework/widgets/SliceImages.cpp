/*
 * Builds the encoded source picture and the table of nine-slice panel cases. Each probe in the
 * table names the frame and the frame pixel expected at one screen point. Because probe colours
 * come from SliceColor, a mismatch shows which frame and which (u, v) was drawn instead.
 */
#include "SliceImages.h"

TImagePtr EncodedSlices(int columns, int rows, int cellW, int cellH, int extraW, int extraH) {
  TPixmapPtr pixels = TPixmap::Create(columns * cellW + extraW, rows * cellH + extraH);
  for (int y = 0; y < pixels->Height(); ++y) {
    for (int x = 0; x < pixels->Width(); ++x) {
      // Cells are numbered row by row; with 3 columns, column 1 of row 2 is k = 2 × 3 + 1 = 7.
      const int k = (y / cellH) * columns + x / cellW;
      // Pixels past the grid are grey: they must never show.
      const bool spare = x >= columns * cellW || y >= rows * cellH;
      // Alpha is forced to FF, since SliceColor supplies only the RGB.
      pixels->WritePixel(x, y, spare ? 0xFF808080u : 0xFF000000u | SliceColor(k, x % cellW, y % cellH));
    }
  }
  return LoadImage(pixels, 0);
}

// Frames are 30 × 20 at (100, 100). At 150 wide the right corner starts at 100 + 150 − 30 = 220,
// and x 99 and 250 fall outside and stay black. At 89 wide the middle column spans 130 to 158,
// which is 29 pixels, so the last u shown is 28.
const std::vector<NineSliceCase> kNineSliceCases = {
    {"larger than three frames",
     150,
     100,
     {{100, 100, SliceColor(0, 0, 0)},   {129, 119, SliceColor(0, 29, 19)},
      {130, 100, SliceColor(1, 0, 0)},   {219, 110, SliceColor(1, 29, 10)},
      {220, 100, SliceColor(2, 0, 0)},   {249, 199, SliceColor(8, 29, 19)},
      {100, 199, SliceColor(6, 0, 19)},  {225, 125, SliceColor(5, 5, 5)},
      {105, 150, SliceColor(3, 5, 10)},  {131, 185, SliceColor(7, 1, 5)},
      {131, 121, SliceColor(4, 1, 1)},   {219, 179, SliceColor(4, 29, 19)},
      {99, 100, kBlack},                 {250, 150, kBlack},
      {150, 200, kBlack}}},
    {"one pixel narrower than three frames",
     89,
     60,
     {{129, 100, SliceColor(0, 29, 0)},
      {130, 105, SliceColor(1, 0, 5)},
      {158, 100, SliceColor(1, 28, 0)},
      {159, 100, SliceColor(2, 0, 0)},
      {188, 100, SliceColor(2, 29, 0)},
      {158, 139, SliceColor(4, 28, 19)},
      {189, 100, kBlack}}},
    {"narrower and lower than two frames: corners only, cut from the inside",
     50,
     30,
     {{124, 114, SliceColor(0, 24, 14)},
      {125, 100, SliceColor(2, 5, 0)},
      {149, 114, SliceColor(2, 29, 14)},
      {100, 115, SliceColor(6, 0, 5)},
      {124, 129, SliceColor(6, 24, 19)},
      {125, 115, SliceColor(8, 5, 5)},
      {149, 129, SliceColor(8, 29, 19)},
      {150, 100, kBlack},
      {100, 130, kBlack}}},
    {"narrower than two frames: the side edges overlap",
     50,
     100,
     {{124, 100, SliceColor(0, 24, 0)},
      {125, 100, SliceColor(2, 5, 0)},
      {110, 130, SliceColor(3, 10, 10)},
      {121, 130, SliceColor(5, 1, 10)},
      {149, 199, SliceColor(8, 29, 19)}}},
};

