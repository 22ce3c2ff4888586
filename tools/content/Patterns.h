#pragma once
// The campaign's patterns as the level file gives them: where each level's grid lies on
// the screen and which of its cells belong to the picture.
#include <string>
#include <vector>

struct LevelPattern {
  int location = 0;  // 1-based; a new location starts where a level's location changes
  double offx = 0, offy = 0;
  std::string cells;  // 800 of '0' and '1', row by row (40 columns, 20 rows)
  bool Has(int column, int row) const { return cells[static_cast<std::size_t>(row * 40 + column)] == '1'; }
};

// The levels of data/properties/data.xml beside the sources, in campaign order.
const std::vector<LevelPattern>& CampaignPatterns();

// A cell of the grid on the screen: its three corners and its centre. Up triangles
// (column + row even) have their apex on top.
struct CellShape {
  double x[3], y[3];
  double cx, cy;
};
CellShape CellOnScreen(const LevelPattern& level, int column, int row);
