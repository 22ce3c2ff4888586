// The pattern picture, placed pieces and their light, drawn for real on the offscreen screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "PlayWorld.h"
#include "Tiling.h"
#include "game/foundation/Campaign.h"
#include "game/play/ElementType.h"
#include "game/play/Grid.h"
#include "game/hints/Hints.h"
#include "game/foundation/ResourceBinding.h"
#include "game/play/Level.h"
#include "game/play/Play.h"
#include "game/scenery/Sun.h"
#include "framework/gfx/ImageUtil.h"
#include "support/LightStrip.h"
#include "support/OffscreenScreen.h"
#include "support/ProgramState.h"

namespace {

constexpr std::uint32_t kGold = 0xFFC09030;
constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
constexpr std::uint32_t kMagenta = 0xFFFF00FF, kCyan = 0xFF00FFFF, kYellow = 0xFFFFFF00;

// Half the width of an up triangle at pixel row y of its 40 x 35 box.
double HalfWidthUp(int y) { return (y + 0.5) * 20.0 / 35.0; }

enum class Part { Up, Down, Bottom, UpRight, UpLeft, Top, DownRight, DownLeft };

// A 40 x 35 picture: a whole triangle, or a 2 px band along one of its sides.
TImagePtr TriangleArt(Part part, std::uint32_t argb) {
  TPixmapPtr px = TPixmap::Create(40, 35);
  for (int y = 0; y < 35; ++y) {
    for (int x = 0; x < 40; ++x) {
      const double dx = x + 0.5 - 20;
      const double upHalf = HalfWidthUp(y), downHalf = HalfWidthUp(34 - y);
      const bool inUp = std::fabs(dx) <= upHalf, inDown = std::fabs(dx) <= downHalf;
      bool on = false;
      switch (part) {
        case Part::Up: on = inUp; break;
        case Part::Down: on = inDown; break;
        case Part::Bottom: on = inUp && y >= 33; break;
        case Part::UpRight: on = inUp && dx >= upHalf - 2; break;
        case Part::UpLeft: on = inUp && dx <= -upHalf + 2; break;
        case Part::Top: on = inDown && y <= 1; break;
        case Part::DownRight: on = inDown && dx >= downHalf - 2; break;
        case Part::DownLeft: on = inDown && dx <= -downHalf + 2; break;
      }
      if (on) px->WritePixel(x, y, argb);
    }
  }
  TImagePtr image = CreateImage(40, 35, 1);
  SetImageFrame(image, 0, px);
  return image;
}

class PlayDrawingTest : public OffscreenScreenTest {
 protected:
  void SetUp() override {
    OffscreenScreenTest::SetUp();
    state_.emplace();
    state_->EmptyFramework();  // no resource manager: the test's pictures are the only ones
    HintContainer = std::make_shared<CHintContainer>();
    UseToolPieceTypes();
    Player = std::make_shared<CPlayerInfo>();
    IMAGE_GRID_TRI_UP = TriangleArt(Part::Up, kGold);
    IMAGE_GRID_TRI_DOWN = TriangleArt(Part::Down, kGold);
    IMAGE_GRID_TRI_EDGE01 = TriangleArt(Part::Bottom, kRed);
    IMAGE_GRID_TRI_EDGE02 = TriangleArt(Part::UpRight, kGreen);
    IMAGE_GRID_TRI_EDGE03 = TriangleArt(Part::UpLeft, kBlue);
    IMAGE_GRID_TRI_EDGE04 = TriangleArt(Part::Top, kMagenta);
    IMAGE_GRID_TRI_EDGE05 = TriangleArt(Part::DownRight, kCyan);
    IMAGE_GRID_TRI_EDGE06 = TriangleArt(Part::DownLeft, kYellow);
  }
  void TearDown() override {
    CElementType::m_Elements.clear();
    state_.reset();
  }
  static TPixmapPtr Picture(const CGrid& grid) {
    TPixmapPtr px = LockImage(grid.image->image, 0);
    TPixmapPtr copy = px ? px->Copy() : nullptr;
    UnlockImage(grid.image->image, 0);
    return copy;
  }

