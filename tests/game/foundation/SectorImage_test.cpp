/*
 * Checks CSectorImage, which cuts a pie-shaped sector of an image's inscribed ellipse into
 * triangles of at most 45 degrees. Each triangle is 12 floats in coords: the centre vertex, then
 * two rim vertices, each as x, y, u, v. SetDrawSector prepares these triangles from the current
 * centre, and Draw only renders what was last prepared. The tests read angles back from the
 * texture coordinates, check rim positions on the ellipse, and probe drawn pixels of a four-colour
 * picture.
 */
#include "game/foundation/SectorImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "support/OffscreenScreen.h"

namespace {

// The angle (degrees, 0 up, clockwise) of a rim vertex, read back from its texture
// coordinates, so the cases say which angles a sector was cut at.
int RimAngle(const float* vertex) {
  // The texture centre is (0.5, 0.5). atan2(dx, -dy) measures from straight up, clockwise: u = 1,
  // v = 0.5 gives dx 0.5, dy 0 and so 90 degrees.
  const double dx = vertex[2] - 0.5, dy = vertex[3] - 0.5;
  double degrees = std::atan2(dx, -dy) * 180.0 / std::numbers::pi;
  // Negative angles wrap into 0..360, so -90 reads 270. The -0.5 margin lets a value just below 0
  // round to 0 instead of 360.
  if (degrees < -0.5) degrees += 360;
  return static_cast<int>(std::lround(degrees));
}

// (first, last) angle of every prepared triangle.
std::vector<std::pair<int, int>> Triangles(const CSectorImage& sector) {
  std::vector<std::pair<int, int>> out;
  // count is the number of prepared triangles, and each one takes 12 floats of coords. Offsets 4
  // and 8 are its two rim vertices.
  for (int k = 0; k < sector.count; ++k) {
    const float* t = &sector.coords[static_cast<std::size_t>(k) * 12];
    out.emplace_back(RimAngle(t + 4), RimAngle(t + 8));
  }
  return out;
}

// A 100 x 100 picture in quadrants: red top-left, green top-right, blue bottom-left and
// white bottom-right.
TImagePtr Quadrants() {
  TPixmapPtr pixels = TPixmap::Create(100, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      pixels->WritePixel(x, y, y < 50 ? (x < 50 ? 0xFFFF0000u : 0xFF00FF00u)
                                      : (x < 50 ? 0xFF0000FFu : 0xFFFFFFFFu));
  // Loads the pixmap as a texture so the sector has a picture to draw.
  return LoadImage(pixels, 0);
}

class SectorImageTest : public OffscreenScreenTest {
 protected:
  void TearDown() override { ResetDrawingState(); }

  // The four quadrant probes around (cx, cy), 30 px out on both axes (inside the rim).
  std::vector<std::uint32_t> Probes(int cx, int cy) {
    // Each probe is 30 px out on both axes, about 42.4 px from the centre, which is inside the 50
    // px rim of a 100 x 100 picture.
    return {Pixel(cx - 30, cy - 30), Pixel(cx + 30, cy - 30), Pixel(cx - 30, cy + 30),
            Pixel(cx + 30, cy + 30)};
  }
};

// Plain RGB values without alpha, the form Pixel reads back.
constexpr std::uint32_t RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, WHITE = 0xFFFFFF,
                        BLACK = 0;

}  // namespace

TEST_F(SectorImageTest, SectorsAreCutIntoTrianglesOf45Degrees) {
  struct Case {
    const char* name;
    int a0, a1;
    std::vector<std::pair<int, int>> triangles;
  };
  // Angles are sorted and cut every 45 degrees from the lower one, and the last triangle ends on
  // the upper angle (0..50 gives 45 and then 5). Equal angles give one empty triangle. No more
  // than eight triangles are made, so 0..720 stops after one turn. -90..0 wraps to 270..360.
  const Case cases[] = {
      {"full_turn", 0, 360, {{0, 45}, {45, 90}, {90, 135}, {135, 180}, {180, 225}, {225, 270},
                             {270, 315}, {315, 0}}},
      {"last_one_ends_on_the_angle", 0, 50, {{0, 45}, {45, 50}}},
      {"angles_in_either_order", 100, 10, {{10, 55}, {55, 100}}},
      {"same_angle_one_empty_triangle", 30, 30, {{30, 30}}},
      {"two_turns_stop_after_eight", 0, 720, {{0, 45}, {45, 90}, {90, 135}, {135, 180},
                                               {180, 225}, {225, 270}, {270, 315}, {315, 0}}},
      {"cool_down_shadow", 300, 360, {{300, 345}, {345, 0}}},
      {"negative_angles", -90, 0, {{270, 315}, {315, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSectorImagePtr sector = CSectorImage::Create(CreateImage(40, 20), Vector2(100, 50));
    sector->SetDrawSector(c.a0, c.a1);
    EXPECT_EQ(Triangles(*sector), c.triangles);
  }

  CSectorImagePtr a = CSectorImage::Create(CreateImage(40, 20), Vector2(100, 50));
  CSectorImagePtr b = CSectorImage::Create(a->image, a->centre);
  a->SetDrawSector(100, 10);
  b->SetDrawSector(10, 100);
  // Giving the angles in either order prepares identical coordinates.
  EXPECT_EQ(a->coords, b->coords);
}

TEST_F(SectorImageTest, RimPointsLieOnTheInscribedEllipse) {
  struct Case {
    int angle;
    float x, y, u, v;
  };
  // A 40 x 20 image around (100, 50): half-width 20, half-height 10.
  const Case cases[] = {{0, 100, 40, 0.5f, 0},   {90, 120, 50, 1, 0.5f},
                        {180, 100, 60, 0.5f, 1}, {270, 80, 50, 0, 0.5f},
                        {45, 114.142f, 42.929f, 0.853553f, 0.146447f}};
  CSectorImagePtr sector = CSectorImage::Create(CreateImage(40, 20), Vector2(100, 50));
  sector->SetDrawSector(0, 360);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    // Triangle angle/45 starts at that angle, and +4 is its first rim vertex. At 45 degrees: x =
    // 100 + 20 * sin 45 = 114.142 and u = 0.5 + 0.5 * sin 45 = 0.853553.
    const float* rim = &sector->coords[static_cast<std::size_t>(c.angle / 45) * 12 + 4];
    EXPECT_NEAR(rim[0], c.x, 1e-3);
    EXPECT_NEAR(rim[1], c.y, 1e-3);
    EXPECT_NEAR(rim[2], c.u, 1e-5);
    EXPECT_NEAR(rim[3], c.v, 1e-5);
  }
  // Every triangle starts at the centre, in the middle of the texture.
  for (int k = 0; k < 8; ++k) {
    const float* t = &sector->coords[static_cast<std::size_t>(k) * 12];
    EXPECT_EQ((std::vector<float>{t[0], t[1], t[2], t[3]}),
              (std::vector<float>{100, 50, 0.5f, 0.5f}));
  }
}

TEST_F(SectorImageTest, DrawsThePieOfThePicture) {
  struct Case {
    const char* name;
    int a0, a1;
    std::vector<std::uint32_t> probes;  // top-left, top-right, bottom-left, bottom-right
  };
  // The top-right quarter runs from 0 (up) to 90 (right). 90..360 is a three-quarter pie that is
  // not convex, and only the top-right probe stays black.
  const Case cases[] = {
      {"whole", 0, 360, {RED, GREEN, BLUE, WHITE}},
      {"top_right_quarter", 0, 90, {BLACK, GREEN, BLACK, BLACK}},
      {"right_half", 0, 180, {BLACK, GREEN, BLACK, WHITE}},
      {"three_quarters_not_convex", 90, 360, {RED, BLACK, BLUE, WHITE}},
      {"bottom_left_quarter", 180, 270, {BLACK, BLACK, BLUE, BLACK}},
      {"nothing_left", 360, 360, {BLACK, BLACK, BLACK, BLACK}},
  };
  TImagePtr picture = Quadrants();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cls();
    CSectorImagePtr sector = CSectorImage::Create(picture, Vector2(300, 300));
    sector->SetDrawSector(c.a0, c.a1);
    sector->Draw();
    Grab();
    EXPECT_EQ(Probes(300, 300), c.probes);
    // Only the ellipse: the picture's corners stay dark.
    EXPECT_EQ(Pixel(253, 253), BLACK);
    EXPECT_EQ(Pixel(346, 346), BLACK);
  }
}

TEST_F(SectorImageTest, DrawsNothingUntilASectorIsPrepared) {
  // With no SetDrawSector call there are no triangles, so Draw lights nothing.
  CSectorImagePtr sector = CSectorImage::Create(Quadrants(), Vector2(300, 300));
  sector->Draw();
  Grab();
  EXPECT_TRUE(LitBox().Empty()) << LitBox();
}

TEST_F(SectorImageTest, ANewCentreTakesEffectAtTheNextPreparation) {
  TVector2Ptr centre = Vector2(300, 300);
  CSectorImagePtr sector = CSectorImage::Create(Quadrants(), centre);
  sector->SetDrawSector(0, 360);
  // SetPos replaces the centre, but the triangles already prepared stay around (300, 300), filling
  // 250..349. Only the next SetDrawSector moves them to x 600.
  sector->SetPos(Vector2(600, 300));
  sector->Draw();
  Grab();
  EXPECT_EQ(LitBox(), (PixelBox{250, 250, 349, 349}));

  Cls();
  sector->SetDrawSector(0, 360);
  sector->Draw();
  Grab();
  EXPECT_EQ(LitBox(), (PixelBox{550, 250, 649, 349}));

  // The centre is the owner's vector: moving it moves the next preparation.
  Cls();
  // centre now holds the vector given to SetPos. Changing its y in place shifts the next
  // preparation to y 500.
  sector->centre->y = 500;
  sector->SetDrawSector(0, 360);
  sector->Draw();
  Grab();
  EXPECT_EQ(LitBox(), (PixelBox{550, 450, 649, 549}));
}
