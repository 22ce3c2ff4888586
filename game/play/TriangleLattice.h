#pragma once
// The triangle lattice shared by the pieces' shape boxes and the island's grid: 20 px per
// column, 35 px per row, the triangle of (column, row) pointing up when column + row is
// even. Neighbouring columns overlap by half a triangle.
#include <cstdint>

constexpr float kLatticeColumnStep = 20.0f;
constexpr float kLatticeRowHeight = 35.0f;

inline bool LatticePointsUp(std::int32_t column, std::int32_t row) { return ((column + row) & 1) == 0; }

// The lattice triangle under the point (px, py), relative to the corner of column 0, row 0.
// Column and row follow the point's whole parts toward zero, so a point a little left of or
// above the corner still counts for column or row 0 (the callers bound what they accept).
void LatticeCellAt(float px, float py, std::int32_t& column, std::int32_t& row);
