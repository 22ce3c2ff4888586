#pragma once
// A pearl taken from the grid flies to the pearl counter at a steady speed, trailing
// falling stars, and fades over the last 250 ms. It lives in the widget manager, so it
// outlives a level that ends meanwhile, and leaves it when its last star has gone.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/Values.h"
#include "game/foundation/Particle.h"
#include "game/foundation/Sprite.h"
#include "game/scenery/LevelEffect.h"

class CPearlEffect : public CLevelEffect {
 public:
  static TVector2Ptr g_TargetPos;
  static std::int32_t g_Time;
  static std::string g_Image;

  CParticleSystemPtr particles = std::make_shared<CParticleSystem>();
  TVector2Ptr pos = Vector2(0, 0);
  TVector2Ptr start = Vector2(0, 0);
  float timeLeft = 0;
  CImagePtr sprite;
  std::int32_t starLife = 500;
  std::int32_t starSpeedSpread = 20;
  std::int32_t starInterval = 50;
  std::int32_t starSpeedMin = 40;
  std::int32_t starClock = 0;

  static void Initer();
  // Builds the flight and adds it to the widget manager.
  static std::shared_ptr<CPearlEffect> PearlEffect(const TVector2& start);
  void Update(float ms) override;
  void Draw() override;

 private:
  void EmitStar();
};

// A sprite showing the image or strip resource `id` at its own animation speed.
CImagePtr SpriteShowing(const std::string& id);
