#pragma once
// A piece mask as its text rows from row 0 down, "/" between them, trailing empty rows left
// out ("10000/11000").
#include <string>
#include <vector>

#include "game/play/ElementType.h"

inline std::string MaskText(const GridT& g) {
  std::vector<std::string> rows;
  for (int r = 0; r < kElementGridSize; ++r) {
    std::string row;
    for (int c = 0; c < kElementGridSize; ++c) row += g.cells[c][r] ? '1' : '0';
    rows.push_back(row);
  }
  while (!rows.empty() && rows.back() == "00000") rows.pop_back();
  std::string out;
  for (const std::string& r : rows) out += (out.empty() ? "" : "/") + r;
  return out;
}
