#include "framework/gfx/ImageUtil.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/OffscreenScreen.h"

namespace {

// An image whose frame 0 holds these pixels, row after row (made without touching GL).
TImagePtr ImageOf(int width, int height, const std::vector<std::uint32_t>& pixels) {
  TPixmapPtr pixmap = TPixmap::Create(width, height);
  for (int i = 0; i < width * height; ++i)
    pixmap->WritePixel(i % width, i / width, pixels[static_cast<std::size_t>(i)]);
  return LoadImage(pixmap, 0);
}

std::vector<std::uint32_t> PixelsOf(const TImagePtr& image, int frame = 0) {
  TPixmapPtr pixmap = LockImage(image, frame);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < pixmap->Height(); ++y)
    for (int x = 0; x < pixmap->Width(); ++x) pixels.push_back(pixmap->ReadPixel(x, y));
  UnlockImage(image, frame);
  return pixels;
}

}  // namespace

TEST(ImageUtil, PackingAndUnpackingPixels) {
  EXPECT_EQ(ARGB(255, 0, 0, 0), 0xFF000000u);
  EXPECT_EQ(ARGB(0x12, 0x34, 0x56, 0x78), 0x12345678u);
  float a;
  int r, g, b;
  GetARGB(0xFF000000u, a, r, g, b);
  EXPECT_EQ(a, 255.0f);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{0, 0, 0}));
  GetARGB(0x80C86432u, a, r, g, b);
  EXPECT_EQ(a, 128.0f);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{200, 100, 50}));
}

