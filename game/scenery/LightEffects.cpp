/*
 * Lights a board piece from outside. Each effect keeps its own timer in Update, turns it into an
 * alpha, and in PostDraw places light sources around the piece through ShineOnPiece. The insertion
 * ring and the pulse shine eight lights around the piece, and the blink shines one light that
 * circles once. The delayed effect adds another effect to the piece's list when its delay has
 * passed, then dies.
 */
#include "game/scenery/LightEffects.h"

#include <algorithm>
#include <cmath>

#include "framework/gfx/GraphicsState.h"
#include "framework/platform/System.h"
#include "game/foundation/StandIns_Scenery.h"
#include "game/play/Element.h"

namespace {
std::int32_t Clamp255(std::int32_t a) { return std::clamp(a, 0, 255); }
}  // namespace

void ShineOnPiece(CElement& piece, float angle, float radius, const CColorPtr& color) {
  const TVector2Ptr at = piece.GetPos();
  CLightSource light;
  // angle is in degrees; the light sits radius px from the piece's position in that direction.
  light.pos = Vector2(at->x + radius * static_cast<float>(CosDeg(angle)),
                      at->y + radius * static_cast<float>(SinDeg(angle)));
  light.color = color;
  piece.DrawLight(light);
}

std::int32_t OccupiedCells(const CElement& piece) {
  const GridTPtr grid = piece.GetStraightGrid();
  std::int32_t n = 0;
  if (!grid) return 0;
  // Counts the nonzero cells of the piece's straight grid; a piece with no grid counts 0.
  for (const auto& column : grid->cells)
    for (std::int32_t cell : column) n += cell != 0 ? 1 : 0;
  return n;
}

// --- The insertion ring.

std::shared_ptr<COnInsertEffect> COnInsertEffect::Create(const CElementPtr& piece) {
  auto e = std::make_shared<COnInsertEffect>();
  e->timeLeft = static_cast<float>(m_Time);
  e->angle = piece ? piece->GetAngle() : 0.0f;
  return e;
}

void COnInsertEffect::Update(float step, CElement&) {
  timeLeft -= step;
  if (timeLeft <= 0) {
    timeLeft = 0;
    SetDead(1);
  }
}

std::int32_t COnInsertEffect::Alpha() const {
  std::int32_t a = 255;
  // Fades in over the first m_FadeTime ms and out over the last, with the fade-out winning where
  // the two overlap; e.g. m_Time 1000, m_FadeTime 200 and 900 ms left give 127.
  if (timeLeft > m_Time - m_FadeTime) a = TruncInt(255.0 * (m_Time - timeLeft) / m_FadeTime);
  if (timeLeft < m_FadeTime) a = TruncInt(255.0 * timeLeft / m_FadeTime);
  return Clamp255(a);
}

void COnInsertEffect::PostDraw(CElement& piece) {
  // The ring's alpha is scaled down to at most 60 of 255.
  const CColorPtr color = CColor::Create(255, 255, 255, TruncInt(Alpha() / 255.0 * 60.0));
  // 6.283 / 8 * 57.3 is about 45 degrees, so the eight lights ring the piece, turned by the
  // piece's angle.
  for (int k = 0; k < 8; ++k)
    ShineOnPiece(piece, angle + static_cast<float>(k * 6.283 / 8.0 * 57.3), 500.0f, color);
}

// --- The bonus piece's pulse.

std::shared_ptr<CLightenEffect> CLightenEffect::Create(const CElementPtr&, const CColorPtr& color,
                                                       std::int32_t time) {
  auto e = std::make_shared<CLightenEffect>();
  e->totalTime = e->remaining = static_cast<float>(time);
  if (color) e->color = color;
  return e;
}

void CLightenEffect::Update(float step, CElement&) {
  remaining -= step;
  if (remaining <= 0) SetDead(1);
}

std::int32_t CLightenEffect::Alpha() const {
  const float half = totalTime / 2;
  if (half <= 0) return 0;  // a pulse of no length shows nothing
  // k rises from 0 to 1 over the first half and falls back to 0, so the light peaks at the
  // colour's alpha halfway through.
  const float k = remaining <= half ? remaining / half : (totalTime - remaining) / half;
  return Clamp255(TruncInt(static_cast<float>(color->a) * k));
}

void CLightenEffect::PostDraw(CElement& piece) {
  if (IsDead()) return;
  const CColorPtr light = CColor::Create(color->r, color->g, color->b, Alpha());
  for (int k = 0; k < 8; ++k) ShineOnPiece(piece, static_cast<float>(k * 45), 400.0f, light);
}

// --- The blink.

std::shared_ptr<CBlinkEffect> CBlinkEffect::Create(const CElementPtr& piece, std::int32_t time) {
  auto e = std::make_shared<CBlinkEffect>();
  e->totalTime = e->remaining = static_cast<float>(time);
  e->angle = piece ? piece->GetAngle() : 0.0f;
  e->direction = Rand(1, 2) == 1 ? -1 : 1;
  return e;
}

void CBlinkEffect::Update(float step, CElement&) {
  remaining -= step;
  if (remaining <= 0) {
    remaining = 0;
    SetDead(1);
  }
}

std::int32_t CBlinkEffect::Alpha() const {
  std::int32_t a = 255;
  // Fades in over the first 150 ms and out over the last 150; e.g. 1000 ms in total with 900 left
  // gives 170.
  if (static_cast<float>(TruncInt(remaining)) > totalTime - 150) a = TruncInt(255.0 * (totalTime - remaining) / 150.0);
  if (remaining < 150) a = TruncInt(255.0 * remaining / 150.0);
  return Clamp255(a);
}

float CBlinkEffect::LightAngle() const {
  // share runs from 1 down to 0, so the light turns one full circle in the chosen direction and
  // ends at the piece's angle.
  const float share = totalTime > 0 ? remaining / totalTime : 0.0f;
  return angle + static_cast<float>(direction) * share * 360.0f;
}

void CBlinkEffect::PostDraw(CElement& piece) {
  // The graphics state is saved and restored around this light, which the other effects do not do.
  PushGraphicsState();
  const CColorPtr color = CColor::Create(255, 255, 255, TruncInt(Alpha() / 255.0 * 128.0));
  ShineOnPiece(piece, LightAngle(), 500.0f, color);
  PopGraphicsState();
}

// --- The delay.

std::shared_ptr<CDelayedEffect> CDelayedEffect::Create(const CElementPtr&, float delay,
                                                       const CElementEffectPtr& effect) {
  auto e = std::make_shared<CDelayedEffect>();
  e->delay = delay;
  e->effect = effect;
  return e;
}

void CDelayedEffect::Update(float step, CElement& piece) {
  // The guard makes sure the wrapped effect is added only once; a null effect just ends the delay.
  if (IsDead()) return;
  delay -= step;
  if (delay > 0) return;
  if (effect) piece.effects.push_back(effect);
  SetDead(1);
}
