// The zoo: which rows make live animals, what a live animal shares with its prototype, where
// it joins the render list and the aquarium, its first and later updates on its own clock,
// the location's sea, and that nothing of a level's animals outlives the level.
#include <gtest/gtest.h>

#include "AnimalWorld.h"
#include "framework/xml/ParseText.h"
#include "game/scenery/AnimalControllers.h"
#include "game/scenery/AnimalRotater.h"
#include "game/scenery/AnimalThinker.h"
#include "game/scenery/CreeperMover.h"
#include "game/scenery/FishMover.h"
#include "game/scenery/OctopusMover.h"
#include "game/scenery/SharkMover.h"

namespace {

class ZooTest : public AnimalWorld {};

const char* kRows =
    "<data>"
    "<bonus animals=\"snail\"/>"
    "<animal id=\"twin\" type=\"fish\" behavior=\"1 0 0 5 0.6\" move=\"SWIM 30 6 10\" logo_image=\"SWIM\""
    " scale=\"0.5 1\" min_z=\"130\" max_z=\"149\"/>"
    "<animal id=\"twin\" type=\"creeper\" move=\"SWIM 15 10 20\"/>"
    "<animal id=\"crawler\" type=\"creeper\" behavior=\"3 1 0\" move=\"SWIM 15 10 20\" rotate=\"TURN\"/>"
    "<animal id=\"inky\" type=\"octopus\" move=\"WIDE 50 -90 20 60\"/>"
    "<animal id=\"jaws\" type=\"shark\" behavior=\"1 0 0 3 0.4\" move=\"WIDE EAT 150 20 60\"/>"
    "<animal id=\"ghost\" type=\"phantom\" move=\"SWIM 30 6 10\" min_z=\"130\" max_z=\"149\"/>"
    "<Animal id=\"capital\" type=\"fish\"/>"
    "<animal id=\"bare\" type=\"fish\"/>"
    "</data>";

TEST_F(ZooTest, MakesLiveAnimalsOnlyOfKnownIdsAndKinds) {
  CZoo::LoadFrom(Parse(kRows));
  ASSERT_EQ(CZoo::m_AnimalMap.size(), 7u);
  const struct {
    const char* id;
    bool made;
    const char* controller;
    const char* mover;
  } cases[] = {
      {"twin", true, "fish", "fish"},  // the first of two rows of one id
      {"crawler", true, "creeper", "creeper"},
      {"inky", true, "creeper", "octopus"},
      {"jaws", true, "fish", "shark"},
      {"", false, "", ""},
      {"nobody", false, "", ""},
      {"ghost", false, "", ""},    // a kind without behaviours is not freed
      {"capital", false, "", ""},  // not an `animal` element
      {"Twin", false, "", ""},     // ids compare exactly
  };
  for (const auto& c : cases) {
    const size_t listed = CLayerRenderer::m_RenderList.size(), swimming = aquarium->animals.size();
    const CConcreteAnimalPtr a = CZoo::CreateAnimal(c.id);
    ASSERT_EQ(a != nullptr, c.made) << c.id;
    if (!a) {
      EXPECT_EQ(CLayerRenderer::m_RenderList.size(), listed) << c.id;
      EXPECT_EQ(aquarium->animals.size(), swimming) << c.id;
      continue;
    }
    EXPECT_EQ(CLayerRenderer::m_RenderList.size(), listed + 1) << c.id;
    ASSERT_EQ(aquarium->animals.size(), swimming + 1) << c.id;
    EXPECT_EQ(aquarium->animals.back(), a) << c.id;
    EXPECT_EQ(a->renderingFlag, 1);
    EXPECT_EQ(a->initPending, 1);
    EXPECT_EQ(*a->pos, (TVector2{0, 0}));
    EXPECT_TRUE(a->definition[0].empty()) << "a live animal keeps no row";
    const bool fishController = dynamic_cast<TFishController*>(a->controller.get()) != nullptr;
    EXPECT_EQ(fishController, std::string(c.controller) == "fish") << c.id;
    const std::string mover = dynamic_cast<TFishMover*>(a->mover.get())      ? "fish"
                              : dynamic_cast<TCreeperMover*>(a->mover.get()) ? "creeper"
                              : dynamic_cast<TOctopusMover*>(a->mover.get()) ? "octopus"
                              : dynamic_cast<TSharkMover*>(a->mover.get())   ? "shark"
                                                                             : "none";
    EXPECT_EQ(mover, c.mover) << c.id;
    for (TAnimalExt* b : {static_cast<TAnimalExt*>(a->controller.get()), static_cast<TAnimalExt*>(a->mover.get()),
                          static_cast<TAnimalExt*>(a->rotater.get()), static_cast<TAnimalExt*>(a->thinker.get())})
      EXPECT_EQ(b->animal, a.get()) << c.id;
  }

  // Two live twins: their own positions and behaviours, the prototype's logo shared.
  const CConcreteAnimalPtr a = CZoo::CreateAnimal("twin"), b = CZoo::CreateAnimal("twin");
  EXPECT_NE(a->pos, b->pos);
  EXPECT_NE(a->mover, b->mover);
  ASSERT_NE(a->logoImage, nullptr);
  EXPECT_EQ(a->logoImage, b->logoImage);
  EXPECT_EQ(a->logoImage, CZoo::m_AnimalMap[0].animal->logoImage);
  EXPECT_EQ(a->logoImage->stopped, 1);
  EXPECT_FLOAT_EQ(a->minScale, 0.5f);
  EXPECT_FLOAT_EQ(a->maxScale, 1.0f);
  EXPECT_EQ(CAnimal::m_Pipeline.lock(), level->GetPipeline());

  // A row without scale and layers: its own size, layer 0 or 1, drawn behind the board.
  const CConcreteAnimalPtr bare = CZoo::CreateAnimal("bare");
  EXPECT_FLOAT_EQ(bare->minScale, 1.0f);
  EXPECT_FLOAT_EQ(bare->maxScale, 1.0f);
  EXPECT_LE(bare->layer, 1);
}

TEST_F(ZooTest, FacingAndLayerRunUpToTheTopLayerPlusOne) {
  CZoo::LoadFrom(Parse(kRows));
  const struct {
    int facingDraw, layerDraw;
    int direction, layer;
  } cases[] = {{0, 0, 1, 130}, {1, 20, -1, 150}, {0, 5, 1, 135}, {1, 5, -1, 135}};
  for (const auto& c : cases) {
    random.ScriptInts({c.facingDraw, c.layerDraw});
    random.calls.clear();
    const CConcreteAnimalPtr a = CZoo::CreateAnimal("twin");
    EXPECT_EQ(a->direction, c.direction);
    EXPECT_EQ(a->layer, c.layer);
    ASSERT_GE(random.calls.size(), 2u);
    EXPECT_EQ(random.calls[1].high, 20) << "from min_z to max_z + 1";
  }
  // The list stays ordered by layer; the later of two animals on one layer comes after.
  // The level's sun shares the list; only the animals matter here.
  std::vector<CLayerRenderablePtr> list;
  for (const CLayerRenderablePtr& item : CLayerRenderer::m_RenderList)
    if (std::dynamic_pointer_cast<CAnimal>(item)) list.push_back(item);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0]->layer, 130);
  EXPECT_EQ(list[1]->layer, 135);
  EXPECT_EQ(static_cast<CAnimal*>(list[2].get())->direction, -1);
  EXPECT_EQ(list[3]->layer, 150);
}