TEST(ImageUtil, OutOfScreenLooksPastTheMargin) {
  const struct {
    int x, y, margin, out;
  } cases[] = {
      {1024 + 10, 100, 10, 0}, {1024 + 11, 100, 10, 1}, {-10, 100, 10, 0}, {-11, 100, 10, 1},
      {100, 768 + 10, 10, 0},  {100, 768 + 11, 10, 1},  {100, -10, 10, 0}, {100, -11, 10, 1},
      {0, 0, 0, 0},            {1024, 768, 0, 0},       {-1, 0, 0, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OutOfScreen(c.x, c.y, c.margin), c.out) << c.x << ", " << c.y << " margin " << c.margin;
}

// One source pixel composited over one destination pixel.
TEST(ImageUtil, DrawToImageMixesBySourceAlphaAndKeepsTheLargerAlpha) {
  const struct {
    const char* what;
    std::uint32_t destination, source, result;
  } cases[] = {
      {"transparent source leaves the destination", 0x80112233u, 0x00FFFFFFu, 0x80112233u},
      {"opaque source replaces the colour", 0x20112233u, 0xFF445566u, 0xFF445566u},
      {"half source over nothing comes out darkened", 0x00000000u, 0x80C86432u, 0x80643219u},
      {"truncated, not rounded", 0xFFFFFFFFu, 0x40000000u, 0xFFBEBEBEu},
      {"the destination's alpha when larger", 0xFF000000u, 0x80FFFFFFu, 0xFF808080u},
  };
  for (const auto& c : cases) {
    TImagePtr destination = ImageOf(1, 1, {c.destination});
    DrawToImage(destination, ImageOf(1, 1, {c.source}), 0, 0);
    EXPECT_EQ(PixelsOf(destination), std::vector<std::uint32_t>{c.result}) << c.what;
  }
}

// A 2 x 2 source of opaque 1, 2 / 3, 4 placed on a 3 x 3 destination of opaque zeros.
TEST(ImageUtil, ImageCopiesAndDrawsClipOnAllFourSides) {
  constexpr std::uint32_t O = 0xFF000000u;
  const std::vector<std::uint32_t> source = {O | 1, O | 2, O | 3, O | 4};
  const struct {
    int x, y;
    std::vector<std::uint32_t> result;
  } cases[] = {
      {0, 0, {O | 1, O | 2, O, O | 3, O | 4, O, O, O, O}},
      {2, 2, {O, O, O, O, O, O, O, O, O | 1}},         // cut at the right and the bottom
      {-1, -1, {O | 4, O, O, O, O, O, O, O, O}},       // cut at the left and the top
      {-1, 2, {O, O, O, O, O, O, O | 2, O, O}},
      {3, 0, {O, O, O, O, O, O, O, O, O}},             // at the destination's width: nothing
      {-2, 0, {O, O, O, O, O, O, O, O, O}},
      {0, 5, {O, O, O, O, O, O, O, O, O}},
      {-2147483647, 0, {O, O, O, O, O, O, O, O, O}},
      {2147483647, 2147483647, {O, O, O, O, O, O, O, O, O}},
  };
  for (const auto& c : cases) {
    TImagePtr drawn = ImageOf(3, 3, std::vector<std::uint32_t>(9, O));
    DrawToImage(drawn, ImageOf(2, 2, source), c.x, c.y);
    EXPECT_EQ(PixelsOf(drawn), c.result) << "DrawToImage at " << c.x << ", " << c.y;
    TImagePtr copied = ImageOf(3, 3, std::vector<std::uint32_t>(9, O));
    CopyImage(copied, ImageOf(2, 2, source), c.x, c.y, 0);
    EXPECT_EQ(PixelsOf(copied), c.result) << "CopyImage at " << c.x << ", " << c.y;
  }
}

TEST(ImageUtil, CopyImageTakesTheFrameAndItsAlphaUnchanged) {
  TPixmapPtr strip = TPixmap::Create(2, 1);
  strip->WritePixel(0, 0, 0xFF0000FFu);
  strip->WritePixel(1, 0, 0x10203040u);
  TImagePtr source = LoadAnimImage(strip, 1, 1, 0, 2);
  TImagePtr destination = ImageOf(2, 1, {0xFFFFFFFFu, 0xFFFFFFFFu});
  CopyImage(destination, source, 1, 0, 1);
  EXPECT_EQ(PixelsOf(destination), (std::vector<std::uint32_t>{0xFFFFFFFFu, 0x10203040u}));
  CopyImage(destination, source, 0, 0, 2);  // no such frame: nothing happens
  CopyImage(nullptr, source, 0, 0, 0);
  DrawToImage(destination, nullptr, 0, 0);
  EXPECT_EQ(PixelsOf(destination), (std::vector<std::uint32_t>{0xFFFFFFFFu, 0x10203040u}));
}

TEST(ImageUtil, AnImageDrawnIntoItselfStaysConsistent) {
  TImagePtr image = ImageOf(2, 1, {0xFF112233u, 0x00000000u});
  DrawToImage(image, image, 1, 0);
  EXPECT_EQ(PixelsOf(image), (std::vector<std::uint32_t>{0xFF112233u, 0xFF112233u}));
}

// ---- On the screen -------------------------------------------------------------------------

using ImageUtilScreen = OffscreenScreenTest;

TEST_F(ImageUtilScreen, DrawToImageWorksOnUploadedImages) {
  TImagePtr destination = SolidImage(4, 4, 0xFF000000u);
  DrawImage(destination, 0, 0);  // its pixels now live in the texture
  DrawToImage(destination, SolidImage(2, 2, 0xFFFF0000u), 1, 1);
  DrawImage(destination, 100, 100);
  Grab();
  ExpectPixels({{100, 100, 0x000000u}, {101, 101, 0xFF0000u}, {102, 102, 0xFF0000u},
                {103, 103, 0x000000u}});
}

// A 100 x 10 image whose column c is coloured (c, 0, 255): the drawn columns tell which
// part was taken.
TEST_F(ImageUtilScreen, DrawImagePartShowsExactlyThePart) {
  TPixmapPtr pixels = TPixmap::Create(100, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 100; ++x) pixels->WritePixel(x, y, 0xFF0000FFu | static_cast<std::uint32_t>(x) << 16);
  TImagePtr image = LoadImage(pixels, 0);
  SetViewport(0, 0, 1024, 768);
  DrawImagePart(image, 200, 100, 30, 2, 40, 5);
  Grab();
  EXPECT_EQ(LitBox(), (PixelBox{200, 100, 239, 104}));
  ExpectPixels({{200, 100, 0x1E00FFu}, {239, 104, 0x4500FFu}});
  int x, y, w, h;
  GetViewport(x, y, w, h);
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{0, 0, 1024, 768}));

  // A centred handle: the view spans x - 20 .. x + 20, the image x - 50 .. x + 50.
  Cls();
  MidHandleImage(image);
  DrawImagePart(image, 500, 300, 0, 0, 40, 10);
  Grab();
  EXPECT_EQ(LitBox(), (PixelBox{480, 295, 519, 304}));
  ExpectPixels({{480, 296, 0x1E00FFu}, {519, 296, 0x4500FFu}});
}

