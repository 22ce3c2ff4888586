// The snow's intensity and spawn range, the clouds' chances and drift, and the sky's fades.
#include "TensionWorld.h"
#include "game/scenery/Sky.h"
#include "game/scenery/Weather.h"

namespace {
class WeatherTest : public TensionWorld {};
}  // namespace

TEST_F(WeatherTest, TheBlizzardGrowsInBand2AndDiesAwayOutsideIt) {
  TFeedback& f = Build();
  TSnow& snow = *f.snow;
  f.band = 2;
  snow.Update(100);
  EXPECT_FLOAT_EQ(snow.intensity, 11) << "10 at once, then 10 a second";
  // Each 100 ms step adds 1 to the intensity, so 139 more steps take it from 11 to 150, and the
  // next step leaves it capped at 150.
  for (int k = 0; k < 139; ++k) snow.Update(100);
  EXPECT_FLOAT_EQ(snow.intensity, 150) << "after 14 s";
  snow.Update(100);
  EXPECT_FLOAT_EQ(snow.intensity, 150);
  f.band = 1;
  // Outside band 2 the intensity falls by 5 per 100 ms step, so 28 steps take 150 down to 10, and
  // one more step drops it straight to 0.
  for (int k = 0; k < 28; ++k) snow.Update(100);
  EXPECT_FLOAT_EQ(snow.intensity, 10);
  snow.Update(100);
  EXPECT_FLOAT_EQ(snow.intensity, 0) << "below 10 it stops at once";
}

TEST_F(WeatherTest, FlakesAreToppedUpEvery300MsWithinARangeWidenedUpwind) {
  for (int wind : {45, -45}) {
    TFeedback& f = Build();
    f.wind = wind;
    TSnow snow(&f);
    EXPECT_EQ(snow.minX, wind > 0 ? -180 : 0);
    EXPECT_EQ(snow.spanX, 1052);
    f.band = 2;
    // At 299 ms the 300 ms period has not run out, so nothing is emitted yet.
    snow.Update(299);
    EXPECT_EQ(snow.system->EnumParticles(), 0);
    // Setting the intensity directly fixes the size of the coming emission, which makes 50 flakes.
    snow.intensity = 50;
    snow.Update(21);  // 320 ms: one emission, and the clock starts again from 0
    EXPECT_EQ(snow.system->EnumParticles(), 50);
    EXPECT_FLOAT_EQ(snow.emitTime, 0);
    for (const CParticlePtr& p : snow.system->particles.Items()) {
      // The bounds allow one unit of slack on each side; flakes lie from minX up to minX + spanX.
      EXPECT_GE(p->GetPos()->x, static_cast<float>(snow.minX + 1) - 1) << wind;
      EXPECT_LE(p->GetPos()->x, static_cast<float>(snow.minX + snow.spanX) + 1) << wind;
      EXPECT_EQ(p->GetVel()->x > 0, wind > 0) << "flakes drift with the wind";
    }
  }
  // A bonus level keeps the intensity at 0 even through a full second of band 2.
  TFeedback& bonus = Build(1, 1);
  bonus.band = 2;
  bonus.snow->Update(1000);
  EXPECT_FLOAT_EQ(bonus.snow->intensity, 0) << "no snow on a bonus level";
}

