#include "framework/gfx/MaskedImage.h"

#include <algorithm>

namespace {

// The colour pixmap (or opaque white when there is none) combined with the mask, at the
// colour pixmap's size (the mask's when there is no colour pixmap).
TPixmapPtr Combine(const TPixmapPtr& colour, const TPixmapPtr& mask) {
  const TPixmap& size = colour ? *colour : *mask;
  // Every pixel is written below, row by row (fonts combine whole sheets at start-up); a
  // mask smaller than the colour pixmap reads as 0 beyond its edge.
  TPixmapPtr result = TPixmap::CreateUnfilled(size.Width(), size.Height());
  if (!result) return nullptr;
  const int maskWidth = std::min(result->Width(), mask->Width());
  for (int y = 0; y < result->Height(); ++y) {
    std::uint32_t* out = result->Pixels() + static_cast<std::size_t>(y) * result->Pitch();
    const std::uint32_t* c =
        colour ? colour->Pixels() + static_cast<std::size_t>(y) * colour->Pitch() : nullptr;
    const std::uint32_t* m =
        y < mask->Height() ? mask->Pixels() + static_cast<std::size_t>(y) * mask->Pitch()
                           : nullptr;
    for (int x = 0; x < result->Width(); ++x)
      out[x] = MaskedPixel(c ? c[x] : 0xFFFFFFFFu, m && x < maskWidth ? m[x] : 0u);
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
