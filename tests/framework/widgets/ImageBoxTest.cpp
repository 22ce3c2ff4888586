/*
 * Checks an image box made from a source cut into a 3 by 3 grid of 30 by 20 cells. It must keep
 * nine frames of that size and draw them as a nine-slice frame at each size in the shared case
 * table. It must also leave origin and viewport as it found them. Pixels are read back from the
 * offscreen screen after Grab.
 */
#include "framework/widgets/ImageBox.h"

#include <gtest/gtest.h>

#include "SliceImages.h"
#include "framework/widgets/Slices.h"
#include "support/OffscreenScreen.h"

namespace {

class ImageBoxTest : public OffscreenScreenTest {};

TEST_F(ImageBoxTest, CutsTheSourceIntoNineFramesDroppingTheRemainder) {
  // The source is built once exact and once with 2 to spare on each axis; either way each frame
  // stays 30 by 20, so the spare pixels belong to no frame.
  for (int extra : {0, 2}) {
    auto box = TImageBox::Create(EncodedSlices(3, 3, 30, 20, extra, extra));
    ASSERT_TRUE(box->image);
    EXPECT_EQ(box->image->FrameCount(), 9);
    EXPECT_EQ(ImageWidth(box->image), 30);
    EXPECT_EQ(ImageHeight(box->image), 20);
    EXPECT_EQ(box->x, 0);
    EXPECT_EQ(box->width, 0);
    for (int k : {0, 2, 4, 8}) {
      TPixmapPtr frame = LockImage(box->image, k);
      ASSERT_TRUE(frame);
      // Alpha is masked off, so only the colour SliceColor encodes for this frame and pixel is
      // compared.
      EXPECT_EQ(frame->ReadPixel(29, 19) & 0xFFFFFFu, SliceColor(k, 29, 19)) << k;
      EXPECT_EQ(frame->ReadPixel(0, 0) & 0xFFFFFFu, SliceColor(k, 0, 0)) << k;
      UnlockImage(box->image, k);
    }
  }
}

TEST_F(ImageBoxTest, DrawsCornersWholeAndTilesEdgesAndCentre) {
  auto box = TImageBox::Create(EncodedSlices(3, 3, 30, 20, 2, 2));
  for (const NineSliceCase& c : kNineSliceCases) {
    Cls();
    box->SetSize(c.w, c.h);
    box->Draw_(100, 100);
    Grab();
    for (const PixelProbe& p : c.probes) {
      EXPECT_EQ(Pixel(p.x, p.y), p.color) << c.name << " at " << p.x << "," << p.y;
    }
  }
}

TEST_F(ImageBoxTest, DrawingMovesTheBoxAndLeavesTheStateAlone) {
  auto box = TImageBox::Create(EncodedSlices(3, 3, 30, 20));
  box->SetSize(90, 60);
  SetOrigin(5, 6);
  SetViewport(10, 20, 300, 400);
  box->Draw_(40, 50);
  EXPECT_EQ(box->x, 40);
  EXPECT_EQ(box->y, 50);
  float ox, oy;
  GetOrigin(ox, oy);
  int vx, vy, vw, vh;
  GetViewport(vx, vy, vw, vh);
  EXPECT_EQ(ox, 5);
  EXPECT_EQ(oy, 6);
  EXPECT_EQ(vx, 10);
  EXPECT_EQ(vh, 400);
  box->SetSize(90, 60);
  EXPECT_EQ(box->x, 0) << "SetSize resets the position";

  SetViewport(0, 0, 1024, 768);
  SetOrigin(0, 0);
  Cls();
  TImageBox empty;
  empty.SetSize(90, 60);
  empty.Draw_(0, 0);
  Grab();
  EXPECT_EQ(Pixel(10, 10), kBlack) << "a box without an image draws nothing";
}

}  // namespace
