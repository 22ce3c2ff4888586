#include "framework/widgets/ImageBox.h"

#include <gtest/gtest.h>

#include "SliceImages.h"
#include "framework/widgets/Slices.h"
#include "support/OffscreenScreen.h"

namespace {

constexpr std::uint32_t kBlack = 0;

struct Probe {
  int x, y;
  std::uint32_t color;
};

struct BoxCase {
  const char* name;
  int w, h;
  std::vector<Probe> probes;
};

// Frames of 30 x 20, boxes drawn at (100, 100).
const BoxCase kBoxCases[] = {
    {"larger than three frames",
     150,
     100,
     {{100, 100, SliceColor(0, 0, 0)},   {129, 119, SliceColor(0, 29, 19)},
      {130, 100, SliceColor(1, 0, 0)},   {219, 110, SliceColor(1, 29, 10)},
      {220, 100, SliceColor(2, 0, 0)},   {249, 199, SliceColor(8, 29, 19)},
      {100, 199, SliceColor(6, 0, 19)},  {225, 125, SliceColor(5, 5, 5)},
      {105, 150, SliceColor(3, 5, 10)},  {131, 185, SliceColor(7, 1, 5)},
      {131, 121, SliceColor(4, 1, 1)},   {219, 179, SliceColor(4, 29, 19)},
      {99, 100, kBlack},                 {250, 150, kBlack},
      {150, 200, kBlack}}},
    {"one pixel narrower than three frames",
     89,
     60,
     {{129, 100, SliceColor(0, 29, 0)},
      {130, 105, SliceColor(1, 0, 5)},
      {158, 100, SliceColor(1, 28, 0)},
      {159, 100, SliceColor(2, 0, 0)},
      {188, 100, SliceColor(2, 29, 0)},
      {158, 139, SliceColor(4, 28, 19)},
      {189, 100, kBlack}}},
    {"narrower and lower than two frames: corners only, cut from the inside",
     50,
     30,
     {{124, 114, SliceColor(0, 24, 14)},
      {125, 100, SliceColor(2, 5, 0)},
      {149, 114, SliceColor(2, 29, 14)},
      {100, 115, SliceColor(6, 0, 5)},
      {124, 129, SliceColor(6, 24, 19)},
      {125, 115, SliceColor(8, 5, 5)},
      {149, 129, SliceColor(8, 29, 19)},
      {150, 100, kBlack},
      {100, 130, kBlack}}},
    {"narrower than two frames: the side edges overlap",
     50,
     100,
     {{124, 100, SliceColor(0, 24, 0)},
      {125, 100, SliceColor(2, 5, 0)},
      {110, 130, SliceColor(3, 10, 10)},
      {121, 130, SliceColor(5, 1, 10)},
      {149, 199, SliceColor(8, 29, 19)}}},
};

class ImageBoxTest : public OffscreenScreenTest {};

TEST_F(ImageBoxTest, CutsTheSourceIntoNineFramesDroppingTheRemainder) {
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
      EXPECT_EQ(frame->ReadPixel(29, 19) & 0xFFFFFFu, SliceColor(k, 29, 19)) << k;
      EXPECT_EQ(frame->ReadPixel(0, 0) & 0xFFFFFFu, SliceColor(k, 0, 0)) << k;
      UnlockImage(box->image, k);
    }
  }
}

TEST_F(ImageBoxTest, DrawsCornersWholeAndTilesEdgesAndCentre) {
  auto box = TImageBox::Create(EncodedSlices(3, 3, 30, 20, 2, 2));
  for (const BoxCase& c : kBoxCases) {
    Cls();
    box->SetSize(c.w, c.h);
    box->Draw_(100, 100);
    Grab();
    for (const Probe& p : c.probes) {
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
