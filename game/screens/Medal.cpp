/*
 * Wraps one medal sprite with its hint and a colour that goes from a dark tint to white. Create
 * derives the hit rectangle from the sprite and holds the sprite's animation. Show either
 * brightens the medal at once or starts a timer of delay plus fade. Each Update then moves the
 * colour from dark to white and, when the timer ends, releases the sprite and plays the sound. The
 * mouse methods keep a hover flag and forward enter, leave and click to the hint.
 */
#include "game/screens/Medal.h"

#include <algorithm>

#include "framework/gfx/GraphicsState.h"
#include "game/foundation/GameSound.h"

std::shared_ptr<CMedal> CMedal::Create(const CImagePtr& sprite, const CColorPtr& dark, std::int32_t id) {
  auto m = std::make_shared<CMedal>();
  m->image = sprite;
  m->color = CColor::Copy(dark);
  m->darkColor = CColor::Copy(dark);
  TVector2Ptr pos = sprite->GetPos();
  TVector2Ptr dim = sprite->GetDimensions();
  const int w = static_cast<int>(dim->x), h = static_cast<int>(dim->y);
  int x = static_cast<int>(pos->x), y = static_cast<int>(pos->y);
  // A centred sprite's pos is its middle, so the rectangle moves back by half its size. For
  // example, pos (200,100) at 64x48 gives (168,76,64,48).
  if (sprite->GetFlags() & CImage::FLAG_CENTRED) {
    x -= w / 2;
    y -= h / 2;
  }
  m->rect = TRect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
  m->hint = CHintControl::Create(id);
  m->hint->Disable(1);
  // The sprite stays held until Show with no fade, or until the fade ends.
  sprite->AddFlags(CImage::FLAG_HOLD);
  return m;
}

void CMedal::Show(std::int32_t fade, std::int32_t delay, const TSoundPtr& s) {
  shown = 1;
  hint->Disable(0);
  sound = s;
  if (fade == 0) {
    color = CColor::Create(255, 255, 255, 255);
    image->RemFlags(CImage::FLAG_HOLD);
    return;
  }
  fadeTotal = static_cast<float>(fade);
  // During the delay, timeLeft/fadeTotal is above 1 and clamps to 1, so the colour stays dark.
  // With fade 30 and delay 20, it only starts brightening once 30 units are left.
  timeLeft = static_cast<float>(fade + delay);
}

void CMedal::Update(float step) {
  image->Update(step);
  hint->Update(step);
  if (fadeTotal == 0) return;
  float k = timeLeft / fadeTotal;
  // This branch runs once, because fadeTotal 0 stops later updates. That frame still computes k
  // clamped to 0, which gives white.
  if (timeLeft <= 0) {
    fadeTotal = 0;
    image->RemFlags(CImage::FLAG_HOLD);
    if (sound) PlayGameSound(sound);
  }
  k = std::clamp(k, 0.0f, 1.0f);
  // k 1 gives the dark value and k 0 gives 255. For example, dark 55 at k 0.5 gives -100+255 =
  // 155.
  auto channel = [k](int dark) { return static_cast<int>(static_cast<float>(dark - 255) * k) + 255; };
  color->r = channel(darkColor->r);
  color->g = channel(darkColor->g);
  color->b = channel(darkColor->b);
  color->a = channel(darkColor->a);
  timeLeft -= step;
}

void CMedal::Draw() {
  // A pure black colour is not drawn at all, whatever its alpha.
  if (color->r == 0 && color->g == 0 && color->b == 0) return;
  PushGraphicsState();
  color->Set();
  if (TImagePtr img = image->GetImage()) SetImageHandle(img, 0, 0);
  TVector2Ptr pos = image->GetPos();
  image->Draw(static_cast<int>(pos->x), static_cast<int>(pos->y));
  PopGraphicsState();
}

std::int32_t CMedal::OnMouseClick(std::int32_t x, std::int32_t y, std::int32_t screenX, std::int32_t screenY) {
  if (!rect.Contains(x, y)) return 0;
  hovered = 1;
  // The hint is told whether the medal is still unshown.
  hint->OnMouseClick(screenX, screenY, shown ? 0 : 1);
  return 1;
}

void CMedal::OnMouseMove(std::int32_t x, std::int32_t y) {
  // Enter and leave go to the hint only when the hover state changes.
  if (!rect.Contains(x, y)) {
    if (hovered == 1) {
      hint->OnMouseLeave();
      hovered = 0;
    }
  } else if (hovered == 0) {
    hovered = 1;
    hint->OnMouseEnter();
  }
}
