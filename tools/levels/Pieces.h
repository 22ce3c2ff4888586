#pragma once
// The ice pieces the water lane can bring: their shapes in every direction, as 5 x 5 masks
// whose cell (0, 0) sits on an up triangle of the island's lattice.
#include <array>
#include <string_view>
#include <vector>

#include "Lattice.h"

namespace levels {

constexpr int kShapeBox = 5;
// Piece type ids 0 .. 13 can be dropped; type 14 (the filler the pufferfish sets) never is.
constexpr int kDroppableTypes = 14;

struct PieceType {
  int id = 0;
  std::vector<std::vector<Cell>> directions;  // the triangles of each direction, row by row
  int triangles() const { return static_cast<int>(directions.front().size()); }
};

// Type ids 0 .. kDroppableTypes - 1, in id order.
const std::vector<PieceType>& pieceTypes();
const PieceType& pieceType(int id);

// Parses a mask written as rows of five digits separated by '/', as "00100/01110".
std::vector<Cell> parseShapeMask(std::string_view text);

}  // namespace levels
