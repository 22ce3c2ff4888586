#pragma once
// Thinking: the think animation played a random number of times, with random pauses
// between the plays; the animal stands still meanwhile.
#include <cstdint>
#include <memory>
#include <string>

#include "game/scenery/AnimalBehaviour.h"

class TAnimalThinker : public TAnimalExt {
 public:
  enum : std::int32_t { kWaiting = 1, kPlaying = 2, kPausing = 3 };

  std::int32_t phase = 0;
  std::int32_t repeats = 0;
  float timer = 0;  // ms left of the phase
  TAnimImagePtr image;
  std::int32_t minPause = 0, maxPause = 0;
  std::int32_t maxRepeats = 0;
  std::int32_t lastDirection = 1;

  // think: image id, shortest and longest pause (ms), most repeats; or empty.
  static std::shared_ptr<TAnimalThinker> Create(CConcreteAnimal* animal, const std::string& think);
  std::int32_t Do(float step) override;
  std::int32_t Init() override;
  // Counts one repeat down; 1 with a new pause while repeats are left.
  std::int32_t Repeat_();
};
