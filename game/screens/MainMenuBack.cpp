/*
 * Drives the menu's moving layer, in which each Draw first advances the sun, water, flakes and
 * emission timer by the frame step. Flakes owed accumulate at kFlakesPerSecond up to kMaxBudget,
 * and every kEmitEvery ms SnowEmit pays them out as whole flakes. The constructor runs 50 steps of
 * 250 ms beforehand.
 */
#include "game/screens/MainMenuBack.h"

#include "framework/core/FrameSync.h"
#include "framework/platform/System.h"
#include "game/foundation/ResourceBinding.h"

namespace {

constexpr int kSnowFrames = 18;
constexpr int kSnowFrameMs = 80;

// A flake just above the top edge, anywhere across, falling straight down and drifting
// slowly sideways; the draws are made in this order.
CParticlePtr NewFlake() {
  auto flake = std::make_shared<CParticle>();
  auto sprite = std::make_shared<CImage>();
  sprite->anim->image = IMAGE_SNOW;
  sprite->anim->frames = kSnowFrames;
  sprite->anim->speed = kSnowFrameMs;
  sprite->anim->totalTime = kSnowFrames * kSnowFrameMs;
  sprite->anim->animated = 1;
  sprite->anim->mode = TAnimImage::MODE_LOOP;
  sprite->imageId = "IMAGE_SNOW";
  sprite->RandomizeTime();  // the flakes do not turn in step
  flake->image = sprite;
  // The flake starts 10 to 20 pixels above the top edge, falls at a random speed and gets a random
  // sideways acceleration, scale and lifetime of about 14–16 s.
  const int y = -Rand(10, 20);
  const int x = Rand(1, 1023);
  flake->pos = Vector2(static_cast<float>(x), static_cast<float>(y));
  flake->vel = Vector2(0, static_cast<float>(Rand(30, 60)));
  sprite->SetScal(static_cast<float>(Rnd(0.15, 1.0)));
  flake->lifetime = Rand(14000, 16000);
  flake->acc = Vector2(static_cast<float>(Rnd(-3, 3)), 0);
  return flake;
}

}  // namespace

CMainMenuBack::CMainMenuBack()
    : sun(CSun::Create2(Vector2(100, 90))), water(std::make_shared<CWater>()) {
  water->baseY = 736;
  clip = 0;
  // Each 250 ms step adds 5 to the budget and passes the 100 ms mark, so 5 flakes are emitted per
  // step, 250 over the pre-run.
  for (int i = 0; i < 50; ++i) BackUpdate(250);
}

void CMainMenuBack::BackUpdate(float step) {
  TWidget::Update(step);
  sun->Update(step);
  water->Update(step);
  snowParticles->Update(step);
  snowTimer += step;
  // A budget exactly at the cap is left alone, and a larger one is clamped back to 350.
  if (snowBudget != kMaxBudget) {
    snowBudget += kFlakesPerSecond * step / 1000.0f;
    if (snowBudget > kMaxBudget) snowBudget = kMaxBudget;
  }
  if (snowTimer >= kEmitEvery) {
    SnowEmit();
    // With 16 ms frames the timer reaches 112 after 7 frames, and the budget has grown by 2.24.
    snowTimer = 0;  // the excess over one period is dropped
  }
}

void CMainMenuBack::SnowEmit() {
  // Emission goes on while any fraction remains, so the debt carries over. For example, a budget
  // of 2.24 yields 3 flakes and leaves −0.76.
  while (snowBudget > 0) {
    snowParticles->Emit(NewFlake());
    snowBudget -= 1;
  }
}

void CMainMenuBack::Draw() {
  // Without gFrameSync the step is 0 and nothing moves.
  BackUpdate(gFrameSync ? gFrameSync->step : 0);
  DrawImage(IMAGE_GUI_MAIN_GRASS, 301, 569);
  DrawImage(IMAGE_GUI_MAIN_SNOW_OVER, 742, 380);
  sun->Draw();
  water->DrawBack();
  water->DrawFront();
  snowParticles->Draw();
}
