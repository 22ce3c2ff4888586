// The piece types the game ships, read from the embedded config.xml and offsets.xml the
// way the game reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "framework/platform/Embedded.h"
#include "game/play/ElementType.h"
#include "MaskText.h"
#include "support/ProgramState.h"

namespace {

class ShippedPieceTypes : public ::testing::Test {
 protected:
  // Read without a resource manager: the types' pictures are not looked up.
  static void SetUpTestSuite() {
    state_.emplace();
    state_->EmptyFramework();
    RegisterEmbeddedFiles();
    CElementType::LoadData();
  }
  static void TearDownTestSuite() {
    CElementType::m_Elements.clear();
    state_.reset();
  }
  static inline std::optional<SavedProgramState> state_;
};

int Triangles(const CElementType& t, int direction) {
  int n = 0;
  for (int c = 0; c < kElementGridSize; ++c)
    for (int r = 0; r < kElementGridSize; ++r) n += t.grids[direction][c][r];
  return n;
}

TEST_F(ShippedPieceTypes, MatchTheirDesign) {
  const struct {
    const char* mask;  // direction 0
    int directions, triangles, size, score, sinkDepth;
    float centreX, centreY, imageX, imageY;
  } cases[] = {
      {"10000", 2, 1, 2, 10, 2, 20, 24, 20, 24},
      {"10000/10000", 3, 2, 2, 20, 5, 20, 36, 20, 34},
      {"11000/10000", 6, 3, 3, 30, 7, 25, 27, 25, 27},
      {"00100/01110", 2, 4, 4, 40, 8, 60, 48, 40, 47},
      {"11100/11100", 1, 6, 4, 60, 8, 40, 36, 40, 36},
      {"00100/01100/01000", 3, 4, 3, 40, 12, 50, 54, 30, 54},
      {"10000/11000/01000", 3, 4, 3, 40, 12, 30, 54, 30, 54},
      {"11100/10100", 6, 5, 4, 50, 8, 40, 36, 40, 36},
      {"10000/11000/11000", 6, 5, 3, 50, 27, 20, 72, 20, 72},
      {"00100/01100/01100", 6, 5, 3, 50, 27, 60, 72, 40, 72},
      {"11000/11000/11000", 3, 6, 3, 60, 16, 30, 54, 30, 54},
      {"01100/01100/01100", 3, 6, 3, 60, 16, 50, 54, 30, 54},
      {"00100/01110/01010", 6, 6, 4, 60, 30, 60, 72, 40, 72},
      {"10100/11100/11100", 6, 8, 4, 80, 15, 40, 50, 40, 50},
      {"10000", 2, 1, 2, 0, 0, 20, 24, 20, 24},
  };
  ASSERT_EQ(CElementType::m_Elements.size(), std::size(cases));
  for (std::size_t id = 0; id < std::size(cases); ++id) {
    const auto& c = cases[id];
    SCOPED_TRACE("piece type " + std::to_string(id));
    const CElementType& t = *CElementType::GetElementType(static_cast<std::int32_t>(id));
    EXPECT_EQ(MaskText(*t.GetGrid(0)), c.mask);
    EXPECT_EQ(t.GetMaxAngle(), c.directions);
    EXPECT_EQ(t.GetElementSize(), c.size);
    EXPECT_EQ(t.GetScore(), c.score);
    EXPECT_EQ(t.GetSinkDepth(), c.sinkDepth);
    EXPECT_EQ(t.GetGridCenter(0)->x, c.centreX);
    EXPECT_EQ(t.GetGridCenter(0)->y, c.centreY);
    EXPECT_EQ(t.GetImageCenter()->x, c.imageX);
    EXPECT_EQ(t.GetImageCenter()->y, c.imageY);
    for (int d = 0; d < c.directions; ++d) {
      EXPECT_EQ(Triangles(t, d), c.triangles) << "direction " << d;
      EXPECT_NE(t.GetGridCenter(d), nullptr) << "direction " << d;
    }
    for (int d = c.directions; d < kElementDirections; ++d) EXPECT_EQ(Triangles(t, d), 0) << "direction " << d;
  }
}

// Triangle centres of a mask on a true equilateral lattice (side 40), rotated by `sixths`
// sixths of a turn clockwise on screen and moved so that the smallest x and y are 0.
std::vector<std::pair<double, double>> Shape(const CElementType& t, int direction, int sixths) {
  const double h = 20.0 * std::sqrt(3.0);
  const double a = sixths * std::numbers::pi / 3.0;
  std::vector<std::pair<double, double>> points;
  for (int c = 0; c < kElementGridSize; ++c) {
    for (int r = 0; r < kElementGridSize; ++r) {
      if (!t.grids[direction][c][r]) continue;
      const double x = 20.0 * c + 20.0;
      const double y = r * h + ((c + r) % 2 == 0 ? 2.0 * h / 3.0 : h / 3.0);
      points.emplace_back(x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a));
    }
  }
  double minX = 1e9, minY = 1e9;
  for (auto [x, y] : points) minX = std::min(minX, x), minY = std::min(minY, y);
  for (auto& [x, y] : points) x = std::round((x - minX) * 10) / 10, y = std::round((y - minY) * 10) / 10;
  std::sort(points.begin(), points.end());
  return points;
}