// A behaviour that records what the animal asks of it.
template <class Base>
struct Spy : Base {
  std::string name;
  std::vector<std::string>* log = nullptr;
  std::int32_t doResult = 1;
  std::int32_t nextState = -1;  // a controller's choice
  std::int32_t Update(float step) override {
    log->push_back(name + ".Update " + std::to_string(static_cast<int>(step)));
    return 0;
  }
  std::int32_t Do(float step) override {
    log->push_back(name + ".Do " + std::to_string(static_cast<int>(step)));
    if (nextState >= 0) this->animal->state = nextState;
    return doResult;
  }
  std::int32_t Init() override {
    log->push_back(name + ".Init");
    return 0;
  }
};

TEST_F(ZooTest, AnAnimalRunsItsStateMachineOnItsOwnClock) {
  std::vector<std::string> log;
  const CConcreteAnimalPtr a = CConcreteAnimal::Create();
  a->minScale = 0.5f;
  a->maxScale = 1.0f;
  a->direction = 1;
  auto spy = [&]<class Base>(Base*, const char* name) {
    auto s = std::make_shared<Spy<Base>>();
    s->name = name;
    s->log = &log;
    s->animal = a.get();
    return s;
  };
  const auto controller = spy(static_cast<TAnimalController*>(nullptr), "controller");
  const auto mover = spy(static_cast<TAnimalMover*>(nullptr), "mover");
  a->controller = controller;
  a->mover = mover;
  a->rotater = TAnimalRotater::Create(a.get(), "");
  a->thinker = TAnimalThinker::Create(a.get(), "");
  random.ScriptFloats({998.0});
  a->Update(12345);  // the argument is not used
  EXPECT_EQ(log, (std::vector<std::string>{"controller.Init", "mover.Init"}));
  EXPECT_FLOAT_EQ(a->scale, 0.5f + 0.5f * 0.998f) << "below the top of the range";
  EXPECT_EQ(a->state, CAnimal::kMove);
  EXPECT_EQ(a->lastMillis, 1000);

  log.clear();
  clock.Advance(40);
  a->Update(0);
  EXPECT_EQ(log, (std::vector<std::string>{"controller.Update 40", "mover.Do 40"}));

  // The move ends and the controller picks the move again: it starts afresh at once.
  log.clear();
  mover->doResult = 0;
  controller->nextState = CAnimal::kMove;
  clock.Advance(16);
  a->Update(0);
  EXPECT_EQ(log, (std::vector<std::string>{"controller.Update 16", "mover.Do 16", "controller.Do 16", "mover.Init"}));

  // Five seconds without an update (a dialog) arrive as one step.
  log.clear();
  mover->doResult = 1;
  clock.Advance(5000);
  a->Update(0);
  EXPECT_EQ(log, (std::vector<std::string>{"controller.Update 5000", "mover.Do 5000"}));

  // A move that ends with the choice of turning starts the turn in the same update.
  log.clear();
  mover->doResult = 0;
  controller->nextState = CAnimal::kRotate;
  clock.Advance(20);
  const std::int32_t facing = a->direction;
  a->Update(0);
  EXPECT_EQ(log, (std::vector<std::string>{"controller.Update 20", "mover.Do 20", "controller.Do 20"}));
  EXPECT_EQ(a->state, CAnimal::kRotate);
  EXPECT_EQ(a->direction, -facing) << "the rotater without animation turned the animal at once";
}

