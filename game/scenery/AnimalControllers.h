#pragma once
// The controllers that choose an animal's next state when a behaviour is done: each state
// by its weight, drawing again (up to six draws) while the draw repeats the state that just
// ended. The fish controller also bobs a swimming animal up and down on a sine wave.
#include <cstdint>
#include <memory>
#include <string>

#include "game/scenery/AnimalBehaviour.h"

class TWeightedController : public TAnimalController {
 public:
  std::int32_t totalWeight = 0;
  std::int32_t ranges[3][2] = {};  // per state: [from, to) of [0, totalWeight)

  // Writes the next state into the animal; 0 and no change when nothing has weight.
  std::int32_t Do(float step) override;

 protected:
  // Weights of move, rotate and think from fields 1 to 3.
  void SetWeights(const std::string& behavior);
};

class TCreeperController : public TWeightedController {
 public:
  static std::shared_ptr<TCreeperController> Create(CConcreteAnimal* animal, const std::string& behavior);
};

class TFishController : public TWeightedController {
 public:
  float lastBob = 0;    // px
  float amplitude = 0;  // px at scale 1
  float frequency = 0;  // cycles per second at scale 1
  float time = 0;       // ms of bobbing so far
  std::int32_t initialised = 0;

  // behavior: the three weights, bob amplitude and frequency.
  static std::shared_ptr<TFishController> Create(CConcreteAnimal* animal, const std::string& behavior);
  // The bob, once the animal has landed: moves it by the change of the wave since last time.
  std::int32_t Update(float step) override;
  void PrivateInit() { initialised = 1; }
};
