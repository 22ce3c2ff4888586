#pragma once
// The island's triangle lattice: 40 columns by 20 rows of triangles 40 px wide and 35 px
// tall, one column every 20 px. Cell (c, r) points up when c + r is even.
#include <array>
#include <bitset>
#include <compare>
#include <cstddef>
#include <string>

namespace levels {

constexpr int kColumns = 40;
constexpr int kRows = 20;
constexpr int kColumnStep = 20;
constexpr int kCellWidth = 40;
constexpr int kRowHeight = 35;

inline bool pointsUp(int c, int r) { return ((c + r) & 1) == 0; }

struct Cell {
  int column = 0;
  int row = 0;
  bool operator==(const Cell&) const = default;
  auto operator<=>(const Cell& o) const { return row != o.row ? row <=> o.row : column <=> o.column; }
};

struct Point {
  double x = 0;
  double y = 0;
};

// Corners of cell (c, r) in grid pixels: base left, apex, base right for an up triangle;
// top left, top right, apex for a down triangle.
std::array<Point, 3> cellCorners(int c, int r);

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
};

struct Bounds {
  int minColumn = 0;
  int maxColumn = -1;
  int minRow = 0;
  int maxRow = -1;
  bool empty() const { return maxColumn < minColumn; }
};

// A pattern: which triangles of the 40 x 20 lattice belong to the picture.
class TriangleMask {
public:
  static bool inside(int c, int r) { return c >= 0 && c < kColumns && r >= 0 && r < kRows; }
  bool at(int c, int r) const { return inside(c, r) && bits_[index(c, r)]; }
  void set(int c, int r, bool on) { bits_[index(c, r)] = on; }
  std::size_t count() const { return bits_.count(); }
  Bounds bounds() const;
  // Row by row, '1' for a pattern triangle, as the campaign file stores it.
  std::string text() const;
  bool operator==(const TriangleMask&) const = default;

private:
  static std::size_t index(int c, int r) { return static_cast<std::size_t>(r * kColumns + c); }
  std::bitset<kColumns * kRows> bits_;
};

// How ragged a pattern is: its single-triangle corners (triangles sharing one side with
// the pattern) and the triangles on its edge (sharing at most two).
struct Outline {
  int corners = 0;
  int edge = 0;
};
Outline outlineOf(const TriangleMask& pattern);

// The cells sharing a side with (c, r): left, right, and the one above (down cell) or
// below (up cell).
std::array<std::array<int, 2>, 3> sideNeighbours(int c, int r);

}  // namespace levels
