#pragma once
// The base of the visual effects an ice piece wears (the insertion ring, the sparkle of a
// frozen animal, a blink, a delayed flash). The scenery extends it.
#include <cstdint>
#include <memory>

class CElement;

class CElementEffect {
 public:
  virtual ~CElementEffect() = default;
  std::int32_t dead = 0;

  virtual std::int32_t IsDead() { return dead; }
  virtual void Update(float step, CElement& piece) {}
  // Before the piece image is drawn.
  virtual void PreDraw(CElement& piece) {}
  // After the piece image and its sunlight; effects that shine call the piece's DrawLight.
  virtual void PostDraw(CElement& piece) {}
  virtual void SetDead(std::int32_t value) { dead = value; }
};
using CElementEffectPtr = std::shared_ptr<CElementEffect>;
