/*
 * Drives one effect at a position. Create gives the emitter the effect's timeOut as its emission
 * budget. Update emits on the millisecond clock once the delay has passed, advances each particle
 * by the step, removes the dead ones and marks the emitter finished when it is stopped and empty.
 * Spawn draws each particle's values from the effect's ranges and may attach a child emitter,
 * whose parentEffect lets Inherit copy colour channels into the child effect's colour.
 */
#include "framework/particles/Emitter.h"

#include <algorithm>
#include <limits>

#include "framework/gfx/GraphicsState.h"
#include "framework/platform/System.h"
#include "framework/res/ResManager.h"

namespace {

std::int32_t Now() { return static_cast<std::int32_t>(Millisecs()); }

// A uniform draw from the range.
float Pick(const TRange<float>& range) { return static_cast<float>(Rnd(range.min, range.max)); }

// Only ASCII A–Z is lowered, so "ColorRed" matches "colorred".
std::string LowerAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return s;
}

// The colour channels a carried effect takes over from the effect that carries it.
void Inherit(const std::vector<std::string>& channels, TColor& to, const TColor& from) {
  for (const std::string& channel : channels) {
    const std::string name = LowerAscii(channel);
    if (name == "colorred") {
      to.r = from.r, to.startR = from.startR, to.endR = from.endR;
    } else if (name == "colorgreen") {
      to.g = from.g, to.startG = from.startG, to.endG = from.endG;
    } else if (name == "colorblue") {
      to.b = from.b, to.startB = from.startB, to.endB = from.endB;
    }
  }
}

}  // namespace

TEmitter::TEmitter() : created(Now()) {}

TEmitterPtr TEmitter::Create(float x, float y, const TEffectPtr& effect) {
  auto emitter = std::make_shared<TEmitter>();
  emitter->x = x;
  emitter->y = y;
  emitter->effect = effect;
  // A null effect gives 0, and Update never emits without an effect.
  emitter->remaining = effect ? effect->timeOut : 0;
  return emitter;
}

void TEmitter::Emit(std::int32_t now) {
  const TEffect& e = *effect;
  if (e.timeOut > 0 && remaining <= 0) stopped = 1;
  // A rate of 0 or less emits nothing; a rate above 1000 a second emits one particle a
  // millisecond at the most.
  if (!(e.genSpeed > 0)) return;
  // For example, 25 a second gives 40 ms, while 2000 a second gives 0.5, which TruncInt makes 0
  // and max raises to 1.
  const std::int64_t interval = std::max(1, TruncInt(1000.0 / e.genSpeed));
  // The first call anchors the clock at now, so no backlog of particles is emitted.
  if (lastEmit == 0) lastEmit = now;
  // Catches up all whole intervals: with lastEmit 1000, interval 40 and now 1100, ticks land at
  // 1040 and 1080, giving two particles.
  while (lastEmit + interval < now) {
    lastEmit = static_cast<std::int32_t>(lastEmit + interval);
    // Endless emitters keep subtracting, so the budget is held at the int32 minimum instead of
    // wrapping.
    remaining = static_cast<std::int32_t>(
        std::max<std::int64_t>(std::numeric_limits<std::int32_t>::min(), remaining - interval));
    // The tick that uses up the budget spawns nothing: with timeOut 100 and interval 40, remaining
    // goes 60, 20, −20, giving two particles.
    if (e.timeOut > 0 && remaining <= 0) {
      stopped = 1;
      break;
    }
    particles.push_back(Spawn());
  }
}

TParticlePtr TEmitter::Spawn() {
  const TEffect& e = *effect;
  auto p = std::make_shared<TParticle>();
  p->x = x + Pick(e.posX) + offsetX;
  p->y = y + Pick(e.posY) + offsetY;
  p->speedX = Pick(e.speedX);
  p->speedY = Pick(e.speedY);
  p->rotSpeed = Pick(e.rotation);
  p->speed = Pick(e.speed);
  p->dir = Pick(e.dir);
  // One size factor for both axes: the effect's vertical range is not used.
  p->scaleX = Pick(e.scaleX);
  p->scaleY = p->scaleX;
  p->trajectory = e.trajectory;
  if (!e.child.empty()) {
    // A child id that names no loaded effect carries nothing.
    if (TEffectPtr childEffect = ResManager ? ResManager->GetEffect(e.child) : nullptr) {
      // The child starts at the spawn point and its delay counts from now; the particle then
      // carries it.
      p->child = Create(p->x, p->y, childEffect);
      p->child->parentEffect = effect;
    }
  }
  p->glowing = e.glowing;
  p->scaleStart = static_cast<float>(Rnd(e.scaleStart, e.scaleStart2));
  p->scaleEnd = static_cast<float>(Rnd(e.scaleEnd, e.scaleEnd2));
  p->animSpeed = TruncInt(Pick(e.animSpeed));
  if (e.animDirRand != 0) p->animDir = Rand(0, 1);
  p->lifetime = TruncInt(Rnd(e.lifeTime.min, e.lifeTime.max));
  if (e.shadow != 0) {
    p->shadow = 1;
    p->shadowDist = Rand(TruncInt(e.shadowDist.min), TruncInt(e.shadowDist.max));
  }
  p->gravX = e.gravX;
  p->gravY = e.gravY;
  // Each particle gets its own animation instance, so frames advance independently; a plain image
  // is shared.
  if (!e.animId.empty()) p->anim = TAnimImage::Load2(e.animId, -1);
  else p->image = e.image;
  p->color = e.color;
  if (p->anim) {
    const int n = p->anim->frames;
    // With animDir 0 the start frame counts back from the strip's end, otherwise it is taken
    // directly: with 10 frames and frame 2..4, these give 6..8 and 2..4.
    p->frame = p->animDir == 0 ? TruncInt(Rnd(n - e.frame.min, n - e.frame.max))
                               : TruncInt(Pick(e.frame));
  }
  if (e.heritage && parentEffect && p->color && parentEffect->color)
    Inherit(*e.heritage, *p->color, *parentEffect->color);
  return p;
}

void TEmitter::Update(float step) {
  const std::int32_t now = Now();
  // Emission begins only once more than timeDelay ms have passed since creation; the sum is taken
  // in 64 bits.
  if (effect && paused == 0 && stopped == 0 &&
      static_cast<std::int64_t>(created) + effect->timeDelay < now)
    Emit(now);

  // Dead particles go; one that carries an emitter lingers, dying, until that one is empty.
  std::size_t kept = 0;
  // Compacts the vector in place, keeping emission order; kept counts the survivors.
  for (std::size_t i = 0; i < particles.size(); ++i) {
    TParticlePtr p = particles[i];
    p->Update(step);
    // A dead particle without a child is dropped. One with a child stops that emitter and stays,
    // dying, until Particle::Update releases the empty child, and it is dropped on the next pass.
    if (static_cast<std::int64_t>(p->birth) + p->lifetime < now) {
      if (!p->child) continue;
      p->child->stopped = 1;
      p->dying = 1;
    }
    particles[kept++] = p;
  }
  particles.resize(kept);
  // An emitter with timeOut 0 or less is only stopped from outside, as a dying carrier does.
  if (particles.empty() && stopped != 0) finished = 1;
}

void TEmitter::Draw() {
  PushGraphicsState();
  if (effect) SetBlend(effect->blend);
  for (const TParticlePtr& p : particles) {
    p->Draw();
    // The blend is set again so that one particle's drawing cannot leave another mode for the
    // next.
    if (effect) SetBlend(effect->blend);
  }
  PopGraphicsState();
}
