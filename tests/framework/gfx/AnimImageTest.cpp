/*
 * Checks TAnimImage, a frame counter over an image strip loaded through ResSandbox. Update and
 * GetFrame compare GameTime with lastTime and step frame by one when more than the current frame's
 * delay has passed. The mode decides what happens at the ends: loop, ping-pong, once or backwards.
 * Load2 takes the frame count, speed, delays and mode from the strip's resource, MirrorImage swaps
 * in a mirrored strip, and GetAnimCel maps a time straight to a frame.
 */
#include "framework/gfx/AnimImage.h"

#include <gtest/gtest.h>

#include "framework/core/FrameSync.h"
#include "support/FakeRandom.h"
#include "support/OffscreenScreen.h"
#include "support/ResSandbox.h"

namespace {

// GameTime is global, so each test starts it from 0 and sets it back to 0 afterwards.
class AnimImageTest : public ::testing::Test {
 protected:
  void SetUp() override { GameTime = 0; }
  void TearDown() override { GameTime = 0; }

  // Updates once a millisecond up to `until`; (time, frame) of every step taken.
  std::vector<std::pair<int, int>> StepsUntil(TAnimImage& anim, int until) {
    std::vector<std::pair<int, int>> steps;
    // Starts 1 ms after the current GameTime, so several calls can carry on from where the last
    // one stopped.
    for (int t = static_cast<int>(GameTime) + 1; t <= until; ++t) {
      GameTime = static_cast<float>(t);
      int before = anim.lastTime;
      anim.Update();
      // A step is recognised because Update moved lastTime; a changed frame alone would miss
      // ping-pong steps that repeat a frame.
      if (anim.lastTime != before) steps.emplace_back(t, anim.frame);
    }
    return steps;
  }

  ResSandbox res;
};

// One animation mode run for a number of updates, each of them past the 100 ms delay.
struct ModeCase {
  const char* name;
  int mode;
  int startFrame;
  std::vector<int> frames;  // the start frame, then the frame after each Update
  int stoppedAfter;         // Updates until stopped is set; -1 never
};

// Gives each instance its name in gtest output instead of a byte dump.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class AnimImageModes : public AnimImageTest, public ::testing::WithParamInterface<ModeCase> {};

}  // namespace

TEST_P(AnimImageModes, StepOneFramePerDelay) {
  const ModeCase& c = GetParam();
  res.LoadedStrip("strip", 3, 100, c.mode);
  TAnimImagePtr anim = TAnimImage::Load2("strip", -1);
  ASSERT_TRUE(anim);
  anim->frame = c.startFrame;
  std::vector<int> seen{anim->frame};
  int stoppedAt = -1;
  for (std::size_t i = 1; i < c.frames.size(); ++i) {
    GameTime += 1000;  // always past the delay: one step per Update
    anim->Update();
    seen.push_back(anim->frame);
    if (anim->stopped && stoppedAt < 0) stoppedAt = static_cast<int>(i);
  }
  EXPECT_EQ(seen, c.frames);
  EXPECT_EQ(stoppedAt, c.stoppedAfter);
}

