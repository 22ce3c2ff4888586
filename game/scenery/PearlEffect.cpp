/*
 * Flies a pearl sprite from where it was taken to a target point read from constants, emitting
 * falling stars into its own particle system on the way. Initer must run before any flight so that
 * the target, duration and image are set. Each Update moves the pearl and emits stars. Once the
 * flight is over and its stars are gone, Update removes the effect from the widget manager.
 */
#include "game/scenery/PearlEffect.h"

#include <cmath>

#include "framework/platform/System.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/Constants.h"
#include "game/foundation/ParticleActions.h"

TVector2Ptr CPearlEffect::g_TargetPos = Vector2(0, 0);
std::int32_t CPearlEffect::g_Time = 0;
std::string CPearlEffect::g_Image;

CImagePtr SpriteShowing(const std::string& id) {
  auto sprite = std::make_shared<CImage>();
  sprite->SetImage(TAnimImage::Load2(id, -1));
  return sprite;
}

void CPearlEffect::Initer() {
  const TVector2Ptr target = GetConstantVector2("pearl_effect", "target_pos");
  g_TargetPos = target ? target : Vector2(0, 0);
  g_Time = GetConstantInt("pearl_effect", "time");
  g_Image = GetConstantString("pearl_effect", "image");
}

std::shared_ptr<CPearlEffect> CPearlEffect::PearlEffect(const TVector2& from) {
  auto e = std::make_shared<CPearlEffect>();
  e->start = Vector2(from.x, from.y);
  e->pos = Vector2(from.x, from.y);
  e->timeLeft = static_cast<float>(g_Time);
  e->sprite = SpriteShowing(g_Image);
  e->sprite->AddFlags(CImage::FLAG_CENTRED);
  add_color_decay_action(e->particles, CColor::Create(255, 255, 255, 255), CColor::Create(119, 217, 255, 0), 100);
  e->clip = 0;
  if (gWidgetManager) gWidgetManager->AddWidget(e);
  return e;
}

void CPearlEffect::EmitStar() {
  CParticlePtr star = CParticle::Create(SpriteShowing("IMAGE_EFFECTS_STARS"), Vector2(0, 0), 0,
                                        static_cast<float>(starLife));
  star->SetVel(Vector2(0, static_cast<float>(starSpeedMin + Rand(1, starSpeedSpread))));
  // Rand(1, 21) - 11 spreads the stars about 10 px either side of the pearl, and Rand(1, 10) - 10
  // puts them at or just above it.
  const float x = pos->x - 11.0f + static_cast<float>(Rand(1, 21));
  const float y = pos->y - 10.0f + static_cast<float>(Rand(1, 10));
  star->SetPos(Vector2(x, y));
  particles->Emit(star);
}

void CPearlEffect::Update(float ms) {
  timeLeft -= ms;
  if (timeLeft > 0) {
    // share runs from 1 down to 0, moving the pearl in a straight line: with g_Time 1000 and 250
    // ms left, a start x of 100 and a target x of 900 give 700. With g_Time 0 the first Update
    // takes the else branch, so this never divides by zero.
    const float share = timeLeft / static_cast<float>(g_Time);
    pos = Vector2(g_TargetPos->x + (start->x - g_TargetPos->x) * share,
                  g_TargetPos->y + (start->y - g_TargetPos->y) * share);
    starClock = TruncInt(static_cast<float>(starClock) + ms);
    // The interval guard keeps a zero interval from looping forever. A 120 ms frame with a 50 ms
    // interval emits two stars and carries 20 ms over.
    while (starInterval > 0 && starClock >= starInterval) {
      EmitStar();
      starClock -= starInterval;
    }
    // At 125 ms left the alpha is 127.
    if (timeLeft < 250) sprite->SetAlpha_(static_cast<std::int32_t>(std::floor(255.0f * timeLeft / 250.0f)));
  } else {
    pos = Vector2(g_TargetPos->x, g_TargetPos->y);
    sprite->SetAlpha_(0);
  }
  particles->Update(ms);
  sprite->Update(ms);
  // The IsDead check keeps the removal to a single call.
  if (particles->EnumParticles() == 0 && timeLeft <= 0 && IsDead() == 0) {
    SetDead(1);
    if (gWidgetManager) gWidgetManager->RemoveWidget(shared_from_this());
  }
}

void CPearlEffect::Draw() {
  sprite->Draw(TruncInt(pos->x), TruncInt(pos->y));
  particles->Draw();
}
