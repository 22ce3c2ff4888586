// The leap out of the ice and the swimming of the fish and the octopus, run frame by frame:
// where the leap lands, how it passes the surface and brakes, the fish's legs and its turn
// at the edge, the octopus's jets.
#include <gtest/gtest.h>

#include <algorithm>

#include "AnimalWorld.h"
#include "game/scenery/FishMover.h"
#include "game/scenery/OctopusMover.h"

namespace {

class FishMoversTest : public AnimalWorld {
 protected:
  // A fish of the SWIM strip (100 px wide at scale 1) or the WIDE one (200 px).
  CConcreteAnimalPtr Fish(const char* strip, float x, float y, float scale, int facing = 0,
                          const char* cycles = "6 10") {
    const std::string row = std::string("<animal id=\"fish\" type=\"fish\" behavior=\"1 0 0 5 0.6\" move=\"") + strip +
                            " 30 " + cycles + "\"/>";
    CConcreteAnimalPtr a = Free(row, x, y, facing);
    a->scale = scale;
    return a;
  }
  static TFishMover& MoverOf(const CConcreteAnimalPtr& a) { return static_cast<TFishMover&>(*a->mover); }
};

TEST_F(FishMoversTest, TheLeapLandsInsideTheFieldAndTheFishRange) {
  const struct {
    const char* strip;
    float x, y, scale;
    std::vector<int> draws;  // upward speed - 200, side (1 right), distance - 30
    double depth;            // of 999
    float landX, landY, flightScale;
  } cases[] = {
      {"SWIM", 20, 400, 0.5f, {0, 2, 0}, 500, 30, 680, 0.5f},     // 50 px wide: the range is too narrow
      {"SWIM", 760, 400, 0.3f, {49, 1, 99}, 250, 770, 675, 0.3f},  // 30 px: from 670 to 690
      {"WIDE", 400, 450, 1.0f, {10, 1, 10}, 0, 440, 680, 0.35f},   // flies 70 px wide
  };
  for (const auto& c : cases) {
    const CConcreteAnimalPtr a = Fish(c.strip, c.x, c.y, c.scale);
    random.ScriptInts(c.draws);
    random.ScriptFloats({c.depth});
    MoverOf(a).Init();
    CFishFall& fall = *MoverOf(a).fall;
    EXPECT_EQ(a->falling, 1);
    EXPECT_EQ(a->image->stopped, 1) << "the first frame while it flies";
    EXPECT_FLOAT_EQ(a->targetPos->x, c.landX) << c.x;
    EXPECT_FLOAT_EQ(a->targetPos->y, c.landY) << c.x;
    EXPECT_FLOAT_EQ(a->scale, c.flightScale);
    EXPECT_FLOAT_EQ(a->image->scale, c.flightScale);
    EXPECT_FLOAT_EQ(fall.velocity->y, -200.0f - static_cast<float>(c.draws[0]));

    // Frame by frame: up, down to the surface, where it is put exactly, then braking.
    float highest = c.y, lastVy = 0;
    bool surfaced = false;
    int frames = 0;
    while (fall.Do(20) == 1 && ++frames < 1000) {
      highest = std::min(highest, a->pos->y);
      if (!surfaced && fall.inWater) {
        surfaced = true;
        EXPECT_FLOAT_EQ(a->pos->y, 610.0f) << c.x;
        EXPECT_NEAR(fall.velocity->y, 0.25f * lastVy, 0.001f) << c.x;
      }
      lastVy = fall.velocity->y;
      if (fall.inWater && c.flightScale != c.scale) {
        EXPECT_LT(a->scale, c.scale + 1e-5f);
      }
    }
    EXPECT_TRUE(surfaced);
    EXPECT_LT(highest, c.y - 30) << "thrown upwards first";
    EXPECT_LT(frames, 200);
    EXPECT_EQ(*a->pos, *a->targetPos);
    EXPECT_EQ(a->falling, 0);
    EXPECT_EQ(a->scale, c.scale) << "exactly its own size again";
    EXPECT_EQ(a->image->scale, c.scale);
  }
}

TEST_F(FishMoversTest, AStepThatCarriesTheLeapThroughTheSurfaceStartsBrakingOnIt) {
  const CConcreteAnimalPtr a = Fish("SWIM", 300, 560, 0.5f);
  random.ScriptInts({0, 1, 50});
  random.ScriptFloats({0});
  MoverOf(a).Init();
  CFishFall& fall = *MoverOf(a).fall;
  while (!(fall.velocity->y > 250)) ASSERT_EQ(fall.Do(20), 1);
  ASSERT_LT(a->pos->y, 610.0f);
  const float x0 = a->pos->x, y0 = a->pos->y, vx = fall.velocity->x, vy = fall.velocity->y;
  ASSERT_EQ(fall.Do(400), 1);  // would have gone 60 px and more below the surface
  EXPECT_FLOAT_EQ(a->pos->y, 610.0f);
  EXPECT_NEAR(a->pos->x, x0 + vx * (610.0f - y0) / vy, 0.01f) << "back along its path";
  EXPECT_LT(RunUntilDone(fall, 20), 1000);
  EXPECT_EQ(*a->pos, *a->targetPos);
}

TEST_F(FishMoversTest, AFishSwimsLegsOfWholeCyclesDriftingWithinTheRange) {
  const struct {
    float y, scale;
    std::vector<int> draws;  // extra cycles, then the depth change
    float timer, dy;
  } cases[] = {
      {700, 1.0f, {0, 1}, 2400, 0},             // 6 cycles of 400 ms, level
      {715, 0.5f, {4, 2, 1, 20}, 4000, 5},       // 30 down, but only 5 to the bottom
      {650, 1.0f, {0, 2, 2, 31}, 2400, -10},     // 41 up, but only 10 to the top
      {680, 1.0f, {3, 2, 1, 1}, 3600, 11},
  };
  for (const auto& c : cases) {
    const CConcreteAnimalPtr a = Fish("SWIM", 300, c.y, c.scale);
    TFishMover& m = MoverOf(a);
    m.phase = TFishMover::kSwimming;
    m.lastDirection = 1;
    random.ScriptInts(c.draws);
    m.Init();
    EXPECT_FLOAT_EQ(m.timer, c.timer) << c.y;
    EXPECT_EQ(a->image->stopped, 0);
    const int frames = RunUntilDone(m, 20);
    EXPECT_EQ(frames, static_cast<int>(c.timer / 20)) << c.y;
    EXPECT_NEAR(a->pos->x, 300 + 30 * c.scale * c.timer / 1000, 0.05f) << c.y;
    EXPECT_NEAR(a->pos->y, c.y + c.dy * c.scale, 0.05f) << c.y;
  }
  // No cycles: the leg is over at its first step.
  const CConcreteAnimalPtr still = Fish("SWIM", 300, 700, 1.0f, 0, "0 0");
  MoverOf(still).phase = TFishMover::kSwimming;
  random.ScriptInts({0, 1});
  MoverOf(still).Init();
  EXPECT_EQ(MoverOf(still).Do(20), 0);
}

TEST_F(FishMoversTest, AFishLeavingTheFieldTurnsAndWaitsOutOfSightUntilItsLegEnds) {
  const CConcreteAnimalPtr a = Fish("SWIM", 10, 700, 1.0f, 1);  // facing left
  TFishMover& m = MoverOf(a);
  random.ScriptInts({0, 2, 0}); // the leap
  random.ScriptFloats({0});
  m.Init();
  EXPECT_EQ(a->image->mirrored, 1);
  RunUntilDone(*m.fall, 20);
  m.phase = TFishMover::kSwimming;
  *a->pos = TVector2{10, 700};
  random.ScriptInts({0, 1});  // 6 cycles, level
  m.Init();
  ASSERT_FLOAT_EQ(m.timer, 2400);
  int step = 0;
  while (m.phase == TFishMover::kSwimming) {
    ASSERT_EQ(m.Do(100), 1);
    ++step;
  }
  EXPECT_EQ(step, 22);
  EXPECT_EQ(a->direction, 1);
  EXPECT_FLOAT_EQ(a->pos->x, -50 + 3) << "placed at the edge, then moved by that update";
  EXPECT_EQ(RunUntilDone(m, 100), 2);
  EXPECT_FLOAT_EQ(a->pos->x, -47);
  EXPECT_EQ(a->image->mirrored, 1) << "turned only when the next leg starts";
  random.ScriptInts({0, 1});
  m.Init();
  EXPECT_EQ(m.phase, TFishMover::kSwimming);
  EXPECT_EQ(a->image->mirrored, 0);
}

TEST_F(FishMoversTest, TheOctopusJetsRiseAndSinkBackToWhereEachJetBegan) {
  const CConcreteAnimalPtr a = Free("<animal id=\"o\" type=\"octopus\" move=\"SWIM 50 -90 2 2\"/>", 400, 450);
  a->scale = 0.5f;
  auto& m = static_cast<TOctopusMover&>(*a->mover);
  random.ScriptInts({0, 1, 0});
  random.ScriptFloats({999});
  m.Init();
  EXPECT_FLOAT_EQ(m.fall->upDelta, -45.0f) << "lands up to 90 x scale deeper";
  EXPECT_EQ(a->image->stopped, 1);
  // 50 px wide: fish land from 690 down to 670; the octopus down to 715.
  EXPECT_NEAR(a->targetPos->y, 715, 0.1f);
  while (m.phase == TOctopusMover::kLeaping) ASSERT_EQ(m.Do(20), 1);
  ASSERT_EQ(*a->pos, *a->targetPos);

  // Two jets of 400 ms: -90 px/s turning to +90, so up about 90 x 0.4 / 4 x 0.5 = 4.5 px
  // (4.95 in steps of 20 ms).
  const float baseY = a->pos->y, x0 = a->pos->x;
  EXPECT_FLOAT_EQ(m.baseY, baseY);
  EXPECT_FLOAT_EQ(m.timer, 800);
  EXPECT_FLOAT_EQ(m.jetAccel, 450);
  float highest = baseY;
  int frames = 0;
  while (m.Do(20) == 1) {
    ++frames;
    highest = std::min(highest, a->pos->y);
    if (frames == 20) {
      EXPECT_FLOAT_EQ(a->pos->y, baseY) << "the first jet ends at its start depth";
    }
  }
  EXPECT_EQ(frames + 1, 40);
  EXPECT_NEAR(baseY - highest, 4.95f, 0.01f);
  EXPECT_FLOAT_EQ(a->pos->y, baseY);
  EXPECT_NEAR(a->pos->x, x0 + 50 * 0.5f * 0.8f, 0.01f);

  // Leaving the field in the middle of a jet: back at the jet's depth at once.
  *a->pos = TVector2{-20, 690};
  a->direction = -1;
  random.ScriptInts({0});
  m.Init();
  float before = 690;
  while (m.phase == TOctopusMover::kJetting) {
    before = a->pos->y;
    ASSERT_EQ(m.Do(20), 1);
  }
  EXPECT_LT(before, 689.0f) << "it left in the middle of a jet";
  EXPECT_FLOAT_EQ(a->pos->y, 690);
  EXPECT_EQ(a->direction, 1);
}

}  // namespace
