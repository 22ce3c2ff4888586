/*
 * Streams stars from a score rectangle to a pearl counter rectangle. CScorePearlEffect emits a
 * CStarFlight every interval ms while emitLeft lasts, each flying from a random point of the
 * source to the matching point of the target. The widget manager drives Update and Draw until the
 * stream has stopped and its last star has gone.
 */
#include "game/scenery/ScorePearlEffect.h"

#include "framework/platform/System.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/ParticleActions.h"
#include "game/scenery/PearlEffect.h"

std::shared_ptr<CStarFlight> CStarFlight::Create(const CImagePtr& sprite, const TVector2& from, const TVector2& to,
                                                 std::int32_t life) {
  auto star = std::make_shared<CStarFlight>();
  star->image = sprite;
  star->pos = Vector2(from.x, from.y);
  star->lifetime = life;
  star->from = from;
  star->to = to;
  if (life > 0) {
    const float t = static_cast<float>(life) / 1000.0f;
    // With the deceleration below, the speed falls from 2 (d - s) / T to zero exactly at T: over a
    // 0.8 s life and 10 px of travel, the star starts at 25 px/s.
    star->vel = Vector2(2 * (to.x - from.x) / t, 2 * (to.y - from.y) / t);
    star->acc = Vector2(-2 * (to.x - from.x) / (t * t), -2 * (to.y - from.y) / (t * t));
  }
  return star;
}

void CStarFlight::Update(float dt) {
  CParticle::Update(dt);
  // The place follows the law itself rather than summed frame steps, so it ends on d.
  const float u = lifetime > 0 ? std::min(time / static_cast<float>(lifetime), 1.0f) : 1.0f;
  // k = 2u - u² is the share of the path that law covers: at half life the star is 0.75 of the
  // way.
  const float k = 2 * u - u * u;
  pos->x = from.x + (to.x - from.x) * k;
  pos->y = from.y + (to.y - from.y) * k;
}

CScorePearlEffect::CScorePearlEffect() {
  sprite = SpriteShowing("IMAGE_EFFECTS_STARS");
  sprite->AddFlags(CImage::FLAG_CENTRED);
  add_color_decay_action(particles, CColor::Create(255, 255, 255, 255), CColor::Create(255, 255, 255, 0), 100);
  clip = 0;
}

std::shared_ptr<CScorePearlEffect> CScorePearlEffect::Create() {
  auto e = std::make_shared<CScorePearlEffect>();
  if (gWidgetManager) gWidgetManager->AddWidget(e);
  return e;
}

void CScorePearlEffect::EmitStar() {
  const TVector2 s{source->x + static_cast<float>(Rand(0, TruncInt(source->w - 1))),
                   source->y + static_cast<float>(Rand(0, TruncInt(source->h - 1)))};
  // The star keeps its relative place: from x 945 in the 90 px wide source at 900, it lands at 900
  // + 0.5 × 25 = 912.5 in the target.
  const TVector2 d{target->x + (s.x - source->x) / source->w * target->w,
                   target->y + (s.y - source->y) / source->h * target->h};
  // The life is lifeBase plus a draw from 0 to lifeSpread - 1 ms.
  const std::int32_t life = TruncInt(lifeBase + static_cast<float>(Rand(0, TruncInt(lifeSpread - 1))));
  sprite->RandomizeTime();
  particles->Emit(CStarFlight::Create(sprite, s, d, life));
}

void CScorePearlEffect::Update(float ms) {
  particles->Update(ms);
  if (particles->EnumParticles() == 0 && emitLeft <= 0 && IsDead() == 0) {
    SetDead(1);
    if (gWidgetManager) gWidgetManager->RemoveWidget(shared_from_this());
  }
  if (emitLeft <= 0) return;
  emitLeft -= ms;
  emitClock += ms;
  // emitClock starts at one interval, so the first frame already emits: a 16 ms first frame emits
  // one star and keeps 16 ms toward the next.
  const std::int32_t n = interval > 0 ? TruncInt(emitClock / interval) : 0;
  for (std::int32_t i = 0; i < n; ++i) {
    EmitStar();
    emitClock -= interval;
  }
}

void CScorePearlEffect::Draw() { particles->Draw(); }
