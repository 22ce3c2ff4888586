#pragma once
// The base of a level's effects: short, self-timed sequences that the level updates with
// the real milliseconds of the frame, draws after everything else and offers every press
// to, and drops once they report themselves dead. The two pearl effects use the same base
// but live in the widget manager.
#include <cstdint>
#include <memory>

#include "framework/widgets/Widget.h"

class CCursor;

class CLevelEffect : public TWidget {
 public:
  std::int32_t dead = 0;

  void Update(float ms) override {}
  void Draw() override {}
  virtual std::int32_t IsDead() const { return dead; }
  virtual void SetDead(std::int32_t flag) { dead = flag; }
  // 1 when the effect acted on the press.
  virtual std::int32_t OnMouseDown(std::int32_t x, std::int32_t y, std::int32_t flag,
                                   const std::shared_ptr<CCursor>& cursor) {
    return 0;
  }
};
using CLevelEffectPtr = std::shared_ptr<CLevelEffect>;
