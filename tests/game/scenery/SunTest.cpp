// The sun's look and its pulses, step by step, and the environment that puts it on its arc
// over the campaign and lights the running level's pieces with it.
#include <gtest/gtest.h>

#include "LocationWorld.h"
#include "framework/xml/ParseText.h"
#include "game/play/Play.h"
#include "game/scenery/Environment.h"
#include "game/scenery/Sun.h"

namespace {

// An intensity of 0.9 gives alpha 229 (255 × 0.9 = 229.5, truncated). Every pulse period is 5000
// ms.
const char* kShippedSun =
    "<config><sun intensity=\"0.9\" acc=\"0\" back_acc=\"-15\" scaling=\"1.0 1.0\" back_scaling=\"0.9 1\""
    " scaling_time=\"5000\" back_scaling_time=\"5000\" alpha=\"255 255\" back_alpha=\"255 255\""
    " alpha_time=\"5000\" back_alpha_time=\"5000\"/></config>";

class SunTest : public LocationWorld {
 protected:
  void SetUp() override {
    LocationWorld::SetUp();
    // CSun's settings are static, so each test starts from this config. Tests that load another
    // config override it.
    CSun::LoadFrom(Parse(kShippedSun));
  }
  void TearDown() override {
    // Campaign() fills the shared level list, and the next test must not see it.
    CCampaign::m_LevelsInfo.clear();
    LocationWorld::TearDown();
  }
};

TEST_F(SunTest, ReadsItsLookAndShinesAtItsIntensity) {
  EXPECT_FLOAT_EQ(CSun::m_BackAcc, -15);
  EXPECT_FLOAT_EQ(CSun::m_BackScaling->x, 0.9f);
  EXPECT_EQ(CSun::m_MaxBackAlphaTime, 5000);
  const TVector2Ptr at = Vector2(100, 90);
  CSunPtr sun = CSun::Create2(at);
  // Create2 keeps the caller's vector, so moving that vector moves the sun.
  EXPECT_EQ(sun->GetPos(), at) << "the very vector";
  const CColor& c = *sun->GetColor();
  EXPECT_EQ((std::vector<int>{c.r, c.g, c.b, c.a}), (std::vector<int>{255, 255, 255, 229}));
}

TEST_F(SunTest, ClocksWrapOnlyPastTheirPeriodDroppingTheFraction) {
  CSunPtr sun = CSun::Create2(Vector2(0, 0));
  // 5000 stays 5000, because the clock wraps only past its period. 6000 wraps to 1000.
  const float expected[] = {1000, 2000, 3000, 4000, 5000, 1000};
  for (float e : expected) {
    sun->Update(1000);
    EXPECT_FLOAT_EQ(sun->scaleClock, e);
  }
  // 5000.75 less the period is 0.75, which is dropped to 0.
  sun->Update(4000.75f);  // 5000.75 wraps to 0
  EXPECT_FLOAT_EQ(sun->backAlphaClock, 0);
}

TEST_F(SunTest, TheTriangleWaveRisesToItsMaximumAtHalfThePeriodAndFallsBack) {
  const struct {
    float t;
    int period;
    TVector2 range;
    float value;
  } cases[] = {
      {0, 5000, {0.9f, 1}, 0.9f},   {1250, 5000, {0.9f, 1}, 0.95f}, {2500, 5000, {0.9f, 1}, 1.0f},
      {3750, 5000, {0.9f, 1}, 0.95f}, {5000, 5000, {0.9f, 1}, 0.9f},  {250, 1000, {0, 255}, 127.5f},
  };
  // Rises linearly from the minimum at 0 to the maximum at P/2, then falls back. At 1250 of 5000
  // it is halfway up: 0.9 + 0.1 × 0.5 = 0.95. At 250 of 1000 it gives 127.5.
  for (const auto& c : cases)
    EXPECT_NEAR(CSun::Wave(c.t, c.period, c.range), c.value, 1e-4) << "t " << c.t << " of " << c.period;
}

TEST_F(SunTest, UpdateScalesFadesAndTurnsTheSprites) {
  CSun::LoadFrom(Parse("<config><sun intensity=\"1\" acc=\"30\" back_acc=\"-15\" scaling=\"1 1\""
                       " back_scaling=\"0.9 1\" scaling_time=\"5000\" back_scaling_time=\"5000\" alpha=\"0 255\""
                       " back_alpha=\"255 255\" alpha_time=\"1000\" back_alpha_time=\"5000\"/></config>"));
  CSunPtr sun = CSun::Create2(Vector2(0, 0));
  sun->Update(250);
  // 250 of a 1000 ms pulse from 0 to 255 gives 127.5, shown as 127.
  EXPECT_EQ(sun->image->GetAlpha(), 127);
  sun->Update(1000);  // 1250 into the halo's pulse
  EXPECT_FLOAT_EQ(sun->backImage->GetScale(), 0.95f);
  for (int i = 0; i < 58; ++i) sun->Update(100);
  // 250 + 1000 + 5800 = 7050 ms in all. That is 30 × 7.05 = 211.5 degrees for the sun and -15 ×
  // 7.05 for its halo.
  EXPECT_FLOAT_EQ(sun->backAngle, -105.75f);  // 7.05 s at -15 degrees a second
  EXPECT_FLOAT_EQ(sun->angle, 211.5f);
}

TEST_F(SunTest, AMissingRangeOrAPeriodTooShortHoldsStillInsteadOfDividingByZero) {
  CSun::LoadFrom(Parse("<config><sun intensity=\"0.5\" back_scaling=\"0.5 2\" back_scaling_time=\"0\""
                       " alpha_time=\"1.5\"/></config>"));
  // Missing ranges default to 1 for the scale and 255 for the alpha.
  EXPECT_FLOAT_EQ(CSun::m_Scaling->x, 1.0f);
  EXPECT_FLOAT_EQ(CSun::m_Alpha->x, 255.0f);
  CSunPtr sun = CSun::Create2(Vector2(0, 0));
  for (int i = 0; i < 3; ++i) {
    // A period of 0 or 1.5, below 2, holds the pulse at its maximum, and its clock stays at 0.
    sun->Update(700);
    EXPECT_FLOAT_EQ(sun->backImage->GetScale(), 2.0f) << "held at the maximum";
    EXPECT_EQ(sun->image->GetAlpha(), 255);
    EXPECT_FLOAT_EQ(sun->backScaleClock, 0);
  }
  CSun::LoadFrom(nullptr);  // no sun element at all
  sun->Update(100);
  EXPECT_FLOAT_EQ(sun->image->GetScale(), 1.0f);
}

// The level records of a campaign of n levels, none with a location.
void Campaign(int n) {
  CCampaign::m_LevelsInfo.clear();
  for (int i = 0; i < n; ++i) {
    auto level = std::make_shared<CLevelInfo>();
    level->number = i;
    level->location = nullptr;
    CCampaign::m_LevelsInfo.push_back(level);
  }
}

TEST_F(SunTest, TheEnvironmentPutsTheSunOnItsArcByTheLevelsPlaceInTheCampaign) {
  Campaign(60);
  const struct {
    int index;
    float x, y;
  } arc[] = {{0, 125.0f, 125.0f},   {10, 163.2f, 105.0f}, {20, 267.5f, 90.4f},  {21, 276.2f, 89.7f},
             {30, 410.0f, 85.0f},   {42, 573.5f, 92.2f},  {59, 694.6f, 122.9f}};
  for (const auto& p : arc) {
    CEnvironment environment;
    // 127 before loading; Load then sets the arc position.
    EXPECT_FLOAT_EQ(environment.sun->GetPos()->x, 127) << "before its level is loaded";
    environment.Load(*CCampaign::m_LevelsInfo[p.index]);
    EXPECT_NEAR(environment.sun->GetPos()->x, p.x, 0.05) << "index " << p.index;
    EXPECT_NEAR(environment.sun->GetPos()->y, p.y, 0.05) << "index " << p.index;
    EXPECT_EQ(environment.sun->GetPos(), environment.sunPos);
    EXPECT_EQ(environment.GetLevel(), p.index);
  }
  // An empty campaign puts the sun at index 0's x of 125, even for level number 5.
  Campaign(0);  // no campaign to divide by: the first level's place
  CEnvironment environment;
  auto level = std::make_shared<CLevelInfo>();
  level->number = 5;
  level->location = nullptr;
  environment.Load(*level);
  EXPECT_FLOAT_EQ(environment.sunPos->x, 125);
}

TEST_F(SunTest, TheEnvironmentDrawsItsSunOnLayer10) {
  Campaign(60);
  auto environment = std::make_unique<CEnvironment>();
  // Constructing an environment adds exactly one render entry, on layer 10.
  ASSERT_EQ(CLayerRenderer::m_RenderList.size(), 1u);
  EXPECT_EQ(CLayerRenderer::m_RenderList.front()->layer, 10);
  environment->Load(*CCampaign::m_LevelsInfo[30]);
  // The environment's update reaches the sun's clock unchanged.
  environment->Update(1000);
  EXPECT_FLOAT_EQ(environment->sun->scaleClock, 1000);
}

}  // namespace
