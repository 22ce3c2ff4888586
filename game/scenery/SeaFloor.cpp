/*
 * Collects floor points, sorts a copy of them by x, and reads the floor height along straight
 * lines between neighbouring sorted points.
 */
#include "game/scenery/SeaFloor.h"

#include <algorithm>

void CPath::AddPoint(const TVector2& point) { points.push_back(Vector2(point.x, point.y)); }

void CPath::Sort() {
  pointArray = points;
  std::stable_sort(pointArray.begin(), pointArray.end(),
                   [](const TVector2Ptr& a, const TVector2Ptr& b) { return less(*a, *b) == 1; });
  count = static_cast<std::int32_t>(pointArray.size());
}

std::int32_t CPath::GetY(std::int32_t x) const {
  const std::int32_t n = std::min(count, static_cast<std::int32_t>(pointArray.size()));
  if (n == 0) return 0;
  const float fx = static_cast<float>(x);
  const TVector2& first = *pointArray[0];
  const TVector2& last = *pointArray[static_cast<std::size_t>(n - 1)];
  if (fx <= first.x) return TruncInt(first.y);
  if (fx >= last.x) return TruncInt(last.y);
  std::size_t i = 1;
  while (!(fx < pointArray[i]->x)) ++i;
  const TVector2& a = *pointArray[i - 1];
  const TVector2& b = *pointArray[i];
  // Between (0, 100) and (100, 200), x 50 gives 200 + 100 × (50 - 100) / 100 = 150.
  const double y = static_cast<double>(b.y) + (static_cast<double>(b.y) - a.y) * (static_cast<double>(fx) - b.x) /
                                                  (static_cast<double>(b.x) - a.x);
  return TruncInt(y);
}
