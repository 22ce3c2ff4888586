/*
 * Actions that a particle system updates once per frame and then applies to each particle. A timed
 * base turns elapsed time into a fraction k; built on the timed fields are a colour blend over
 * time, a colour given once a delay ends, and a fade keyed to each particle's remaining life. A
 * velocity turn completes the set. The add_ helpers build one action and append it to a system.
 * Colours blend as from plus a stored difference times k, so to is kept only as that difference.
 */
#include "game/foundation/ParticleActions.h"

#include <algorithm>

namespace {

CColorPtr Difference(const CColorPtr& to, const CColorPtr& from) {
  // Channels may go negative here: alpha from 255 to 0 gives -255.
  return CColor::Create(to->r - from->r, to->g - from->g, to->b - from->b, to->a - from->a);
}

// from + delta * k per channel, cut toward zero.
void Blend(const CColor& from, const CColor& delta, float k, CColor& out) {
  // Example: alpha 255, delta -255 and k 0.5 give 127.5, which is cut to 127.
  out.a = TruncInt(static_cast<float>(from.a) + static_cast<float>(delta.a) * k);
  out.r = TruncInt(static_cast<float>(from.r) + static_cast<float>(delta.r) * k);
  out.g = TruncInt(static_cast<float>(from.g) + static_cast<float>(delta.g) * k);
  out.b = TruncInt(static_cast<float>(from.b) + static_cast<float>(delta.b) * k);
}

}  // namespace

// ---- Base ----------------------------------------------------------------------------------

void CParticleSystemAction::Apply(const CParticlePtr&) {}
void CParticleSystemAction::Update(float) {}
int CParticleSystemAction::IsDead() { return dead; }
void CParticleSystemAction::SetDead(int v) { dead = v; }

// ---- Timed ---------------------------------------------------------------------------------

void CTimedParticleAction::Update(float dt) {
  time += dt;
  // Time is held at duration, so k ends at exactly 1 on the frame the action dies. A duration of
  // 1000 after 400 ms gives k 0.4.
  if (time >= duration) {
    time = duration;
    SetDead(1);
  }
  // A duration of 0 (or less) is over as soon as it starts.
  k = duration > 0 ? time / duration : 1.0f;
}

CTimedParticleActionPtr CTimedParticleAction::CreateTimed(float duration) {
  auto action = std::make_shared<CTimedParticleAction>();
  action->duration = duration;
  return action;
}

float CTimedParticleAction::GetK() { return k; }

// ---- Colour blend --------------------------------------------------------------------------

void CColorParticleAction::Update(float dt) {
  CTimedParticleAction::Update(dt);
  // current is the action's own colour, recomputed each frame. Apply copies its channels into each
  // particle rather than sharing the object.
  Blend(*from, *delta, k, *current);
}

void CColorParticleAction::Apply(const CParticlePtr& particle) { particle->SetCol(current); }

CColorParticleActionPtr CColorParticleAction::CreateColor(const CColorPtr& from,
                                                          const CColorPtr& to,
                                                          float duration) {
  auto action = std::make_shared<CColorParticleAction>();
  action->from = from;
  // A copy, so blending into current never alters the caller's from colour, which stays the fixed
  // start.
  action->current = CColor::Copy(from);
  action->delta = Difference(to, from);
  action->duration = duration;
  return action;
}

// ---- Delayed colour ------------------------------------------------------------------------

void CDealyedColorParticleAction::Apply(const CParticlePtr& particle) {
  // Nothing happens until the action is marked dead. The system applies actions before dropping
  // dead ones, so the colour is given in that one frame only.
  if (IsDead() == 1) particle->SetCol(color);
}

CDealyedColorParticleActionPtr CDealyedColorParticleAction::CreateDelayed(
    const CColorPtr& color, float delay) {
  auto action = std::make_shared<CDealyedColorParticleAction>();
  // The colour is copied, so later changes to the caller's colour do not reach the action.
  action->color = CColor::Copy(color);
  action->duration = delay;
  return action;
}

// ---- Colour decay --------------------------------------------------------------------------

void CColorDecayParticleAction::Apply(const CParticlePtr& particle) {
  const int lifetime = particle->GetLifetime();
  const int remaining = lifetime - particle->GetTime();
  const bool wholeLife = window < 1;
  // With a window, particles with window ms or more left are untouched. Example: window 300,
  // lifetime 1000, time 850 leaves 150, giving k 0.5.
  if (!wholeLife && remaining >= window) return;
  float k;
  // Without a window the fade spans the whole life: lifetime 1000 and time 250 give k 0.25.
  if (wholeLife) {
    // An endless particle never gets on with a fade spread over its life.
    k = lifetime > 0 ? 1.0f - static_cast<float>(remaining) / static_cast<float>(lifetime) : 0.0f;
  } else {
    k = 1.0f - static_cast<float>(remaining) / static_cast<float>(window);
  }
  // Held to 0..1 so that the blend never goes past from or to.
  k = std::clamp(k, 0.0f, 1.0f);
  auto faded = std::make_shared<CColor>();
  Blend(*from, *delta, k, *faded);
  // Channels below 0 are held at 0. SetCol copies this colour's channels into the particle.
  faded->a = std::max(faded->a, 0);
  faded->r = std::max(faded->r, 0);
  faded->g = std::max(faded->g, 0);
  faded->b = std::max(faded->b, 0);
  particle->SetCol(faded);
}

CColorDecayParticleActionPtr CColorDecayParticleAction::CreateColorDecay(const CColorPtr& from,
                                                                         const CColorPtr& to,
                                                                         float window) {
  auto action = std::make_shared<CColorDecayParticleAction>();
  action->from = from;
  action->delta = Difference(to, from);
  // The window is cut to whole milliseconds; below 1 means the whole life.
  action->window = TruncInt(window);
  return action;
}

// ---- Turning -------------------------------------------------------------------------------

void CRotateNearPointParticleAction::Apply(const CParticlePtr& particle) {
  TVector2Ptr v = particle->GetVel();
  // Passes the particle's own velocity object and its angular velocity to RotateVector each frame,
  // then stores that object back.
  RotateVector(v, particle->GetAngularVel());
  particle->SetVel(v);
}

CRotateNearPointParticleActionPtr CRotateNearPointParticleAction::CreateRotateNearPoint(
    const TVector2Ptr& point) {
  auto action = std::make_shared<CRotateNearPointParticleAction>();
  action->point = point;
  return action;
}

// ---- Adding to a system --------------------------------------------------------------------

void add_color_action(const CParticleSystemPtr& system, const CColorPtr& from,
                      const CColorPtr& to, int duration) {
  // Durations come in whole milliseconds and are turned to float for the timed action.
  system->AddAction(CColorParticleAction::CreateColor(from, to, static_cast<float>(duration)));
}

void add_delayed_color_action(const CParticleSystemPtr& system, const CColorPtr& color,
                              float delay) {
  system->AddAction(CDealyedColorParticleAction::CreateDelayed(color, delay));
}

void add_color_decay_action(const CParticleSystemPtr& system, const CColorPtr& from,
                            const CColorPtr& to, int window) {
  system->AddAction(
      CColorDecayParticleAction::CreateColorDecay(from, to, static_cast<float>(window)));
}

void add_rotate_near_point_action(const CParticleSystemPtr& system, const TVector2Ptr& point) {
  system->AddAction(CRotateNearPointParticleAction::CreateRotateNearPoint(point));
}
