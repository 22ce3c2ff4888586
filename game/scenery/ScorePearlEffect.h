#pragma once
// When score buys a pearl, stars stream from the score display to the pearl counter for a
// second; each star arrives exactly at its point of the counter at the end of its life,
// slowing down on the way, and fades over its last 100 ms. Lives in the widget manager.
#include <cstdint>
#include <memory>

#include "framework/core/Values.h"
#include "game/foundation/Particle.h"
#include "game/foundation/Sprite.h"
#include "game/scenery/LevelEffect.h"

// A star flying from s to d over its lifetime T: it starts at 2 (d - s) / T and slows
// evenly to a stop at d, so it ends on d whatever the frame steps were.
class CStarFlight : public CParticle {
 public:
  TVector2 from;
  TVector2 to;

  static std::shared_ptr<CStarFlight> Create(const CImagePtr& sprite, const TVector2& from, const TVector2& to,
                                             std::int32_t life);
  void Update(float dt) override;
};

class CScorePearlEffect : public CLevelEffect {
 public:
  CParticleSystemPtr particles = std::make_shared<CParticleSystem>();
  float lifeBase = 700;
  float lifeSpread = 200;
  float interval = 50;
  float emitClock = 50;
  float emitLeft = 1000;
  TRectPtr source = Rect(900, 140, 90, 17);
  TRectPtr target = Rect(900, 220, 25, 25);
  CImagePtr sprite;

  CScorePearlEffect();
  // Builds the stream and adds it to the widget manager.
  static std::shared_ptr<CScorePearlEffect> Create();
  void Update(float ms) override;
  void Draw() override;

 private:
  void EmitStar();
};
