// The water strips drawn for real on the offscreen screen: neighbouring tiles show
// consecutive frames, the rows start where the wave function expects them.
#include <gtest/gtest.h>

#include "framework/core/FrameSync.h"
#include "framework/gfx/ImageUtil.h"
#include "game/play/Water.h"
#include "support/OffscreenScreen.h"

namespace {
class WaterDrawingTest : public OffscreenScreenTest {
 protected:
  void SetUp() override {
    OffscreenScreenTest::SetUp();
    // Frame 0 red, frame 1 green, 300 x 22, standing still.
    TImagePtr strip = CreateImage(300, 22, 2);
    SetImageFrame(strip, 0, Solid(0xFFFF0000));
    SetImageFrame(strip, 1, Solid(0xFF00FF00));
    water.anim = std::make_shared<TAnimImage>();
    water.anim->image = strip;
    water.anim->width = 300;
    water.anim->height = 22;
    water.anim->frames = 2;
    water.anim->stopped = 1;
  }
  void TearDown() override { GameTime = 0; }
  static TPixmapPtr Solid(std::uint32_t argb) {
    TPixmapPtr px = TPixmap::Create(300, 22);
    for (int y = 0; y < 22; ++y)
      for (int x = 0; x < 300; ++x) px->WritePixel(x, y, argb);
    return px;
  }
  static bool Reddish(std::uint32_t rgb) { return (rgb >> 16) > 0x40 && ((rgb >> 8) & 0xff) < 0x10; }
  static bool Greenish(std::uint32_t rgb) { return ((rgb >> 8) & 0xff) > 0x40 && (rgb >> 16) < 0x10; }

  CWater water;
};
}  // namespace

TEST_F(WaterDrawingTest, TheFrontRowTilesConsecutiveFramesFromTheLeftEdge) {
  GameTime = 1234.75f;
  water.DrawFront();
  Grab();
  // The row covers y 620 .. 641; tiles at 0, 300, 600, 900.
  EXPECT_TRUE(Reddish(Pixel(290, 630))) << std::hex << Pixel(290, 630);
  EXPECT_TRUE(Greenish(Pixel(310, 630))) << std::hex << Pixel(310, 630);
  EXPECT_TRUE(Reddish(Pixel(610, 630)));
  EXPECT_TRUE(Greenish(Pixel(1000, 630)));
  EXPECT_EQ(Pixel(500, 619), 0u);
  EXPECT_EQ(Pixel(500, 642), 0u);
  // About 120/255 of full red over black.
  EXPECT_NEAR(static_cast<int>(Pixel(290, 630) >> 16), 120, 3);
  EXPECT_EQ(water.anim->frame, 0) << "the frame is set back after the row";
  EXPECT_FLOAT_EQ(GameTime, 1234.0f) << "the clock comes back as whole milliseconds";
}

TEST_F(WaterDrawingTest, TheSecondBackRowStartsInStepWithTheWave) {
  water.DrawBack();
  Grab();
  // Below the first back row (605 .. 626) only the second (610 .. 631) is drawn: its tiles
  // start at -252, 48, 348 ...
  EXPECT_TRUE(Reddish(Pixel(40, 629))) << std::hex << Pixel(40, 629);
  EXPECT_TRUE(Greenish(Pixel(60, 629))) << std::hex << Pixel(60, 629);
  EXPECT_TRUE(Reddish(Pixel(360, 629)));
  EXPECT_NEAR(static_cast<int>(Pixel(40, 629) >> 16), 200, 3);
  EXPECT_EQ(Pixel(40, 632), 0u);
}
