#pragma once
// One bird crossing the sky above the board: it flies straight at a constant velocity,
// dies once it has left the play field or been clicked, and a second after it appears calls
// the first-bird hint rule (which shows its hint once in a player's career).
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/Values.h"
#include "framework/gfx/AnimImage.h"
#include "framework/platform/Audio.h"
#include "framework/platform/Stream.h"
#include "game/hints/Hints.h"

class CBird;
using CBirdPtr = std::shared_ptr<CBird>;

class CBird {
 public:
  static constexpr float kFieldWidth = 877;  // the play field left of the info panel
  static constexpr std::int32_t kHintId = 20;  // every bird's hint anchor
  static constexpr std::int32_t kRecordSize = 32;  // bytes of one saved bird

  TVector2Ptr velocity = Vector2(0, 0);  // pixels a second
  TVector2Ptr pos = Vector2(0, 0);       // the centre of the bird
  TAnimImagePtr anim;                    // mirrored while it flies left
  std::int32_t dead = 0;
  std::int32_t score = 0;
  TSoundPtr sound;
  CHintControlPtr hint;
  float hintTimer = 0;  // ms until the first-bird hint rule is called
  std::int32_t hintFired = 0;
  std::int32_t type = 0;

  virtual ~CBird() = default;
  // A bird on those very vectors, drawn centred on its position.
  static CBirdPtr Create(const std::string& image, const TVector2Ptr& pos, const TVector2Ptr& velocity,
                         std::int32_t score, const TSoundPtr& sound, std::int32_t type);
  // The 32-byte record of a saved game.
  virtual void Save(TStream& stream) const;
  virtual TVector2Ptr GetPos() const { return pos; }
  virtual TAnimImagePtr GetImage() const { return anim; }
  virtual std::int32_t GetScore() const { return score; }
  virtual void OnClick();
  virtual std::int32_t IsDead() const { return dead; }
  virtual void Update(float step);
  // The current frame's rectangle centred on the bird, its right and bottom edges outside;
  // never for a dead bird.
  virtual std::int32_t IsCoordsWithin(std::int32_t x, std::int32_t y) const;
  virtual void Draw();
};
