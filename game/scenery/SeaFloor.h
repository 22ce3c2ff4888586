#pragma once
// The sea floor of a location: a line through points ordered by x, read as the floor's
// screen y at any x; left of the first point and right of the last the floor stays level.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/Values.h"

class CPath {
 public:
  std::vector<TVector2Ptr> points;     // copies, in the order added
  std::int32_t count = 0;              // points at the last Sort
  std::vector<TVector2Ptr> pointArray;  // the points by x as of the last Sort

  void AddPoint(const TVector2& point);
  static std::int32_t less(const TVector2& a, const TVector2& b) { return a.x < b.x ? 1 : 0; }
  // Orders the points by x, equal x in the order added; only then does GetY see them.
  void Sort();
  std::int32_t IsEmpty() const { return points.empty() ? 1 : 0; }
  // The floor's y at x; 0 for a path without sorted points.
  std::int32_t GetY(std::int32_t x) const;
};
using CPathPtr = std::shared_ptr<CPath>;
