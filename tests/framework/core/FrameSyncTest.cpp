/*
 * Checks how TFPSCounter measures frames and how TFrameSync turns the last measured frame into a
 * step, using a FakeClock that starts at 5000 ms. Each measurement advances the clock, calls
 * GetFPS, then Update. The cases show the step is the frame length times 1.005. Frames of 996 ms
 * or more, and frames of 0 ms, give a step of 0. The final test runs FrameWorkStep to show which
 * measured step each frame actually receives.
 */
#include "framework/core/FrameSync.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/core/MainLoop.h"
#include "framework/widgets/WidgetManager.h"
#include "support/FakeClock.h"
#include "support/FakeInput.h"

namespace {

class FrameSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FPSCounter = std::make_shared<TFPSCounter>();
    // The counter and the sync are replaced before each test and reset after it, so no measurement
    // carries over.
    gFrameSync = std::make_shared<TFrameSync>();
  }
  void TearDown() override {
    FPSCounter.reset();
    gFrameSync.reset();
  }
  // Measures a frame that ended `ms` after the last measurement, then derives the step.
  float StepAfterFrameOf(int ms) {
    clock.Advance(ms);
    FPSCounter->GetFPS();
    gFrameSync->Update();
    return gFrameSync->step;
  }

  FakeClock clock{5000};
};

TEST_F(FrameSyncTest, FirstStepComesFromTheStartingRate) {
  gFrameSync->Update();
  EXPECT_NEAR(gFrameSync->step, 13.4f, 1e-5);
}

TEST_F(FrameSyncTest, StepIsTheFrameLengthTimes1005) {
  struct Case {
    int ms;
    float step;
  };
  const Case cases[] = {
      {10, 10.05f}, {16, 16.08f}, {995, 999.975f}, {996, 0.0f}, {2500, 0.0f},
      {0, 0.0f},  // two measurements in the same millisecond: infinite rate
      {1, 1.005f},
  };
  // Starts the first measurement at 5000, so the first case measures exactly 10 ms.
  FPSCounter->GetFPS();
  for (const Case& c : cases) {
    EXPECT_NEAR(StepAfterFrameOf(c.ms), c.step, 1e-3) << c.ms << " ms";
  }
  StepAfterFrameOf(0);
  EXPECT_TRUE(std::isinf(FPSCounter->fps));
}

TEST_F(FrameSyncTest, ResetAfterAPauseMeasuresFromThatMoment) {
  FPSCounter->GetFPS();
  StepAfterFrameOf(10);
  // The clock moves from 5010 to 10010 with no measurement, so without the reset the next frame
  // would measure 5012 ms and get a step of 0.
  clock.Advance(5000);  // a modal wait that measured no frame
  FPSCounter->ResetAfterPause();
  EXPECT_EQ(FPSCounter->lastFPS, 85);
  EXPECT_EQ(FPSCounter->lastSecond, 10010);
  EXPECT_NEAR(StepAfterFrameOf(12), 12.06f, 1e-3);
  EXPECT_NEAR(StepAfterFrameOf(12), 12.06f, 1e-3);
}

// Five 200 ms frames end at 6000, which is not past 5000 + 1000. The 6001 frame closes the window
// with 5 frames and is counted as the first frame of the next one.
TEST_F(FrameSyncTest, OneSecondWindowCountsFrames) {
  // The window opened at 5000; a frame after more than 1000 ms closes it.
  for (int i = 0; i < 5; ++i) StepAfterFrameOf(200);  // 5200 .. 6000
  EXPECT_EQ(FPSCounter->frames, 5);
  EXPECT_EQ(FPSCounter->lastFPS, 0);
  StepAfterFrameOf(1);  // 6001 > 5000 + 1000
  EXPECT_EQ(FPSCounter->lastFPS, 5);
  EXPECT_EQ(FPSCounter->frames, 1);
  EXPECT_EQ(FPSCounter->lastSecond, 6001);
}

// The main loop hands each frame the step measured one frame earlier.
class StepRecorder : public TWidget {
 public:
  void Update(float delta) override {
    steps.push_back(delta);
    times.push_back(GameTime);
  }
  std::vector<float> steps;
  std::vector<float> times;
};

// The first frame gets the starting step. The second measures from clock 0, about 5000 ms, and
// gets 0. The third and fourth get 10 x 1.005 and 20 x 1.005, and the 16 ms frame's step is never
// delivered. GameTime matches the clock at the start of each frame.
TEST_F(FrameSyncTest, FramesGetTheStepOfTheFrameBeforeTheLast) {
  FakeInput input;
  gWidgetManager = std::make_shared<TWidgetmanager>();
  auto recorder = std::make_shared<StepRecorder>();
  gWidgetManager->AddWidget(recorder);
  const int lengths[] = {10, 20, 16};
  FrameWorkStep();
  for (int ms : lengths) {
    clock.Advance(ms);
    FrameWorkStep();
  }
  gWidgetManager.reset();
  ASSERT_EQ(recorder->steps.size(), 4u);
  EXPECT_NEAR(recorder->steps[0], 13.4f, 1e-5) << "the first frame after creation";
  EXPECT_EQ(recorder->steps[1], 0.0f) << "measured from clock 0: far too long";
  EXPECT_NEAR(recorder->steps[2], 10.05f, 1e-4);
  EXPECT_NEAR(recorder->steps[3], 20.1f, 1e-4);
  EXPECT_EQ(recorder->times, (std::vector<float>{5000, 5010, 5030, 5046}));
}

}  // namespace
