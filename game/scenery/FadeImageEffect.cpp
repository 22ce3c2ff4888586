/*
 * Fades an image out over a fixed time: Create freezes the animation on its current frame, Update
 * counts timeLeft down and marks the effect dead at zero, and Draw scales alpha by the share of
 * time left.
 */
#include "game/scenery/FadeImageEffect.h"

#include "framework/gfx/GraphicsState.h"

std::shared_ptr<CFadeImageEffect> CFadeImageEffect::Create(const TAnimImagePtr& image, const TVector2& pos,
                                                           std::int32_t ms) {
  auto e = std::make_shared<CFadeImageEffect>();
  e->image = image;
  e->timeLeft = e->totalTime = static_cast<float>(ms);
  e->pos = Vector2(pos.x, pos.y);
  if (image) image->stopped = 1;
  return e;
}

void CFadeImageEffect::Update(float ms) {
  if (IsDead()) return;
  timeLeft -= ms;
  if (timeLeft <= 0) SetDead(1);
}

void CFadeImageEffect::Draw() {
  if (!image) return;
  PushGraphicsState();
  // E.g. 300 of 1000 ms left draws at alpha 0.3; a zero total draws at alpha 0.
  SetAlpha(totalTime > 0 ? timeLeft / totalTime : 0.0f);
  image->Draw(TruncInt(pos->x), TruncInt(pos->y));
  PopGraphicsState();
}
