/*
 * Draws the countdown clock of a bonus level from the level's time left. Create reads position,
 * red-zone share and shadow alpha from the constants and sets the shadow to the part of the dial
 * already used. Update redraws the shadow once per gathered second and beeps while in the red
 * zone; Draw tints the glow while the share left is at or below redZone. The level pointer is
 * static and is set by each Create, so every clock reads the last level given.
 */
#include "game/scenery/BonusClockEffect.h"

#include "framework/gfx/GraphicsState.h"
#include "framework/platform/System.h"
#include "game/foundation/Constants.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/ResourceBinding.h"
#include "game/play/Level.h"

CLevel* CBonusClockEffect::m_Level = nullptr;

std::shared_ptr<CBonusClockEffect> CBonusClockEffect::Create(CLevel* level, std::int32_t total) {
  m_Level = level;
  auto e = std::make_shared<CBonusClockEffect>();
  e->totalTime = static_cast<float>(total);
  e->clockImage = IMAGE_EFFECTS_CLOCK;
  e->glowImage = IMAGE_EFFECTS_CLOCK_GLOW;
  if (e->clockImage) MidHandleImage(e->clockImage);
  if (e->glowImage) MidHandleImage(e->glowImage);
  const TVector2Ptr at = GetConstantVector2("bonus_clock", "pos");
  if (at) e->pos = at;
  e->redZone = GetConstantFloat("bonus_clock", "red_zone");
  e->shadowAlpha = GetConstantInt("bonus_clock", "shadow_alpha");
  e->shadow = CSectorImage::Create(IMAGE_EFFECTS_CLOCK_SHADOW, e->pos);
  e->shadow->SetDrawSector(0, e->UsedDegrees());
  return e;
}

float CBonusClockEffect::LeftShare() const {
  if (!m_Level || totalTime <= 0) return 0;
  return m_Level->GetTimeLeft() / totalTime;
}

// E.g. 15000 ms left of 60000 gives a share of 0.25, so the shadow covers 270 degrees.
std::int32_t CBonusClockEffect::UsedDegrees() const { return TruncInt((1.0f - LeftShare()) * 360.0f); }

void CBonusClockEffect::Update(float ms) {
  const std::int32_t state = m_Level ? m_Level->GetState() : CLevel::kLost;
  // Once the level ends the effect is marked dead, but this update still runs to its end.
  if (state == CLevel::kEnding || state == CLevel::kWon || state == CLevel::kLost) SetDead(1);
  tickTime += ms;
  // Only a whole gathered second, or a tickTime of exactly 0, gets past; the remainder is kept,
  // e.g. 1250 ms leaves 250 toward the next second.
  if (TruncInt(tickTime) < 1000 && tickTime != 0) return;
  tickTime = static_cast<float>(TruncInt(tickTime) % 1000);
  shadow->SetDrawSector(0, UsedDegrees());
  if (LeftShare() <= redZone) PlayGameSound(SOUND_DANGER);
}

void CBonusClockEffect::Draw() {
  PushGraphicsState();
  // The inner state confines the red tint and alpha to the glow; the outer one restores everything
  // after the shadow's alpha.
  PushGraphicsState();
  if (LeftShare() <= redZone) {
    const float left = m_Level ? m_Level->GetTimeLeft() : 0.0f;
    // Green and blue swing between 146 and 254 with the milliseconds within the current second, so
    // the glow pulses from near white to red.
    const auto g = TruncInt(200.0 + 54.0 * SinDeg(360.0 * (TruncInt(left) % 1000) / 1000.0));
    SetColor(255, g, g);
    SetAlpha(1);
  }
  if (glowImage) DrawImage(glowImage, pos->x, pos->y);
  PopGraphicsState();
  if (clockImage) DrawImage(clockImage, pos->x, pos->y);
  SetColor(255, 255, 255);
  SetAlpha(static_cast<float>(shadowAlpha) / 255.0f);
  shadow->Draw();
  PopGraphicsState();
}
