/*
 * Drives the 2D drawing layer on a 1024 x 768 offscreen GL screen and checks the pixels it leaves.
 * It covers rectangles, images, lines, text, blend modes, alpha and colour tint, origin, viewport
 * clipping, scale, rotation, handles, tiling and image frames. Most tests use the
 * OffscreenScreenTest fixture: they draw, call Grab, then check Pixel, LitBox or ExpectPixels.
 * Drawing state is global and outlives a screen, so tests that open, close or change it call
 * ResetDrawingState. Further tests cover images surviving a closed screen, lazy decoding of
 * picture files, gl_layer combining quads into one draw, and a scaled window that letterboxes the
 * logical picture.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "framework/platform/Embedded.h"
#include "framework/platform/GlLayer.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/System.h"
#include "framework/widgets/Slices.h"
#include "support/OffscreenScreen.h"
#include "support/TempDir.h"

namespace {

// Colour channels may differ by GL's rounding.
::testing::AssertionResult Near(std::uint32_t pixel, int r, int g, int b, int tolerance = 2) {
  // Pixel values are laid out as 0xRRGGBB with alpha ignored, so red sits in bits 16 to 23; for
  // example, 0x0A141E gives (10, 20, 30).
  const int pr = (pixel >> 16) & 255, pg = (pixel >> 8) & 255, pb = pixel & 255;
  if (std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance && std::abs(pb - b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << pr << ", " << pg << ", " << pb << ") is not near (" << r << ", " << g
         << ", " << b << ")";
}

// A 2 x 2 image: red, green / blue, white (unfiltered, so quadrants stay sharp).
TImagePtr Quadrants() {
  TPixmapPtr pixels = TPixmap::Create(2, 2);
  pixels->WritePixel(0, 0, 0xFFFF0000u);
  pixels->WritePixel(1, 0, 0xFF00FF00u);
  pixels->WritePixel(0, 1, 0xFF0000FFu);
  pixels->WritePixel(1, 1, 0xFFFFFFFFu);
  // Flag 0 is passed where other images use FILTEREDIMAGE. This keeps each texel a hard-edged
  // quadrant when the image is stretched or rotated.
  return LoadImage(pixels, 0);
}

}  // namespace

using Graphics_ = OffscreenScreenTest;
using Box = PixelBox;

TEST_F(Graphics_, RectanglesAndImagesLandOnTheirPixels) {
  SetColor(255, 0, 0);
  DrawRect(10, 20, 30, 40);
  Grab();
  // DrawRect takes x, y, width and height, so a 30 x 40 rectangle at (10, 20) lights pixels
  // through (39, 59) inclusive.
  EXPECT_EQ(LitBox(), (Box{10, 20, 39, 59}));
  EXPECT_EQ(Pixel(10, 20), 0xFF0000u);

  Cls();
  SetColor(255, 255, 255);
  // A white drawing colour leaves the image's own green untouched.
  DrawImage(SolidImage(8, 8, 0xFF00FF00u), 100, 100);
  Grab();
  EXPECT_EQ(LitBox(), (Box{100, 100, 107, 107}));
  EXPECT_EQ(Pixel(100, 100), 0x00FF00u);
}

TEST_F(Graphics_, ClsUsesTheClsColour) {
  SetClsColor(10, 20, 30);
  Cls();
  Grab();
  // 10, 20, 30 packs to 0x0A141E. Both opposite corners are checked, so the whole screen was
  // cleared.
  EXPECT_EQ(Pixel(0, 0), 0x0A141Eu);
  EXPECT_EQ(Pixel(1023, 767), 0x0A141Eu);
}

// Source pixel (alpha, 200, 100, 50) drawn over (100, 150, 200).
struct BlendCase {
  // mode is a blend constant or an unknown number. alpha goes in the source's top byte, and r, g,
  // b is the pixel expected inside the image.
  int mode;
  int alpha;
  int r, g, b;
};

class GraphicsBlend : public OffscreenScreenTest,
                      public ::testing::WithParamInterface<BlendCase> {};

TEST_P(GraphicsBlend, MixesTheSourceWithTheScreen) {
  const BlendCase& c = GetParam();
  // The backdrop is drawn with SOLIDBLEND so its colour is exact, whatever mode an earlier test
  // left set.
  SetBlend(SOLIDBLEND);
  SetColor(100, 150, 200);
  DrawRect(0, 0, 64, 64);
  SetColor(255, 255, 255);
  SetBlend(c.mode);
  EXPECT_EQ(GetBlend(), c.mode);
  // The alpha is shifted into the top byte over (200, 100, 50); for example, alpha 128 gives
  // 0x80C86432.
  const std::uint32_t source = static_cast<std::uint32_t>(c.alpha) << 24 | 0x00C86432u;
  DrawImage(SolidImage(16, 16, source), 8, 8);
  Grab();
  EXPECT_TRUE(Near(Pixel(12, 12), c.r, c.g, c.b)) << "blend mode " << c.mode;
  EXPECT_TRUE(Near(Pixel(30, 30), 100, 150, 200)) << "outside the image";
}

// Expected pixels come from (200, 100, 50) drawn over (100, 150, 200). ALPHABLEND at 128 mixes
// about half and half, so red is 200 * 0.5 + 100 * 0.5 = 150. LIGHTBLEND adds the source times
// alpha, so blue is 200 + 50 * 0.5 = 225. SHADEBLEND multiplies, so red is 200 * 100 / 255 ≈ 78.
INSTANTIATE_TEST_SUITE_P(
    Modes, GraphicsBlend,
    ::testing::Values(
        BlendCase{MASKBLEND, 128, 200, 100, 50},   // alpha test passes: drawn opaque
        BlendCase{MASKBLEND, 100, 100, 150, 200},  // alpha test fails: nothing drawn
        BlendCase{SOLIDBLEND, 100, 200, 100, 50},
        BlendCase{ALPHABLEND, 128, 150, 125, 125},
        BlendCase{ALPHABLEND, 0, 100, 150, 200},
        BlendCase{LIGHTBLEND, 128, 200, 200, 225},
        BlendCase{LIGHTBLEND, 255, 255, 250, 250},  // sums clamp at white
        BlendCase{SHADEBLEND, 128, 78, 59, 39},     // multiplies, alpha aside
        BlendCase{0, 100, 200, 100, 50},            // unknown modes: no blending, no alpha test
        BlendCase{9, 10, 200, 100, 50}));

// An opaque picture goes to GL without blending when blending could change nothing; the
// picture is the same, and what is drawn after it blends again. Opaque (200, 100, 50) and
// half transparent pictures over (100, 150, 200).
TEST_F(Graphics_, OpaquePicturesAndThoseDrawnAfterThemMixAsBefore) {
  // For each mode, the expected pixel for the opaque image, the half-transparent one, and the
  // opaque one drawn at global alpha 0.4. For example, ALPHABLEND at 0.4 gives red 200 * 0.4 + 100
  // * 0.6 = 140, and LIGHTBLEND gives 100 + 200 * 0.4 = 180.
  const struct {
    int mode;
    int opaque[3], half[3], lessAlpha[3];  // the opaque one at alpha 0.4 last
  } cases[] = {
      {MASKBLEND, {200, 100, 50}, {200, 100, 50}, {100, 150, 200}},
      {ALPHABLEND, {200, 100, 50}, {150, 125, 125}, {140, 130, 140}},
      {LIGHTBLEND, {255, 250, 250}, {200, 200, 225}, {180, 190, 220}},
      {SHADEBLEND, {78, 59, 39}, {78, 59, 39}, {78, 59, 39}},
  };
  // The fully opaque image is the one that may go to GL without blending; the half-transparent one
  // must blend whatever state it follows.
  const TImagePtr opaque = SolidImage(16, 16, 0xFFC86432u, FILTEREDIMAGE);
  const TImagePtr half = SolidImage(16, 16, 0x80C86432u, FILTEREDIMAGE);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Cls();
    SetBlend(SOLIDBLEND);
    SetColor(100, 150, 200);
    DrawRect(0, 0, 64, 64);
    SetColor(255, 255, 255);
    SetBlend(c.mode);
    DrawImage(opaque, 8, 8);
    DrawImage(half, 32, 8);
    // Global alpha 0.4 makes the opaque image translucent, so this draw must blend again after the
    // unblended one. MASKBLEND's alpha test drops it entirely, leaving the backdrop.
    SetAlpha(0.4f);
    DrawImage(opaque, 8, 32);
    // Alpha is put back so the next case's backdrop is drawn at full strength.
    SetAlpha(1);
    Grab();
    EXPECT_TRUE(Near(Pixel(12, 12), c.opaque[0], c.opaque[1], c.opaque[2]));
    EXPECT_TRUE(Near(Pixel(36, 12), c.half[0], c.half[1], c.half[2]));
    EXPECT_TRUE(Near(Pixel(12, 36), c.lessAlpha[0], c.lessAlpha[1], c.lessAlpha[2]));
  }
}

TEST_F(Graphics_, AlphaAndColourTintWhatIsDrawn) {
  SetAlpha(0.5f);
  // The default colour is white, so at alpha 0.5 over the black screen this lands near 128 grey.
  DrawRect(0, 0, 10, 10);
  SetAlpha(1.0f);
  SetColor(255, 128, 0);
  // The colour multiplies into a white image, so the image shows the drawing colour itself.
  DrawImage(SolidImage(10, 10, 0xFFFFFFFFu), 20, 0);
  SetColor(0, 0, 255);
  SetAlpha(0.25f);
  // A blue tint on white at alpha 0.25 over black gives about 255 * 0.25 ≈ 64, in blue only.
  DrawImage(SolidImage(10, 10, 0xFFFFFFFFu), 40, 0);
  Grab();
  EXPECT_TRUE(Near(Pixel(5, 5), 128, 128, 128));
  EXPECT_TRUE(Near(Pixel(25, 5), 255, 128, 0));
  EXPECT_TRUE(Near(Pixel(45, 5), 0, 0, 64));
}

TEST_F(Graphics_, TheOriginMovesEveryDraw) {
  SetOrigin(100, 50);
  DrawRect(0, 0, 10, 10);
  DrawImage(SolidImage(4, 4, 0xFFFFFFFFu), 20, 0);
  DrawImageRect(SolidImage(2, 2, 0xFFFFFFFFu), 40, 0, 6, 6);
  DrawLine(0, 20, 9, 20);
  Grab();
  // Every kind of draw is shifted by (100, 50). The rectangle starts at (100, 50) and the image at
  // (120, 50), the stretched image covers 140..145 and 50..55, and the line drawn at y 20 lands on
  // row 70 while row 20 stays dark.
  ExpectPixels({
      {100, 50, 0xFFFFFFu},
      {99, 50, 0u},
      {120, 50, 0xFFFFFFu},
      {119, 50, 0u},
      {140, 50, 0xFFFFFFu},
      {145, 55, 0xFFFFFFu},
      {104, 70, 0xFFFFFFu},
      {104, 20, 0u},
  });
}

TEST_F(Graphics_, TheViewportClipsAndIsNotMovedByTheOrigin) {
  SetOrigin(30, 30);
  // The viewport is in screen pixels and is not shifted by the origin (30, 30). Both the oversized
  // rectangle and the tiles fill exactly this 20 x 20 square.
  SetViewport(50, 50, 20, 20);
  DrawRect(-100, -100, 2000, 2000);
  TileImage(SolidImage(3, 3, 0xFFFFFFFFu));
  Grab();
  EXPECT_EQ(LitBox(), (Box{50, 50, 69, 69}));
}

TEST_F(Graphics_, AViewportPartlyOffTheScreenClipsToTheScreen) {
  SetViewport(-10, -10, 30, 30);
  DrawRect(0, 0, 1024, 768);
  SetViewport(1014, 758, 100, 100);
  DrawRect(0, 0, 1024, 768);
  Grab();
  // The first viewport's off-screen part is cut away, leaving 0..19 on each axis. The second runs
  // past the right and bottom edges, leaving 1014..1023 by 758..767.
  ExpectPixels({
      {19, 19, 0xFFFFFFu},
      {20, 19, 0u},
      {1014, 758, 0xFFFFFFu},
      {1023, 767, 0xFFFFFFu},
      {1013, 758, 0u},
  });
}

struct ViewportCase {
  // Values for SetViewport. No case leaves any visible area: each has a width or height of zero or
  // less, or lies wholly off the screen.
  int x, y, w, h;
};

class GraphicsEmptyViewport : public OffscreenScreenTest,
                              public ::testing::WithParamInterface<ViewportCase> {};

TEST_P(GraphicsEmptyViewport, DrawsNothingAndReadsBackAsSet) {
  const ViewportCase& c = GetParam();
  SetViewport(c.x, c.y, c.w, c.h);
  int x, y, w, h;
  GetViewport(x, y, w, h);
  EXPECT_EQ(x, c.x);
  EXPECT_EQ(y, c.y);
  EXPECT_EQ(w, c.w);
  EXPECT_EQ(h, c.h);
  // Setting such a viewport must leave no GL error pending.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // Each kind of draw is tried, text and lines included, and none may light a pixel.
  DrawRect(0, 0, 1024, 768);
  DrawImage(SolidImage(1024, 768, 0xFFFFFFFFu), 0, 0);
  TileImage(SolidImage(8, 8, 0xFFFFFFFFu));
  DrawText("Text", 10, 10);
  DrawLine(0, 0, 1000, 700);
  Grab();
  EXPECT_TRUE(LitBox().Empty()) << LitBox();
}

INSTANTIATE_TEST_SUITE_P(Sizes, GraphicsEmptyViewport,
                         ::testing::Values(ViewportCase{10, 10, -5, 20},
                                           ViewportCase{10, 10, 20, -1},
                                           ViewportCase{10, 10, 0, 20},
                                           ViewportCase{10, 10, 0, 0},
                                           ViewportCase{-50, -50, -100, -100},
                                           ViewportCase{2000, 100, 50, 50}));

TEST_F(Graphics_, ScaleGrowsDrawsAboutTheirHandle) {
  SetScale(2, 3);
  DrawRect(10, 10, 5, 5);
  Grab();
  // The handle is at the top-left by default, so that corner stays at (10, 10) while 5 x 5 grows
  // to 10 x 15, reaching (19, 24).
  EXPECT_EQ(LitBox(), (Box{10, 10, 19, 24}));

  Cls();
  SetScale(2, 2);
  TImagePtr image = SolidImage(10, 10, 0xFFFFFFFFu);
  MidHandleImage(image);
  DrawImage(image, 300, 300);
  Grab();
  // The handle is at the centre, (5, 5), and scaled by 2 it is (10, 10). The 20 x 20 result is
  // centred on (300, 300), covering 290..309.
  EXPECT_EQ(LitBox(), (Box{290, 290, 309, 309}));
}

TEST_F(Graphics_, PositiveRotationTurnsClockwiseOnScreen) {
  SetRotation(90);
  EXPECT_FLOAT_EQ(GetRotation(), 90);
  // The rectangle's width runs down the screen, its height to the left.
  DrawRect(100, 100, 20, 10);
  Grab();
  // The 20 x 10 rectangle turns about (100, 100): its width fills rows 100..119, and its height
  // fills columns 90..99 to the left.
  EXPECT_EQ(LitBox(), (Box{90, 100, 99, 119}));

  Cls();
  SetRotation(180);
  DrawImage(Quadrants(), 200, 200);
  Grab();
  // Turned 180 degrees about (200, 200), the 2 x 2 image covers 198..199 on each axis, mirrored
  // both ways.
  ExpectPixels({
      {199, 199, 0xFF0000u},  // the red top-left pixel turned to bottom-right
      {198, 199, 0x00FF00u},
      {198, 198, 0xFFFFFFu},
  });
}

TEST_F(Graphics_, HandlesPlaceTheirPointAtTheDrawingPosition) {
  TImagePtr image = SolidImage(10, 10, 0xFFFFFFFFu);
  SetImageHandle(image, 5, 2);
  DrawImage(image, 100, 100);
  SetHandle(4, 4);  // the global handle moves rectangles, not images
  DrawRect(200, 200, 10, 10);
  DrawImage(SolidImage(2, 2, 0xFFFFFFFFu), 300, 300);
  Grab();
  // Image handle (5, 2) puts the image's top-left at (95, 98). Handle (4, 4) moves the 10 x 10
  // rectangle to 196..205. The 2 x 2 image still starts at (300, 300).
  ExpectPixels({
      {95, 98, 0xFFFFFFu},
      {94, 98, 0u},
      {95, 97, 0u},
      {196, 196, 0xFFFFFFu},
      {195, 196, 0u},
      {205, 205, 0xFFFFFFu},
      {206, 205, 0u},
      {300, 300, 0xFFFFFFu},
  });
}

TEST_F(Graphics_, StretchedDrawsFillTheGivenSizeTheRightWayUp) {
  DrawImageRect(Quadrants(), 200, 100, 40, 20);
  Grab();
  EXPECT_EQ(LitBox(), (Box{200, 100, 239, 119}));
  // Each quadrant stretches to 20 x 10, and red stays at the top-left, so the picture is not
  // flipped.
  ExpectPixels({
      {205, 102, 0xFF0000u},
      {235, 102, 0x00FF00u},
      {205, 117, 0x0000FFu},
      {235, 117, 0xFFFFFFu},
  });
}

TEST_F(Graphics_, TilesCoverTheViewportOnAGridThroughTheAnchor) {
  SetViewport(100, 100, 7, 5);
  SetOrigin(0, 1);
  // Anchor (1, 0) plus origin (0, 1) puts a tile corner at (1, 1), so 2 x 2 tiles have corners at
  // odd x and odd y. For example, (105, 104) is in the left column and bottom row of the tile
  // starting at (105, 103), so it is blue.
  TileImage(Quadrants(), 1, 0);  // grid lines at odd x and odd y
  Grab();
  EXPECT_EQ(LitBox(), (Box{100, 100, 106, 104}));
  ExpectPixels({
      {101, 101, 0xFF0000u},
      {102, 101, 0x00FF00u},
      {101, 102, 0x0000FFu},
      {100, 100, 0xFFFFFFu},  // the last pixel of the tile before the anchor
      {105, 104, 0x0000FFu},
      {106, 104, 0xFFFFFFu},
  });
}

TEST_F(Graphics_, LinesRunBetweenTheirEnds) {
  DrawLine(10, 300, 20, 300);
  DrawLine(50, 300, 50, 310);
  Grab();
  // Both ends' pixels along row 300 are lit and the row below is dark, so the horizontal line is
  // one pixel thick.
  ExpectPixels({
      {10, 300, 0xFFFFFFu},
      {19, 300, 0xFFFFFFu},
      {15, 301, 0u},
      {50, 305, 0xFFFFFFu},
  });
}

TEST_F(Graphics_, LockedPixelsShowOnceUnlocked) {
  // The new image starts dark, which is why (200, 200) reads 0 after it is drawn.
  TImagePtr image = CreateImage(4, 4);
  ASSERT_NE(image, nullptr);
  TPixmapPtr pixels = LockImage(image);
  ASSERT_NE(pixels, nullptr);
  pixels->WritePixel(1, 1, 0xFFFF0000u);
  // The written pixel reaches the texture at the unlock, so the draw below shows it.
  UnlockImage(image);
  DrawImage(image, 200, 200);
  Grab();
  EXPECT_EQ(Pixel(201, 201), 0xFF0000u);
  EXPECT_EQ(Pixel(200, 200), 0u);

  // A second lock reads the pixels back from the texture.
  pixels = LockImage(image);
  EXPECT_EQ(pixels->ReadPixel(1, 1), 0xFFFF0000u);
  EXPECT_EQ(pixels->ReadPixel(2, 2), 0u);
  pixels->WritePixel(2, 2, 0xFF00FF00u);
  Cls();
  DrawImage(image, 200, 200);
  Grab();
  EXPECT_EQ(Pixel(202, 202), 0u) << "shown before the unlock";
  UnlockImage(image);
  Cls();
  DrawImage(image, 200, 200);
  Grab();
  EXPECT_EQ(Pixel(201, 201), 0xFF0000u);
  EXPECT_EQ(Pixel(202, 202), 0x00FF00u);
}

TEST_F(Graphics_, SetImageFrameReplacesOneFrame) {
  TImagePtr image = CreateImage(2, 2, 2);
  ASSERT_EQ(image->FrameCount(), 2);
  DrawImage(image, 0, 0, 1);  // uploaded before the change
  TPixmapPtr red = TPixmap::Create(2, 2);
  for (int i = 0; i < 4; ++i) red->WritePixel(i % 2, i / 2, 0xFFFF0000u);
  // Frame 1 is replaced even though its texture was already uploaded by the draw above.
  SetImageFrame(image, 1, red);
  red->WritePixel(0, 0, 0xFF00FF00u);  // the image keeps its own copy
  Cls();
  DrawImage(image, 10, 10, 0);
  DrawImage(image, 20, 10, 1);
  DrawImage(image, 30, 10, 2);  // no such frame
  Grab();
  ExpectPixels({
      {10, 10, 0u},
      {20, 10, 0xFF0000u},
      {21, 11, 0xFF0000u},
  });
  // Only frame 1's 2 x 2 square is lit: frame 0 is blank, and frame 2, past the last frame, draws
  // nothing.
  EXPECT_EQ(LitBox(), (Box{20, 10, 21, 11}));
}

TEST_F(Graphics_, ImagesKeepTheirPixelsWhileTheScreenIsClosed) {
  TImagePtr before = SolidImage(3, 3, 0xFF00FF00u);
  DrawImage(before, 0, 0);  // now only in its texture
  CloseGraphics();
  // With no screen, images can still be made, locked and edited; only drawing is ignored.
  ASSERT_FALSE(GraphicsOpen());
  TImagePtr made = SolidImage(3, 3, 0xFF0000FFu);  // made without a screen
  TPixmapPtr pixels = LockImage(before);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->ReadPixel(2, 2), 0xFF00FF00u);
  pixels->WritePixel(0, 0, 0xFFFF0000u);
  UnlockImage(before);
  DrawImage(before, 0, 0);  // nothing to draw on: ignored

  ASSERT_TRUE(OpenOffscreenScreen());
  // The drawing state outlives the screen, so it is reset to the defaults after reopening.
  ResetDrawingState();
  Cls();
  DrawImage(before, 10, 10);
  DrawImage(made, 20, 10);
  Grab();
  // before shows both the red written while the screen was closed and its original green. made,
  // created with no screen, appears once it is drawn.
  ExpectPixels({
      {10, 10, 0xFF0000u},
      {12, 12, 0x00FF00u},
      {22, 12, 0x0000FFu},
  });
}

// A picture lives once: as pixels until it is first drawn, then only in its texture. A
// created image goes to its textures at once while the screen is open.
TEST_F(Graphics_, ImagesKeepNoPixelsBesideTheirTextures) {
  TPixmapPtr sheet = TPixmap::Create(4, 2);
  sheet->WritePixel(3, 1, 0xFF123456u);
  struct Maker {
    const char* name;
    std::function<TImagePtr()> make;
    int frame, x, y;  // a pixel that shows the sheet's one coloured pixel (or 0)
    std::uint32_t want;
    // texturesAtOnce says whether, right after it is made and before any draw, the frame already
    // has a texture and no pending pixels.
    bool texturesAtOnce;
  };
  const Maker makers[] = {
      {"pixmap", [&] { return LoadImage(sheet); }, 0, 3, 1, 0xFF123456u, false},
      {"strip", [&] { return LoadAnimImage(sheet, 2, 2, 0, 2); }, 1, 1, 1, 0xFF123456u, false},
      {"created", [] { return CreateImage(3, 3, 2); }, 1, 1, 1, 0u, true},
  };
  // A frame holds either a texture or pending pixels, never both, so each check tests the two
  // fields in opposite directions.
  auto expectOnlyTextures = [](const TImagePtr& image, int frame, bool textures) {
    const TImage::Frame& f = image->Frames()[static_cast<std::size_t>(frame)];
    EXPECT_EQ(f.texture != 0, textures);
    EXPECT_EQ(f.pending != nullptr, !textures);
  };
  auto expectPixel = [](const TImagePtr& image, const Maker& m) {
    TPixmapPtr pixels = LockImage(image, m.frame);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->ReadPixel(m.x, m.y), m.want);
    UnlockImage(image, m.frame);
  };
  for (const Maker& m : makers) {
    SCOPED_TRACE(m.name);
    TImagePtr image = m.make();
    ASSERT_NE(image, nullptr);
    expectOnlyTextures(image, m.frame, m.texturesAtOnce);
    DrawImage(image, 0, 0, m.frame);
    expectOnlyTextures(image, m.frame, true);
    expectPixel(image, m);
    expectOnlyTextures(image, m.frame, true);
  }
  CloseGraphics();
  std::vector<TImagePtr> madeClosed;
  for (const Maker& m : makers) {
    madeClosed.push_back(m.make());
    // Made while the screen is closed, every kind keeps pending pixels, the created image
    // included.
    expectOnlyTextures(madeClosed.back(), m.frame, false);
  }
  sheet->WritePixel(3, 1, 0);  // the images keep their own copies meanwhile
  ASSERT_TRUE(OpenOffscreenScreen());
  for (std::size_t i = 0; i < madeClosed.size(); ++i) {
    SCOPED_TRACE(makers[i].name);
    // The first draw uploads the pending pixels. The read still finds the sheet's old colour,
    // because the images copied it before the sheet was changed.
    DrawImage(madeClosed[i], 0, 0, makers[i].frame);
    expectOnlyTextures(madeClosed[i], makers[i].frame, true);
    expectPixel(madeClosed[i], makers[i]);
  }
}

// A picture file is read for its size alone; its pixels are decoded when a frame is first
// drawn or locked, and every frame cut from it goes to its texture at once.
TEST_F(Graphics_, PictureFilesAreDecodedWhenFirstUsed) {
  TempDir dir;
  TPixmapPtr sheet = TPixmap::Create(4, 2);  // two 2 x 2 cells
  sheet->WritePixel(0, 0, 0xFF0000FFu);      // cell 0, left column
  sheet->WritePixel(3, 1, 0xFFFF0000u);      // cell 1, right column
  // Cell 0's top-left is blue and cell 1's bottom-right is red, so each case has one coloured
  // pixel to look for.
  ASSERT_TRUE(SavePixmapPNG(*sheet, dir.File("sheet.png")));
  const std::string path = dir.File("sheet.png");

  struct Case {
    const char* name;
    std::function<TImagePtr()> load;
    int width, frames;
    int frame, x, y;
    std::uint32_t want;
  };
  // The mirrored strip flips each cell left to right, so cell 0's blue at (0, 0) is read at (1,
  // 0).
  const Case cases[] = {
      {"whole", [&] { return LoadImage(path); }, 4, 1, 0, 3, 1, 0xFFFF0000u},
      {"strip", [&] { return LoadAnimImage(path, 2, 2, 0, 2); }, 2, 2, 1, 1, 1, 0xFFFF0000u},
      {"mirrored", [&] { return LoadMirroredAnimImage(path, 2, 2, 0, 2); }, 2, 2, 0, 1, 0,
       0xFF0000FFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TImagePtr image = c.load();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(ImageWidth(image), c.width);
    EXPECT_EQ(ImageHeight(image), 2);
    ASSERT_EQ(image->FrameCount(), c.frames);
    // Before any use, every frame holds only its file reference: no pixels and no texture.
    for (const TImage::Frame& f : image->Frames()) {
      EXPECT_NE(f.file, nullptr);
      EXPECT_EQ(f.pending, nullptr);
      EXPECT_EQ(f.texture, 0u);
    }
    // Asking for one frame's texture decodes the file and uploads all of its frames, dropping the
    // file reference from each.
    EXPECT_NE(ImageFrameTexture(image, c.frame), 0u);
    for (const TImage::Frame& f : image->Frames()) {
      EXPECT_EQ(f.file, nullptr);
      EXPECT_EQ(f.pending, nullptr);
      EXPECT_NE(f.texture, 0u);
    }
    TPixmapPtr pixels = LockImage(image, c.frame);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->ReadPixel(c.x, c.y), c.want);
    UnlockImage(image, c.frame);
  }

  // Locking a frame not drawn yet decodes it too.
  TImagePtr strip = LoadAnimImage(path, 2, 2, 0, 2);
  TPixmapPtr pixels = LockImage(strip, 0);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->ReadPixel(0, 0), 0xFF0000FFu);
  UnlockImage(strip, 0);

  EXPECT_EQ(LoadAnimImage(path, 2, 2, 1, 2), nullptr) << "more cells than the file holds";
  EXPECT_EQ(LoadImage(dir.File("missing.png")), nullptr);
}

// A file whose header reads but whose pixels do not decode gives transparent frames of its
// size, and says so once, when first used.
TEST_F(Graphics_, APictureFoundDamagedWhenFirstUsedDrawsNothing) {
  TempDir dir;
  TPixmapPtr sheet = TPixmap::Create(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) sheet->WritePixel(x, y, 0xFFFFFFFFu);
  ASSERT_TRUE(SavePixmapPNG(*sheet, dir.File("whole.png")));
  std::ifstream in(dir.File("whole.png"), std::ios::binary);
  // The copy keeps the file up to two bytes past the IDAT chunk name, so the header with the size
  // still reads while the compressed pixels end early.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Cut in the pixel data: the header still reads.
  std::ofstream(dir.File("cut.png"), std::ios::binary) << bytes.substr(0, bytes.find("IDAT") + 6);

  std::vector<std::string> errors;
  // Printed lines are collected so the test can count how many name the damaged file. The handler
  // is cleared once drawing is done.
  SetPrintHandler([&](const std::string& line) { errors.push_back(line); });
  TImagePtr image = LoadAnimImage(dir.File("cut.png"), 4, 4, 0, 4);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(ImageWidth(image), 4);
  ResetDrawingState();
  Cls();
  DrawImage(image, 0, 0, 0);
  DrawImage(image, 10, 0, 3);
  Grab();
  SetPrintHandler(nullptr);
  // Both frames draw nothing, leaving the cleared screen's black.
  ExpectPixels({{1, 1, 0x000000u}, {11, 1, 0x000000u}});
  // Two frames are drawn, but only one message names the file.
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("cut.png") != std::string::npos; }),
            1);
}

TEST_F(Graphics_, AnimationStripsAreCutLeftToRightTopToBottom) {
  TPixmapPtr sheet = TPixmap::Create(4, 4);  // four 2 x 2 cells numbered 0..3
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) sheet->WritePixel(x, y, 0xFF000000u | ((y / 2) * 2 + x / 2));
  TImagePtr strip = LoadAnimImage(sheet, 2, 2, 1, 3);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(ImageWidth(strip), 2);
  EXPECT_EQ(ImageHeight(strip), 2);
  ASSERT_EQ(strip->FrameCount(), 3);
  for (int frame = 0; frame < 3; ++frame) {
    TPixmapPtr pixels = LockImage(strip, frame);
    // The strip starts at cell 1, so frame f holds cell f + 1.
    EXPECT_EQ(pixels->ReadPixel(1, 1), 0xFF000000u | static_cast<std::uint32_t>(frame + 1));
    UnlockImage(strip, frame);
  }
  // Cells 1 to 4 would be needed, but the sheet has only cells 0 to 3.
  EXPECT_EQ(LoadAnimImage(sheet, 2, 2, 1, 4), nullptr) << "more cells than the sheet holds";
  EXPECT_EQ(LoadAnimImage(sheet, 0, 2, 0, 1), nullptr);
  EXPECT_EQ(LoadImage(std::string("incbin::no/such/image.png")), nullptr);
}

TEST_F(Graphics_, TexturesAreBoundOnlyWhenTheyChange) {
  TImagePtr a = SolidImage(2, 2, 0xFFFFFFFFu), b = SolidImage(2, 2, 0xFFFFFFFFu);
  const unsigned ta = ImageFrameTexture(a, 0), tb = ImageFrameTexture(b, 0);
  ASSERT_NE(ta, 0u);
  ASSERT_NE(tb, 0u);
  ASSERT_TRUE(IsOpenGLDriver());
  // Reads the texture GL actually has bound, going around the layer's record of the last bind.
  auto bound = [] {
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return static_cast<unsigned>(name);
  };
  BindTexture(ta);
  EXPECT_EQ(bound(), ta);
  glBindTexture(GL_TEXTURE_2D, tb);  // behind the record's back
  BindTexture(ta);
  EXPECT_EQ(bound(), tb) << "the record still says ta: no call";
  // Binding tb updates the record, so the following BindTexture(ta) differs from it and reaches
  // GL.
  BindTexture(tb);
  BindTexture(ta);
  EXPECT_EQ(bound(), ta);
}

// Quads that share texture, blend mode and clip go to GL in one draw, each with its own
// colour; any change of those starts the next draw, and the picture is as if each quad had
// been drawn alone.
TEST_F(Graphics_, QuadsOfOneStateGoToGlInOneDraw) {
  TImagePtr strip = LoadAnimImage(TPixmap::Create(8, 4), 4, 4, 0, 2);
  TPixmapPtr white = TPixmap::Create(4, 4);  // half transparent: every draw blends
  for (int i = 0; i < 16; ++i) white->WritePixel(i % 4, i / 4, 0x80FFFFFFu);
  SetImageFrame(strip, 0, white);
  SetImageFrame(strip, 1, white);
  TImagePtr other = SolidImage(4, 4, 0xFFFFFFFFu);
  // Each step draws frame 0, makes its change, then draws its second quad.
  struct Step {
    const char* what;
    std::function<void()> change;
    // draws is how many GL draws the two quads must take once flushed.
    long draws;
    std::function<void(float)> second;
  };
  const auto frameOne = [&](float x) { DrawImage(strip, x, 20, 1); };
  const Step steps[] = {
      {"nothing", [] {}, 1, frameOne},
      {"another colour and alpha", [] { SetColor(255, 0, 0); SetAlpha(0.5f); }, 1, frameOne},
      {"the blend mode set again", [] { SetBlend(ALPHABLEND); }, 1, frameOne},
      {"another blend mode", [] { SetBlend(LIGHTBLEND); }, 2, frameOne},
      {"another clip", [] { SetViewport(0, 0, 500, 500); }, 2, frameOne},
      {"the clip set again", [] { SetViewport(0, 0, 500, 500); }, 1, frameOne},
      {"another texture", [] {}, 2, [&](float x) { DrawImage(other, x, 20); }},
      {"a rectangle", [] {}, 2, [](float x) { DrawRect(x, 20, 4, 4); }},
  };
  // Anything queued during setup is flushed and the counters are zeroed, so each step's count
  // covers only its own two quads.
  gl_layer::Flush();
  gl_layer::Counts() = {};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].what);
    const long before = gl_layer::Counts().draws;
    // Each step draws in its own 20-pixel column, so step i's pixels can be checked after the loop
    // at x = 20 * i.
    const float x = 20.0f * static_cast<float>(i);
    DrawImage(strip, x, 10, 0);
    steps[i].change();
    steps[i].second(x);
    gl_layer::Flush();
    EXPECT_EQ(gl_layer::Counts().draws - before, steps[i].draws);
  }
  // The strip is drawn in every step, yet it must not be rebound for each quad.
  EXPECT_LE(gl_layer::Counts().binds, 3);
  Grab();
  const struct {
    int x, y, r, g, b;
  } pixels[] = {{1, 11, 128, 128, 128}, {1, 21, 128, 128, 128}, {21, 11, 128, 128, 128},
                {21, 21, 64, 0, 0},     {41, 11, 64, 0, 0},     {81, 21, 64, 0, 0},
                {121, 21, 128, 0, 0},   {141, 21, 128, 0, 0}};
  for (const auto& p : pixels)
    EXPECT_TRUE(Near(Pixel(p.x, p.y), p.r, p.g, p.b)) << "at " << p.x << ", " << p.y;
}

// Raw GL after BindTexture (the textured polygons) comes after the quads drawn before it,
// and the layer's next draws set texturing again as they need it.
TEST_F(Graphics_, RawGlAfterBindTextureFollowsTheQuadsBeforeIt) {
  TImagePtr red = SolidImage(20, 20, 0xFFFF0000u);
  TImagePtr green = SolidImage(4, 4, 0xFF00FF00u);
  DrawImage(red, 100, 100);
  // The red quad is still queued here; it must reach GL before the raw quad so that the green
  // lands on top of it.
  BindTexture(ImageFrameTexture(green, 0));
  glEnable(GL_TEXTURE_2D);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(105, 105);
  glTexCoord2f(1, 0);
  glVertex2f(115, 105);
  glTexCoord2f(1, 1);
  glVertex2f(115, 115);
  glTexCoord2f(0, 1);
  glVertex2f(105, 115);
  glEnd();
  SetColor(0, 0, 255);
  DrawRect(200, 100, 4, 4);  // untextured, though raw GL left texturing on
  Grab();
  // Green at (110, 110) shows the raw quad drew over the red image, and blue at (201, 101) shows
  // the rectangle drew without texturing.
  ExpectPixels({{101, 101, 0xFF0000u}, {110, 110, 0x00FF00u}, {201, 101, 0x0000FFu}});
}

TEST_F(Graphics_, GrabScreenReadsTheBackBufferInLogicalPixels) {
  SetColor(1, 2, 3);
  DrawRect(1023, 767, 1, 1);
  TPixmapPtr shot = GrabScreen();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Width(), 1024);
  EXPECT_EQ(shot->Height(), 768);
  EXPECT_EQ(shot->ReadPixel(1023, 767), 0xFF010203u);
  // The grab sets alpha to 0xFF, so untouched pixels read as opaque black.
  EXPECT_EQ(shot->ReadPixel(0, 0), 0xFF000000u);
}

// ---- Text -------------------------------------------------------------------------------

namespace {

class StubGlyph : public TImageGlyph {
 public:
  explicit StubGlyph(float advance) : advance_(advance) {}
  // The advance is all that TextWidth needs from a glyph.
  float Advance() const override { return advance_; }

 private:
  float advance_;
};

// Knows 'a' (5 wide) and 'b' (7 wide) and records what it is asked to draw.
class RecordingFont : public TImageFont {
 public:
  int Height() const override { return 12; }
  int CountGlyphs() const override { return 2; }
  // Any other code gives -1, meaning there is no glyph.
  int CharToGlyph(int code) const override { return code == 'a' ? 0 : code == 'b' ? 1 : -1; }
  TImageGlyphPtr LoadGlyph(int index) const override {
    if (index < 0 || index > 1) return nullptr;
    return std::make_shared<StubGlyph>(index == 0 ? 5.0f : 7.0f);
  }
  void Draw(const std::string& text, float x, float y, float ix, float iy, float jx,
            float jy) override {
    // Keeps the last text and its six float arguments, so the test can see how origin, handle and
    // scale reach the font.
    drawn = text;
    args = {x, y, ix, iy, jx, jy};
  }
  std::string drawn;
  std::vector<float> args;
};

}  // namespace

TEST(ImageFontHooks, TextGoesThroughTheCurrentFont) {
  auto font = std::make_shared<RecordingFont>();
  ResetDrawingState();
  SetImageFont(font);
  EXPECT_EQ(GetImageFont(), font);
  // \xe9 and the space have no glyph here, so the width is 5 + 7 + 5 = 17.
  EXPECT_FLOAT_EQ(TextWidth("ab\xe9 a"), 17.0f) << "characters without a glyph add nothing";
  EXPECT_FLOAT_EQ(TextWidth(""), 0.0f);
  EXPECT_FLOAT_EQ(TextHeight("anything"), 12.0f);

  SetOrigin(10, 20);
  SetHandle(3, 4);
  SetScale(2, 2);
  // x becomes 100 + 10 - 3 * 2 = 104 and y becomes 50 + 20 - 4 * 2 = 62. The last four arguments
  // carry the scale of 2 with no rotation.
  DrawText("ab", 100, 50);
  EXPECT_EQ(font->drawn, "ab");
  ASSERT_EQ(font->args.size(), 6u);
  EXPECT_FLOAT_EQ(font->args[0], 100 + 10 - 6);  // origin added, scaled handle taken off
  EXPECT_FLOAT_EQ(font->args[1], 50 + 20 - 8);
  EXPECT_FLOAT_EQ(font->args[2], 2);
  EXPECT_NEAR(font->args[3], 0, 1e-6);
  EXPECT_NEAR(font->args[4], 0, 1e-6);
  EXPECT_FLOAT_EQ(font->args[5], 2);

  // The font and other state are cleared so later tests draw with the default font.
  SetImageFont(nullptr);
  EXPECT_EQ(GetImageFont(), nullptr);
  ResetDrawingState();
}

TEST_F(Graphics_, TheDefaultFontDrawsInTheDrawingColour) {
  TImageFontPtr font = DefaultImageFont();
  ASSERT_NE(font, nullptr);
  EXPECT_FLOAT_EQ(TextHeight("x"), static_cast<float>(font->Height()));
  EXPECT_GE(font->Height(), 14);
  EXPECT_LE(font->Height(), 20);
  EXPECT_GT(TextWidth("Hello"), 25.0f);
  EXPECT_FLOAT_EQ(TextWidth("HelloHello"), 2 * TextWidth("Hello"));
  EXPECT_EQ(font->CharToGlyph(0x01), -1);
  EXPECT_NE(font->CharToGlyph(0xE9), -1) << "Latin-1 letters have glyphs";

  SetColor(255, 0, 0);
  DrawText("Hello", 50, 50);
  Grab();
  const Box box = LitBox();
  EXPECT_GE(box.left, 50);
  EXPECT_GE(box.top, 50);
  EXPECT_LE(box.right, 50 + static_cast<int>(TextWidth("Hello")));
  EXPECT_LE(box.bottom, 50 + font->Height());
  EXPECT_GT(box.right - box.left, 20);
  // Any lit pixel in the text's box must have zero green and zero blue, so the glyphs take the red
  // drawing colour.
  for (int y = box.top; y <= box.bottom; ++y)
    for (int x = box.left; x <= box.right; ++x)
      ASSERT_EQ(Pixel(x, y) & 0x00FFFFu, 0u) << "only red at " << x << ", " << y;
}

TEST_F(Graphics_, OutlineFontsLoadAtASizeSmoothOrSharp) {
  EXPECT_EQ(LoadImageFont("incbin::fonts/no-such-font.ttf", 14), nullptr);
  // A size of 0 is refused.
  EXPECT_EQ(LoadImageFont("incbin::fonts/default.ttf", 0), nullptr);
  TImageFontPtr big = LoadImageFont("incbin::fonts/default.ttf", 40);
  // The third argument 0 asks for sharp glyphs; the font loaded without it is SMOOTHFONT.
  TImageFontPtr sharp = LoadImageFont("incbin::fonts/default.ttf", 40, 0);
  ASSERT_NE(big, nullptr);
  ASSERT_NE(sharp, nullptr);
  EXPECT_EQ(big->Style(), SMOOTHFONT);
  EXPECT_GT(big->Height(), DefaultImageFont()->Height() * 2);

  SetImageFont(sharp);
  DrawText("O", 10, 10);
  Grab();
  int lit = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) {
      const std::uint32_t p = Pixel(x, y);
      // Sharp white text on black may only leave pure black or pure white pixels.
      ASSERT_TRUE(p == 0 || p == 0xFFFFFFu) << "an edge pixel was smoothed at " << x << ", " << y;
      lit += p != 0;
    }
  EXPECT_GT(lit, 50);

  Cls();
  SetImageFont(big);
  DrawText("O", 10, 10);
  Grab();
  int partial = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) partial += Pixel(x, y) != 0 && Pixel(x, y) != 0xFFFFFFu;
  EXPECT_GT(partial, 10) << "a smooth font has soft edges";
}

// ---- State without a screen ---------------------------------------------------------------

TEST(DrawingState, SettersStoreExactlyAndResetRestoresTheDefaults) {
  SetBlend(LIGHTBLEND);
  SetAlpha(0.25f);
  // Values are stored as given, even out-of-range ones such as a colour of 300 and a negative
  // viewport width.
  SetColor(1, 2, 300);
  SetOrigin(1.5f, -2.5f);
  SetViewport(-3, 4, -5, 6);
  SetScale(0.5f, 3);
  SetRotation(-45);
  SetHandle(7, 8);
  int r, g, b, x, y, w, h;
  float fx, fy;
  EXPECT_EQ(GetBlend(), LIGHTBLEND);
  EXPECT_FLOAT_EQ(GetAlpha(), 0.25f);
  GetColor(r, g, b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{1, 2, 300}));
  GetOrigin(fx, fy);
  EXPECT_EQ((std::vector<float>{fx, fy}), (std::vector<float>{1.5f, -2.5f}));
  GetViewport(x, y, w, h);
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{-3, 4, -5, 6}));
  GetScale(fx, fy);
  EXPECT_EQ((std::vector<float>{fx, fy}), (std::vector<float>{0.5f, 3}));
  EXPECT_FLOAT_EQ(GetRotation(), -45);
  GetHandle(fx, fy);
  EXPECT_EQ((std::vector<float>{fx, fy}), (std::vector<float>{7, 8}));

  ResetDrawingState();
  EXPECT_EQ(GetBlend(), ALPHABLEND);
  EXPECT_FLOAT_EQ(GetAlpha(), 1);
  GetColor(r, g, b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{255, 255, 255}));
  GetViewport(x, y, w, h);
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{0, 0, 1024, 768}));
  GetScale(fx, fy);
  EXPECT_EQ((std::vector<float>{fx, fy}), (std::vector<float>{1, 1}));
  EXPECT_EQ(GetImageFont(), nullptr);
}

// ---- Opening the screen ------------------------------------------------------------------

TEST(Screen, FullScreenWithoutTheExactModeFallsBackAndSaysSo) {
  // The offscreen display has no 1024 x 768 mode, only a desktop of that size.
  std::vector<std::string> said;
  // Both fallback lines are captured; the handler is cleared right after the open so later output
  // is not collected.
  SetPrintHandler([&said](const std::string& line) { said.push_back(line); });
  ASSERT_TRUE(Graphics(1024, 768, true));
  SetPrintHandler(nullptr);
  // The drawing state outlives a screen: start from the defaults, whatever ran before.
  ResetDrawingState();
  EXPECT_TRUE(GraphicsIsFullScreen());
  EXPECT_EQ(GraphicsWidth(), 1024);
  EXPECT_EQ(GraphicsHeight(), 768);
  ASSERT_EQ(said.size(), 2u);
  // The first line reports the unavailable refresh rate, and the second reports the scaling to the
  // desktop.
  EXPECT_NE(said[0].find("85 Hz is not available"), std::string::npos) << said[0];
  EXPECT_NE(said[1].find("scaling to the desktop size"), std::string::npos) << said[1];

  SetColor(0, 255, 0);
  DrawRect(1000, 700, 24, 68);
  TPixmapPtr shot = GrabScreen();
  ASSERT_NE(shot, nullptr);
  // The grab reads the logical 1024 x 768 picture, so the far corner is the rectangle's last
  // pixel.
  EXPECT_EQ(shot->ReadPixel(1023, 767), 0xFF00FF00u);
  CloseGraphics();
  EXPECT_FALSE(GraphicsOpen());
  // Closing the screen also clears full-screen.
  EXPECT_FALSE(GraphicsIsFullScreen());
}

// On a desktop larger than the picture, the frame is drawn at the logical size and scaled
// once into the window: 1280 x 1024 shows it at 1.25 times, 32 pixels down, black above and
// below.
class ScaledScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // Closes any screen an earlier test left open and registers embedded files before opening the
    // scaled window.
    CloseGraphics();
    RegisterEmbeddedFiles();
    // 1280 / 1024 = 1.25 and 768 * 1.25 = 960, so (1024 - 960) / 2 = 32 rows of bar sit above and
    // below.
    ASSERT_TRUE(gl_layer::OpenScaledWindow(1024, 768, 1280, 1024));
    ResetDrawingState();
  }
  void TearDown() override { CloseGraphics(); }
};

TEST_F(ScaledScreen, DrawsTheLogicalPictureScaledOnceWithMouseInLogicalPixels) {
  const gl_layer::Screen& screen = gl_layer::TheScreen();
  EXPECT_EQ(screen.drawableWidth, 1280);
  EXPECT_EQ(screen.drawableHeight, 1024);
  EXPECT_EQ(screen.pictureY, 32);
  SetClsColor(0, 0, 255);
  Cls();
  SetColor(255, 0, 0);
  DrawRect(10, 20, 30, 40);
  const TPixmapPtr logical = GrabScreen();
  EXPECT_EQ(logical->Width(), 1024);
  EXPECT_EQ(logical->ReadPixel(10, 20), 0xFFFF0000u);
  EXPECT_EQ(logical->ReadPixel(39, 59), 0xFFFF0000u);
  EXPECT_EQ(logical->ReadPixel(40, 59), 0xFF0000FFu);
  EXPECT_EQ(logical->ReadPixel(1023, 767), 0xFF0000FFu);

  const TPixmapPtr window = gl_layer::GrabWindow();
  ASSERT_EQ(window->Width(), 1280);
  ASSERT_EQ(window->Height(), 1024);
  // The rectangle (10, 20, 30, 40) covers window x 12.5..50 and y 32 + 25..32 + 75 = 57..107, so
  // (20, 60) and (45, 105) fall inside it.
  const struct {
    int x, y;
    std::uint32_t pixel;
  } shown[] = {{640, 10, 0xFF000000u},   {640, 1015, 0xFF000000u},  // the bars
               {640, 40, 0xFF0000FFu},   {1279, 991, 0xFF0000FFu},
               {20, 60, 0xFFFF0000u},    {45, 105, 0xFFFF0000u}};  // the rectangle, scaled
  for (const auto& p : shown)
    EXPECT_EQ(window->ReadPixel(p.x, p.y), p.pixel) << p.x << ", " << p.y;

  int x = 0, y = 0;
  // x = 640 / 1.25 = 512 and y = (512 - 32) / 1.25 = 384.
  gl_layer::WindowToLogical(640, 512, x, y);
  EXPECT_EQ(x, 512);
  EXPECT_EQ(y, 384);
}

// Nine-slice panels (dialogs, buttons, hint balloons) meet their pieces without a seam: every
// row and column inside the scaled panel shows the panel's colour. The Paused dialog's place
// has pieces meeting half way between two screen pixels, where scaling each piece on its own
// left a column out.
TEST_F(ScaledScreen, ANineSliceDialogShowsNoSeam) {
  TPixmapPtr source = TPixmap::Create(192, 192);
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 192; ++x) source->WritePixel(x, y, 0xC8285AA0u);
  const TImagePtr frames = CutImage(LoadImage(source), 3, 3);
  SetClsColor(255, 255, 255);
  Cls();
  const int x = 322, y = 182, w = 380, h = 404;
  SetOrigin(static_cast<float>(x), static_cast<float>(y));
  DrawNineSlice(frames, static_cast<float>(x), static_cast<float>(y), w, h);
  SetOrigin(0, 0);
  // The panel colour is read from the logical picture at the panel's centre and must differ from
  // the white backdrop.
  const std::uint32_t panel = GrabScreen()->ReadPixel(x + w / 2, y + h / 2);
  ASSERT_NE(panel, 0xFFFFFFFFu);

  const TPixmapPtr window = gl_layer::GrabWindow();
  const auto drawable = [](int logical, int offset) {
    return offset + static_cast<int>(logical * 1.25f);
  };
  // Each window edge is the logical edge times 1.25 plus the bar, pulled in 2 pixels to skip
  // pixels that scaling blends with the backdrop. For example, left is 322 * 1.25 = 402.5, cut to
  // 402, plus 2 = 404.
  const int left = drawable(x, 0) + 2, right = drawable(x + w, 0) - 2;
  const int top = drawable(y, 32) + 2, bottom = drawable(y + h, 32) - 2;
  // Compares only the three colour channels, each within 2; the top byte is ignored.
  const auto near = [&](std::uint32_t p) {
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((panel >> shift) & 255)) > 2)
        return false;
    return true;
  };
  for (int py = top; py <= bottom; ++py)
    for (int px = left; px <= right; ++px)
      if (!near(window->ReadPixel(px, py))) {
        ADD_FAILURE() << "a seam at (" << px << ", " << py << "): " << std::hex
                      << window->ReadPixel(px, py) << " in a panel of " << panel;
        // Stops at the first seam so one bad column does not flood the output.
        return;
      }
}

// The screen copy keeps and puts back the logical picture while it is drawn off screen.
TEST_F(ScaledScreen, TheScreenCopyPutsThePictureBack) {
  SetClsColor(0, 0, 0);
  Cls();
  SetColor(0, 255, 0);
  DrawRect(100, 100, 50, 50);
  ASSERT_TRUE(KeepScreenCopy());
  Cls();
  // The copy still holds the green square that Cls removed, so drawing it brings the square back.
  ASSERT_TRUE(DrawScreenCopy());
  EXPECT_EQ(GrabScreen()->ReadPixel(120, 120), 0xFF00FF00u);
  SetColor(255, 0, 0);
  DrawRect(0, 0, 1024, 20);
  DrawRect(100, 100, 50, 50);
  EXPECT_FALSE(DrawScreenCopyPart(100, 100, 50, 50)) << "the top rows no longer show the copy";
  // The full copy replaces the red rows and square. After that, drawing just the square's part
  // succeeds again and covers the second red square.
  ASSERT_TRUE(DrawScreenCopy());
  DrawRect(100, 100, 50, 50);
  ASSERT_TRUE(DrawScreenCopyPart(100, 100, 50, 50));
  const TPixmapPtr shot = GrabScreen();
  EXPECT_EQ(shot->ReadPixel(120, 120), 0xFF00FF00u);
  // Black at (10, 10) shows the full copy replaced the red top rows.
  EXPECT_EQ(shot->ReadPixel(10, 10), 0xFF000000u);
  DropScreenCopy();
}

TEST_F(Graphics_, MousePositionsUndoTheLetterbox) {
  // A 1280 x 1024 desktop shows the picture at 1.25 times, 32 pixels down.
  gl_layer::Screen saved = gl_layer::TheScreen();
  // The screen record is edited in place to fake the scaled layout and restored from saved at the
  // end.
  gl_layer::Screen& screen = gl_layer::TheScreen();
  screen.drawableWidth = 1280;
  screen.drawableHeight = 1024;
  screen.scale = 1.25f;
  screen.pictureX = 0;
  screen.pictureY = 32;
  const struct {
    int wx, wy, x, y;
  } cases[] = {{0, 32, 0, 0}, {640, 512, 512, 384}, {1279, 991, 1023, 767}, {0, 0, 0, -26},
               {1279, 1023, 1023, 792}};
  // Positions outside the picture are not clamped and round down. (0, 0) gives (0 - 32) / 1.25 =
  // -25.6, which becomes -26, and (1279, 1023) gives 1023.2 and 792.8, which become 1023 and 792.
  for (const auto& c : cases) {
    int x = 0, y = 0;
    gl_layer::WindowToLogical(c.wx, c.wy, x, y);
    EXPECT_EQ(x, c.x) << c.wx << ", " << c.wy;
    EXPECT_EQ(y, c.y) << c.wx << ", " << c.wy;
  }
  screen = saved;
}
