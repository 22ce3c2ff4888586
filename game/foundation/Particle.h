#pragma once
// The game's particles: a particle is one moving sprite with a lifetime; a particle system
// holds particles and the actions that act on all of them every frame (ParticleActions.h).
// Times are milliseconds of the frame step; velocities pixels per second, angles degrees.
#include <memory>
#include <string>

#include "framework/core/Values.h"
#include "game/foundation/ParticleList.h"
#include "game/foundation/Sprite.h"

class CParticle;
class CParticleSystem;
class CParticleSystemAction;
using CParticlePtr = std::shared_ptr<CParticle>;
using CParticleSystemPtr = std::shared_ptr<CParticleSystem>;
using CParticleSystemActionPtr = std::shared_ptr<CParticleSystemAction>;

class CParticle {
 public:
  CParticle();
  virtual ~CParticle() = default;

  CImagePtr image;  // new: an empty sprite with a randomised clock
  TVector2Ptr pos = Vector2(0, 0);
  float angle = 0;
  TVector2Ptr vel = Vector2(0, 0);
  float angularVel = 0;
  TVector2Ptr acc = Vector2(0, 0);
  float angularAcc = 0;
  float trembleOffset = 0;  // added to x when drawing
  int tremblePeriod = 0;    // ms; 0: no tremble
  float trembleAmp = 0;
  float scale = 1;
  float scaleFrom = 1;
  float scaleTo = 1;
  CColorPtr color = CColor::Create(255, 255, 255, 255);
  int lifetime = 0;  // ms; 0: endless
  float time = 0;    // age, ms
  int dead = 0;

  // Keeps the given sprite and position objects; lifetime is cut to whole milliseconds.
  static CParticlePtr Create(const CImagePtr& image, const TVector2Ptr& pos, float angle,
                             float lifetime);
  // A copy of the sprite, position, velocity, acceleration, scales, dead flag and colour;
  // everything else as a new particle has it.
  virtual CParticlePtr Copy();
  virtual void Update(float dt);
  virtual void Draw();
  // Ages a new particle by ms in one jump. It moves by whole seconds only, with the old
  // velocities, and speeds up afterwards.
  virtual void MoveInTime(int ms);
  virtual void SetImage(const std::string& id);
  // The vector setters keep the given object, not a copy.
  virtual void SetPos(const TVector2Ptr& v);
  virtual TVector2Ptr GetPos();
  virtual void SetVel(const TVector2Ptr& v);
  virtual TVector2Ptr GetVel();
  virtual void SetAcc(const TVector2Ptr& v);
  virtual TVector2Ptr GetAcc();
  virtual void SetAngularVel(float v);
  virtual float GetAngularVel();
  virtual void SetAngularAcc(float a);
  virtual float GetAngularAcc();
  // Copies the channels into the particle's own colour.
  virtual void SetCol(const CColorPtr& c);
  virtual CColorPtr GetCol();
  virtual void SetScal(float s);
  virtual float GetScale();
  virtual void SetScaling(float from, float to);
  virtual int GetLifetime();
  virtual int GetTime();
  virtual void SetTremble(int period, float amplitude);
  virtual int IsDead();

 private:
  // Ages by ms; marks the particle dead once its lifetime has run out (never an endless one).
  void Age(float ms);
  void SpeedUp(float seconds);  // velocities by the accelerations
  void Advance(float seconds);  // position and angle by the velocities
  void Rescale(float age);
  void Tremble();
};

class CParticleSystem {
 public:
  virtual ~CParticleSystem() = default;

  // Oldest first. Particles and actions may add to and take from these while the system
  // walks them.
  TWalkList<CParticle> particles;
  TWalkList<CParticleSystemAction> actions;

  // Updates the particles, drops the dead ones, then updates the actions, applies each to
  // every particle and drops the finished actions.
  virtual void Update(float dt);
  virtual void Draw();
  virtual void Clear();
  virtual void AddAction(const CParticleSystemActionPtr& action);
  virtual void ClearActions();
  virtual void Emit(const CParticlePtr& particle);
  virtual int EnumParticles();
  virtual void ClearParticles();
  // c itself becomes every current particle's colour: one SetCol on any recolours them all.
  virtual void SetColorForEach(const CColorPtr& c);
};
