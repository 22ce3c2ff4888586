/*
 * Three ambient sky layers, each a particle system that is topped up over time. Bubbles rise from
 * near the bottom and fade, and are refilled whenever few are left. Clouds drift with the level's
 * wind as a light and a dark copy, whose colours are swapped between opaque and clear when the
 * tension band leaves or returns to 0. Snow thickens while the band is 2 and thins away otherwise.
 * Clouds and snow may hold a null TFeedback, in which case wind counts as 0.
 */
#include "game/scenery/Weather.h"

#include <cmath>
#include <string>

#include "framework/platform/System.h"
#include "framework/res/ResManager.h"
#include "game/foundation/ParticleActions.h"
#include "game/play/Level.h"
#include "game/scenery/Feedback.h"
#include "game/scenery/PearlEffect.h"

namespace {
constexpr int kLaneRight = 872;  // the right edge of the sky above the lane, px
CColorPtr OpaqueWhite() { return CColor::Create(255, 255, 255, 255); }
CColorPtr ClearWhite() { return CColor::Create(255, 255, 255, 0); }
bool OnBonusLevel(const TFeedback* f) { return f && f->level && f->level->IsBonus() != 0; }
float Ratio(int n) { return static_cast<float>(n) / 100.0f; }
int ImageWidthOf(const CImagePtr& sprite) {
  // A sprite with no loaded image counts as 0 wide.
  return sprite->anim && sprite->anim->image ? ImageWidth(sprite->anim->image) : 0;
}
}  // namespace

// --- Bubbles.

TBubbles::TBubbles() {
  add_color_decay_action(system, OpaqueWhite(), ClearWhite(), 1000);
  // The initial groups are pre-aged so the screen starts out already populated; the count check
  // stops early once enough bubbles exist.
  const int groups = Rand(1, 4);
  for (int i = 0; i < groups; ++i)
    if (system->EnumParticles() <= 7) EmitGroup(1);
}

void TBubbles::Draw() { system->Draw(); }

void TBubbles::Update(float dt) {
  // At most one group is added per frame, and only while 7 or fewer bubbles are alive.
  if (system->EnumParticles() <= 7) EmitGroup(0);
  system->Update(dt);
}

void TBubbles::EmitGroup(std::int32_t preAge) {
  const int n = Rand(3, 5);
  const int bx = Rand(1, 880) - 1;
  for (int i = 0; i < n; ++i) {
    const float x = static_cast<float>(bx - 7 + Rand(1, 14));
    const float y = static_cast<float>(783 - 15 + Rand(1, 30));
    const float vy = -static_cast<float>(20 + Rand(1, 15));
    // Time to rise from y 783 to 635. Example: vy -30 gives -148/-30*1000 = 4933 ms, and the life
    // is then spread about 300 ms either side of it.
    const int rise = TruncInt((635.0f - 783.0f) / vy * 1000.0f);
    const int life = rise - 300 + Rand(1, 600);
    CParticlePtr p = CParticle::Create(SpriteShowing(image), Vector2(x, y), 0, static_cast<float>(life));
    p->SetVel(Vector2(0, vy));
    const float s = 0.2f + Ratio(Rand(1, 30));
    p->SetScaling(s, s + 0.3f);
    p->SetTremble(1000 + Rand(1, 1000), 3.0f);
    // Pre-aging by a random part of the rise spreads the first bubbles along the column instead of
    // stacking them at the bottom.
    if (preAge != 0) p->MoveInTime(Rand(1, rise + 1) - 1);
    system->Emit(p);
  }
}

// --- Clouds.

TClouds::TClouds(const TFeedback* feedback) : feedback_(feedback) {
  const int n = Rand(3, 4);
  for (int i = 0; i < n; ++i) CloudsEmit(1);
}

void TClouds::Draw() {
  lightClouds->Draw();
  darkClouds->Draw();
}

void TClouds::Update(float dt) {
  lightClouds->Update(dt);
  darkClouds->Update(dt);
  emitTime += dt;
  // Each whole second elapsed gives one 20% chance of a new cloud while fewer than 5 light clouds
  // exist; the loop catches up after long frames.
  while (emitTime >= 1000) {
    emitTime -= 1000;
    if (lightClouds->EnumParticles() < 5 && Rnd(1, 1000) <= 200) CloudsEmit(0);
  }
  // On a bonus level or without feedback the clouds never switch to their dark copies.
  if (OnBonusLevel(feedback_) || !feedback_) return;
  // darkShown records which set is visible, so each band change triggers the swap only once. With
  // bandSetAtOnce it is instant; otherwise the dark set fades in over 1000 ms and the light set
  // turns clear after 1000 ms.
  if (feedback_->band != 0 && darkShown != 1) {
    if (feedback_->bandSetAtOnce == 1) {
      darkClouds->SetColorForEach(OpaqueWhite());
      lightClouds->SetColorForEach(ClearWhite());
    } else {
      add_color_action(darkClouds, ClearWhite(), OpaqueWhite(), 1000);
      add_delayed_color_action(lightClouds, ClearWhite(), 1000);
    }
    darkShown = 1;
  } else if (feedback_->band == 0 && darkShown == 1) {
    // Coming back, the light set is opaque at once under the dark set, which is drawn after it, so
    // fading out the dark set reveals it.
    lightClouds->SetColorForEach(OpaqueWhite());
    add_color_action(darkClouds, OpaqueWhite(), ClearWhite(), 1000);
    darkShown = 0;
  }
}

