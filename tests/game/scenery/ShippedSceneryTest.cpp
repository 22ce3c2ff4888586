// The shipped scenery as the game loads it: every location's pictures come from its own
// scope or the play scopes, the birds' art and sounds are declared, and no sun setting would
// leave a pulse without a period.
#include <gtest/gtest.h>

#include <algorithm>

#include "LocationWorld.h"
#include "framework/platform/Embedded.h"
#include "framework/res/Manifest.h"
#include "game/scenery/BirdController.h"
#include "game/scenery/Environment.h"
#include "game/scenery/Sun.h"

namespace {

class ShippedSceneryTest : public LocationWorld {
 protected:
  void SetUp() override {
    LocationWorld::SetUp();
    RegisterEmbeddedFiles();
    AddRes("properties/res.xml");
  }
  void TearDown() override {
    CCampaign::LoadFrom({});
    LocationWorld::TearDown();
  }
  // The scope that declares the id ("" when none does).
  std::string ScopeOf(const std::string& id) const {
    for (const TResPtr& r : recorder->entries)
      if (r->id == ResLower(id)) return r->scope;
    return "";
  }
  // Declared in a scope that stays loaded while a level runs.
  bool InPlayScopes(const std::string& id) const {
    const std::string scope = ScopeOf(id);
    return scope == "game" || scope == "general";
  }
  std::vector<std::string> NotFound() const {
    std::vector<std::string> lines;
    for (const std::string& l : sandbox.printed)
      if (l.rfind("Not found", 0) == 0) lines.push_back(l);
    return lines;
  }
};

TEST_F(ShippedSceneryTest, EveryLocationShowsItsPicturesAfterItsScopeIsSwappedIn) {
  CCampaign::LoadData();
  recorder->LoadScope("Game");
  recorder->LoadScope("General");
  ASSERT_EQ(CCampaign::EnumLevels(), 60);
  for (const CLevelInfoPtr& level : CCampaign::m_LevelsInfo) {
    if (level->number % 10 != 0) continue;  // the first level of each location
    SCOPED_TRACE("level index " + std::to_string(level->number));
    CLayerRenderer::Clear();
    sandbox.printed.clear();
    CEnvironment environment;
    environment.Load(*level);
    EXPECT_EQ(NotFound(), std::vector<std::string>{});
    const CLocation& location = *environment.location;
    EXPECT_EQ(location.images.size() + location.meltImages.size(), level->location->images.size());
    EXPECT_FALSE(location.meltImages.empty()) << "each level melts something";
    for (const CLayerImagePtr& item : location.images) {
      ASSERT_NE(item->GetImage(), nullptr);
      EXPECT_NE(item->GetImage()->image, nullptr) << item->GetImage()->id << " has no picture";
    }
  }
  EXPECT_EQ(CLocation::g_LastLoadedLocation, 6);
  recorder->UnLoadScope("LOCATION6");
}

TEST_F(ShippedSceneryTest, BirdsSunAndSparklesNameDeclaredArt) {
  CBirdController::LoadData();
  ASSERT_FALSE(CBirdController::m_BirdInfo.empty());
  for (const bird_infoPtr& b : CBirdController::m_BirdInfo) {
    EXPECT_TRUE(InPlayScopes(b->image)) << b->image;
    EXPECT_EQ(ScopeOf(b->sound), "sound") << b->sound;
  }
  for (const char* id : {"IMAGE_SUN", "IMAGE_SUN_BACK", "IMAGE_EFFECTS_STARS"}) EXPECT_TRUE(InPlayScopes(id)) << id;
  EXPECT_EQ(ScopeOf("SOUND_MELT"), "sound");
}

TEST_F(ShippedSceneryTest, EverySunPulseHasAPeriodAndARange) {
  CSun::LoadData();
  EXPECT_EQ(sandbox.printed, std::vector<std::string>{}) << "config.xml: sun";
  for (std::int32_t period : {CSun::m_MaxScalingTime, CSun::m_MaxBackScalingTime, CSun::m_MaxAlphaTime,
                              CSun::m_MaxBackAlphaTime})
    EXPECT_GE(period, 2);
  EXPECT_GT(CSun::m_Intensity, 0);
}

}  // namespace
