#pragma once
// STAND-IN until the zoo lands: the animals freed from pieces and their aquarium, each
// factory recording its call so tests can see what the game asked for.
// Delete this file (and its .cpp) when the real ones arrive.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Values.h"

class CAnimal;
class CLevelInfo;
class CZoo {
 public:
  static void LoadData() {}
  // A new animal of that id; the stand-in knows every id but the empty one.
  static std::shared_ptr<CAnimal> CreateAnimal(const std::string& id);
  // The location's fish depths and sea floor: the stand-in keeps nothing.
  static void Load(const CLevelInfo&) {}
};

// A living animal swimming off.
class CAnimal {
 public:
  std::string id;
  TVector2Ptr pos = Vector2(0, 0);
};
using CAnimalPtr = std::shared_ptr<CAnimal>;

// The running level's freed animals; its environment makes it.
class CEnvironment;
class CAquarium {
 public:
  static std::shared_ptr<CAquarium> Create(CEnvironment*) { return std::make_shared<CAquarium>(); }
  std::vector<CAnimalPtr> animals;
  void AddAnimal(const CAnimalPtr& animal) { animals.push_back(animal); }
  void Update(float) {}
  void Clear() { animals.clear(); }
};

// Recorded calls: the factory's name and the animal id.
struct SceneryCall {
  std::string what;
  std::string detail;
  float value = 0;
};
std::vector<SceneryCall>& SceneryCalls();
// The animals the zoo made, in order.
std::vector<CAnimalPtr>& FreedAnimals();
