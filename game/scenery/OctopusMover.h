#pragma once
// The octopus: leaps into the water like a fish (landing a little deeper), then moves
// sideways in jets of one animation cycle each: it rises and sinks back to the depth the
// jet started from, where it is put exactly when the jet ends.
#include <cstdint>
#include <memory>
#include <string>

#include "game/scenery/FishFall.h"

class TOctopusMover : public TAnimalMover {
 public:
  enum : std::int32_t { kLeaping = 0, kOutside = 1, kJetting = 2 };
  // A jet's length when the move animation has no running time of its own.
  static constexpr std::int32_t kDefaultCycleMs = 1000;

  std::int32_t phase = kLeaping;
  TVector2Ptr jet = Vector2(0, 0);  // sideways speed and starting vertical speed, px/s
  TAnimImagePtr moveImage;
  std::int32_t minCycles = 0, maxCycles = 0;
  float timer = 0;
  TVector2Ptr velocity = Vector2(0, 0);
  float cycleLeft = 0;  // ms left of the jet
  float jetAccel = 0;
  float baseY = 0;
  CFishFallPtr fall = std::make_shared<CFishFall>();
  std::int32_t lastDirection = 1;

  // move: image id, jet x and y, fewest and most cycles per leg.
  static std::shared_ptr<TOctopusMover> Create(CConcreteAnimal* animal, const std::string& move);
  std::int32_t Do(float step) override;
  std::int32_t Init() override;
  // One jet in ms: a cycle of the move animation.
  std::int32_t CycleMs() const;
};
