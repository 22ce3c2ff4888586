/*
 * Builds a burst of shards for one piece and runs it as a level effect until no shard is left.
 * Create takes a colour per piece id from the spread_effect constants (white if there is none) and
 * attaches a fade of that colour to transparent. It then emits shards from the piece's position,
 * moving upwards with a random tilt and a constant downward pull. Update advances the particle
 * system and marks the effect dead once it is empty.
 */
#include "game/scenery/SpreadEffect.h"

#include <string>

#include "framework/platform/System.h"
#include "game/foundation/Constants.h"
#include "game/foundation/ParticleActions.h"
#include "game/play/Element.h"
#include "game/scenery/LightEffects.h"

std::shared_ptr<CSpreadEffect> CSpreadEffect::Create(const std::shared_ptr<CElement>& piece, std::int32_t life,
                                                     float k, std::int32_t max) {
  auto e = std::make_shared<CSpreadEffect>();
  // With no piece the effect has no particles, so its first Update finds zero and marks it dead.
  if (!piece) return e;
  CColorPtr color = GetConstantColor("spread_effect", std::to_string(piece->GetId()));
  if (!color) color = CColor::Create(255, 255, 255, 255);
  add_color_decay_action(e->particles, color, CColor::Create(color->r, color->g, color->b, 0), 0);
  // Three shards per occupied cell, scaled by k, at least 6, then capped by max. Example: 4 cells
  // and k 0.5 give 6; max 4 then gives 4, because the cap comes after the floor.
  std::int32_t count = TruncInt(3.0f * static_cast<float>(OccupiedCells(*piece)) * k);
  if (count < 6) count = 6;
  if (max != -1 && count > max) count = max;
  const TVector2Ptr at = piece->GetPos();
  for (std::int32_t i = 0; i < count; ++i) {
    auto sprite = std::make_shared<CImage>();
    sprite->SetImage(TAnimImage::Load2("IMAGE_EFFECTS_SPREAD", -1));
    CParticlePtr shard = CParticle::Create(sprite, Vector2(at->x, at->y), 0, static_cast<float>(life));
    // Upward speed from 750 up to just under 990.
    TVector2Ptr vel = Vector2(0, -(750.0f + 240.0f * static_cast<float>(Rand(0, 999)) / 1000.0f));
    // Tilted by an angle from -30 up to just under +30.
    RotateVector(vel, -30.0 + 60.0 * Rand(0, 999) / 1000.0);
    shard->SetVel(vel);
    shard->SetCol(color);
    shard->SetAcc(Vector2(0, 1800));
    e->particles->Emit(shard);
  }
  return e;
}

void CSpreadEffect::Update(float ms) {
  if (IsDead()) return;
  particles->Update(ms);
  if (particles->EnumParticles() == 0) SetDead(1);
}

void CSpreadEffect::Draw() { particles->Draw(); }
