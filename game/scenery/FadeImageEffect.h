#pragma once
// A clicked bird fades out where it was, on the frame it showed.
#include <cstdint>
#include <memory>

#include "framework/core/Values.h"
#include "framework/gfx/AnimImage.h"
#include "game/scenery/LevelEffect.h"

class CFadeImageEffect : public CLevelEffect {
 public:
  TAnimImagePtr image;
  float timeLeft = 0;
  float totalTime = 0;
  TVector2Ptr pos = Vector2(0, 0);

  static std::shared_ptr<CFadeImageEffect> Create(const TAnimImagePtr& image, const TVector2& pos, std::int32_t ms);
  void Update(float ms) override;
  void Draw() override;
};
