#pragma once
// Proves that a pattern can be completed: an exact cover of its triangles by pieces of the
// given types, each set down as the island's grid would take it.
#include <cstdint>
#include <vector>

#include "ExactCover.h"
#include "Lattice.h"
#include "Pieces.h"

namespace levels {

struct Placement {
  int type = 0;
  int direction = 0;
  int anchorColumn = 0;  // lattice cell under the shape box's cell (0, 0), always an up cell
  int anchorRow = 0;
  std::vector<Cell> cells;  // the lattice triangles it covers
};

struct Tiling {
  ExactCover::Outcome outcome = ExactCover::Outcome::Impossible;
  std::vector<Placement> pieces;
  std::uint64_t steps = 0;
};

// Every way a piece of one of the types fits onto the pattern's triangles.
std::vector<Placement> placementsOn(const TriangleMask& pattern, const std::vector<int>& typeIds);

Tiling tile(const TriangleMask& pattern, const std::vector<int>& typeIds, std::uint64_t stepBudget);

}  // namespace levels
