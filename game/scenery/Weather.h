#pragma once
// The weather of a running level, owned by its tension feedback: two streams of air
// bubbles rising from below, clouds drifting with the wind (a light set and a matching dark
// set shown above band 0), and the blizzard's snow in band 2. Each reads its feedback's
// band, wind and level and never writes them.
#include <cstdint>
#include <memory>

#include "game/foundation/Particle.h"

class TFeedback;

class TBubbles {
 public:
  TBubbles();
  virtual ~TBubbles() = default;

  CParticleSystemPtr system = std::make_shared<CParticleSystem>();
  std::string image = "IMAGE_EFFECTS_BUBBLE";

  virtual void Draw();
  virtual void Update(float dt);
  // One group of 3 to 5 bubbles; pre-aged along their rise when preAge is not 0.
  virtual void EmitGroup(std::int32_t preAge);
};

class TClouds {
 public:
  explicit TClouds(const TFeedback* feedback);
  virtual ~TClouds() = default;

  float emitTime = 0;
  std::int32_t darkShown = 0;
  CParticleSystemPtr lightClouds = std::make_shared<CParticleSystem>();
  CParticleSystemPtr darkClouds = std::make_shared<CParticleSystem>();

  virtual void Draw();
  virtual void Update(float dt);
  // One cloud: a light particle and its dark twin sharing one position and velocity.
  virtual void CloudsEmit(std::int32_t preAge);

 private:
  const TFeedback* feedback_;
};

class TSnow {
 public:
  explicit TSnow(const TFeedback* feedback);
  virtual ~TSnow() = default;

  float intensity = 0;  // flakes kept alive, 0..150
  float emitTime = 0;
  std::int32_t minX = 0;
  std::int32_t spanX = 872;
  CParticleSystemPtr system = std::make_shared<CParticleSystem>();

  virtual void Update(float dt);
  virtual void Draw();
  virtual void SnowEmit(std::int32_t count);

 private:
  const TFeedback* feedback_;
};
