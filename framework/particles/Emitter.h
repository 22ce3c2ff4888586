#pragma once
// Emits the particles of one effect at a position, moves and ages them, removes the dead
// ones and draws them. The owner calls Update with the frame step and Draw once a frame,
// and drops the emitter once it is finished. Emission, lifetimes, the delay and animation
// frames run on the millisecond clock; movement, turning and gravity on the frame step.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/particles/Effect.h"
#include "framework/particles/Particle.h"

class TEmitter {
 public:
  TEmitter();  // created = now
  virtual ~TEmitter() = default;
  TEmitter(const TEmitter&) = delete;
  TEmitter& operator=(const TEmitter&) = delete;

  TEffectPtr effect;
  std::vector<TParticlePtr> particles;  // live particles in emission order
  float x = 0, y = 0;
  float offsetX = 0, offsetY = 0;  // added to each new particle; a carrying particle's wobble
  std::int32_t created = 0;        // base of the emission delay
  std::int32_t remaining = 0;      // emission time left, ms
  std::int32_t stopped = 0;        // no more emission
  std::int32_t finished = 0;       // stopped and no particle left
  std::int32_t paused = 0;
  std::int32_t lastEmit = 0;       // ms of the last emission tick; 0 before the first
  TEffectPtr parentEffect;         // the effect of the emitter whose particle carries this one

  // A new emitter at (x, y) with the effect's whole emission time.
  static TEmitterPtr Create(float x, float y, const TEffectPtr& effect);
  virtual void Update(float step);
  virtual void Draw();

 private:
  void Emit(std::int32_t now);
  TParticlePtr Spawn();
};
