/*
 * Tests that MaskedPixel builds a pixel's alpha from a colour pixel and a mask pixel, and that
 * LoadMaskedPixmap, LoadMaskedImage and LoadAnimImageMasked combine two PNG files written into a
 * temporary directory. The pixel cases fix the alpha rule. The file cases check sizes, pixel
 * results and which loaders still return something when the colour file or the mask file is
 * missing.
 */
#include "framework/gfx/MaskedImage.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/TempDir.h"

namespace {

// A w x h PNG file of one colour; a different pixel at (0, 0) when `corner` is given.
std::string SavePNG(const TempDir& dir, const std::string& name, int w, int h, std::uint32_t argb,
                    std::uint32_t corner) {
  TPixmapPtr pixmap = TPixmap::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixmap->WritePixel(x, y, argb);
  // This write comes after the fill, so it overwrites pixel (0, 0) whatever `argb` is.
  pixmap->WritePixel(0, 0, corner);
  const std::string path = dir.File(name);
  // EXPECT rather than ASSERT, so a failed save is reported but the path is still returned to the
  // caller.
  EXPECT_TRUE(SavePixmapPNG(*pixmap, path));
  return path;
}

}  // namespace

// Worked case: mask blue 0x80 and colour alpha 0xFF, flipped to 0x00, give 0x00 ^ 0x80 = 0x80. The
// last case flips alpha 0x80 to 0x7F, and 0x7F ^ 0xFF = 0x80, which a subtraction would not give.
TEST(MaskedImage, AlphaIsTheColoursAlphaFlippedAndXoredWithTheMasksBlue) {
  const struct {
    std::uint32_t colour, mask, result;
  } cases[] = {
      {0xFF336699, 0xFF808080, 0x80336699},
      {0x00000000, 0xFF404040, 0xBF000000},  // a transparent colour pixel
      {0xFF102030, 0xFFFF0010, 0x10102030},  // only the mask's blue counts
      {0xFFFFFFFF, 0xFF000000, 0x00FFFFFF},
      {0x80AABBCC, 0x000000FF, 0x80AABBCC},  // bitwise, not arithmetic
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MaskedPixel(c.colour, c.mask), c.result) << std::hex << c.colour << " " << c.mask;
  }
}

TEST(MaskedImage, LoadsAndCombinesTwoFiles) {
  TempDir dir;
  const std::string colour = SavePNG(dir, "c.png", 4, 2, 0xFF336699, 0xFF000000);
  const std::string mask = SavePNG(dir, "m.png", 4, 2, 0xFF808080, 0xFF0000FF);
  TPixmapPtr pixmap = LoadMaskedPixmap(colour, mask);
  ASSERT_NE(pixmap, nullptr);
  EXPECT_EQ(pixmap->Width(), 4);
  EXPECT_EQ(pixmap->Height(), 2);
  // The corner pairs a colour alpha of 0xFF, flipped to 0x00, with mask blue 0xFF, so the result
  // is opaque black.
  EXPECT_EQ(pixmap->ReadPixel(0, 0), 0xFF000000u);
  EXPECT_EQ(pixmap->ReadPixel(3, 1), 0x80336699u);

  TImagePtr image = LoadMaskedImage(colour, mask);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(ImageWidth(image), 4);
  // The 4-wide sheet yields two frames, each 2 wide.
  TImagePtr strip = LoadAnimImageMasked(colour, mask, 2, 2, 0, 2);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->FrameCount(), 2);
  EXPECT_EQ(ImageWidth(strip), 2);
}

TEST(MaskedImage, WithoutAColourFileTheMaskShapesWhite) {
  TempDir dir;
  const std::string mask = SavePNG(dir, "m.png", 3, 5, 0xFF000000, 0xFF0000C0);
  TPixmapPtr pixmap = LoadMaskedPixmap(dir.File("missing.png"), mask);
  ASSERT_NE(pixmap, nullptr);
  EXPECT_EQ(pixmap->Width(), 3);
  EXPECT_EQ(pixmap->Height(), 5);
  // The missing colour file acts as opaque white: flipped alpha 0x00 ^ mask blue 0xC0 = 0xC0, and
  // the pixel at (2, 4) gets mask blue 0x00, so its alpha is 0.
  EXPECT_EQ(pixmap->ReadPixel(0, 0), 0xC0FFFFFFu);
  EXPECT_EQ(pixmap->ReadPixel(2, 4), 0x00FFFFFFu);
  // A strip needs its colour file; nothing works without a mask.
  EXPECT_EQ(LoadAnimImageMasked(dir.File("missing.png"), mask, 1, 1, 0, 1), nullptr);
  EXPECT_EQ(LoadMaskedPixmap(mask, dir.File("missing.png")), nullptr);
  EXPECT_EQ(LoadMaskedImage(mask, dir.File("missing.png")), nullptr);
}
