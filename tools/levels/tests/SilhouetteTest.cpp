#include <gtest/gtest.h>

#include <algorithm>

#include "Silhouette.h"

namespace levels {
namespace {

TriangleMask maskOf(const std::vector<Cell>& cells) {
  TriangleMask m;
  for (const Cell& c : cells) {
    EXPECT_TRUE(TriangleMask::inside(c.column, c.row)) << c.column << ", " << c.row;
    if (TriangleMask::inside(c.column, c.row)) m.set(c.column, c.row, true);
  }
  return m;
}

TEST(Silhouette, ReportsTheLineOfABadStatement) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"name A\nadd circle 1 2\n", "lvl:2:"},
      {"name A\nadd blob 1 2 3\n", "lvl:2: unknown shape 'blob'"},
      {"name A\n\nadd circle 1 2 x\n", "lvl:3: 'x' is not a number"},
      {"name A\nadd circle 1 2 3 4\n", "lvl:2: unexpected '4'"},
      {"name A\nthreshold 0\n", "lvl:2: the threshold"},
      {"name A\nbonus 9.5\n", "lvl:2: a whole number"},
      {"name A\nadd path L 1 2\n", "lvl:2: a path starts with M"},
      {"name A\nmirror left\n", "lvl:2: mirror takes"},
      {"add circle 1 2 3\n", "lvl: the level has no name"},
      {"name A\nfill 1\n", "lvl:2: unknown statement 'fill'"},
  };
  for (const Case& c : cases) {
    try {
      parseSilhouette(c.text, "lvl");
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST(Silhouette, ReadsItsSettings) {
  const Silhouette s = parseSilhouette("# a fish\nname  Little   Fish \nbonus 96\nthreshold 0.4\n", "lvl");
  EXPECT_EQ(s.name, "Little Fish");
  EXPECT_TRUE(s.bonus);
  EXPECT_EQ(s.bonusSeconds, 96);
  EXPECT_DOUBLE_EQ(s.threshold, 0.4);
}

TEST(Silhouette, SamplesTheShareOfEachTriangle) {
  // The up cell (10, 4) spans x 200..240, y 140..175; the down cell (11, 4) 220..260.
  const Silhouette box = parseSilhouette("name A\nadd rect 200 140 40 35\n", "lvl");
  EXPECT_DOUBLE_EQ(coverage(box, 10, 4), 1.0);
  EXPECT_NEAR(coverage(box, 11, 4), 0.5, 0.1);  // the rect holds the down cell's left half
  EXPECT_DOUBLE_EQ(coverage(box, 12, 4), 0.0);
  const Silhouette left = parseSilhouette("name A\nadd rect 100 0 126 700\n", "lvl");
  EXPECT_NEAR(coverage(left, 10, 4), 0.8, 0.1);  // all but the apex's right side
  EXPECT_NEAR(coverage(left, 11, 4), 0.05, 0.05);
  const TriangleMask m = maskOf(left.sample());
  EXPECT_TRUE(m.at(10, 4));
  EXPECT_FALSE(m.at(11, 4));
}

TEST(Silhouette, AddsAndCutsInOrder) {
  const Silhouette s = parseSilhouette(
      "name A\nadd circle 100 100 50\ncut circle 100 100 20\nadd circle 100 100 5\n", "lvl");
  EXPECT_TRUE(s.contains({100, 100}));
  EXPECT_FALSE(s.contains({100, 115}));
  EXPECT_TRUE(s.contains({100, 140}));
  EXPECT_FALSE(s.contains({100, 160}));
}

TEST(Silhouette, ScaleAndRotationTurnTheWholePicture) {
  const Silhouette s = parseSilhouette("name A\nscale 2\nrotate 90\nadd circle 500 350 10\n", "lvl");
  EXPECT_TRUE(s.contains({400, 550}));  // 100 right of the centre, doubled, then a quarter turn
  EXPECT_FALSE(s.contains({500, 350}));
  const Point back = s.fromShapes(s.toShapes({123, 456}));
  EXPECT_NEAR(back.x, 123, 1e-9);
  EXPECT_NEAR(back.y, 456, 1e-9);
}

TEST(Silhouette, SymmetryCopiesLaterShapes) {
  const Silhouette s = parseSilhouette(
      "name A\nmirror 400\nadd circle 300 100 10\nmirror off\nadd circle 300 300 10\n"
      "turn 4 400 400\nadd circle 500 400 10\n",
      "lvl");
  EXPECT_TRUE(s.contains({500, 100}));   // mirrored
  EXPECT_FALSE(s.contains({500, 300}));  // mirror switched off
  EXPECT_TRUE(s.contains({400, 500}));   // a quarter turn on, clockwise
  EXPECT_TRUE(s.contains({300, 400}));
  EXPECT_TRUE(s.contains({400, 300}));
}

TEST(Silhouette, MirrorOnAColumnLineGivesASymmetricPattern) {
  const TriangleMask m = maskOf(
      parseSilhouette("name A\nmirror 400\nadd poly 250 80 390 150 330 300\nadd ellipse 300 400 70 40 30\n", "lvl")
          .sample());
  ASSERT_GT(m.count(), 10u);
  // x = 400 is column line 20: cell c mirrors onto cell 38 - c, pointing the same way.
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c <= 38; ++c) {
      EXPECT_EQ(m.at(c, r), m.at(38 - c, r)) << c << ", " << r;
    }
  }
}

TEST(Silhouette, SamplesWhereverThePictureLies) {
  // Beyond the lattice's first row and column too: the layout moves the picture in.
  const std::vector<Cell> cells = parseSilhouette("name A\nadd circle 0 0 60\n", "lvl").sample();
  ASSERT_FALSE(cells.empty());
  EXPECT_LT(cells.front().row, 0);
  EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end()));
  const std::vector<Cell> scaled = parseSilhouette("name A\nscale 2\nadd circle 0 0 60\n", "lvl").sample();
  EXPECT_GT(scaled.size(), 3 * cells.size());  // twice as wide, four times the triangles
  EXPECT_LT(scaled.size(), 5 * cells.size());
}

TEST(Silhouette, EditsSingleCellsAndDropsLoneOnes) {
  const std::vector<Cell> edited =
      parseSilhouette("name A\ncells add 5 5 7 5 -2 0\ncells cut 7 5\n", "lvl").sample();
  EXPECT_EQ(edited, (std::vector<Cell>{{-2, 0}, {5, 5}}));
  // A triangle touching the picture only at a corner holds no place for any piece but the
  // single triangle: it goes.
  const TriangleMask m =
      maskOf(parseSilhouette("name A\nadd rect 200 140 120 35\nadd circle 340 186 15\n", "lvl").sample());
  EXPECT_EQ(m.count(), 5u);  // the row of five; the triangle below its corner is gone
  EXPECT_FALSE(m.at(16, 5));
}

}  // namespace
}  // namespace levels
