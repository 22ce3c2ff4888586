#pragma once
// Turning round: the turn animation played forward in the old facing, then backward in
// the new one; without an animation the animal simply faces the other way.
#include <cstdint>
#include <memory>
#include <string>

#include "game/scenery/AnimalBehaviour.h"

class TAnimalRotater : public TAnimalExt {
 public:
  TAnimImagePtr image;  // none: turns without an animation
  float timer = 0;      // ms left of the half
  std::int32_t flipped = 0;
  std::int32_t lastDirection = 1;

  // rotate: the turn animation's id, or empty.
  static std::shared_ptr<TAnimalRotater> Create(CConcreteAnimal* animal, const std::string& rotate);
  std::int32_t Do(float step) override;
  std::int32_t Init() override;
};