TEST_F(ShippedPieceTypes, EachDirectionIsTheLastOneTurnedBySixthOfATurn) {
  for (std::size_t id = 0; id < CElementType::m_Elements.size(); ++id) {
    const CElementType& t = *CElementType::m_Elements[id];
    const int p = t.GetMaxAngle();
    for (int d = 0; d < kElementDirections; ++d) {
      // Rotation d + 1 shows direction (d + 1) mod p.
      EXPECT_EQ(Shape(t, d % p, 1), Shape(t, (d + 1) % p, 0)) << "piece type " << id << ", rotation " << d + 1;
    }
  }
}

// The corners of cell (c, r) of a shape box on the game's lattice (40 x 35 triangles).
std::vector<std::pair<double, double>> Corners(int c, int r) {
  const double x = 20.0 * c, y = 35.0 * r;
  if ((c + r) % 2 == 0) return {{x, y + 35}, {x + 20, y}, {x + 40, y + 35}};
  return {{x, y}, {x + 40, y}, {x + 20, y + 35}};
}

// A set piece's picture is drawn from the unturned mask with its handle on the pivot, turned
// by the rotation, at the pivot of the rotation's direction plus the nudge. Every triangle
// of it must then lie on a cell of that direction, within a little over half a pixel: a
// 40 x 35 triangle turned by a sixth of a turn does not quite fit the lattice.
TEST_F(ShippedPieceTypes, EachRotationsNudgeSetsThePictureOnItsCells) {
  for (std::size_t id = 0; id < CElementType::m_Elements.size(); ++id) {
    const CElementType& t = *CElementType::m_Elements[id];
    const TVector2 p0 = *t.GetGridCenter(0);
    for (int r = 0; r < kElementDirections; ++r) {
      SCOPED_TRACE("piece type " + std::to_string(id) + ", rotation " + std::to_string(r));
      const TVector2Ptr nudge = t.GetOffset(r);
      ASSERT_NE(nudge, nullptr);
      const int d = r % t.GetMaxAngle();
      const TVector2 pd = *t.GetGridCenter(d);
      const double a = r * std::numbers::pi / 3.0;
      double worst = 0;
      for (int c = 0; c < kElementGridSize; ++c)
        for (int row = 0; row < kElementGridSize; ++row) {
          if (!t.grids[0][c][row]) continue;
          // The triangle as drawn, and the cell of the direction nearest to it.
          std::vector<std::pair<double, double>> drawn;
          for (auto [x, y] : Corners(c, row))
            drawn.emplace_back(pd.x + nudge->x + (x - p0.x) * std::cos(a) - (y - p0.y) * std::sin(a),
                               pd.y + nudge->y + (x - p0.x) * std::sin(a) + (y - p0.y) * std::cos(a));
          double best = 1e9;
          for (int tc = 0; tc < kElementGridSize; ++tc)
            for (int tr = 0; tr < kElementGridSize; ++tr) {
              if (!t.grids[d][tc][tr]) continue;
              double off = 0;
              for (auto [x, y] : drawn) {
                double nearest = 1e9;
                for (auto [cx, cy] : Corners(tc, tr)) nearest = std::min(nearest, std::hypot(x - cx, y - cy));
                off = std::max(off, nearest);
              }
              best = std::min(best, off);
            }
          worst = std::max(worst, best);
        }
      EXPECT_LE(worst, 0.6);
    }
  }
  EXPECT_EQ(CElementType::GetElementType(15), nullptr);
}

}  // namespace
