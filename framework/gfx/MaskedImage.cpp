#include "framework/gfx/MaskedImage.h"

namespace {

// The colour pixmap (or opaque white when there is none) combined with the mask, at the
// colour pixmap's size (the mask's when there is no colour pixmap).
TPixmapPtr Combine(const TPixmapPtr& colour, const TPixmapPtr& mask) {
  const TPixmap& size = colour ? *colour : *mask;
  TPixmapPtr result = TPixmap::Create(size.Width(), size.Height());
  if (!result) return nullptr;
  for (int y = 0; y < result->Height(); ++y) {
    for (int x = 0; x < result->Width(); ++x) {
      const std::uint32_t c = colour ? colour->ReadPixel(x, y) : 0xFFFFFFFFu;
      result->WritePixel(x, y, MaskedPixel(c, mask->ReadPixel(x, y)));
    }
  }
  return result;
}

}  // namespace

std::uint32_t MaskedPixel(std::uint32_t colour, std::uint32_t mask) {
  const std::uint32_t alpha = ((colour >> 24) ^ 0xFFu) ^ (mask & 0xFFu);
  return (alpha << 24) | (colour & 0x00FFFFFFu);
}

TPixmapPtr LoadMaskedPixmap(const std::string& colourPath, const std::string& maskPath) {
  TPixmapPtr colour = LoadPixmap(colourPath);
  TPixmapPtr mask = LoadPixmap(maskPath);
  if (!mask) return nullptr;
  return Combine(colour, mask);
}

TImagePtr LoadMaskedImage(const std::string& colourPath, const std::string& maskPath) {
  TPixmapPtr pixmap = LoadMaskedPixmap(colourPath, maskPath);
  return pixmap ? LoadImage(pixmap, IMAGE_DEFAULT_FLAGS) : nullptr;
}

TImagePtr LoadAnimImageMasked(const std::string& colourPath, const std::string& maskPath,
                              int cellWidth, int cellHeight, int first, int count) {
  TPixmapPtr colour = LoadPixmap(colourPath);
  TPixmapPtr mask = LoadPixmap(maskPath);
  if (!colour || !mask) return nullptr;
  TPixmapPtr pixmap = Combine(colour, mask);
  return pixmap ? LoadAnimImage(pixmap, cellWidth, cellHeight, first, count, IMAGE_DEFAULT_FLAGS)
                : nullptr;
}
