#include "SliceImages.h"

TImagePtr EncodedSlices(int columns, int rows, int cellW, int cellH, int extraW, int extraH) {
  TPixmapPtr pixels = TPixmap::Create(columns * cellW + extraW, rows * cellH + extraH);
  for (int y = 0; y < pixels->Height(); ++y) {
    for (int x = 0; x < pixels->Width(); ++x) {
      const int k = (y / cellH) * columns + x / cellW;
      // Pixels past the grid are grey: they must never show.
      const bool spare = x >= columns * cellW || y >= rows * cellH;
      pixels->WritePixel(x, y, spare ? 0xFF808080u : 0xFF000000u | SliceColor(k, x % cellW, y % cellH));
    }
  }
  return LoadImage(pixels, 0);
}
