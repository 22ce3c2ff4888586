// STAND-IN until the scenery lands.
#include "game/foundation/StandIns_Scenery.h"

#include <cmath>

#include "game/foundation/ResourceBinding.h"
#include "game/foundation/Campaign.h"
#include "game/play/Element.h"

// A function-local static, so the list is built on first use whatever order other statics start
// in.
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
  // At 1000 entries the oldest 500 are erased before the push, so the 1001st item leaves 501 in
  // the list.
  if (list.size() >= 1000) list.erase(list.begin(), list.begin() + 500);
  list.push_back(std::move(item));
}
void Record(const std::string& what, const std::string& detail, float value = 0) {
  KeepLast(SceneryCalls(), SceneryCall{what, detail, value});
}
}  // namespace

CAnimalPtr CZoo::CreateAnimal(const std::string& id) {
  Record("CreateAnimal", id);
  // An empty id is still recorded, but it yields null and adds nothing to FreedAnimals.
  if (id.empty()) return nullptr;
  auto animal = std::make_shared<CAnimal>();
  animal->id = id;
  KeepLast(FreedAnimals(), animal);
  return animal;
}

// --- The running level's scenery.
CBirdPtr CBirdController::GetBird(std::int32_t x, std::int32_t y) const {
  // Returns the first live bird whose square of halfSize around its position holds the point. A
  // bird at (100, 50) with halfSize 20 answers for x 80..120 and y 30..70, edges included.
  for (const CBirdPtr& b : birds) {
    if (b->dead) continue;
    if (std::abs(static_cast<float>(x) - b->pos->x) <= b->halfSize &&
        std::abs(static_cast<float>(y) - b->pos->y) <= b->halfSize)
      return b;
  }
  return nullptr;
}

void CEnvironment::Load(const CLevelInfo& levelInfo) { Record("CEnvironment.Load", std::to_string(levelInfo.number)); }

// --- The main menu's sun (menus).
std::shared_ptr<CSun> CSun::Create2(const TVector2Ptr& pos) {
  auto sun = std::make_shared<CSun>();
  sun->pos = Vector2(pos->x, pos->y);
  MidHandleImage(IMAGE_SUN_BACK);
  MidHandleImage(IMAGE_SUN);
  return sun;
}

void CSun::Draw() {
  // Each picture is drawn only when loaded, and the back goes first so the sun lies over it.
  if (IMAGE_SUN_BACK) DrawImage(IMAGE_SUN_BACK, pos->x, pos->y);
  if (IMAGE_SUN) DrawImage(IMAGE_SUN, pos->x, pos->y);
}

int CLayerRenderer::clears = 0;
void CEnvironment::Melt(std::int32_t ms) { Record("CEnvironment.Melt", "", static_cast<float>(ms)); }
