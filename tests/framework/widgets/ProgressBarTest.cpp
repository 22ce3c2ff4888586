/*
 * Tests TProgressBar. SetState caps the percentage at 100 and derives a fraction and a fill width.
 * Update moves the highlight through a random wait, a rise and a fall. Draw cuts the bar image and
 * the cap image relative to the fill's end. FakeClock and FakeRandom make the wait repeatable, and
 * the draw tests go through a fresh widget manager and read pixels back from the offscreen screen.
 */
#include "framework/widgets/ProgressBar.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/widgets/WidgetManager.h"
#include "support/FakeClock.h"
#include "support/FakeRandom.h"
#include "ScreenWithManager.h"

namespace {

TEST(ProgressBarTest, SetStateCapsAt100AndScalesTheFillByTheWidth) {
  struct Case {
    int width;
    float percent, state, fraction, fill;
  };
  // At width 200, 50% gives fraction 0.5 and fill 0.5 × 200 = 100, 150% is capped to 100 and gives
  // 200, and -20 is kept as -20, so the fill becomes -40; width 0 gives fill 0 at any fraction.
  const std::vector<Case> cases = {
      {200, 150, 100, 1, 200}, {200, 100, 100, 1, 200}, {200, 50, 50, 0.5f, 100},
      {200, 0, 0, 0, 0},       {200, -20, -20, -0.2f, -40}, {0, 50, 50, 0.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    TProgressBar bar;
    bar.Resize(10, 20, c.width, 16);
    bar.SetState(c.percent);
    EXPECT_FLOAT_EQ(bar.state, c.state);
    EXPECT_FLOAT_EQ(bar.fraction, c.fraction);
    EXPECT_FLOAT_EQ(bar.fillWidth, c.fill);
  }
}

TEST(ProgressBarTest, HighlightWaitsForTheDrawnNumberOfSeconds) {
  // n is drawn anew on every update of the wait; the wait ends once more than n seconds passed.
  struct Case {
    std::vector<int> drawn;
    std::vector<int> times;  // milliseconds after the wait began, one per update
    int leavesAt;            // index of the update that ends the wait, -1 for none
  };
  // In case two the draws are 5, 5, 3: 3500 and 4000 ms do not pass 5 s, while 4001 ms passes 3 s,
  // so update 2 leaves. In case four, 4000 ms is not more than 4 s, so the wait never ends.
  const std::vector<Case> cases = {
      {{3, 3}, {3000, 3001}, 1},
      {{5, 5, 3}, {3500, 4000, 4001}, 2},
      {{5, 5}, {5000, 5001}, 1},
      {{4, 4, 4}, {0, 3999, 4000}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leavesAt);
    FakeClock clock(7000);
    FakeRandom random;
    TProgressBar bar;
    // The first update records the current clock, 7000, as glowTime and enters state 2, the wait.
    bar.Update(1);
    EXPECT_EQ(bar.glowDir, 2) << "the first update starts the wait";
    EXPECT_EQ(bar.glowTime, 7000);
    // Draws from the starting update are discarded, so the bounds below are checked only on draws
    // made by the scripted updates.
    random.calls.clear();
    random.ScriptInts(c.drawn);
    for (std::size_t i = 0; i < c.times.size(); ++i) {
      clock.Set(7000 + c.times[i]);
      bar.Update(1);
      const bool left = static_cast<int>(i) == c.leavesAt;
      EXPECT_EQ(bar.glowDir, left ? 1 : 2) << "update " << i;
      // On the leaving update, alpha has already risen by one step, 0.005 × delta 1.
      EXPECT_FLOAT_EQ(bar.glowAlpha, left ? 0.005f : 0) << "the rise starts in the same update";
      if (left) break;
    }
    for (const FakeRandom::Call& call : random.calls) {
      EXPECT_TRUE(call.integer);
      EXPECT_EQ(call.low, 3);
      EXPECT_EQ(call.high, 5);
    }
  }
}

// Runs a bar through a three-second wait with updates of `step`, up to its first rising update.
void WaitThreeSeconds(TProgressBar& bar, FakeClock& clock, FakeRandom& random, float step) {
  clock.Set(0);
  // One value is scripted for each of the two updates; with n = 3, the update at 3001 ms is past
  // 3000 ms and ends the wait.
  random.ScriptInts({3, 3});
  bar.Update(step);
  clock.Set(3001);
  bar.Update(step);
  ASSERT_EQ(bar.glowDir, 1);
}

TEST(ProgressBarTest, HighlightRisesToAtLeast04ThenFallsAndWaitsAgain) {
  FakeClock clock;
  FakeRandom random;
  TProgressBar bar;
  WaitThreeSeconds(bar, clock, random, 1);

  float last = bar.glowAlpha;
  int rising = 1;
  // Each rising update adds 0.005, so about 80 steps bring alpha to 0.4; the update that crosses
  // it turns to -1 instead and steps down at once.
  while (bar.glowDir == 1) {
    bar.Update(1);
    if (bar.glowDir != 1) break;
    EXPECT_NEAR(bar.glowAlpha - last, 0.005f, 1e-5f);
    last = bar.glowAlpha;
    ++rising;
    // A cap of 200 updates stops the loop if the turn never comes.
    ASSERT_LT(rising, 200);
  }
  EXPECT_GE(last, 0.4f) << "it turns only once it reached 0.4";
  EXPECT_LT(last, 0.405f);
  EXPECT_EQ(bar.glowDir, -1);
  EXPECT_NEAR(bar.glowAlpha, last - 0.005f, 1e-5f) << "the fall starts in the turning update";

  int falling = 1;
  while (bar.glowAlpha > 0) {
    last = bar.glowAlpha;
    bar.Update(1);
    EXPECT_EQ(bar.glowDir, -1);
    EXPECT_NEAR(last - bar.glowAlpha, 0.005f, 1e-5f);
    ASSERT_LT(++falling, 200);
  }
  const float bottom = bar.glowAlpha;
  // Once alpha reaches 0 or below, the next update starts a new wait at the current clock time
  // (9000) and leaves alpha where the fall stopped.
  clock.Set(9000);
  bar.Update(1);
  EXPECT_EQ(bar.glowDir, 2) << "the next update after the fall starts a new wait";
  EXPECT_EQ(bar.glowTime, 9000);
  EXPECT_FLOAT_EQ(bar.glowAlpha, bottom);
}

TEST(ProgressBarTest, StepScalesTheHighlightMove) {
  FakeClock clock;
  FakeRandom random;
  TProgressBar bar;
  WaitThreeSeconds(bar, clock, random, 2.5f);
  // One rising step scaled by the update's step: 0.005 × 2.5 = 0.0125.
  EXPECT_FLOAT_EQ(bar.glowAlpha, 0.0125f);
}

class ProgressBarDrawTest : public ScreenWithManagerTest {
 protected:

  // Draws the bar through the manager, which puts the origin at the bar's corner.
  void DrawBar(const TProgressBarPtr& bar) {
    // Clearing to black means any non-zero pixel read afterwards came from this draw.
    Cls();
    gWidgetManager->AddWidget(bar);
    gWidgetManager->Draw();
    // The bar is removed again, so each DrawBar call draws it alone on an otherwise empty manager.
    gWidgetManager->RemoveWidget(bar);
    Grab();
  }
  // The columns [first, end) of row y whose pixel is `rgb`; end = first when none.
  std::pair<int, int> Run(int y, std::uint32_t rgb) {
    // Returns the span from the first match to the last match, gaps included; Pixel is compared as
    // 0xRRGGBB.
    int first = -1, end = -1;
    for (int x = 0; x < 1024; ++x) {
      if (Pixel(x, y) != rgb) continue;
      if (first < 0) first = x;
      end = x + 1;
    }
    return first < 0 ? std::pair{0, 0} : std::pair{first, end};
  }
};

// At 50% the fill ends at 100 + 100 = 200, so the bar is cut at 198 and the cap runs from 186 to
// 200 + 30 = 230. At 0% the cap would start at 86, but nothing left of x 100 shows; at -20% the
// cap ends at 60 + 30 = 90 and nothing is visible.
TEST_F(ProgressBarDrawTest, BarIsCutTwoPixelsBeforeTheFillAndTheCapThirtyAfter) {
  struct Case {
    float percent;
    std::pair<int, int> bar, cap;  // screen columns [first, end)
  };
  // The bar stands at x 100, 200 wide; the cap is 60 wide and drawn 14 before the fill's end.
  const std::vector<Case> cases = {
      {50, {100, 198}, {186, 230}}, {25, {100, 148}, {136, 180}}, {150, {100, 298}, {286, 330}},
      {0, {0, 0}, {100, 130}},      {1, {0, 0}, {100, 132}},      {-20, {0, 0}, {0, 0}},
  };
  TImagePtr red = SolidImage(200, 20, 0xFFFF0000);
  TImagePtr blue = SolidImage(60, 20, 0xFF0000FF);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    auto bar = std::make_shared<TProgressBar>();
    bar->Resize(100, 300, 200, 20);
    bar->SetState(c.percent);
    bar->barImage = red;
    DrawBar(bar);
    EXPECT_EQ(Run(310, 0xFF0000), c.bar);
    bar->barImage = nullptr;
    bar->capImage = blue;
    DrawBar(bar);
    EXPECT_EQ(Run(310, 0x0000FF), c.cap);
    // Rows 299 and 320 lie just outside the bar's rows 300 to 319.
    EXPECT_EQ(Pixel(150, 299), 0u) << "nothing above the bar";
    EXPECT_EQ(Pixel(150, 320), 0u) << "nothing below the bar";
  }
}

TEST_F(ProgressBarDrawTest, HighlightIsAddedAtItsAlphaOverTheBarOnly) {
  auto bar = std::make_shared<TProgressBar>();
  bar->Resize(100, 300, 200, 20);
  bar->SetState(50);
  bar->barImage = SolidImage(200, 20, 0xFF800000);
  bar->glowImage = SolidImage(200, 20, 0xFFFFFFFF);
  bar->glowAlpha = 0.4f;
  DrawBar(bar);
  const std::uint32_t lit = Pixel(120, 310);
  // A white glow at 0.4 adds about 0.4 × 255 ≈ 102 to each channel: red 0x80 + 102, green 102 from
  // 0.
  EXPECT_NEAR(static_cast<int>(lit >> 16), 0x80 + 102, 2);
  EXPECT_NEAR(static_cast<int>((lit >> 8) & 0xFF), 102, 2);
  // The fill ends at 200, so the bar and the glow stop at 198; column 198 stays black.
  EXPECT_EQ(Pixel(198, 310), 0u) << "the highlight is cut with the bar";
}

}  // namespace
