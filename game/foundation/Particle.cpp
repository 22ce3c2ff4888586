/*
 * Moves, ages, scales, trembles and draws single particles, and runs a system that steps its
 * particles and actions every frame. A particle's Update ages it, advances its sprite, turns dt
 * from milliseconds into seconds, applies acceleration and then velocity, rescales by age and sets
 * the tremble offset that Draw adds to x. The system drops dead particles before its actions run,
 * and drops finished actions only after applying them.
 */
#include "game/foundation/Particle.h"

#include <cmath>

#include "framework/platform/Graphics.h"
#include "framework/platform/System.h"
#include "game/foundation/ParticleActions.h"

// Each particle gets its own sprite with a random animation clock; Create replaces it with the
// sprite passed in.
CParticle::CParticle() : image(std::make_shared<CImage>()) { image->RandomizeTime(); }

CParticlePtr CParticle::Create(const CImagePtr& image, const TVector2Ptr& pos, float angle,
                               float lifetime) {
  auto p = std::make_shared<CParticle>();
  p->image = image;
  p->pos = pos;
  p->angle = angle;
  p->lifetime = TruncInt(lifetime);
  return p;
}

CParticlePtr CParticle::Copy() {
  auto p = std::make_shared<CParticle>();
  p->image = CImage::Copy(image);
  p->pos = Vector2(pos->x, pos->y);
  p->vel = Vector2(vel->x, vel->y);
  p->acc = Vector2(acc->x, acc->y);
  p->scale = scale;
  p->scaleFrom = scaleFrom;
  p->scaleTo = scaleTo;
  p->dead = dead;
  p->color = CColor::Copy(color);
  return p;
}

void CParticle::Age(float ms) {
  time += ms;
  // Example: with lifetime 500, a time of 480 plus dt 33 gives 513, so the particle dies and time
  // is held at 500.
  if (lifetime > 0 && TruncInt(time) >= lifetime) {
    dead = 1;
    time = static_cast<float>(lifetime);
  }
}

void CParticle::SpeedUp(float seconds) {
  vel->x += acc->x * seconds;
  vel->y += acc->y * seconds;
  angularVel += angularAcc * seconds;
}

void CParticle::Advance(float seconds) {
  pos->x += vel->x * seconds;
  pos->y += vel->y * seconds;
  angle += angularVel * seconds;
}

void CParticle::Rescale(float age) {
  if (scaleFrom == scaleTo) return;
  // An endless particle has no end to grow towards: it keeps the scale it has.
  if (lifetime == 0) return;
  // Linear in age: from 1 to 2 over 1000 ms, age 250 gives 1.25. Scale reaches scaleTo at death,
  // because Age holds time at lifetime.
  scale = scaleFrom + (scaleTo - scaleFrom) * age / static_cast<float>(lifetime);
  if (image) image->SetScal(scale);
}

void CParticle::Tremble() {
  // Example: with period 200 and time 250, fmod gives 50 and phase is 0.25, a quarter of the
  // cycle.
  const float phase = std::fmod(time, static_cast<float>(tremblePeriod)) /
                      static_cast<float>(tremblePeriod);
  // A shade over 360 degrees per period, as the effects were tuned with.
  trembleOffset = trembleAmp * static_cast<float>(SinDeg(phase * 6.283 * 57.32));
}

void CParticle::Update(float dt) {
  Age(dt);
  if (image) image->Update(dt);
  const float s = dt / 1000.0f;
  // Speeding up first means this frame's move already uses the new velocity.
  SpeedUp(s);
  Advance(s);
  Rescale(time);
  if (tremblePeriod != 0) Tremble();
}

void CParticle::MoveInTime(int ms) {
  Age(static_cast<float>(ms));
  if (image) image->Update(static_cast<float>(ms));
  // Integer division: 1500 ms moves by 1 second, and 999 ms does not move at all.
  const float s = static_cast<float>(ms / 1000);  // whole seconds only
  Advance(s);
  SpeedUp(s);
  Rescale(static_cast<float>(ms));
  if (tremblePeriod > 0) Tremble();
}

