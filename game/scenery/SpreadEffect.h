#pragma once
// A piece broken by the hammerfish bursts upwards into shards that fall back and fade.
#include <cstdint>
#include <memory>

#include "game/foundation/Particle.h"
#include "game/scenery/LevelEffect.h"

class CElement;

class CSpreadEffect : public CLevelEffect {
 public:
  CParticleSystemPtr particles = std::make_shared<CParticleSystem>();

  // max -1: no upper bound on the shards.
  static std::shared_ptr<CSpreadEffect> Create(const std::shared_ptr<CElement>& piece, std::int32_t life, float k,
                                               std::int32_t max);
  void Update(float ms) override;
  void Draw() override;
};