void TClouds::CloudsEmit(std::int32_t preAge) {
  const int n = Rand(1, 11);
  // The number is padded to two digits: 7 gives IMAGE_cloud07, and the dark copy adds _DARK.
  const std::string id = std::string("IMAGE_cloud") + (n < 10 ? "0" : "") + std::to_string(n);
  CImagePtr light = SpriteShowing(id);
  CImagePtr dark = SpriteShowing(id + "_DARK");
  const float w = feedback_ ? static_cast<float>(feedback_->wind) : 0.0f;
  // Speed is 0.75 to 1.25 times the wind: with wind 40 it is 30 plus up to 20.
  float vx = w * 0.75f + (Ratio(Rand(1, 100)) * w) / 2.0f;
  const int width = ImageWidthOf(light);
  // Positive wind brings clouds in from just off the left edge; other wind brings them in from the
  // right edge of the lane.
  const float x = w > 0 ? -static_cast<float>(width) : static_cast<float>(kLaneRight);
  const auto y = static_cast<float>(Rand(1, 300));
  // Lower clouds move slower: y 0 keeps the full speed, and y 300 keeps 1 - 0.7 = 0.3 of it.
  vx *= 1.0f - (y * y / 90000.0f) * 0.7f;
  // A still sky (no wind) keeps its clouds for no time rather than dividing by zero.
  const int life = vx != 0 ? TruncInt((static_cast<float>(kLaneRight + width)) / std::fabs(vx) * 1000.0f) : 0;
  TVector2Ptr pos = Vector2(x, y);
  TVector2Ptr vel = Vector2(vx, 0);
  CParticlePtr lightCloud = CParticle::Create(light, pos, 0, static_cast<float>(life));
  lightCloud->SetVel(vel);
  if (preAge != 0) lightCloud->MoveInTime(Rand(1, life + 1) - 1);
  // A new cloud matches whichever set is visible at the moment, so it does not pop in over the
  // other set.
  if (darkShown != 0) lightCloud->SetCol(ClearWhite());
  lightClouds->Emit(lightCloud);
  CParticlePtr darkCloud = CParticle::Create(dark, pos, 0, static_cast<float>(life));
  darkCloud->SetVel(vel);
  if (darkShown == 0) darkCloud->SetCol(ClearWhite());
  darkClouds->Emit(darkCloud);
}

// --- Snow.

TSnow::TSnow(const TFeedback* feedback) : feedback_(feedback) {
  const int w = feedback_ ? feedback_->wind : 0;
  // Wind shifts the spawn band upwind so that drifting flakes still cover the lane; spanX then
  // becomes the width of the band that starts at minX.
  if (w > 0) minX = -4 * w;
  if (w < 0) spanX = kLaneRight + 4 * -w;
  spanX -= minX;
  add_color_decay_action(system, OpaqueWhite(), ClearWhite(), 1000);
}

void TSnow::Update(float dt) {
  if (OnBonusLevel(feedback_)) return;
  system->Update(dt);
  emitTime += dt;
  if (emitTime >= 300) {
    // The snow is topped up to the truncated intensity every 300 ms; a negative shortfall emits
    // nothing.
    SnowEmit(TruncInt(intensity) - system->EnumParticles());
    emitTime = 0;
  }
  const std::int32_t band = feedback_ ? feedback_->band : 0;
  if (band == 2 && intensity != 150) {
    // In band 2 the intensity jumps to at least 10 and then gains 10 a second up to 150, which
    // takes 14 s from 0.
    intensity = std::min(150.0f, std::max(intensity, 10.0f) + 10.0f * dt / 1000.0f);
  } else if (band != 2 && intensity != 0) {
    // Outside band 2 the intensity loses 50 a second and drops to 0 once it falls under 10.
    intensity -= 50.0f * dt / 1000.0f;
    if (intensity < 10) intensity = 0;
  }
}

void TSnow::Draw() { system->Draw(); }

void TSnow::SnowEmit(std::int32_t count) {
  const int w = feedback_ ? feedback_->wind : 0;
  // No wind counts as leftward drift.
  const float drift = w > 0 ? 1.0f : -1.0f;
  for (int i = 0; i < count; ++i) {
    CImagePtr flake = SpriteShowing("IMAGE_SNOW");  // 18 frames of 80 ms
    flake->RandomizeTime();
    const auto x = static_cast<float>(minX + Rand(1, spanX));
    const auto fall = static_cast<float>(80 + Rand(1, 30));
    const float k = 0.5f + Ratio(Rand(1, 50));
    flake->SetScal(k);
    const float vy = fall * k;
    // Life is the time to fall 560 to 640 px. Example: fall 100 and k 0.8 give vy 80, and
    // 600/80*1000 = 7500 ms, so smaller flakes fall slower and live longer.
    const int life = TruncInt(static_cast<float>(560 + Rand(1, 80)) / vy * 1000.0f);
    CParticlePtr p = CParticle::Create(flake, Vector2(x, -18), 0, static_cast<float>(life));
    p->SetVel(Vector2(static_cast<float>(w) * k, vy));
    p->SetAcc(Vector2(drift * static_cast<float>(Rand(1, 3) - 2), 0));
    system->Emit(p);
  }
}
