/*
 * Tests for the piece catalogue. They compare each direction of a type with its first direction
 * turned by sixths of a circle, matching triangle centres on an exact equilateral lattice up to a
 * translation. They also check the triangle and direction counts of every type and how the text
 * form of a shape mask is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Pieces.h"

namespace levels {
namespace {

struct Centre {
  double x, y;
};

// Triangle centres on an exactly equilateral lattice, so turns by sixths are exact.
std::vector<Centre> centres(const std::vector<Cell>& cells) {
  // Columns are 20 apart, so h is the height of a triangle of side 40; an up cell (column + row
  // even) has its centre two thirds of h down its row, and a down cell one third.
  const double h = 20 * std::sqrt(3.0);
  std::vector<Centre> out;
  for (const Cell& c : cells) {
    const bool up = (c.column + c.row) % 2 == 0;
    out.push_back({20.0 * c.column + 20, h * c.row + (up ? 2 * h / 3 : h / 3)});
  }
  return out;
}

std::vector<Centre> turned(std::vector<Centre> v, int sixths) {
  const double a = sixths * 3.14159265358979323846 / 3;  // clockwise on screen: y grows downward
  for (Centre& c : v) c = {c.x * std::cos(a) - c.y * std::sin(a), c.x * std::sin(a) + c.y * std::cos(a)};
  return v;
}

// The same shape, wherever it lies.
bool sameShape(std::vector<Centre> a, std::vector<Centre> b) {
  if (a.size() != b.size()) return false;
  auto order = [](const Centre& p, const Centre& q) {
    // y is compared at thousandths so that rows equal up to rounding error count as one row, which
    // then sorts by x.
    return std::round(p.y * 1000) != std::round(q.y * 1000) ? p.y < q.y : p.x < q.x;
  };
  std::sort(a.begin(), a.end(), order);
  std::sort(b.begin(), b.end(), order);
  // Once both are sorted, the first points give the translation, and every other point must match
  // under that same translation.
  const double dx = b[0].x - a[0].x, dy = b[0].y - a[0].y;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::abs(a[i].x + dx - b[i].x) > 1e-6 || std::abs(a[i].y + dy - b[i].y) > 1e-6) return false;
  }
  return true;
}

TEST(Pieces, EveryDirectionIsTheFirstTurnedBySixths) {
  for (const PieceType& type : pieceTypes()) {
    const auto first = centres(type.directions[0]);
    for (std::size_t d = 1; d < type.directions.size(); ++d) {
      EXPECT_TRUE(sameShape(turned(first, static_cast<int>(d)), centres(type.directions[d])))
          << "type " << type.id << " direction " << d;
    }
    // Turning once more than the directions listed comes back to the first.
    EXPECT_TRUE(sameShape(turned(first, static_cast<int>(type.directions.size())), first)) << "type " << type.id;
  }
}

TEST(Pieces, TypesHaveTheirTrianglesAndDirections) {
  struct Expect {
    int triangles, directions;
  };
  // Listed by id: each type's triangle count and how many directions it lists; the six-triangle
  // type with one direction looks the same after every sixth of a turn.
  const Expect expected[kDroppableTypes] = {{1, 2}, {2, 3}, {3, 6}, {4, 2}, {6, 1}, {4, 3}, {4, 3},
                                            {5, 6}, {5, 6}, {5, 6}, {6, 3}, {6, 3}, {6, 6}, {8, 6}};
  ASSERT_EQ(pieceTypes().size(), static_cast<std::size_t>(kDroppableTypes));
  for (int id = 0; id < kDroppableTypes; ++id) {
    const PieceType& t = pieceType(id);
    EXPECT_EQ(t.id, id);
    EXPECT_EQ(t.directions.size(), static_cast<std::size_t>(expected[id].directions)) << "type " << id;
    for (const auto& d : t.directions) EXPECT_EQ(d.size(), static_cast<std::size_t>(expected[id].triangles)) << "type " << id;
  }
  // An id one past the last type throws out_of_range.
  EXPECT_THROW(pieceType(kDroppableTypes), std::out_of_range);
}

TEST(Pieces, MaskTextReadsRowByRow) {
  // '/' separates rows of five digits, and each '1' gives its (column, row) in reading order.
  EXPECT_EQ(parseShapeMask("00100/01110"), (std::vector<Cell>{{2, 0}, {1, 1}, {2, 1}, {3, 1}}));
  EXPECT_EQ(parseShapeMask("00000/11000"), (std::vector<Cell>{{0, 1}, {1, 1}}));
  // A row of six digits, or any character other than 0 and 1, is refused.
  EXPECT_THROW(parseShapeMask("100000"), std::invalid_argument);
  EXPECT_THROW(parseShapeMask("10x00"), std::invalid_argument);
}

}  // namespace
}  // namespace levels
