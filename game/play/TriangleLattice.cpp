#include "game/play/TriangleLattice.h"

#include <cmath>

#include "framework/core/Values.h"

void LatticeCellAt(float px, float py, std::int32_t& column, std::int32_t& row) {
  row = TruncInt(py / kLatticeRowHeight);
  const std::int32_t k = TruncInt(px / kLatticeColumnStep);
  // The half-column strip k holds parts of columns k - 1 and k; their shared slanted side
  // runs through the lattice corner (x, y).
  const float x = 40.0f * static_cast<float>(k / 2) + 20.0f;
  const float y = kLatticeRowHeight * static_cast<float>(row % 2 == 0 ? row : row + 1);
  const bool kUp = LatticePointsUp(k, row);
  const double s = kUp ? 1.0 : -1.0;
  const int t = TruncInt((py - y) + s * std::sqrt(3.0) * (px - x));
  const std::int32_t up = kUp ? k : k - 1;
  const std::int32_t down = kUp ? k - 1 : k;
  column = t >= 0 ? up : down;
}
