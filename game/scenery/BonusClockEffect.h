#pragma once
// The countdown clock of a bonus level: a shadow sweeps over the dial in one-second steps;
// near the end the glow pulses red and a beep sounds every second.
#include <cstdint>
#include <memory>

#include "framework/platform/Graphics.h"
#include "game/foundation/SectorImage.h"
#include "game/scenery/LevelEffect.h"

class CLevel;

class CBonusClockEffect : public CLevelEffect {
 public:
  static CLevel* m_Level;

  TImagePtr clockImage;
  TImagePtr glowImage;
  CSectorImagePtr shadow;
  float totalTime = 0;
  float redZone = 0;
  float tickTime = 0;
  std::int32_t shadowAlpha = 0;
  TVector2Ptr pos = Vector2(0, 0);

  static std::shared_ptr<CBonusClockEffect> Create(CLevel* level, std::int32_t total);
  void Update(float ms) override;
  void Draw() override;
  // The share of the time still left, 0..1 (0 for a level without time).
  float LeftShare() const;
  // The end angle of the shadow: the part of the dial already used.
  std::int32_t UsedDegrees() const;
};
