// Every shipped animal freed in every location with its shipped strips, run for a minute
// of frames: each lands, lives on in the sea, and the crab and the shark act on the lane;
// when the level ends nothing of it is left.
#include <gtest/gtest.h>

#include <cmath>

#include "AnimalWorld.h"
#include "framework/res/Manifest.h"
#include "framework/res/Res.h"
#include "framework/xml/XMLReader.h"
#include "game/foundation/Campaign.h"
#include "game/hints/Hints.h"
#include "game/play/Bonus.h"
#include "game/play/ElementType.h"
#include "game/play/PlayerInfo.h"
#include "game/scenery/SharkMover.h"
#include "support/OffscreenScreen.h"

namespace {

// Loads the shipped resources, animals, bonuses and campaign, so that every animal runs with its
// real strips.
class HeadlessSeaTest : public AnimalWorld {
 protected:
  void SetUp() override {
    // The offscreen screen is opened before the world and the images are set up.
    ASSERT_TRUE(OpenOffscreenScreen());
    AnimalWorld::SetUp();
    AddRes("properties/res.xml");
    // rfind from position 0 tests for a prefix, so only ids that begin with image_animal_ are
    // loaded.
    for (const TResPtr& r : res.manager().entries)
      if (r->id.rfind("image_animal_", 0) == 0) r->Load();
    HintContainer = std::make_shared<CHintContainer>();
    Player = std::make_shared<CPlayerInfo>();
    UseTestPieceTypes();
    CBonus::LoadData();
    CZoo::LoadData();
    CCampaign::LoadFrom({qxReadXML("properties/config.xml", 1), qxReadXML("properties/data.xml", 1),
                         qxReadXML("properties/locations.xml", 1), qxReadXML("properties/level_config.xml", 1)});
  }
  // Empties the static tables filled in SetUp, so the next test starts without them.
  void TearDown() override {
    CCampaign::m_LevelsInfo.clear();
    CCampaign::m_LocationsInfo.clear();
    CBonus::m_Info.clear();
    CBonus::m_ChanceSumm = 0;
    CElementType::m_Elements.clear();
    Player = nullptr;
    AnimalWorld::TearDown();
  }
};

TEST_F(HeadlessSeaTest, EveryAnimalLivesAMinuteInEveryLocationAndGoesWithItsLevel) {
  ASSERT_EQ(CZoo::m_AnimalMap.size(), 10u);
  ASSERT_EQ(CCampaign::m_LocationsInfo.size(), 6u);
  // Bonus index 3 is the snail bonus, as the next check confirms.
  const int snailBonus = 3;
  ASSERT_EQ(CBonus::m_Info[snailBonus]->animals, std::vector<std::string>{"snail"});
  for (const CLocationInfoPtr& location : CCampaign::m_LocationsInfo) {
    SCOPED_TRACE(location->number);
    NewLevel();
    CLevelInfo info;
    info.location = location;
    level->environment->Load(info);
    // Four pieces float on the lane, the second carrying the snail bonus.
    FloatPieces({{1, 0}, {1, snailBonus}, {0, 0}, {1, 0}});
    std::vector<std::weak_ptr<CConcreteAnimal>> freed;
    for (std::size_t k = 0; k < CZoo::m_AnimalMap.size(); ++k) {
      const CConcreteAnimalPtr a = CZoo::CreateAnimal(CZoo::m_AnimalMap[k].id);
      ASSERT_TRUE(a);
      *a->pos = TVector2{120.0f + 70.0f * static_cast<float>(k), 420};
      freed.push_back(a);
    }
    // 60000 / 16 = 3750 frames of 16 ms, about one minute; the clock, the game time, the sea and
    // the lane advance together.
    for (int frame = 0; frame < 60000 / 16; ++frame) {
      clock.Advance(16);
      GameTime += 16;
      level->environment->Update(16);
      Lane().Update(16);
    }
    // Ten freed animals plus the snail that the crab freed from its piece.
    EXPECT_EQ(aquarium->animals.size(), 11u) << "the ten and the snail the crab freed";
    for (const CConcreteAnimalPtr& a : aquarium->animals) {
      SCOPED_TRACE(a->id);
      ASSERT_TRUE(std::isfinite(a->pos->x) && std::isfinite(a->pos->y));
      EXPECT_EQ(a->falling, 0) << "landed";
      const float w = AnimWidth(a->image);
      // Each animal lies within one image width of the field, from 0 to 877.
      EXPECT_GE(a->pos->x, -w);
      EXPECT_LE(a->pos->x, 877 + w);
      EXPECT_GT(a->pos->y, 610) << "under water";
      EXPECT_LT(a->pos->y, 768);
    }
    for (int type : LaneTypes()) EXPECT_EQ(type, 0) << "the crab left single triangles only";
    EXPECT_LT(Lane().elements.size(), 4u) << "the shark ate";
    // Index 5 in the zoo's order is the shark, as checked here.
    ASSERT_EQ(freed[5].lock()->id, "shark");
    const std::int32_t phase = static_cast<TSharkMover&>(*freed[5].lock()->mover).phase;
    EXPECT_TRUE(phase == TSharkMover::kOutside || phase == TSharkMover::kSwimming) << phase;
    CLayerRenderer::Render(130, 5000);

    // The next level: the animals, the lane they acted on and the old aquarium are gone.
    const std::weak_ptr<CPipeline> oldLane = level->GetPipeline();
    const std::weak_ptr<CAquarium> oldAquarium = aquarium;
    // The snail freed by the crab is added, so its release is checked too.
    freed.push_back(aquarium->animals.back());
    // The renderer is cleared before the new level; then every weak pointer must have expired.
    CLayerRenderer::Clear();
    NewLevel();
    for (const auto& a : freed) EXPECT_TRUE(a.expired());
    EXPECT_TRUE(oldLane.expired());
    EXPECT_TRUE(oldAquarium.expired());
  }
}

}  // namespace
