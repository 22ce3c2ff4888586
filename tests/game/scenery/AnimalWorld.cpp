/*
 * Builds the shared sea for animal tests and takes it down again. SetUp registers the test strips,
 * resets the zoo's shared animal map, fish range and floor path, and starts a fresh play whose
 * level NewLevel makes. TearDown resets each of these statics so no test sees another's animals,
 * paths or pipeline. Free reads one animal row into the zoo and creates an animal from it with
 * scripted draws. The other helpers float pieces into the lane, list their types, step a behaviour
 * until it finishes, and install two simple piece types.
 */
#include "AnimalWorld.h"

#include "framework/xml/ParseText.h"
#include "game/play/Element.h"
#include "game/play/ElementType.h"
#include "game/scenery/CreeperMover.h"

void AnimalWorld::SetUp() {
  GameTime = 0;
  const struct {
    const char* id;
    int frames, speed, mode, w, h;
  } strips[] = {
      {"SWIM", 4, 100, 1, 100, 40}, {"WIDE", 4, 100, 1, 200, 80},  {"EAT", 2, 50, 1, 200, 90},
      {"TURN", 4, 100, 3, 60, 40},  {"THINK", 3, 100, 1, 60, 40},
  };
  for (const auto& s : strips)
    for (const std::string suffix : {"", "_MIRROR"})
      res.LoadedStrip(s.id + suffix, s.frames, s.speed, s.mode, "", s.w, s.h);
  // The zoo keeps these as statics shared by every test, so each test starts by clearing the map
  // and setting the fish range and floor afresh.
  CZoo::m_AnimalMap.clear();
  CZoo::m_MinY = 640;
  CZoo::m_MaxY = 720;
  CZoo::m_Path = FirstFloor();
  CLayerRenderer::Clear();
  gPlay = std::make_shared<CPlay>();
  NewLevel();
}

void AnimalWorld::NewLevel() {
  level = std::make_shared<CLevel>();
  gPlay->level = level;
  aquarium = level->environment->aquarium;
  auto wave = std::make_shared<TAnimImage>();
  wave->width = 300;
  wave->height = 22;
  wave->frames = 22;
  wave->stopped = 1;
  // The water animation is held stopped, so the water does not move while the test runs.
  Lane().water->anim = wave;
}

void AnimalWorld::TearDown() {
  aquarium = nullptr;
  CLayerRenderer::Clear();
  CZoo::m_AnimalMap.clear();
  // The zoo is left with an empty path rather than none, while the creeper mover's path is cleared
  // outright.
  CZoo::m_Path = std::make_shared<CPath>();
  TCreeperMover::m_Path = nullptr;
  gPlay = nullptr;
  level = nullptr;
  CAnimal::m_Pipeline.reset();
  GameTime = 0;
}

CConcreteAnimalPtr AnimalWorld::Free(const std::string& row, float x, float y, int facing) {
  CZoo::LoadFrom(Parse("<data>" + row + "</data>"));
  if (CZoo::m_AnimalMap.empty()) return nullptr;
  // The map was just filled from this single row, so entry 0 is its prototype.
  const CConcreteAnimalPtr proto = CZoo::m_AnimalMap[0].animal;
  // The first scripted draw is the facing, the second (0) the one that follows it.
  random.ScriptInts({facing, 0});
  CConcreteAnimalPtr a = CZoo::CreateAnimal(proto->id);
  if (a) {
    a->pos->x = x;
    a->pos->y = y;
  }
  return a;
}

CPathPtr AnimalWorld::FirstFloor() {
  auto path = std::make_shared<CPath>();
  const float points[][2] = {{0, 735}, {32, 732}, {144, 748}, {319, 760}, {593, 752}, {769, 759}, {871, 752}};
  for (const auto& p : points) path->AddPoint(TVector2{p[0], p[1]});
  path->Sort();
  return path;
}

int RunUntilDone(TAnimalExt& behaviour, float step, int limit) {
  // Returns the step on which Do reported 0: if the third call returns 0, the result is 3.
  for (int k = 1; k <= limit; ++k)
    if (behaviour.Do(step) == 0) return k;
  return limit + 1;
}

void AnimalWorld::FloatPieces(const std::vector<std::pair<int, int>>& pieces) {
  for (const auto& [type, bonus] : pieces) ASSERT_EQ(Lane().AddElement(CElement::Element(type, bonus), 100, 600, 1), 1);
  // 300 updates of 20 ms give the pieces six seconds of lane time to settle.
  for (int k = 0; k < 300; ++k) Lane().Update(20);
  for (const CPipelineElementPtr& w : Lane().elements) ASSERT_EQ(w->IsInWater(), 1);
}

std::vector<int> AnimalWorld::LaneTypes() const {
  std::vector<int> types;
  for (const CPipelineElementPtr& w : Lane().elements) types.push_back(w->GetElement()->GetId());
  return types;
}

void UseTestPieceTypes() {
  // Clearing first makes mask "1" type 0 and mask "111" type 1.
  CElementType::m_Elements.clear();
  for (const char* mask : {"1", "111"}) {
    auto t = std::make_shared<CElementType>();
    ReadElementMask(t->grids[0], mask);
    t->positions = 1;
    t->gridCenters[0] = Vector2(20, 24);
    t->imageCenter = Vector2(20, 24);
    for (auto& o : t->offsets) o = Vector2(0, 0);
    t->CalcElementSize();
    auto image = std::make_shared<TImage>();
    // The width is 20 per unit of the computed element size, so a size of 2 gives a 40-wide image.
    image->width = 20 * t->GetElementSize();
    image->height = 40;
    t->image = image;
    CElementType::m_Elements.push_back(t);
  }
}
