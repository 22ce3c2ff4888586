/*
 * The controllers turn fields 1 to 3 of a behaviour text into ranges of one draw interval, and a
 * random draw then picks the next state. The fish controller also reads an amplitude and
 * frequency. On each animal update it shifts the animal vertically by how much a sine wave has
 * changed.
 */
#include "game/scenery/AnimalControllers.h"

#include "framework/platform/System.h"
#include "game/scenery/Animal.h"

void TWeightedController::SetWeights(const std::string& behavior) {
  totalWeight = 0;
  // For example, fields "3 1 2" give move [0,3), rotate [3,4), think [4,6) and a total of 6.
  for (int k = 0; k < 3; ++k) {
    ranges[k][0] = totalWeight;
    totalWeight += FieldInt(behavior, k + 1);
    ranges[k][1] = totalWeight;
  }
}

std::int32_t TWeightedController::Do(float) {
  if (totalWeight <= 0) return 0;
  const std::int32_t old = animal->GetState();
  // The loop stops at the first draw that differs from the ending state. If all six draws repeat
  // it, the animal stays in that state.
  for (int draw = 0; draw < 6; ++draw) {
    const std::int32_t r = Rand(0, totalWeight - 1);
    for (std::int32_t k = 0; k < 3; ++k)
      if (r >= ranges[k][0] && r < ranges[k][1]) animal->state = k;
    if (animal->state != old) break;
  }
  return 1;
}

std::shared_ptr<TCreeperController> TCreeperController::Create(CConcreteAnimal* animal, const std::string& behavior) {
  auto c = std::make_shared<TCreeperController>();
  c->animal = animal;
  c->SetWeights(behavior);
  return c;
}

std::shared_ptr<TFishController> TFishController::Create(CConcreteAnimal* animal, const std::string& behavior) {
  auto c = std::make_shared<TFishController>();
  c->animal = animal;
  c->SetWeights(behavior);
  c->amplitude = FieldFloat(behavior, 4);
  c->frequency = FieldFloat(behavior, 5);
  return c;
}

std::int32_t TFishController::Update(float step) {
  // No bob while the animal falls, and the wave's time only advances once it has landed.
  if (animal->IsFalling()) return 0;
  if (initialised == 0) PrivateInit();
  time += step;
  const float s = animal->GetScale();
  const float bob = static_cast<float>(
      TruncInt(s * amplitude * SinDeg(static_cast<double>(s) * time / 1000 * 360 * frequency)));
  // Only the change since the last bob is added, so other moves of `pos->y` are kept.
  animal->pos->y += bob - lastBob;
  lastBob = bob;
  return 1;
}