 private:
  std::optional<SavedProgramState> state_;  // kept once the screen is open, so it stays open
};

TEST_F(PlayDrawingTest, OutlinesEveryOuterSideAndNoSharedOne) {
  const struct {
    const char* why;
    std::vector<std::pair<int, int>> cells;
    std::set<std::uint32_t> edges;
  } cases[] = {
      {"one up cell", {{5, 3}}, {kRed, kGreen, kBlue}},
      {"one down cell", {{6, 3}}, {kMagenta, kCyan, kYellow}},
      {"side by side: the shared side has no outline", {{5, 3}, {6, 3}}, {kRed, kBlue, kMagenta, kCyan}},
      {"a down cell of row 0: its top faces the edge", {{1, 0}}, {kMagenta, kCyan, kYellow}},
      {"column 0 and row 0", {{0, 0}, {1, 0}}, {kRed, kBlue, kMagenta, kCyan}},
      {"the last cell: column 39, row 19", {{39, 19}}, {kRed, kGreen, kBlue}},
      {"an up cell over a down cell: the base is shared", {{5, 3}, {5, 4}}, {kGreen, kBlue, kCyan, kYellow}},
      {"a down cell over an up cell shares no side", {{6, 3}, {6, 4}}, {kRed, kGreen, kBlue, kMagenta, kCyan, kYellow}},
  };
  for (const auto& c : cases) {
    CGrid grid;
    grid.LoadGrid(LevelOf(c.cells));
    const TPixmapPtr px = Picture(grid);
    ASSERT_NE(px, nullptr) << c.why;
    std::set<std::uint32_t> seen;
    for (int y = 0; y < px->Height(); ++y)
      for (int x = 0; x < px->Width(); ++x) {
        const std::uint32_t p = px->ReadPixel(x, y);
        if (p == kRed || p == kGreen || p == kBlue || p == kMagenta || p == kCyan || p == kYellow) seen.insert(p);
      }
    EXPECT_EQ(seen, c.edges) << c.why;
  }
}

TEST_F(PlayDrawingTest, OneUpCellMakesAnEightyByHundredAndFivePictureWithItsHalo) {
  CGrid grid;
  grid.LoadGrid(LevelOf({{5, 3}}, 14, -51));
  const TPixmapPtr px = Picture(grid);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(px->Width(), 80);
  EXPECT_EQ(px->Height(), 105);
  EXPECT_FLOAT_EQ(grid.image->pos->x, 14 + 100 - 20);
  EXPECT_FLOAT_EQ(grid.image->pos->y, -51 + 105 - 35);
  // The cell lands at (20, 35) inside the picture.
  EXPECT_EQ(px->ReadPixel(40, 35 + 25), kGold);
  EXPECT_EQ(px->ReadPixel(40, 35 + 34), kRed);
  EXPECT_EQ(px->ReadPixel(20 + 9, 35 + 20), kBlue);
  EXPECT_EQ(px->ReadPixel(20 + 30, 35 + 20), kGreen);
  // Five pixels below the base the window holds 6 rows x 21 opaque pixels: 126 of 441.
  EXPECT_EQ(px->ReadPixel(40, 35 + 39), 0x00FFFFFFu | (static_cast<std::uint32_t>(126 * 255 * 1.5 / 441) << 24));
  // Ten pixels and more beyond the triangle the halo is gone; the border is never written.
  EXPECT_EQ(px->ReadPixel(40, 35 + 35 + 10) >> 24, 0u);
  for (int y = 0; y < px->Height(); ++y) {
    EXPECT_EQ(px->ReadPixel(9, y), 0u) << y;
    EXPECT_EQ(px->ReadPixel(70, y), 0u) << y;
  }
}

TEST_F(PlayDrawingTest, TheHaloSaturatesWhereTwoThirdsOfTheWindowIsOpaque) {
  TPixmapPtr drawing = TPixmap::Create(41, 41);
  for (int y = 0; y < 41; ++y)
    for (int x = 0; x < 41; ++x)
      if (x < 14 + 14) drawing->WritePixel(x, y, 0xFF000000);  // columns 0..27
  const TPixmapPtr halo = HaloOf(*drawing);
  EXPECT_EQ(halo->ReadPixel(20, 20) >> 24, 255u);  // window columns 10..30: 18 of 21 opaque
  EXPECT_EQ(halo->ReadPixel(30, 20) >> 24, static_cast<std::uint32_t>(8 * 21 * 255 * 1.5 / 441));
  EXPECT_EQ(halo->ReadPixel(5, 20), 0u);
}

TEST_F(PlayDrawingTest, ThePictureIsDrawnAtItsPlaceAndFadesOut) {
  CGrid grid;
  grid.LoadGrid(LevelOf({{5, 3}}, 14, -51 + 100));
  grid.Draw();
  Grab();
  const int left = 14 + 100, top = -51 + 100 + 105;
  EXPECT_EQ(Pixel(left + 20, top + 25), kGold & 0xFFFFFF);
  EXPECT_EQ(Pixel(left + 20, top + 39), 0x6D6D6Du);  // the halo, white at alpha 109 over black
  EXPECT_EQ(Pixel(left + 20, top + 45), 0u);
  // The halo reaches at most 10 pixels beyond the triangle.
  const PixelBox lit = LitBox();
  EXPECT_GE(lit.left, left - 10);
  EXPECT_GE(lit.top, top - 10);
  EXPECT_LE(lit.right, left + 39 + 10);
  EXPECT_LE(lit.bottom, top + 34 + 10);
  EXPECT_LT(lit.left, left);
  EXPECT_GT(lit.bottom, top + 34);

  grid.Fade(1000);
  grid.Update(500);
  Cls();
  grid.Draw();
  Grab();
  const std::uint32_t half = Pixel(left + 20, top + 25);
  EXPECT_NEAR(static_cast<int>(half >> 16), 0xC0 / 2, 2);
  EXPECT_NEAR(static_cast<int>(half >> 8 & 0xFF), 0x90 / 2, 2);
  grid.Update(600);
  Cls();
  grid.Draw();
  Grab();
  EXPECT_TRUE(LitBox().Empty());
}

TEST_F(PlayDrawingTest, APlacedPieceIsDrawnOnItsSnappedCell) {
  // No grid art: the pattern picture is empty and only the piece shows.
  for (TImagePtr* image : {&IMAGE_GRID_TRI_UP, &IMAGE_GRID_TRI_DOWN, &IMAGE_GRID_TRI_EDGE01, &IMAGE_GRID_TRI_EDGE02,
                           &IMAGE_GRID_TRI_EDGE03, &IMAGE_GRID_TRI_EDGE04, &IMAGE_GRID_TRI_EDGE05, &IMAGE_GRID_TRI_EDGE06})
    image->reset();
  CGrid grid;
  grid.LoadGrid(LevelOf({{5, 3}, {6, 3}}, 14, 49));
  CElementType::m_Elements[0]->image = TriangleArt(Part::Up, kGold);
  CElementPtr piece = PieceAt(grid, 0, 0, 5, 3, 7, -5);  // released off the corner
  std::int32_t pearlTaken = 0, notOnPattern = 0;
  ASSERT_EQ(grid.AddElement(piece, pearlTaken, notOnPattern), 1);
  for (int i = 0; i < 100 && piece->moving; ++i) grid.Update(16);
  ASSERT_EQ(piece->moving, 0);
  grid.Draw();
  Grab();
  const int left = 14 + 100, top = 49 + 105;
  // The art's apex row is empty: the triangle starts one row down.
  EXPECT_EQ(LitBox(), (PixelBox{left, top + 1, left + 39, top + 34}));
  EXPECT_EQ(Pixel(left + 20, top + 20), kGold & 0xFFFFFF);
  EXPECT_EQ(Pixel(left + 2, top + 2), 0u);  // outside the triangle
}

TEST_F(PlayDrawingTest, TheSunLightsThePieceThroughItsLightFrames) {
  CElementType::m_Elements[0]->lightImage = LightStrip();
  gPlay = std::make_shared<CPlay>();
  gPlay->level = std::make_shared<CLevel>();
  const auto sun = std::make_shared<CSun>();
  gPlay->level->environment->sun = sun;
  const struct {
    const char* why;
    float lightX, lightY, alpha;
    std::uint32_t rgb;
  } cases[] = {
      {"straight above: frame 6", 300, 100, 1, 0x780050},
      {"to the left: frame 0", 100, 300, 1, 0x0000C8},
      {"above, the piece at half alpha: half of frame 6", 300, 100, 0.5f, 0x3C0028},
  };
  for (const auto& c : cases) {
    CElementPtr piece = CElement::Element(0, 0);
    piece->image = nullptr;  // the light alone
    piece->SetPos(TVector2{300, 300});
    piece->alpha = c.alpha;
    sun->pos = Vector2(c.lightX, c.lightY);
    Cls();
    piece->Draw();
    Grab();
    const std::uint32_t p = Pixel(300, 300);
    for (int shift : {16, 8, 0})
      EXPECT_NEAR(static_cast<int>(p >> shift & 0xFF), static_cast<int>(c.rgb >> shift & 0xFF), 2) << c.why;
  }
}

TEST_F(PlayDrawingTest, APearlGlowsAtItsCellFadingInAndOut) {
  // A disc, so the glow's turning does not matter.
  TPixmapPtr disc = TPixmap::Create(56, 56);
  for (int y = 0; y < 56; ++y)
    for (int x = 0; x < 56; ++x)
      if ((x - 27.5) * (x - 27.5) + (y - 27.5) * (y - 27.5) <= 20 * 20) disc->WritePixel(x, y, 0xFF00C864);
  IMAGE_PEARL_GLOW = CreateImage(56, 56, 1);
  SetImageFrame(IMAGE_PEARL_GLOW, 0, disc);
  const struct {
    float life;
    int green;  // at the centre, added over black
  } cases[] = {{5000, 0xC8}, {9750, 0xC8 * 127 / 255}, {10000, 0}};
  for (const auto& c : cases) {
    CPearl pearl;
    pearl.SetEnabled(1);
    pearl.SetPos(Vector2(400, 300));
    pearl.lifeLeft = c.life;
    Cls();
    pearl.Draw();
    Grab();
    EXPECT_NEAR(static_cast<int>(Pixel(400, 300) >> 8 & 0xFF), c.green, 2) << c.life;
    EXPECT_EQ(Pixel(400 + 25, 300), 0u) << c.life;
  }
  CPearl hidden;
  hidden.SetPos(Vector2(400, 300));
  Cls();
  hidden.Draw();
  Grab();
  EXPECT_TRUE(LitBox().Empty());
  IMAGE_PEARL_GLOW = nullptr;
}

// The shipped board art and ice: every cell of a campaign level's pattern set with ice, as
// the pufferfish fills single cells and as the level's own pieces cover it. The pattern's
// outline may then show beside the ice only as it shows along every side of the shape: a
// sliver along some sides and not along others is a fault the player sees.
class SetIceOnShippedArt : public OffscreenScreenTest {
 protected:
  void SetUp() override {
    OffscreenScreenTest::SetUp();
    state_.emplace();
    state_->EmptyFramework();  // no resource manager: the test's pictures are the only ones
    HintContainer = std::make_shared<CHintContainer>();
    Player = std::make_shared<CPlayerInfo>();
    const std::string board = "incbin::images/board/";
    IMAGE_GRID_TRI_UP = LoadImage(board + "grid_tri_up.png");
    IMAGE_GRID_TRI_DOWN = LoadImage(board + "grid_tri_down.png");
    for (int k = 0; k < 6; ++k) *Edges()[k] = LoadImage(board + "grid_tri_edge0" + std::to_string(k + 1) + ".png");
    CElementType::LoadData();
    for (std::size_t id = 0; id < CElementType::m_Elements.size(); ++id) {
      const std::string n = (id < 9 ? "0" : "") + std::to_string(id + 1);
      CElementType::m_Elements[id]->image = LoadImage("incbin::images/ice/ice" + n + ".png");
    }
    CCampaign::LoadData();
  }
  void TearDown() override {
    CElementType::m_Elements.clear();
    state_.reset();
  }
  static std::vector<TImagePtr*> Edges() {
    return {&IMAGE_GRID_TRI_EDGE01, &IMAGE_GRID_TRI_EDGE02, &IMAGE_GRID_TRI_EDGE03,
            &IMAGE_GRID_TRI_EDGE04, &IMAGE_GRID_TRI_EDGE05, &IMAGE_GRID_TRI_EDGE06};
  }
  static bool Pattern(const CGrid& grid, int c, int r) {
    return c >= 0 && r >= 0 && c < kGridColumns && r < kGridRows && grid.cells[c][r].pattern;
  }
  // The screen with the grid drawn over black, its pattern picture made anew from the
  // outline art that is bound now.
  TPixmapPtr Drawn(CGrid& grid) {
    grid.image->Generate(grid.cells, *grid.offset);
    Cls();
    grid.Draw();
    Grab();
    return shot->Copy();
  }

