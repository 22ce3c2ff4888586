// STAND-IN until the scenery lands.
#include "game/foundation/StandIns_Scenery.h"

#include "game/play/Element.h"

std::shared_ptr<TBack> m_Back;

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
void Record(const std::string& what, const CElementPtr& piece, float value = 0) {
  Record(what, piece ? std::to_string(piece->GetId()) : "", value);
}
}  // namespace

std::shared_ptr<COnInsertEffect> COnInsertEffect::Create(const CElementPtr& piece) {
  Record("COnInsertEffect", piece);
  return std::make_shared<COnInsertEffect>();
}

std::shared_ptr<CBonusEffect> CBonusEffect::Create(const CElementPtr& piece) {
  Record("CBonusEffect", piece);
  return std::make_shared<CBonusEffect>();
}

std::shared_ptr<CBlinkEffect> CBlinkEffect::Create(const CElementPtr& piece, std::int32_t ms) {
  Record("CBlinkEffect", piece, static_cast<float>(ms));
  auto e = std::make_shared<CBlinkEffect>();
  e->left = static_cast<float>(ms);
  return e;
}

void CBlinkEffect::Update(float step, CElement&) {
  left -= step;
  if (left <= 0) dead = 1;
}

std::shared_ptr<CDelayedEffect> CDelayedEffect::Create(const CElementPtr& piece, float delay,
                                                       const CElementEffectPtr& effect) {
  Record("CDelayedEffect", piece, delay);
  auto e = std::make_shared<CDelayedEffect>();
  e->delay = delay;
  e->effect = effect;
  return e;
}

void CDelayedEffect::Update(float step, CElement& piece) {
  if (dead) return;
  delay -= step;
  if (delay <= 0) {
    piece.effects.push_back(effect);
    dead = 1;
  }
}

CAnimalPtr CZoo::CreateAnimal(const std::string& id) {
  Record("CreateAnimal", id);
  if (id.empty()) return nullptr;
  auto animal = std::make_shared<CAnimal>();
  animal->id = id;
  KeepLast(FreedAnimals(), animal);
  return animal;
}

CScorePearlEffect::CScorePearlEffect() { Record("CScorePearlEffect", std::string()); }