TEST_F(ZooTest, ALevelTakesItsLocationsSeaAndLeavesNoAnimalBehind) {
  auto level1 = std::make_shared<CLevelInfo>();
  level1->location->minFishY = 650;
  level1->location->maxFishY = 725;
  level1->location->paths = {"0 700  100 710", "  10 748   110  742 ", ""};
  CEnvironment environment;
  CZoo::LoadFrom(Parse(kRows));
  std::weak_ptr<CConcreteAnimal> gone = CZoo::CreateAnimal("twin");
  EXPECT_TRUE(environment.aquarium->animals.size() == 1 && environment.aquarium->animals[0] == gone.lock())
      << "a new environment's aquarium is the one animals join";
  environment.Load(*level1);
  EXPECT_TRUE(environment.aquarium->animals.empty());
  EXPECT_EQ(CZoo::m_MinY, 650);
  EXPECT_EQ(CZoo::m_MaxY, 725);
  EXPECT_EQ(CZoo::GetPath()->GetY(60), 745) << "the last floor with points";
  CLayerRenderer::Clear();  // as the next level's loading does
  EXPECT_TRUE(gone.expired());

  // A location without floors keeps the floor it had; a level without a location keeps all.
  const CPathPtr floor = CZoo::GetPath();
  auto level2 = std::make_shared<CLevelInfo>();
  level2->location->minFishY = 648;
  level2->location->maxFishY = 728;
  environment.Load(*level2);
  EXPECT_EQ(CZoo::GetPath(), floor);
  EXPECT_EQ(CZoo::m_MaxY, 728);
  level2->location = nullptr;
  level2->number = 9;
  CZoo::Load(*level2);
  EXPECT_EQ(CZoo::m_MinY, 648);

  // Animals made before any level exists are drawn but belong to no aquarium.
  environment.aquarium = nullptr;
  EXPECT_NE(CZoo::CreateAnimal("twin"), nullptr);
  EXPECT_EQ(CLayerRenderer::m_RenderList.size(), 1u);
}

TEST_F(ZooTest, TheSeaFloorIsReadBetweenItsPointsInOrderOfX) {
  CPathPtr fifth = std::make_shared<CPath>();
  for (const TVector2& p : {TVector2{535, 743}, TVector2{737, 750}, TVector2{680, 740}}) fifth->AddPoint(p);
  EXPECT_EQ(fifth->GetY(700), 0) << "unsorted points are not read";
  fifth->Sort();
  const CPathPtr first = FirstFloor();
  CPath none;
  const struct {
    const CPath* path;
    int x, y;
  } cases[] = {
      {first.get(), -5, 735}, {first.get(), 0, 735},  {first.get(), 16, 733}, {first.get(), 900, 752},
      {first.get(), 871, 752}, {first.get(), 231, 753}, {fifth.get(), 700, 743}, {fifth.get(), 760, 750},
      {fifth.get(), 500, 743}, {&none, 300, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.path->GetY(c.x), c.y) << c.x;
  EXPECT_EQ(none.IsEmpty(), 1);
  EXPECT_EQ(fifth->IsEmpty(), 0);
}

}  // namespace
