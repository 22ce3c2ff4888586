// Data the movers cannot use as it stands (a target they cannot reach, a surface they
// cannot brake to, an animation without running time, a floor without points, a thinker
// without animation) still gives a finite, ending movement.
#include <gtest/gtest.h>

#include <cmath>

#include "AnimalWorld.h"
#include "game/scenery/AnimalThinker.h"
#include "game/scenery/CreeperMover.h"
#include "game/scenery/FishMover.h"
#include "game/scenery/OctopusMover.h"

namespace {

class SafeDefaultsTest : public AnimalWorld {
 protected:
  // Runs the behaviour in 20 ms steps until done, every position finite on the way.
  void RunFinite(TAnimalExt& behaviour, const CAnimal& a, const std::string& what) {
    // Capped at 2000 steps, 40 s of 20 ms updates. ASSERT aborts the helper at the first
    // non-finite position or when the cap is hit.
    int steps = 0;
    while (behaviour.Do(20) == 1) {
      ASSERT_TRUE(std::isfinite(a.pos->x) && std::isfinite(a.pos->y)) << what << " step " << steps;
      ASSERT_LT(++steps, 2000) << what;
    }
    EXPECT_TRUE(std::isfinite(a.pos->x) && std::isfinite(a.pos->y)) << what;
  }
};

TEST_F(SafeDefaultsTest, ALeapToADepthItCannotReachOrBrakeToStillEndsThere) {
  const struct {
    const char* what;
    int minY, maxY;
    float startY;
    const char* strip;
    float scale;
  } cases[] = {
      {"range far above the start", 100, 200, 400, "WIDE", 1.0f},  // flies small, never meets the water
      {"range on the surface", 610, 610, 400, "SWIM", 0.1f},
      {"start below the range", 640, 720, 900, "SWIM", 0.1f},
  };
  // Each case sets the zoo's depth bounds before the fish is created. The fall must stay finite,
  // end exactly on targetPos with falling cleared, and leave the scale unchanged.
  for (const auto& c : cases) {
    CZoo::m_MinY = c.minY;
    CZoo::m_MaxY = c.maxY;
    const CConcreteAnimalPtr a =
        Free(std::string("<animal id=\"f\" type=\"fish\" move=\"") + c.strip + " 30 6 10\"/>", 300, c.startY);
    a->scale = c.scale;
    auto& fish = static_cast<TFishMover&>(*a->mover);
    fish.Init();
    EXPECT_TRUE(std::isfinite(fish.fall->timeLeft) && std::isfinite(fish.fall->velocity->x)) << c.what;
    RunFinite(*fish.fall, *a, c.what);
    EXPECT_TRUE(std::isfinite(fish.fall->velocity->x) && std::isfinite(fish.fall->accel)) << c.what;
    EXPECT_EQ(*a->pos, *a->targetPos) << c.what;
    EXPECT_EQ(a->falling, 0) << c.what;
    EXPECT_EQ(a->scale, c.scale) << c.what;
  }
}

TEST_F(SafeDefaultsTest, AnOctopusWhoseAnimationHasNoRunningTimeJetsForASecond) {
  // The third argument is 0, so the strip's frames have no running time.
  res.LoadedStrip("STILL", 3, 0, 1, "", 100, 40);
  const CConcreteAnimalPtr a = Free("<animal id=\"o\" type=\"octopus\" move=\"STILL 50 -90 2 2\"/>", 300, 680);
  a->scale = 1;
  auto& m = static_cast<TOctopusMover&>(*a->mover);
  m.phase = TOctopusMover::kJetting;
  random.ScriptInts({0});
  m.Init();
  // With no animation time, the jet uses a timer of 2000 and an acceleration of 180. It ends with
  // y unchanged at 680 and x moved about 100, to 400.
  EXPECT_FLOAT_EQ(m.timer, 2000);
  EXPECT_FLOAT_EQ(m.jetAccel, 180);
  RunFinite(m, *a, "octopus");
  EXPECT_FLOAT_EQ(a->pos->y, 680);
  EXPECT_NEAR(a->pos->x, 400, 0.01f);
}

TEST_F(SafeDefaultsTest, ACreeperWithoutAFloorLandsWhereTheFloorsLieAndKeepsItsDepth) {
  // An empty path has no floor points, yet the target depth still comes out as 740 - 20 = 720.
  CZoo::m_Path = std::make_shared<CPath>();
  const CConcreteAnimalPtr a = Free("<animal id=\"c\" type=\"creeper\" move=\"SWIM 15 1 1\"/>", 300, 450);
  a->scale = 1;
  auto& m = static_cast<TCreeperMover&>(*a->mover);
  random.ScriptInts({0, 1, 1});
  m.Init();
  EXPECT_FLOAT_EQ(a->targetPos->y, 740 - 20);
  while (a->falling) ASSERT_EQ(m.Do(20), 1);
  RunFinite(m, *a, "crawl");
  EXPECT_FLOAT_EQ(a->pos->y, 720);
}

TEST_F(SafeDefaultsTest, AThinkerWithoutAnimationOnlyPauses) {
  const CConcreteAnimalPtr a = Free("<animal id=\"c\" type=\"creeper\" move=\"SWIM 15 1 1\"/>", 300, 450);
  auto& m = static_cast<TCreeperMover&>(*a->mover);
  m.Init();
  const TAnimImagePtr shown = a->image;
  // An empty animation name leaves the shown image in place and stopped, and the thinker finishes
  // within 3 steps of 20 ms.
  const auto thinker = TAnimalThinker::Create(a.get(), "");
  thinker->Init();
  EXPECT_EQ(a->image, shown);
  EXPECT_EQ(shown->stopped, 1);
  EXPECT_LE(RunUntilDone(*thinker, 20), 3);
  EXPECT_EQ(shown->stopped, 1);
}

}  // namespace