TEST_F(WeatherTest, CloudsGetOneChanceASecondAndDriftSlowerLowerDown) {
  TFeedback& f = Build();
  TClouds& clouds = *f.clouds;
  EXPECT_GE(clouds.lightClouds->EnumParticles(), 3);
  EXPECT_EQ(clouds.darkClouds->EnumParticles(), clouds.lightClouds->EnumParticles()) << "every cloud has its twin";
  clouds.lightClouds->ClearParticles();
  clouds.darkClouds->ClearParticles();
  const int before = 0;
  clouds.emitTime = 0;
  random.ScriptFloats({150, 900});  // one chance taken, one missed
  random.ScriptInts({1, 100, 300});   // the next cloud: image 1, fastest, lowest
  // 2500 ms holds two whole seconds, so two chances are drawn from the scripted floats, and the
  // remaining 500 ms stays in emitTime.
  clouds.Update(2500);
  EXPECT_FLOAT_EQ(clouds.emitTime, 500);
  ASSERT_EQ(clouds.lightClouds->EnumParticles(), before + 1);
  const CParticlePtr light = clouds.lightClouds->particles.Items().back();
  const CParticlePtr dark = clouds.darkClouds->particles.Items().back();
  EXPECT_EQ(light->GetPos(), dark->GetPos()) << "one position for the pair";
  EXPECT_NEAR(light->GetVel()->x, (45 * 0.75f + 45 / 2.0f) * 0.3f, 1e-4) << "0.3 of the speed at y 300";
  EXPECT_EQ(dark->GetCol()->a, 0) << "the dark twin is clear while calm";
  const float x = light->GetPos()->x;
  // The pair shares one position object, as the pointer comparison above shows, so each system's
  // update moves it, and one second moves it by twice the velocity.
  clouds.Update(1000);
  EXPECT_NEAR(light->GetPos()->x - x, 2 * light->GetVel()->x, 1e-3) << "both particles move it";
}

TEST_F(WeatherTest, DarkCloudsReplaceTheLightOnesAtOnceWhenTheBandWasSetAtOnce) {
  TFeedback& f = Build();
  f.band = 1;
  f.bandSetAtOnce = 1;
  // One 16 ms step is enough: with bandSetAtOnce there is no fade, so every dark cloud becomes
  // opaque and every light one clear.
  f.clouds->Update(16);
  EXPECT_EQ(f.clouds->darkShown, 1);
  for (const CParticlePtr& p : f.clouds->darkClouds->particles.Items()) EXPECT_EQ(p->GetCol()->a, 255);
  for (const CParticlePtr& p : f.clouds->lightClouds->particles.Items()) EXPECT_EQ(p->GetCol()->a, 0);
}

TEST_F(WeatherTest, TheSkyFadesToDarkAndBackOverASecond) {
  TFeedback& f = Build();
  TBack sky;
  const struct {
    int band, atOnce;
    float step;
    int showBack, showDark;
    float alpha;
  } frames[] = {
      {0, 0, 16, 1, 0, 0},
      {1, 0, 0, 1, 1, 0},   {1, 0, 500, 1, 1, 0.5f}, {1, 0, 500, 0, 1, 1},   // fading in, then dark
      {0, 0, 0, 0, 1, 1},   {0, 0, 500, 1, 1, 0.5f}, {0, 0, 500, 1, 0, 0},   // fading out, then normal
      {2, 1, 16, 1, 1, 1},  {2, 1, 16, 0, 1, 1},                            // at once; the sky hides a frame later
      {0, 0, 0, 0, 1, 1},   {0, 0, 300, 1, 1, 0.7f},                         // calm again: fading out
  };
  int row = 0;
  // Each row builds on the sky's state from the rows before it. Entering band 1 shows the dark
  // layer at alpha 0, 500 ms takes it to 0.5 and 500 more to 1, which hides the back. Calm
  // reverses this at the same rate, and a band set at once jumps straight to 1. After 300 ms of
  // fading out from 1, the alpha reads 0.7.
  for (const auto& fr : frames) {
    f.band = fr.band;
    f.bandSetAtOnce = fr.atOnce;
    sky.Update(fr.step);
    EXPECT_EQ(sky.showBack, fr.showBack) << row;
    EXPECT_EQ(sky.showDark, fr.showDark) << row;
    EXPECT_NEAR(sky.darkAlpha, fr.alpha, 1e-5) << row;
    ++row;
  }
  // A bonus level leaves the sky as the last level left it.
  Build(1, 1).band = 1;
  // The sky keeps the 0.7 it had after the last row; half a second of band 1 on a normal level
  // would have carried it to 1.
  sky.Update(500);
  EXPECT_NEAR(sky.darkAlpha, 0.7f, 1e-5);
}
