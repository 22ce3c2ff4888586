#include <gtest/gtest.h>

#include <set>

#include "ExactCover.h"
#include "Tiling.h"

namespace levels {
namespace {

TEST(ExactCover, FindsTheOnlyCover) {
  // Columns 1..7 as 0..6: rows {3,5,6} {1,4,7} {2,3,6} {1,4} {2,7} {4,5,7}; the cover is
  // rows 0, 3 and 4.
  ExactCover problem(7);
  for (const std::vector<int>& row : std::vector<std::vector<int>>{
           {2, 4, 5}, {0, 3, 6}, {1, 2, 5}, {0, 3}, {1, 6}, {3, 4, 6}}) {
    problem.addRow(row);
  }
  const auto result = problem.solve(1000);
  ASSERT_EQ(result.outcome, ExactCover::Outcome::Solved);
  EXPECT_EQ(std::set<int>(result.rows.begin(), result.rows.end()), (std::set<int>{0, 3, 4}));
}

TEST(ExactCover, ReportsNoCoverAndGivingUp) {
  ExactCover overlapping(3);
  overlapping.addRow({0, 1});
  overlapping.addRow({1, 2});
  EXPECT_EQ(overlapping.solve(1000).outcome, ExactCover::Outcome::Impossible);

  ExactCover easy(2);
  easy.addRow({0});
  easy.addRow({1});
  EXPECT_EQ(easy.solve(0).outcome, ExactCover::Outcome::GaveUp);
  EXPECT_EQ(easy.solve(10).outcome, ExactCover::Outcome::Solved);
  EXPECT_THROW(easy.addRow({2}), std::out_of_range);
}

TriangleMask maskOf(const std::vector<Cell>& cells) {
  TriangleMask m;
  for (const Cell& c : cells) m.set(c.column, c.row, true);
  return m;
}

TEST(Tiling, CoversExactlyWithTheGivenPieces) {
  const TriangleMask hexagon = maskOf({{10, 4}, {11, 4}, {12, 4}, {10, 5}, {11, 5}, {12, 5}});
  // (10, 4) points up: with the row below it makes a big triangle, with its two neighbours
  // and the cell below them an upside-down one.
  const TriangleMask bigDown = maskOf({{9, 4}, {10, 4}, {11, 4}, {10, 5}});
  const TriangleMask bigUp = maskOf({{10, 4}, {9, 5}, {10, 5}, {11, 5}});
  const TriangleMask three = maskOf({{10, 4}, {11, 4}, {12, 4}});
  struct Case {
    const char* name;
    TriangleMask pattern;
    std::vector<int> types;
    ExactCover::Outcome outcome;
    std::size_t pieces;
  };
  const Case cases[] = {
      {"hexagon by the hexagon", hexagon, {4}, ExactCover::Outcome::Solved, 1},
      {"hexagon by pairs", hexagon, {1}, ExactCover::Outcome::Solved, 3},
      {"hexagon by threes", hexagon, {2}, ExactCover::Outcome::Solved, 2},
      {"big triangle up", bigUp, {3}, ExactCover::Outcome::Solved, 1},
      {"big triangle down", bigDown, {3}, ExactCover::Outcome::Solved, 1},
      {"three in a row by pairs", three, {1}, ExactCover::Outcome::Impossible, 0},
      {"one triangle by pairs", maskOf({{6, 6}}), {1, 2, 4}, ExactCover::Outcome::Impossible, 0},
      {"one triangle by itself", maskOf({{6, 6}}), {0}, ExactCover::Outcome::Solved, 1},
  };
  for (const Case& c : cases) {
    const Tiling t = tile(c.pattern, c.types, 100000);
    EXPECT_EQ(t.outcome, c.outcome) << c.name;
    EXPECT_EQ(t.pieces.size(), c.pieces) << c.name;
    // Every triangle of the pattern is covered once, by a piece whose anchor is an up cell.
    std::set<std::pair<int, int>> covered;
    for (const Placement& p : t.pieces) {
      EXPECT_TRUE(pointsUp(p.anchorColumn, p.anchorRow)) << c.name;
      for (const Cell& cell : p.cells) {
        EXPECT_TRUE(c.pattern.at(cell.column, cell.row)) << c.name;
        EXPECT_TRUE(covered.insert({cell.column, cell.row}).second) << c.name;
      }
    }
    if (c.outcome == ExactCover::Outcome::Solved) {
      EXPECT_EQ(covered.size(), c.pattern.count()) << c.name;
    }
  }
}

TEST(Tiling, PlacesPiecesOnlyWhereTheGridTakesThem) {
  // A piece never lands on triangles turned the other way: an upside-down big triangle
  // takes the big triangle only in its second direction.
  const TriangleMask bigDown = maskOf({{9, 4}, {10, 4}, {11, 4}, {10, 5}});
  const auto big = placementsOn(bigDown, {3});
  ASSERT_EQ(big.size(), 1u);
  EXPECT_EQ(big[0].direction, 1);
  EXPECT_EQ(big[0].anchorColumn, 8);
  EXPECT_EQ(big[0].anchorRow, 4);
  // Pieces may reach the lattice's first column and row, never beyond its edges.
  TriangleMask corner = maskOf({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  const auto pairs = placementsOn(corner, {1});
  EXPECT_EQ(pairs.size(), 3u);  // side by side in each row, and the up cell over its down one
  for (const Placement& p : pairs) {
    for (const Cell& c : p.cells) EXPECT_TRUE(TriangleMask::inside(c.column, c.row));
  }
}

}  // namespace
}  // namespace levels