TEST_F(ImageUtilScreen, DrawImagePartRestoresTheCallersViewport) {
  SetViewport(10, 20, -30, 40);
  DrawImagePart(SolidImage(8, 8, 0xFFFFFFFFu), 0, 0, 0, 0, 4, 4);
  int x, y, w, h;
  GetViewport(x, y, w, h);
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{10, 20, -30, 40}));
}

namespace {

// A square from (0, 0) to (size, size), the whole texture on it.
std::vector<float> Square(float size) {
  return {0, 0, 0, 0, size, 0, 1, 0, size, size, 1, 1, 0, size, 0, 1};
}

}  // namespace

TEST_F(ImageUtilScreen, TexturedPolygonsFollowOriginHandleRotationAndScale) {
  TImagePtr image = SolidImage(4, 4, 0xFF00FF00u);
  SetOrigin(300, 300);
  DrawTexturedPoly(image, Square(20), 0, 4);
  Grab();
  EXPECT_EQ(LitBox(), (PixelBox{300, 300, 319, 319}));
  EXPECT_EQ(Pixel(310, 310), 0x00FF00u);

  Cls();
  SetHandle(10, 0);  // the handle point goes to the origin
  DrawTexturedPoly(image, Square(20), 0, 4);
  Grab();
  EXPECT_EQ(LitBox(), (PixelBox{290, 300, 309, 319}));

  Cls();
  SetHandle(0, 0);
  SetRotation(90);  // a quarter turn about the origin point
  DrawTexturedPoly(image, {0, 0, 0, 0, 20, 0, 1, 0, 20, 10, 1, 1, 0, 10, 0, 1}, 0, -1);
  Grab();
  EXPECT_EQ(LitBox(), (PixelBox{290, 300, 299, 319}));

  Cls();
  SetRotation(0);
  SetScale(0.5f, 0.5f);
  DrawTexturedPoly(image, Square(20), 0, 4);
  Grab();
  EXPECT_EQ(LitBox(), (PixelBox{300, 300, 309, 309}));
}

TEST_F(ImageUtilScreen, TexturedPolygonsTakeCountVerticesAndOnlyWholeOnes) {
  TImagePtr image = SolidImage(4, 4, 0xFFFFFFFFu);
  // Three vertices: the triangle below the diagonal.
  DrawTexturedPoly(image, Square(40), 0, 3);
  Grab();
  EXPECT_EQ(Pixel(35, 5), 0xFFFFFFu);
  EXPECT_EQ(Pixel(5, 35), 0u);

  // The same triangle and half a vertex more: the partial vertex is never read (the
  // sanitizer guards the array's end) nor drawn.
  Cls();
  const std::vector<float> partial = {0, 0, 0, 0, 40, 0, 1, 0, 40, 40, 1, 1, 0, 40};
  DrawTexturedPoly(image, partial, 0, -1);
  Grab();
  EXPECT_EQ(Pixel(35, 5), 0xFFFFFFu);
  EXPECT_EQ(Pixel(5, 35), 0u);

  Cls();
  DrawTexturedPoly(image, Square(40), 0, 0);
  DrawTexturedPoly(image, {0, 0, 0, 0, 40}, 0, -1);  // under six floats: nothing at all
  DrawTexturedPoly(nullptr, Square(40), 0, -1);
  DrawTexturedPoly(image, Square(40), 5, -1);  // no such frame
  Grab();
  EXPECT_TRUE(LitBox().Empty()) << LitBox();
}

TEST_F(ImageUtilScreen, OrdinaryDrawsAfterAPolygonUseTheirOwnTexture) {
  TImagePtr red = SolidImage(4, 4, 0xFFFF0000u);
  TImagePtr blue = SolidImage(4, 4, 0xFF0000FFu);
  DrawImage(red, 0, 20);
  DrawTexturedPoly(blue, Square(10), 0, 4);
  DrawImage(red, 20, 0);
  DrawRect(40, 0, 4, 4);
  SetViewport(0, 0, 0, 0);  // a polygon drawn into nothing changes no binding either
  DrawTexturedPoly(blue, Square(10), 0, 4);
  ResetDrawingState();
  DrawImage(red, 60, 0);
  Grab();
  ExpectPixels({{1, 21, 0xFF0000u}, {5, 5, 0x0000FFu}, {21, 1, 0xFF0000u}, {41, 1, 0xFFFFFFu},
                {61, 1, 0xFF0000u}});
}
