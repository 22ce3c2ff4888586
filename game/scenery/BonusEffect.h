#pragma once
// The sparkle of a piece that carries a frozen animal: small stars twinkle at random spots
// of its triangles and a soft coloured pulse runs over it every second or so, until the
// animal is freed; then the running twinkles and pulse finish and the effect goes.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/Values.h"
#include "framework/gfx/AnimImage.h"
#include "game/foundation/Constants.h"
#include "game/play/ElementEffect.h"
#include "game/scenery/LightEffects.h"

// One twinkling star: waits a random pause, then plays the star animation once.
class CStar {
 public:
  virtual ~CStar() = default;

  float pause = 0;  // ms still to wait; never below 0
  float angle = 0;  // the piece's angle when the star was placed
  TVector2Ptr offset = Vector2(0, 0);
  float minPause = 0;
  float maxPause = 0;
  TAnimImagePtr anim;  // IMAGE_EFFECTS_STARS; none when the image is missing
  std::int32_t playing = 0;
  CColorPtr color = CColor::Create(255, 255, 255, 255);
  float scale = 1;

  static std::shared_ptr<CStar> Create(float minPause, float maxPause, const CElementPtr& piece);
  virtual std::int32_t IsWantToStart() const;
  virtual void Start(const TVector2& offset, float angle, float scale, const CColorPtr& color);
  virtual void Update(float step, CElement& piece);
  virtual void Draw(CElement& piece);
};
using CStarPtr = std::shared_ptr<CStar>;

class CBonusEffect : public CElementEffect, public BonusEffectConstants {
 public:
  std::vector<CStarPtr> stars;
  std::int32_t cellCount = 0;
  float flashPause = 0;  // ms until the next pulse may start
  std::shared_ptr<CLightenEffect> flash;

  static std::shared_ptr<CBonusEffect> Create(const CElementPtr& piece);
  void Update(float step, CElement& piece) override;
  void PostDraw(CElement& piece) override;

 private:
  void StartFlash(CElement& piece);
  void PlaceStar(CStar& star, CElement& piece) const;
};
