#pragma once
// The shark: leaps into the water like a fish and swims on until it leaves the play field;
// then it comes back once along the water surface at double speed with its eat animation,
// taking every floating piece in its bite out of the lane (the animals frozen in them are
// lost without score); from then on it swims like a fish.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/Values.h"
#include "game/scenery/FishFall.h"

class TSharkMover : public TAnimalMover {
 public:
  enum : std::int32_t { kLeaping = 0, kOutside = 1, kSwimming = 2, kSwimmingOut = 3, kEating = 4 };

  std::int32_t phase = kLeaping;
  float speed = 0;
  TAnimImagePtr moveImage;
  TAnimImagePtr eatImage;
  std::int32_t minCycles = 0, maxCycles = 0;
  float timer = 0;
  TVector2Ptr velocity = Vector2(0, 0);
  CFishFallPtr fall = std::make_shared<CFishFall>();

  // move: swim image id, eat image id, speed, fewest and most cycles per leg.
  static std::shared_ptr<TSharkMover> Create(CConcreteAnimal* animal, const std::string& move);
  std::int32_t Do(float step) override;
  std::int32_t Init() override;
  // The bite at the shark's position: 40 % of the image's width ahead of its centre (from
  // its front edge when it faces left), its full height.
  TRect BiteRect() const;

 private:
  void Bite();
};
