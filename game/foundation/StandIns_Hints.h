#pragma once
// STAND-IN until the tutorial hints land: the registry, the anchors and the first hint
// rule that start-up calls. Delete this file (and its .cpp) when the real ones arrive.
#include <memory>

class CHintContainer {};
extern std::shared_ptr<CHintContainer> HintContainer;

class CHintControl {
 public:
  int id = 0;
  static std::shared_ptr<CHintControl> Create(int id);
};

class TLuaHint {
 public:
  static void hint_main() {}
};