// Mode 0 is not a named mode and runs forward like a loop. Ping-pong shows each end frame twice
// (2, 2 and 0, 0). Once and backwards rewind after the last frame and set stopped on that same
// update; backwards from frame 0 jumps to frame 2 and stops at once.
INSTANTIATE_TEST_SUITE_P(
    Sequences, AnimImageModes,
    ::testing::Values(ModeCase{"loop", 1, 0, {0, 1, 2, 0, 1, 2, 0}, -1},
                      ModeCase{"unknown_mode_runs_forward", 0, 0, {0, 1, 2, 0, 1}, -1},
                      ModeCase{"pingpong", 3, 0, {0, 1, 2, 2, 1, 0, 0, 1, 2}, -1},
                      ModeCase{"once", 2, 0, {0, 1, 2, 0, 0, 0}, 3},
                      ModeCase{"back_from_last", 4, 2, {2, 1, 0, 2, 2, 2}, 3},
                      ModeCase{"back_from_first", 4, 0, {0, 2, 2}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// GetFrame updates as well. Each step is measured from the time the previous step was noticed, so
// with checks every 16 ms the first step comes at 112, the first check more than 100 ms in, and
// the following steps at 224 and 336.
TEST_F(AnimImageTest, AFrameLastsUntilTheFirstUpdatePastItsDelay) {
  res.LoadedStrip("strip", 3, 100, TAnimImage::MODE_LOOP);
  TAnimImagePtr anim = TAnimImage::Load2("strip", -1);
  std::vector<int> changes;
  int frame = anim->frame;
  for (int t = 16; t <= 400; t += 16) {
    GameTime = static_cast<float>(t);
    if (anim->GetFrame() != frame) changes.push_back(t);
    frame = anim->frame;
  }
  // Not caught up: each frame lasts 112 ms at 16 ms a frame, not 100.
  EXPECT_EQ(changes, (std::vector<int>{112, 224, 336}));
}

// With three frames, the second update reaches frame 2 and CheckComplete reports true. The third
// rewinds to 0 and sets stopped, and CheckComplete is false again.
TEST_F(AnimImageTest, OnceIsCompleteOnlyUntilTheUpdateThatRewinds) {
  res.LoadedStrip("strip", 3, 10, TAnimImage::MODE_ONCE);
  TAnimImagePtr anim = TAnimImage::Load2("strip", -1);
  std::vector<int> complete;
  for (int i = 0; i < 4; ++i) {
    GameTime += 100;
    anim->Update();
    complete.push_back(anim->CheckComplete());
  }
  EXPECT_EQ(complete, (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(anim->stopped, 1);
  // The owner restarts a run by clearing stopped and resetting the time.
  anim->stopped = 0;
  anim->ResetTime();
  GameTime += 100;
  // With stopped cleared and lastTime reset, 100 ms is past the 10 ms delay, so the animation
  // steps again.
  EXPECT_EQ(anim->GetFrame(), 1);
}

TEST_F(AnimImageTest, PingpongReadsTheSecondHalfOfTheDelaysOnTheWayBack) {
  res.LoadedStrip("strip", 3, 999, TAnimImage::MODE_PINGPONG, "10,20,30,40,50,60");
  TAnimImagePtr anim = TAnimImage::Load2("strip", -1);
  // The total is the sum of all six delays, 10 + 20 + ... + 60 = 210.
  EXPECT_EQ(anim->totalTime, 210);
  // Each step comes 1 ms after its delay: frame 0 for d0, 1 for d1, 2 for d2 then d3, 1 for
  // d4, 0 for d5 then d0.
  std::vector<std::pair<int, int>> expected{{11, 1},  {32, 2},  {63, 2}, {104, 1},
                                            {155, 0}, {216, 0}, {227, 1}};
  EXPECT_EQ(StepsUntil(*anim, 230), expected);
}

TEST_F(AnimImageTest, FramesWithoutAListedDelayLastTheStripSpeed) {
  struct Case {
    int mode;
    const char* delays;
    int total;
    std::vector<std::pair<int, int>> steps;
  };
  // Frames without a listed delay use the strip speed of 200. In the loop only frame 0 has 50, so
  // the total is 50 + 200 + 200 = 450, and frame 0 lasts 50 ms again after the wrap (453 to 504).
  // The ping-pong total is 10 + 20 + 30 + 3 × 200 = 660.
  const Case cases[] = {
      {TAnimImage::MODE_LOOP, "50", 450, {{51, 1}, {252, 2}, {453, 0}, {504, 1}}},
      // pingpong needs six: the way back has none listed
      {TAnimImage::MODE_PINGPONG, "10,20,30", 660, {{11, 1}, {32, 2}, {63, 2}, {264, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delays);
    GameTime = 0;
    res.LoadedStrip("short", 3, 200, c.mode, c.delays);
    TAnimImagePtr anim = TAnimImage::Load2("short", -1);
    EXPECT_EQ(anim->totalTime, c.total);
    EXPECT_EQ(StepsUntil(*anim, c.steps.back().first), c.steps);
    // Unloading the scope frees the name, so the next case can load the same name again.
    res.manager().UnLoadScope("test");
  }
}

TEST_F(AnimImageTest, GetCelSpreadsTheFramesOverTheCycle) {
  struct Case {
    int mode, time, cel;
  };
  // 13 frames of 40 ms; the divisor is 521, so 40 still shows frame 0.
  // A negative time gives a negative remainder, so a negative frame.
  const Case cases[] = {{1, 0, 0},    {1, 40, 0},    {1, 41, 1},   {1, 519, 12},
                        {1, 520, 0},  {1, 1081, 1},  {1, -41, -2}, {2, 519, 12},
                        {2, 520, 12}, {2, 5000, 12}, {3, 519, 6},  {3, 1039, 12},
                        {3, 1040, 0}};
  // With the loop mode, 520 ms wraps back to frame 0 and 1081 acts like 41. Once holds frame 12
  // from 519 ms on. Ping-pong takes 1040 ms for a full cycle, so 519 ms is only at frame 6.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " time " << c.time);
    res.manager().UnLoadScope("test");
    res.LoadedStrip("cel", 13, 40, c.mode);
    TAnimImagePtr anim = TAnimImage::Load2("cel", -1);
    EXPECT_EQ(anim->GetAnimCel(c.time), c.cel);
  }
}

TEST_F(AnimImageTest, WithoutATotalTimeGetCelIsFrameZero) {
  // No "animspeed" and no delays: speed -1, so the total is negative.
  res.LoadedStrip("nospeed", 4, -1, TAnimImage::MODE_LOOP);
  TAnimImagePtr anim = TAnimImage::Load2("nospeed", -1);
  EXPECT_EQ(anim->speed, -1);
  EXPECT_LT(anim->totalTime, 0);
  for (int time : {0, 5, 1000, -7}) EXPECT_EQ(anim->GetAnimCel(time), 0);
  // ...and a negative delay steps at every Update.
  anim->Update();
  anim->Update();
  EXPECT_EQ(anim->frame, 2);

  // A speed of 0 gives a total of 0, which also maps every time to frame 0.
  res.LoadedStrip("zero", 4, 0, TAnimImage::MODE_ONCE);
  EXPECT_EQ(TAnimImage::Load2("zero", -1)->GetAnimCel(100), 0);
}

TEST_F(AnimImageTest, Load2TakesTheResourceOrTheGivenTiming) {
  res.LoadedStrip("Strip_A", 5, 70, TAnimImage::MODE_PINGPONG, "100, 145,  7");
  res.LoadedStrip("strip_b", 4, 90, TAnimImage::MODE_BACK);
  GameTime = 1234.7f;

  // The lookup ignores case, but id keeps the spelling the caller gave. lastTime is the GameTime
  // 1234.7 truncated to 1234. The delay list is read despite its extra spaces.
  TAnimImagePtr a = TAnimImage::Load2("STRIP_a", -1);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->id, "STRIP_a");
  EXPECT_EQ(a->lastTime, 1234);
  EXPECT_EQ(a->frames, 5);
  EXPECT_EQ(a->speed, 70);
  EXPECT_EQ(a->mode, TAnimImage::MODE_PINGPONG);
  EXPECT_EQ(a->hasDelays, 1);
  EXPECT_EQ(a->delays, (std::vector<int>{100, 145, 7}));
  EXPECT_EQ(a->animated, 1);
  EXPECT_EQ(a->isStatic, 0);
  EXPECT_EQ(a->width, 4);
  EXPECT_EQ(a->image, res.manager().GetImage("strip_a"));

  // A speed given to Load2 replaces the resource's speed: 4 frames × 120 = 480. With -1 the
  // resource's 90 applies, giving 360.
  TAnimImagePtr b = TAnimImage::Load2("strip_b", 120);
  EXPECT_EQ(b->speed, 120);
  EXPECT_EQ(b->totalTime, 480);
  EXPECT_EQ(b->hasDelays, 0);
  EXPECT_EQ(TAnimImage::Load2("strip_b", -1)->totalTime, 360);
}

// A still image becomes a static animation with no frames or speed; only its size comes from the
// image, and it stays at frame 0 whatever the time.
TEST_F(AnimImageTest, Load2OfAStillImage) {
  res.LoadedImage("still", 30, 20);
  TAnimImagePtr anim = TAnimImage::Load2("still", 50);
  ASSERT_TRUE(anim);
  EXPECT_EQ(anim->isStatic, 1);
  EXPECT_EQ(anim->animated, 0);
  EXPECT_EQ(anim->frames, 0);
  EXPECT_EQ(anim->speed, 0);
  EXPECT_EQ(anim->mode, TAnimImage::MODE_LOOP);
  EXPECT_EQ(anim->width, 30);
  EXPECT_EQ(anim->height, 20);
  GameTime = 5000;
  EXPECT_EQ(anim->GetFrame(), 0);
  EXPECT_EQ(anim->GetAnimCel(123), 0);
}

// An empty id fails without printing anything. An unknown id prints its lower-cased "Not found"
// line twice. A sound resource, or a strip whose scope was unloaded, also gives no animation.
TEST_F(AnimImageTest, Load2WithoutAStripOrImageGivesNothing) {
  EXPECT_FALSE(TAnimImage::Load2("", -1));
  EXPECT_TRUE(res.printed.empty());

  EXPECT_FALSE(TAnimImage::Load2("NO_SUCH", -1));
  EXPECT_EQ(res.printed, (std::vector<std::string>{"Not found no_such", "Not found no_such"}));

  res.manager().ResLoadSound("sound/x.ogg", "A_SOUND", 0, "test");
  res.manager().entries.back()->data = std::make_shared<TSound>();
  EXPECT_FALSE(TAnimImage::Load2("a_sound", -1));

  res.LoadedStrip("unloaded", 3, 10, 1);
  res.manager().UnLoadScope("test");
  EXPECT_FALSE(TAnimImage::Load2("unloaded", -1));
}

// RandomizeTime draws from 0 to totalTime (3 × 100 = 300) and stores the result in lastTime. With
// 250, frame 0 holds until GameTime goes past 350.
TEST_F(AnimImageTest, RandomizeTimeHoldsTheFrameForUpToOneMoreCycle) {
  FakeRandom random;
  res.LoadedStrip("strip", 3, 100, TAnimImage::MODE_LOOP);
  TAnimImagePtr anim = TAnimImage::Load2("strip", -1);
  random.ScriptInts({250});
  anim->RandomizeTime();
  ASSERT_EQ(random.calls.size(), 1u);
  EXPECT_EQ(random.calls[0].low, 0);
  EXPECT_EQ(random.calls[0].high, 300);
  EXPECT_EQ(anim->lastTime, 250);
  GameTime = 350;
  EXPECT_EQ(anim->GetFrame(), 0);
  GameTime = 351;
  EXPECT_EQ(anim->GetFrame(), 1);

  // A negative total adds nothing.
  res.LoadedStrip("nospeed", 3, -1, TAnimImage::MODE_LOOP);
  TAnimImagePtr still = TAnimImage::Load2("nospeed", -1);
  int before = still->lastTime;
  still->RandomizeTime();
  EXPECT_EQ(random.calls.back().low, 0);
  EXPECT_EQ(random.calls.back().high, 0);
  EXPECT_EQ(still->lastTime, before);
}

// When a strip named id + "_MIRROR" is loaded, mirroring just swaps to it, and a second call swaps
// back to the original, with nothing printed.
TEST_F(AnimImageTest, MirrorPrefersAPreparedMirroredStrip) {
  res.LoadedStrip("shark", 2, 100, 1);
  auto mirror = res.LoadedStrip("shark_MIRROR", 2, 100, 1);
  TAnimImagePtr anim = TAnimImage::Load2("SHARK", -1);
  TImagePtr original = anim->image;
  MirrorImage(anim);
  EXPECT_EQ(anim->image, mirror->Image());
  EXPECT_EQ(anim->mirrored, 1);
  MirrorImage(anim);
  EXPECT_EQ(anim->image, original);
  EXPECT_EQ(anim->mirrored, 0);
  EXPECT_TRUE(res.printed.empty());
}

// Without a prepared mirror, each frame is flipped into a new image: in a 3-pixel row the pixel at
// x 0 moves to x 2. The source strip is left untouched. The failed lookup of the prepared mirror
// prints one "Not found".
TEST_F(AnimImageTest, MirrorWithoutAPreparedStripFlipsEveryFrame) {
  auto strip = res.LoadedStrip("fish", 2, 100, 1, "", 3, 1);
  TImagePtr original = strip->Image();
  for (int f = 0; f < 2; ++f) {
    TPixmapPtr pixels = TPixmap::Create(3, 1);
    pixels->WritePixel(0, 0, 0xFF000001u + f);
    SetImageFrame(original, f, pixels);
  }
  TAnimImagePtr anim = TAnimImage::Load2("fish", -1);
  MirrorImage(anim);
  ASSERT_NE(anim->image, original);
  EXPECT_EQ(anim->image->FrameCount(), 2);
  for (int f = 0; f < 2; ++f) {
    EXPECT_EQ(LockImage(anim->image, f)->ReadPixel(2, 0), 0xFF000001u + f);
    EXPECT_EQ(LockImage(anim->image, f)->ReadPixel(0, 0), 0u);
    UnlockImage(anim->image, f);
    EXPECT_EQ(LockImage(original, f)->ReadPixel(0, 0), 0xFF000001u + f);  // untouched
    UnlockImage(original, f);
  }
  EXPECT_EQ(res.printed, (std::vector<std::string>{"Not found fish_mirror"}));

  // Back: the strip's own record.
  MirrorImage(anim);
  EXPECT_EQ(anim->mirrored, 0);
  EXPECT_EQ(anim->image, original);

  // A still image has no strip record to go back to: each call flips a fresh copy.
  auto still = res.LoadedImage("rock", 3, 1);
  TPixmapPtr pixels = TPixmap::Create(3, 1);
  pixels->WritePixel(0, 0, 0xFF0000AAu);
  SetImageFrame(still->Image(), 0, pixels);
  TAnimImagePtr rock = TAnimImage::Load2("rock", -1);
  MirrorImage(rock);
  TImagePtr once = rock->image;
  MirrorImage(rock);
  EXPECT_EQ(rock->mirrored, 0);
  EXPECT_NE(rock->image, once);
  EXPECT_NE(rock->image, still->Image());
  EXPECT_EQ(rock->image->FrameCount(), 1);
  EXPECT_EQ(LockImage(rock->image, 0)->ReadPixel(0, 0), 0xFF0000AAu);
}

namespace {
// Draw tests need a real offscreen screen to read pixels back from, together with a resource
// sandbox.
class AnimImageDraw : public OffscreenScreenTest {
 protected:
  ResSandbox res;
};
}  // namespace

// SetScale_ scales the size and the draw by 0.5 whatever global scale is set. Afterwards Draw
// leaves the global scale at 1 instead of the 3 set before. A scale of -1 then draws at full size,
// so the green frame covers 200..240.
TEST_F(AnimImageDraw, ScaleDrawsAtHalfSizeAndLeavesTheScaleAtOne) {
  auto strip = res.LoadedStrip("box", 2, 100, 1, "", 40, 40);
  for (int f = 0; f < 2; ++f) {
    TPixmapPtr pixels = TPixmap::Create(40, 40);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) pixels->WritePixel(x, y, f == 0 ? 0xFFFF0000u : 0xFF00FF00u);
    SetImageFrame(strip->Image(), f, pixels);
  }
  GameTime = 0;
  TAnimImagePtr anim = TAnimImage::Load2("box", -1);
  anim->SetScale_(0.5f);
  EXPECT_FLOAT_EQ(anim->GetWidth(), 20.0f);
  EXPECT_FLOAT_EQ(anim->GetHeight(), 20.0f);
  SetScale(3.0f, 3.0f);
  anim->Draw(100, 100);
  float sx = 0, sy = 0;
  GetScale(sx, sy);
  EXPECT_FLOAT_EQ(sx, 1.0f);
  EXPECT_FLOAT_EQ(sy, 1.0f);

  GameTime = 150;  // next frame: green, unscaled, beside the first
  anim->SetScale_(-1.0f);
  anim->Draw(200, 100);
  Grab();
  EXPECT_EQ(Pixel(110, 110), 0xFF0000u);
  EXPECT_EQ(Pixel(125, 125), 0x000000u);  // half of 40 (not three times)
  EXPECT_EQ(Pixel(230, 130), 0x00FF00u);
}

// DrawAnimImage sets a still image's frame back to 0 before drawing, so a stray frame cannot
// select a frame the image lacks.
TEST_F(AnimImageDraw, AStillImageAlwaysDrawsItsOnlyFrame) {
  auto still = res.LoadedImage("still", 10, 10);
  TPixmapPtr pixels = TPixmap::Create(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) pixels->WritePixel(x, y, 0xFF0000FFu);
  SetImageFrame(still->Image(), 0, pixels);
  TAnimImagePtr anim = TAnimImage::Load2("still", -1);
  anim->frame = 3;  // a caller's stray frame
  DrawAnimImage(anim, 50, 50);
  EXPECT_EQ(anim->frame, 0);
  Grab();
  EXPECT_EQ(Pixel(55, 55), 0x0000FFu);
}

// The totals saturate at the int limits instead of wrapping. The frame count is changed after
// loading, so the resource reports more frames than the strip holds.
TEST_F(AnimImageTest, TotalTimeOfAbsurdTimingsStopsAtTheEndsOfTheRange) {
  struct Case {
    int speed, frames, mode;
    const char* delays;
    int total;
  };
  const Case cases[] = {
      {1 << 30, 8, TAnimImage::MODE_LOOP, "", INT32_MAX},
      {-(1 << 30), 8, TAnimImage::MODE_PINGPONG, "", INT32_MIN},
      {10, 3, TAnimImage::MODE_LOOP, "2147483647,2147483647", INT32_MAX},
      {1 << 30, 1 << 30, TAnimImage::MODE_PINGPONG, "5", INT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    res.manager().UnLoadScope("test");
    res.LoadedStrip("huge", 1, c.speed, c.mode, c.delays);
    std::dynamic_pointer_cast<TResAnimImage>(res.manager().GetRes("huge"))->frames = c.frames;
    TAnimImagePtr anim = TAnimImage::Load2("huge", -1);
    EXPECT_EQ(anim->totalTime, c.total);
    GameTime = 1e9f;
    anim->Update();  // the way back of a huge pingpong reads no delay it does not have
  }
}
