/*
 * Triangle-lattice geometry and mask helpers: corner points of a cell, its side neighbours, how
 * ragged a mask's outline is, its bounding cells, and its text form.
 */
#include "Lattice.h"

#include <algorithm>

namespace levels {

// For cell (0, 0), which points up, the corners are (0, 35), (20, 0) and (40, 35).
std::array<Point, 3> cellCorners(int c, int r) {
  const double x = c * kColumnStep;
  const double y = r * kRowHeight;
  if (pointsUp(c, r)) {
    return {{{x, y + kRowHeight}, {x + kColumnStep, y}, {x + kCellWidth, y + kRowHeight}}};
  }
  return {{{x, y}, {x + kCellWidth, y}, {x + kColumnStep, y + kRowHeight}}};
}

std::array<std::array<int, 2>, 3> sideNeighbours(int c, int r) {
  const int vertical = pointsUp(c, r) ? r + 1 : r - 1;
  return {{{c - 1, r}, {c + 1, r}, {c, vertical}}};
}

Outline outlineOf(const TriangleMask& pattern) {
  Outline o;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      if (!pattern.at(c, r)) continue;
      int n = 0;
      // at() is false outside the lattice, so border cells count fewer neighbours.
      for (const auto& nb : sideNeighbours(c, r)) n += pattern.at(nb[0], nb[1]);
      o.corners += n == 1;
      // Edge counts include the corners, since n equal to 1 also passes n <= 2.
      o.edge += n <= 2;
    }
  }
  return o;
}

Bounds TriangleMask::bounds() const {
  // Starting inverted means an empty mask keeps max below min, which Bounds::empty reports.
  Bounds b{kColumns, -1, kRows, -1};
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      if (at(c, r)) {
        b.minColumn = std::min(b.minColumn, c);
        b.maxColumn = std::max(b.maxColumn, c);
        b.minRow = std::min(b.minRow, r);
        b.maxRow = std::max(b.maxRow, r);
      }
    }
  }
  return b;
}

std::string TriangleMask::text() const {
  std::string s;
  s.reserve(kColumns * kRows);
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) s += at(c, r) ? '1' : '0';
  }
  return s;
}

}  // namespace levels
