#pragma once
// Real drawing in tests: the 1024 x 768 screen opened once per test program on SDL's
// offscreen driver (Mesa's software GL), with read-back of the back buffer.
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/platform/Graphics.h"

// Opens the screen unless it is open already. False when no GL screen can be had.
bool OpenOffscreenScreen();

// A fixture: the screen is open, the drawing state reset and the screen cleared to black
// before each test. Tests that cannot get a screen fail in SetUp.
class OffscreenScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Reads the back buffer once; Pixel() then answers from that grab.
  void Grab();
  // The pixel (x, y) of the last grab, as 0xRRGGBB (the screen is opaque).
  std::uint32_t Pixel(int x, int y) const;
  TPixmapPtr shot;
};

// An image of width x height in one colour (packed ARGB).
TImagePtr SolidImage(int width, int height, std::uint32_t argb, int flags = 0);
