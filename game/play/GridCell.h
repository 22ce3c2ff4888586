#pragma once
// One triangle cell of the island's grid.
#include <array>
#include <cstdint>

#include "framework/core/Values.h"

constexpr int kGridColumns = 40;
constexpr int kGridRows = 20;

class TCell {
 public:
  // Corners: base left, apex, base right of an up triangle; top left, top right, apex of a
  // down one. Screen pixels once the grid is laid out.
  std::array<TVector2Ptr, 3> vertices{Vector2(0, 0), Vector2(0, 0), Vector2(0, 0)};
  TVector2Ptr center = Vector2(0, 0);
  std::int32_t free = 0;
  std::int32_t pattern = 0;
  std::int32_t up = 0;
};
// The board's columns 0..39 and rows 0..19, plus the spare column 40 and row 20, which
// stay as a new cell: never free, never pattern.
using GridCells = std::array<std::array<TCell, kGridRows + 1>, kGridColumns + 1>;
