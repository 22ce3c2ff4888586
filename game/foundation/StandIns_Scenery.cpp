// STAND-IN until the scenery lands.
#include "game/foundation/StandIns_Scenery.h"

std::vector<SceneryCall>& SceneryCalls() {
  static std::vector<SceneryCall> calls;
  return calls;
}

std::vector<CAnimalPtr>& FreedAnimals() {
  static std::vector<CAnimalPtr> animals;
  return animals;
}

namespace {
// Keeps the last calls and animals only, so a running game stays small.
template <typename T>
void KeepLast(std::vector<T>& list, T item) {
  if (list.size() >= 1000) list.erase(list.begin(), list.begin() + 500);
  list.push_back(std::move(item));
}
void Record(const std::string& what, const std::string& detail, float value = 0) {
  KeepLast(SceneryCalls(), SceneryCall{what, detail, value});
}
}  // namespace

CAnimalPtr CZoo::CreateAnimal(const std::string& id) {
  Record("CreateAnimal", id);
  if (id.empty()) return nullptr;
  auto animal = std::make_shared<CAnimal>();
  animal->id = id;
  KeepLast(FreedAnimals(), animal);
  return animal;
}
