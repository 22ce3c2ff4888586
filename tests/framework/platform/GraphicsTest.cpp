#include <gtest/gtest.h>

#include "framework/platform/Graphics.h"
#include "support/OffscreenScreen.h"

class Graphics_ : public OffscreenScreenTest {};

TEST_F(Graphics_, RectanglesAndImagesLandOnTheirPixels) {
  SetColor(255, 0, 0);
  DrawRect(10, 20, 30, 40);
  SetColor(255, 255, 255);
  DrawImage(SolidImage(8, 8, 0xFF00FF00u), 100, 100);
  Grab();
  EXPECT_EQ(Pixel(10, 20), 0xFF0000u);
  EXPECT_EQ(Pixel(39, 59), 0xFF0000u);
  EXPECT_EQ(Pixel(40, 59), 0u);
  EXPECT_EQ(Pixel(39, 60), 0u);
  EXPECT_EQ(Pixel(9, 20), 0u);
  EXPECT_EQ(Pixel(100, 100), 0x00FF00u);
  EXPECT_EQ(Pixel(107, 107), 0x00FF00u);
  EXPECT_EQ(Pixel(108, 107), 0u);
}

TEST_F(Graphics_, DefaultFontDrawsAndMeasuresText) {
  EXPECT_GT(TextWidth("Hello"), 20.0f);
  EXPECT_GT(TextHeight("Hello"), 10.0f);
  DrawText("Hello", 50, 50);
  Grab();
  int lit = 0;
  for (int y = 50; y < 50 + static_cast<int>(TextHeight("Hello")); ++y)
    for (int x = 50; x < 50 + static_cast<int>(TextWidth("Hello")); ++x) lit += Pixel(x, y) != 0;
  EXPECT_GT(lit, 20);
}
