#pragma once
// STAND-IN until the scenery lands: the sky object and the data-driven classes and
// initialisers that start-up calls. Delete this file (and its .cpp) when the real ones
// arrive.
#include <memory>

class TBack {};
extern std::shared_ptr<TBack> m_Back;

class CSun {
 public:
  static void LoadData() {}
};
class CZoo {
 public:
  static void LoadData() {}
};
class CBirdController {
 public:
  static void LoadData() {}
};
class CFloatingScoreEffect {
 public:
  static void Initer() {}
};
inline void EndLevelEffectsIniter() {}