 private:
  std::optional<SavedProgramState> state_;  // kept once the screen is open, so it stays open
};

// One outer side of the pattern: its two ends on the screen.
struct Side {
  double ax, ay, bx, by;
  const char* what;
};

std::vector<Side> OuterSides(const CGrid& grid, bool (*pattern)(const CGrid&, int, int)) {
  std::vector<Side> sides;
  for (int c = 0; c < kGridColumns; ++c)
    for (int r = 0; r < kGridRows; ++r) {
      if (!pattern(grid, c, r)) continue;
      const double x = grid.offset->x + 20.0 * c, y = grid.offset->y + 35.0 * r;
      if ((c + r) % 2 == 0) {
        if (!pattern(grid, c, r + 1)) sides.push_back({x, y + 35, x + 40, y + 35, "bottom"});
        if (!pattern(grid, c + 1, r)) sides.push_back({x + 20, y, x + 40, y + 35, "right of an up cell"});
        if (!pattern(grid, c - 1, r)) sides.push_back({x, y + 35, x + 20, y, "left of an up cell"});
      } else {
        if (!pattern(grid, c, r - 1)) sides.push_back({x, y, x + 40, y, "top"});
        if (!pattern(grid, c + 1, r)) sides.push_back({x + 40, y, x + 20, y + 35, "right of a down cell"});
        if (!pattern(grid, c - 1, r)) sides.push_back({x, y, x + 20, y + 35, "left of a down cell"});
      }
    }
  return sides;
}

// Within 4.5 pixels of the side, and not within 15 % of its length of either end: a line
// along the side, not the meeting of two sides at a corner.
bool NearTheMiddle(double px, double py, const Side& s) {
  const double vx = s.bx - s.ax, vy = s.by - s.ay;
  const double t = ((px - s.ax) * vx + (py - s.ay) * vy) / (vx * vx + vy * vy);
  return t >= 0.15 && t <= 0.85 && std::hypot(px - s.ax - t * vx, py - s.ay - t * vy) <= 4.5;
}

TEST_F(SetIceOnShippedArt, ShowsThePatternsOutlineAlikeOnEverySideOrNowhere) {
  const struct {
    const char* why;
    bool ownPieces;
  } cases[] = {
      {"single triangles, as the pufferfish sets them", false},
      {"the level's own pieces, turned as the level tool covers it", true},
  };
  for (int levelIndex : {0, CCampaign::EnumLevels() - 1}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.why) + ", level " + std::to_string(levelIndex + 1));
      const CLevelInfoPtr record = CCampaign::GetLevel(levelIndex);
      ASSERT_NE(record, nullptr);
      CGrid grid;
      grid.LoadGrid(record);
      std::vector<CElementPtr> pieces;
      if (c.ownPieces) {
        levels::TriangleMask mask;
        for (int col = 0; col < kGridColumns; ++col)
          for (int row = 0; row < kGridRows; ++row) mask.set(col, row, Pattern(grid, col, row));
        std::vector<int> types;
        for (const CChancePtr& chance : record->drop->chances)
          if (chance->type - 1 != 0) types.push_back(chance->type - 1);
        const levels::Tiling cover = levels::tile(mask, types, 2000000);
        ASSERT_EQ(cover.outcome, levels::ExactCover::Outcome::Solved);
        for (const levels::Placement& p : cover.pieces)
          pieces.push_back(PieceAt(grid, p.type, p.direction, p.anchorColumn, p.anchorRow));
      } else {
        for (int col = 0; col < kGridColumns; ++col)
          for (int row = 0; row < kGridRows; ++row) {
            if (!Pattern(grid, col, row)) continue;
            CElementPtr piece = CElement::Element(0, 0);
            piece->SetPos(*grid.cells[col][row].center);
            if (!grid.cells[col][row].up) piece->InstantRotateClockwise();
            pieces.push_back(piece);
          }
      }
      for (const CElementPtr& piece : pieces) {
        std::int32_t pearlTaken = 0, notOnPattern = 0;
        ASSERT_EQ(grid.AddElement(piece, pearlTaken, notOnPattern), 1);
      }
      for (int i = 0; i < 200; ++i) grid.Update(16);
      for (const CElementPtr& piece : pieces) ASSERT_EQ(piece->moving, 0);

