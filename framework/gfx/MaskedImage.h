#pragma once
// Images with an alpha channel built from a colour file and a grey mask file: the mask's
// blue channel gives the opacity. Both paths are opened exactly as passed.
#include <cstdint>
#include <string>

#include "framework/platform/Graphics.h"
#include "framework/platform/Pixmap.h"

// Colour c and mask m (packed ARGB) to the masked pixel: c's colour, alpha
// (c's alpha XOR 255) XOR m's blue.
std::uint32_t MaskedPixel(std::uint32_t colour, std::uint32_t mask);

// Without a colour file the pixels are opaque white shaped by the mask, at the mask's
// size. Null when the mask cannot be loaded.
TPixmapPtr LoadMaskedPixmap(const std::string& colourPath, const std::string& maskPath);
TImagePtr LoadMaskedImage(const std::string& colourPath, const std::string& maskPath);
// A strip of `count` cells from the masked pixmap; both files are required.
TImagePtr LoadAnimImageMasked(const std::string& colourPath, const std::string& maskPath,
                              int cellWidth, int cellHeight, int first, int count);
