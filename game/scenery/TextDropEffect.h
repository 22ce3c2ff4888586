#pragma once
// A title that drops in letter by letter from above, each letter hovering once it has
// landed, and on request drops out below the screen, one letter after another.
#include <cstdint>
#include <string>
#include <vector>

#include "game/scenery/TextActions.h"

class CTextDropEffect;
using CTextDropEffectPtr = std::shared_ptr<CTextDropEffect>;

class CTextDropEffect {
 public:
  virtual ~CTextDropEffect() = default;

  TFontPtr font;
  std::vector<CActionTextPtr> letters;

  static CTextDropEffectPtr TextDropEffect(const TFontPtr& font);
  // pos: x the centre of the string, y where the letters wait before they fall.
  virtual void Start(const std::string& text, const TVector2& pos, float targetY, const CColorPtr& color,
                     float startVel, std::int32_t dropTime, std::int32_t dropPause);
  // Sends the letters down off the screen; the ms until the last one has gone.
  virtual std::int32_t Stop(float startVel, std::int32_t dropTime, std::int32_t dropPause);
  virtual void Update(float step);
  virtual void Draw();
  virtual void Render() { Draw(); }
  virtual void InitLetter(const CActionTextPtr& letter, std::int32_t targetY, float startVel,
                          std::int32_t dropTime, std::int32_t delay);
};
