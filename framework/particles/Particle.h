#pragma once
// One particle of an emitter: it moves by its velocity, directed speed and gravity each
// step, turns, scales toward its end scale and fades its colour over its lifetime, and may
// carry an emitter of another effect along with it.
#include <cstdint>
#include <memory>

#include "framework/core/Values.h"
#include "framework/gfx/AnimImage.h"
#include "framework/platform/Graphics.h"

class TEmitter;
class TParticle;
using TEmitterPtr = std::shared_ptr<TEmitter>;
using TParticlePtr = std::shared_ptr<TParticle>;

class TParticle {
 public:
  TParticle();  // birth = now
  virtual ~TParticle();
  TParticle(const TParticle&) = delete;
  TParticle& operator=(const TParticle&) = delete;

  float x = 0, y = 0;
  float wobbleX = 0, wobbleY = 0;  // sideways wobble, added when drawing
  float speedX = 0, speedY = 0;    // pixels per step unit
  float scaleX = 0, scaleY = 0;
  float scaleNow = 0;              // multiplied into both size factors
  float scaleStart = 0, scaleEnd = 0;
  float gravX = 0, gravY = 0;
  std::int32_t lifetime = 0;       // ms
  std::int32_t birth = 0;          // ms
  // A plain image, or an animation instance whose strip is drawn at `frame`.
  TImagePtr image;
  TAnimImagePtr anim;
  float dir = 0;    // degrees of the directed movement: 0 moves down, 90 to the right
  float speed = 0;  // along dir, pixels per step unit
  TColorPtr color;  // the effect's own colour object, shared
  std::int32_t animDir = 0;  // 0 steps frames forward, else backward
  std::int32_t shadow = 0;
  std::int32_t shadowDist = 0;
  std::int32_t frame = 0;
  std::int32_t frameTime = 0;  // ms of the last frame step
  std::int32_t animSpeed = 0;  // ms per frame
  float angle = 0;
  float rotSpeed = 0;          // degrees per step unit
  std::int32_t trajectory = 0;  // 1: sideways wobble
  std::int32_t phase = 0;       // wobble phase, degrees
  TEmitterPtr child;
  std::int32_t dying = 0;  // lifetime over while the child emitter still has particles
  std::int32_t glowing = 0;
  float glowAlpha = 0.2f;

  static std::int32_t ParticlesCount;  // live particles
  static TImagePtr GlowImage;          // the glow of every glowing particle; set by the owner

  virtual void Update(float step);
  // Leaves the scale set; the emitter restores the drawing state.
  virtual void Draw();

 private:
  void DrawPicture(float atX, float atY) const;
};
