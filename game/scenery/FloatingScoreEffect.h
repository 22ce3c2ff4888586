#pragma once
// The points just won (such as +100) rise, sway and fade where they were won.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/Values.h"
#include "framework/gfx/Font.h"
#include "game/scenery/LevelEffect.h"

class CFloatingScoreEffect : public CLevelEffect {
 public:
  static std::int32_t g_Amplitude;
  static std::int32_t g_Period;
  static std::int32_t g_VerticalVel;
  static std::int32_t g_Time;
  static std::string g_Font;

  float age = 0;
  std::string text;
  TVector2Ptr pos = Vector2(0, 0);
  float sway = 0;
  TFontPtr font;

  static void Initer();
  static std::shared_ptr<CFloatingScoreEffect> Create(std::int32_t points, const TVector2& pos);
  void Update(float ms) override;
  void Draw() override;
  // Alpha (0..255) and the x of the text at this moment.
  std::int32_t Alpha() const;
  float SwayX() const;
};
