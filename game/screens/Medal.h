#pragma once
// One medal of the level statistics: drawn dark until the window shows it, at once for a
// medal already owned, or after a delay and a brightening to white for one won just now,
// which ends with its sound and starts its glint. Its hint anchor raises the medal's
// tooltip and click texts. The statistics window owns it and hands it update, drawing and
// the mouse.
#include <cstdint>
#include <memory>

#include "framework/core/Values.h"
#include "framework/platform/Audio.h"
#include "game/foundation/Sprite.h"
#include "game/hints/Hints.h"

class CMedal {
 public:
  CHintControlPtr hint;
  float timeLeft = 0;   // delay plus fade still to run
  float fadeTotal = 0;  // 0: no brightening running
  CImagePtr image;
  std::int32_t hovered = 0;
  std::int32_t shown = 0;
  TSoundPtr sound;
  CColorPtr color;
  CColorPtr darkColor;
  TRect rect;  // in the window's coordinates

  static std::shared_ptr<CMedal> Create(const CImagePtr& sprite, const CColorPtr& dark, std::int32_t id);
  void Show(std::int32_t fade, std::int32_t delay, const TSoundPtr& sound);
  void Update(float step);
  void Draw();
  // 1 when the click (window coordinates) lies on the medal, which then took it.
  std::int32_t OnMouseClick(std::int32_t x, std::int32_t y, std::int32_t screenX, std::int32_t screenY);
  void OnMouseMove(std::int32_t x, std::int32_t y);
};
using CMedalPtr = std::shared_ptr<CMedal>;
