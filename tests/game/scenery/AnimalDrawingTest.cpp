// Animals drawn for real on the offscreen screen: the frame of the animation centred on the
// animal at its scale, and a shipped strip the same way, mirrored when it faces left.
#include <gtest/gtest.h>

#include "framework/core/FrameSync.h"
#include "framework/res/Manifest.h"
#include "framework/res/Res.h"
#include "game/scenery/Animal.h"
#include "support/OffscreenScreen.h"
#include "support/ResSandbox.h"

namespace {

// TearDown sets GameTime back to 0 for the tests that follow.
class AnimalDrawingTest : public OffscreenScreenTest {
 protected:
  void TearDown() override { GameTime = 0; }
  // An opaque w × h picture of one colour, so every pixel it covers is lit.
  static TPixmapPtr Solid(int w, int h, std::uint32_t argb) {
    TPixmapPtr px = TPixmap::Create(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px->WritePixel(x, y, argb);
    return px;
  }
};

TEST_F(AnimalDrawingTest, TheCurrentFrameIsDrawnCentredOnTheAnimalAtItsScale) {
  // 40 x 20: frame 0 red, frame 1 green.
  TImagePtr strip = CreateImage(40, 20, 2);
  SetImageFrame(strip, 0, Solid(40, 20, 0xFFFF0000));
  SetImageFrame(strip, 1, Solid(40, 20, 0xFF00FF00));
  auto anim = std::make_shared<TAnimImage>();
  anim->image = strip;
  anim->width = 40;
  anim->height = 20;
  anim->frames = 2;
  anim->stopped = 1;
  // At scale 1, a 40 × 20 frame centred on (200.5, 300.7) covers x 180 to 219 and y 290 to 309. At
  // scale 0.5, a 20 × 10 frame covers 190 to 209 and 295 to 304.
  const struct {
    float scale;
    int frame;
    PixelBox box;
    std::uint32_t rgb;
  } cases[] = {
      {1.0f, 0, {180, 290, 219, 309}, 0xFF0000},
      {0.5f, 1, {190, 295, 209, 304}, 0x00FF00},
  };
  for (const auto& c : cases) {
    CConcreteAnimal animal;
    *animal.pos = TVector2{200.5f, 300.7f};
    animal.scale = c.scale;
    animal.SetImage(anim);
    // The frame is set after SetImage; it chooses the colour drawn.
    anim->frame = c.frame;
    Cls();
    animal.Render();
    Grab();
    EXPECT_EQ(LitBox(), c.box) << c.scale;
    EXPECT_EQ(Pixel(200, 300), c.rgb) << c.scale;
  }
  CConcreteAnimal blank;
  Cls();
  // The animal has no image.
  blank.Render();  // no animation: nothing
  Grab();
  EXPECT_TRUE(LitBox().Empty());
}

TEST_F(AnimalDrawingTest, AShippedStripIsDrawnInsideItsFrameAndMirroredWhenFacingLeft) {
  ResSandbox res;
  AddRes("properties/res.xml");
  for (const TResPtr& r : res.manager().entries)
    if (r->id == "image_animal_crab_move") r->Load();
  CConcreteAnimal crab;
  *crab.pos = TVector2{300, 400};
  crab.scale = 1;
  crab.SetImage(TAnimImage::Load2("IMAGE_ANIMAL_CRAB_MOVE", -1));
  ASSERT_TRUE(crab.image);
  // Stopping the strip keeps one frame for both draws.
  crab.image->stopped = 1;
  crab.Render();
  Grab();
  const PixelBox right = LitBox();
  ASSERT_FALSE(right.Empty());
  // 72 x 50 around (300, 400).
  EXPECT_GE(right.left, 264);
  EXPECT_LE(right.right, 335);
  EXPECT_GE(right.top, 375);
  EXPECT_LE(right.bottom, 424);

  MirrorImage(crab.image);
  Cls();
  crab.Render();
  Grab();
  const PixelBox left = LitBox();
  // Mirroring reflects the box within 264 to 335, the strip's extent around x 300, so each edge
  // maps to 264 + 335 minus the opposite edge.
  EXPECT_EQ(left.left, 264 + 335 - right.right);
  EXPECT_EQ(left.right, 264 + 335 - right.left);
  EXPECT_EQ(left.top, right.top);
  EXPECT_EQ(left.bottom, right.bottom);
}

}  // namespace
