#pragma once
// A fish: leaps out of its ice into the water, then swims left or right in legs of whole
// animation cycles, drifting a little up or down within the fish range. A fish that swims
// out of the play field turns round and waits out of sight until its leg is over.
#include <cstdint>
#include <memory>
#include <string>

#include "game/scenery/FishFall.h"

class TFishMover : public TAnimalMover {
 public:
  enum : std::int32_t { kLeaping = 0, kOutside = 1, kSwimming = 2 };

  std::int32_t phase = kLeaping;
  CFishFallPtr fall = std::make_shared<CFishFall>();
  float speed = 0;  // px/s at scale 1
  TAnimImagePtr moveImage;
  std::int32_t minCycles = 0, maxCycles = 0;
  float timer = 0;  // ms left of the leg
  TVector2Ptr velocity = Vector2(0, 0);
  std::int32_t lastDirection = 0;

  // move: image id, speed, fewest and most cycles per leg.
  static std::shared_ptr<TFishMover> Create(CConcreteAnimal* animal, const std::string& move);
  std::int32_t Do(float step) override;
  std::int32_t Init() override;
};

// Turns an animal that has left the play field round and puts it just outside the edge;
// true when it had left.
bool TurnAtFieldEdge(CAnimal& animal);