      const TPixmapPtr with = Drawn(grid);
      std::vector<TImagePtr> kept;
      for (TImagePtr* edge : Edges()) kept.push_back(*edge), *edge = CreateImage(40, 35, 1);
      const TPixmapPtr without = Drawn(grid);
      for (std::size_t k = 0; k < kept.size(); ++k) *Edges()[k] = kept[k];

      // Where the outline changes a pixel by a tenth of the full scale or more, it shows
      // there. A side shows it when pixels for a quarter of the length looked at do.
      const std::vector<Side> sides = OuterSides(grid, Pattern);
      ASSERT_FALSE(sides.empty());
      std::map<std::string, int> showing;
      int shown = 0;
      for (const Side& side : sides) {
        int pixels = 0;
        const int x0 = std::max(0, static_cast<int>(std::min(side.ax, side.bx)) - 5);
        const int x1 = std::min(1023, static_cast<int>(std::max(side.ax, side.bx)) + 5);
        const int y0 = std::max(0, static_cast<int>(std::min(side.ay, side.by)) - 5);
        const int y1 = std::min(767, static_cast<int>(std::max(side.ay, side.by)) + 5);
        for (int y = y0; y <= y1; ++y)
          for (int x = x0; x <= x1; ++x)
            if (NearTheMiddle(x + 0.5, y + 0.5, side) && ChannelStep(with->ReadPixel(x, y), without->ReadPixel(x, y)) > 25)
              ++pixels;
        if (pixels >= 7) ++shown, ++showing[side.what];
      }
      std::string where;
      for (const auto& [what, n] : showing) where += " " + std::to_string(n) + " " + what + ";";
      EXPECT_TRUE(shown == 0 || shown == static_cast<int>(sides.size()))
          << "the outline shows along " << shown << " of " << sides.size() << " outer sides:" << where;
    }
  }
}

}  // namespace
