// The level the benchmarks play: VANTOREL_BENCH_LEVEL, else the last one that is not a bonus
// level.
#pragma once

#include <cstdlib>

#include "game/foundation/Campaign.h"

inline int BenchLevel() {
  if (const char* asked = std::getenv("VANTOREL_BENCH_LEVEL")) return std::atoi(asked);
  for (int n = CCampaign::EnumLevels() - 1; n >= 0; --n)
    if (!CCampaign::m_LevelsInfo[static_cast<std::size_t>(n)]->bonus) return n;
  return 0;
}
