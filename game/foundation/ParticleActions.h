#pragma once
// Rules a particle system applies to every one of its particles each frame: blend their
// colour over a time, set a colour after a delay, fade each one near the end of its own
// life, or turn their direction of flight. The system updates every action, applies each
// to every particle, then drops the actions that have finished.
#include <memory>

#include "framework/core/Values.h"
#include "game/foundation/Particle.h"

class CParticleSystemAction {
 public:
  virtual ~CParticleSystemAction() = default;

  int dead = 0;

  // Acts on one particle; the base does nothing.
  virtual void Apply(const CParticlePtr& particle);
  virtual void Update(float dt);
  virtual int IsDead();
  virtual void SetDead(int v);
};

class CTimedParticleAction;
using CTimedParticleActionPtr = std::shared_ptr<CTimedParticleAction>;

// Runs for `duration` ms; it is applied once more in the frame it ends, then dropped.
class CTimedParticleAction : public CParticleSystemAction {
 public:
  float duration = 0;
  float time = 0;  // at most duration
  float k = 0;     // time / duration

  void Update(float dt) override;
  static CTimedParticleActionPtr CreateTimed(float duration);
  virtual float GetK();
};

class CColorParticleAction;
using CColorParticleActionPtr = std::shared_ptr<CColorParticleAction>;

// Blends every particle from one colour to another over the duration.
class CColorParticleAction : public CTimedParticleAction {
 public:
  CColorPtr from;     // the caller's colour itself
  CColorPtr delta;    // end minus start, per channel (may be negative)
  CColorPtr current;  // the blend handed to the particles

  void Apply(const CParticlePtr& particle) override;
  void Update(float dt) override;
  static CColorParticleActionPtr CreateColor(const CColorPtr& from, const CColorPtr& to,
                                             float duration);
};

class CDealyedColorParticleAction;
using CDealyedColorParticleActionPtr = std::shared_ptr<CDealyedColorParticleAction>;

// Sets one colour on every particle in the frame its delay runs out.
class CDealyedColorParticleAction : public CTimedParticleAction {
 public:
  CColorPtr color;  // a copy

  void Apply(const CParticlePtr& particle) override;
  static CDealyedColorParticleActionPtr CreateDelayed(const CColorPtr& color, float delay);
};

class CColorDecayParticleAction;
using CColorDecayParticleActionPtr = std::shared_ptr<CColorDecayParticleAction>;

// Fades each particle from one colour to another over the last `window` ms of its own life
// (over its whole life when window is below 1). It never finishes.
class CColorDecayParticleAction : public CParticleSystemAction {
 public:
  CColorPtr from;   // the caller's colour itself
  CColorPtr delta;  // end minus start, per channel
  int window = 0;   // ms

  void Apply(const CParticlePtr& particle) override;
  static CColorDecayParticleActionPtr CreateColorDecay(const CColorPtr& from,
                                                       const CColorPtr& to, float window);
};

class CRotateNearPointParticleAction;
using CRotateNearPointParticleActionPtr = std::shared_ptr<CRotateNearPointParticleAction>;

// Turns each particle's velocity by its angular velocity (degrees) once a frame, whatever
// the frame step. It never finishes.
class CRotateNearPointParticleAction : public CParticleSystemAction {
 public:
  TVector2Ptr point;  // kept; the turn does not depend on it

  void Apply(const CParticlePtr& particle) override;
  static CRotateNearPointParticleActionPtr CreateRotateNearPoint(const TVector2Ptr& point);
};

void add_color_action(const CParticleSystemPtr& system, const CColorPtr& from,
                      const CColorPtr& to, int duration);
void add_delayed_color_action(const CParticleSystemPtr& system, const CColorPtr& color,
                              float delay);
void add_color_decay_action(const CParticleSystemPtr& system, const CColorPtr& from,
                            const CColorPtr& to, int window);
void add_rotate_near_point_action(const CParticleSystemPtr& system, const TVector2Ptr& point);