void CParticle::Draw() {
  // A fully transparent particle is skipped. Tint and alpha are set only when they differ from
  // opaque white, and are put back afterwards so later draws are not affected.
  if (color->a == 0) return;
  const bool tinted = color->r != 255 || color->g != 255 || color->b != 255;
  const bool faded = color->a != 255;
  if (tinted) SetColor(color->r, color->g, color->b);
  if (faded) SetAlpha(static_cast<float>(color->a) / 255.0f);
  const int x = TruncInt(pos->x + trembleOffset), y = TruncInt(pos->y);
  if (image) {
    // An angle of exactly 0 takes the plain draw; any other angle is cut to whole degrees for
    // DrawRotated.
    if (angle == 0.0f) image->Draw(x, y);
    else image->DrawRotated(x, y, TruncInt(angle), -1, -1);
  }
  if (tinted) SetColor(255, 255, 255);
  if (faded) SetAlpha(1.0f);
}

void CParticle::SetImage(const std::string& id) {
  if (image) image->anim = TAnimImage::Load2(id, -1);
}

void CParticle::SetPos(const TVector2Ptr& v) { pos = v; }
TVector2Ptr CParticle::GetPos() { return pos; }
void CParticle::SetVel(const TVector2Ptr& v) { vel = v; }
TVector2Ptr CParticle::GetVel() { return vel; }
void CParticle::SetAcc(const TVector2Ptr& v) { acc = v; }
TVector2Ptr CParticle::GetAcc() { return acc; }
void CParticle::SetAngularVel(float v) { angularVel = v; }
float CParticle::GetAngularVel() { return angularVel; }
void CParticle::SetAngularAcc(float a) { angularAcc = a; }
float CParticle::GetAngularAcc() { return angularAcc; }

void CParticle::SetCol(const CColorPtr& c) {
  // Writing the channels in place keeps color the same object, so a colour shared through
  // SetColorForEach changes for every particle that shares it.
  if (!c) return;
  color->r = c->r;
  color->g = c->g;
  color->b = c->b;
  color->a = c->a;
}

CColorPtr CParticle::GetCol() { return color; }

void CParticle::SetScal(float s) {
  scale = s;
  if (image) image->SetScal(s);
}

float CParticle::GetScale() { return scale; }

void CParticle::SetScaling(float from, float to) {
  scaleFrom = from;
  scaleTo = to;
  // Sets the current scale to from at once, before any Update rescales.
  SetScal(from);
}

int CParticle::GetLifetime() { return lifetime; }
int CParticle::GetTime() { return TruncInt(time); }

void CParticle::SetTremble(int period, float amplitude) {
  trembleAmp = amplitude;
  // The offset is cleared so a particle drawn before its next update has no leftover shift.
  trembleOffset = 0;
  tremblePeriod = period;
}

int CParticle::IsDead() { return dead; }

// ---- The system ----------------------------------------------------------------------------

void CParticleSystem::Update(float dt) {
  particles.Walk([dt](const CParticlePtr& p) { p->Update(dt); });
  // Dead particles are removed before the actions run, so actions never see them.
  particles.RemoveIf([](const CParticlePtr& p) { return p->IsDead() != 0; });
  actions.Walk([dt](const CParticleSystemActionPtr& a) { a->Update(dt); });
  actions.Walk([this](const CParticleSystemActionPtr& a) {
    particles.Walk([&a](const CParticlePtr& p) { a->Apply(p); });
  });
  // Removal comes after Apply, so an action that ended this frame acts once more, with its final
  // values.
  actions.RemoveIf([](const CParticleSystemActionPtr& a) { return a->IsDead() == 1; });
}

void CParticleSystem::Draw() {
  particles.Walk([](const CParticlePtr& p) { p->Draw(); });
}

void CParticleSystem::Clear() {
  ClearActions();
  ClearParticles();
}

void CParticleSystem::AddAction(const CParticleSystemActionPtr& action) {
  actions.Append(action);
}

void CParticleSystem::ClearActions() { actions.Clear(); }

void CParticleSystem::Emit(const CParticlePtr& particle) { particles.Append(particle); }

int CParticleSystem::EnumParticles() { return particles.Count(); }

void CParticleSystem::ClearParticles() { particles.Clear(); }

void CParticleSystem::SetColorForEach(const CColorPtr& c) {
  if (!c) return;
  particles.Walk([&c](const CParticlePtr& p) { p->color = c; });
}
