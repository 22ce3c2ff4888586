/*
 * Each particle counts itself in ParticlesCount while it lives. Update moves, turns, accelerates
 * and rescales it by the frame step, and drags a carried emitter along by the same movement,
 * handing over the wobble as that emitter's offset. Draw uses the millisecond clock for the glow,
 * colour fade and animation frame, then draws the shadow and picture at the position plus the
 * wobble. It still draws the child while the particle is dying.
 */
#include "framework/particles/Particle.h"

#include <algorithm>

#include "framework/gfx/GraphicsState.h"
#include "framework/particles/Emitter.h"
#include "framework/platform/System.h"

std::int32_t TParticle::ParticlesCount = 0;
TImagePtr TParticle::GlowImage;

namespace {

std::int32_t Now() { return static_cast<std::int32_t>(Millisecs()); }
float Sin(double degrees) { return static_cast<float>(SinDeg(degrees)); }
float Cos(double degrees) { return static_cast<float>(CosDeg(degrees)); }

}  // namespace

TParticle::TParticle() : birth(Now()) { ++ParticlesCount; }

TParticle::~TParticle() { --ParticlesCount; }

void TParticle::Update(float step) {
  if (trajectory == 1) {
    // The wobble swings up to 30 pixels across the direction of travel; the phase advances 5
    // degrees per step unit.
    const float w = Sin(phase) * 30;
    wobbleX = Sin(dir - 90) * w;
    wobbleY = Cos(dir - 90) * w;
    phase = TruncInt(phase + 5 * step);
    if (phase > 360) phase = 0;
  }
  x += speedX * step;
  y += speedY * step;
  // dir 0 gives sin 0 and cos 1, moving down; dir 90 moves right.
  x += speed * Sin(dir) * step;
  y += speed * Cos(dir) * step;
  angle += rotSpeed * step;
  if (angle >= 360) angle -= 360;
  else if (angle <= -360) angle += 360;
  // Gravity changes the velocity after this step's move, so it takes effect from the next step.
  speedX += gravX * step;
  speedY += gravY * step;

  // The scale reaches its end value at the end of the particle's life, as the colour does.
  const std::int32_t age = Now() - birth;
  // For lifetime 1000 and age 250, part is 0.25, and scale 1→3 gives 1.5; a lifetime of 0 or less
  // jumps straight to the end scale.
  const float part = lifetime > 0 ? std::clamp(static_cast<float>(age) / lifetime, 0.0f, 1.0f)
                                  : 1.0f;
  scaleNow = scaleStart + (scaleEnd - scaleStart) * part;

  if (child) {
    child->x += speedX * step;
    child->y += speedY * step;
    child->x += speed * Sin(dir) * step;
    child->y += speed * Cos(dir) * step;
    child->offsetX = wobbleX;
    child->offsetY = wobbleY;
    child->Update(step);
    // Releasing an empty, stopped child lets the emitter drop this particle once it is dying.
    if (child->particles.empty() && child->stopped != 0) child = nullptr;
  }
}

void TParticle::DrawPicture(float atX, float atY) const {
  if (anim) DrawImage(anim->image, atX, atY, frame);
  else DrawImage(image, atX, atY, 0);
}

void TParticle::Draw() {
  const std::int32_t now = Now();
  if (!dying) {
    // The glow appears after 180 ms and fades by 0.001 per draw, so its fade follows the frame
    // rate.
    if (glowing != 0 && now > birth + 180) {
      PushGraphicsState();
      SetBlend(LIGHTBLEND);
      SetColor(255, 255, 255);
      SetScale(3, 3);
      SetAlpha(glowAlpha);
      DrawImage(GlowImage, x + wobbleX, y + wobbleY, 0);
      glowAlpha -= 0.001f;
      PopGraphicsState();
    }
    SetScale(scaleX * scaleNow, scaleY * scaleNow);
    if (color) color->SetCalcColor(now - birth, lifetime);
    // At most one frame step per draw, once animSpeed ms have passed; stepping past either end
    // sets frame 0.
    if (anim && now >= static_cast<std::int64_t>(frameTime) + animSpeed) {
      frame += animDir == 0 ? 1 : -1;
      if (frame < 0 || frame >= anim->frames) frame = 0;
      frameTime = now;
    }
    if (shadow != 0) {
      PushGraphicsState();
      ShadowColor->Set();
      SetBlend(ALPHABLEND);
      SetAlpha(0.2f);
      SetRotation(angle);
      DrawPicture(x + shadowDist + wobbleX, y + shadowDist + wobbleY);
      PopGraphicsState();
    }
    SetRotation(angle);
    DrawPicture(x + wobbleX, y + wobbleY);
    // The rotation is reset so that later drawing is not rotated.
    SetRotation(0);
  }
  if (child) child->Draw();
}
