/*
 * Keeps the floating score's tuning numbers in statics that Initer reads once. Each score runs as
 * a level effect that moves vertically at constant speed, swings sideways on a sine and fades
 * linearly until it dies at g_Time ms.
 */
#include "game/scenery/FloatingScoreEffect.h"

#include <algorithm>
#include <cmath>

#include "framework/platform/System.h"
#include "framework/res/ResManager.h"
#include "game/foundation/Constants.h"

std::int32_t CFloatingScoreEffect::g_Amplitude = 0;
std::int32_t CFloatingScoreEffect::g_Period = 0;
std::int32_t CFloatingScoreEffect::g_VerticalVel = 0;
std::int32_t CFloatingScoreEffect::g_Time = 0;
std::string CFloatingScoreEffect::g_Font;

void CFloatingScoreEffect::Initer() {
  g_Amplitude = GetConstantInt("floating_score", "amplitude");
  g_Period = GetConstantInt("floating_score", "period");
  g_VerticalVel = GetConstantInt("floating_score", "vertical_vel");
  g_Time = GetConstantInt("floating_score", "time");
  g_Font = GetConstantString("floating_score", "font");
}

std::shared_ptr<CFloatingScoreEffect> CFloatingScoreEffect::Create(std::int32_t points, const TVector2& pos) {
  auto e = std::make_shared<CFloatingScoreEffect>();
  // Only positive points get a plus sign; 0 and negative points show as they are.
  e->text = points >= 1 ? "+" + std::to_string(points) : std::to_string(points);
  e->pos = Vector2(pos.x, pos.y);
  e->sway = static_cast<float>(g_Amplitude) * (Rand(1, 2) == 1 ? 1.0f : -1.0f);
  e->font = ResManager ? ResManager->GetFont(g_Font) : nullptr;
  return e;
}

void CFloatingScoreEffect::Update(float ms) {
  pos->y += static_cast<float>(g_VerticalVel) * ms / 1000.0f;
  age += ms;
  // age is capped so that Alpha is 0 on the final frame.
  if (age >= static_cast<float>(g_Time)) {
    SetDead(1);
    age = static_cast<float>(g_Time);
  }
}

std::int32_t CFloatingScoreEffect::Alpha() const {
  const float f = g_Time > 0 ? std::clamp(age / static_cast<float>(g_Time), 0.0f, 1.0f) : 1.0f;
  return static_cast<std::int32_t>(std::floor(255.0f * (1.0f - f)));
}

float CFloatingScoreEffect::SwayX() const {
  // A period of no length does not sway.
  if (g_Period <= 0) return pos->x;
  // The fraction of the period times about 360 gives degrees; e.g. a period of 1000 ms at age 250
  // gives about 90, the full sway to one side.
  const double phi = static_cast<double>(TruncInt(age) % g_Period) / g_Period * 6.283 * 57.32;
  return pos->x + sway * static_cast<float>(SinDeg(phi));
}

void CFloatingScoreEffect::Draw() {
  if (!font) return;
  const std::int32_t a = Alpha();
  // Both the global alpha and the colour's alpha carry the fade; the global alpha is set back to 1
  // for whatever draws next.
  SetAlpha(static_cast<float>(a) / 255.0f);
  font->DrawString(TruncInt(SwayX()), TruncInt(pos->y), text, CColor::Create(255, 255, 255, a));
  SetAlpha(1);
}
