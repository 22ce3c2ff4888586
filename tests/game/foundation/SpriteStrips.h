#pragma once
// Animation instances made by hand for sprite and particle tests (no resource manager, an
// optional picture whose frames are solid colours), and a colour check with some slack for
// blended pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/gfx/AnimImage.h"
#include "framework/platform/Graphics.h"

// A strip of `frames` frames of `speed` ms in the given mode over `image` (may be null).
inline TAnimImagePtr Strip(int frames, int speed, int mode, const TImagePtr& image = nullptr,
                           int width = 10, int height = 10) {
  auto anim = std::make_shared<TAnimImage>();
  anim->image = image;
  anim->frames = frames;
  anim->speed = speed;
  anim->mode = mode;
  anim->width = width;
  anim->height = height;
  anim->animated = 1;
  anim->totalTime = anim->GetTotalAnimTime();
  return anim;
}

// One frame of width x height per colour (packed ARGB), in order.
inline TImagePtr StripImage(const std::vector<std::uint32_t>& colours, int width, int height) {
  const int count = static_cast<int>(colours.size());
  TPixmapPtr pixels = TPixmap::Create(width * count, height);
  for (int f = 0; f < count; ++f)
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels->WritePixel(f * width + x, y, colours[f]);
  return LoadAnimImage(pixels, width, height, 0, count, 0);
}

// Each channel of a pixel (0xRRGGBB) within `slack` of the expected one.
inline testing::AssertionResult NearRgb(std::uint32_t seen, std::uint32_t expected,
                                        int slack = 2) {
  for (int shift : {16, 8, 0}) {
    const int a = static_cast<int>((seen >> shift) & 0xFF);
    const int b = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - b) > slack)
      return testing::AssertionFailure() << std::hex << seen << " is not near " << expected;
  }
  return testing::AssertionSuccess();
}
