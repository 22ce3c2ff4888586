// The short lights a piece wears: the insertion ring, the blink, the bonus pulse and the
// delay that hands an effect over in the same frame.
#include "game/scenery/LightEffects.h"

#include "SceneryWorld.h"

namespace {
class LightEffectsTest : public SceneryWorld {};
}  // namespace

TEST_F(LightEffectsTest, TheRingFadesInAndOutOver400MsAndPeaksAtAlpha60) {
  const CElementPtr piece = Piece(1);
  const auto ring = COnInsertEffect::Create(piece);
  const struct {
    float step;
    int alpha;
    int dead;
  } frames[] = {{0, 0, 0}, {100, 127, 0}, {100, 255, 0}, {100, 127, 0}, {99, 1, 0}, {1, 0, 1}};
  float elapsed = 0;
  for (const auto& f : frames) {
    ring->Update(f.step, *piece);
    elapsed += f.step;
    EXPECT_EQ(ring->Alpha(), f.alpha) << elapsed;
    EXPECT_EQ(ring->IsDead(), f.dead) << elapsed;
  }
  EXPECT_FLOAT_EQ(ring->timeLeft, 0);
}

TEST_F(LightEffectsTest, TheBlinkCirclesOnceWithFadesThatOverlapInAShortBlink) {
  const struct {
    int time;
    int dirDraw;  // 1: counter-clockwise (-1), 2: clockwise
    float elapsed;
    int alpha;
    float angle;
  } cases[] = {
      {600, 2, 0, 0, 360},    {600, 2, 75, 127, 315},   {600, 2, 150, 255, 270},
      {600, 1, 300, 255, -180}, {600, 1, 525, 127, -45}, {600, 1, 600, 0, 0},
      // 200 ms: the fade-out rule wins while under 150 ms remain, even where it is higher.
      {200, 2, 20, 34, 324},  {200, 2, 60, 238, 252},   {200, 2, 150, 85, 90},
  };
  // For a 600 ms clockwise blink the angle runs 360 * (1 - elapsed / time): 270 at 150 ms.
  // Counter-clockwise it is the negative: -180 at 300 ms and -45 at 525 ms. Alpha fades in over
  // the first 150 ms (127 at 75 ms) and out over the last 150 (127 at 525 ms). In the 200 ms blink
  // at 60 ms, the fade-out gives 140 / 150 * 255 = 238 and wins over the fade-in value of 102.
  for (const auto& c : cases) {
    const CElementPtr piece = Piece(0);
    // The scripted int is the direction draw, so each case fixes its direction.
    random.ScriptInts({c.dirDraw});
    const auto blink = CBlinkEffect::Create(piece, c.time);
    blink->Update(c.elapsed, *piece);
    EXPECT_EQ(blink->Alpha(), c.alpha) << c.time << "/" << c.elapsed;
    EXPECT_NEAR(blink->LightAngle(), c.angle, 1e-3) << c.time << "/" << c.elapsed;
    EXPECT_EQ(blink->IsDead(), c.elapsed >= static_cast<float>(c.time) ? 1 : 0);
  }
  // A blink of no length never divides by it.
  const auto none = CBlinkEffect::Create(Piece(0), 0);
  EXPECT_FLOAT_EQ(none->LightAngle(), 0);
}

TEST_F(LightEffectsTest, ThePulsePeaksAtHalfTimeAndAPulseOfNoLengthShowsNothing) {
  const CElementPtr piece = Piece(0);
  const auto pulse = CLightenEffect::Create(piece, CColor::Create(255, 255, 255, 45), 800);
  const struct {
    float step;
    int alpha;
  } frames[] = {{0, 0}, {200, 22}, {200, 45}, {200, 22}, {200, 0}};
  for (const auto& f : frames) {
    pulse->Update(f.step, *piece);
    EXPECT_EQ(pulse->Alpha(), f.alpha) << 800 - pulse->remaining;
  }
  EXPECT_EQ(pulse->IsDead(), 1);
  // A zero-length pulse with no colour returns 0 instead of dividing by its length.
  EXPECT_EQ(CLightenEffect::Create(piece, nullptr, 0)->Alpha(), 0);
}

TEST_F(LightEffectsTest, AFlashWaitsItsDelayThenItsRingRunsInTheSameFrame) {
  const CElementPtr piece = Piece(1);
  // After 200 ms only the delay effect is present. The 150 ms update crosses the 300 ms delay,
  // adds the ring and runs it for the full 150 ms, leaving 250 of its 400.
  piece->Flash(300);
  piece->Update(200);
  ASSERT_EQ(piece->effects.size(), 1u);
  piece->Update(150);
  ASSERT_EQ(piece->effects.size(), 2u);
  const auto ring = std::dynamic_pointer_cast<COnInsertEffect>(piece->effects[1]);
  ASSERT_NE(ring, nullptr);
  EXPECT_FLOAT_EQ(ring->timeLeft, 250) << "the ring had this frame's whole step";
  EXPECT_EQ(piece->effects[0]->IsDead(), 1);
}
