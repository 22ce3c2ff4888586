// Floating scores, shards, the bonus clock and the two pearl flights.
#include "SceneryWorld.h"
#include "game/foundation/ResourceBinding.h"
#include "game/play/Level.h"
#include "game/scenery/BonusClockEffect.h"
#include "game/scenery/FadeImageEffect.h"
#include "game/scenery/FloatingScoreEffect.h"
#include "game/scenery/PearlEffect.h"
#include "game/scenery/ScorePearlEffect.h"
#include "game/scenery/SpreadEffect.h"

namespace {
class ScoreAndPearlEffectsTest : public SceneryWorld {
 protected:
  // Scans the widget manager's list for this very pointer, not an equal object. The tests use it
  // to check that an effect added itself on creation and removed itself once it died.
  bool Listed(const TWidgetPtr& w) const {
    for (const TWidgetPtr& listed : gWidgetManager->Widgets())
      if (listed == w) return true;
    return false;
  }
};
}  // namespace

TEST_F(ScoreAndPearlEffectsTest, AFloatingScoreShowsItsPointsRisesAndFadesOut) {
  // Each case pairs a point value with its expected text and a scripted sway draw with its
  // expected sway. Positive values get a "+", zero and negative values get none. A draw of 1 gives
  // a sway of 5 and a draw of 2 gives -5, whatever the sign of the points.
  const struct {
    int points;
    const char* text;
    int swayDraw;
    float sway;
  } cases[] = {{150, "+150", 1, 5}, {-150, "-150", 2, -5}, {0, "0", 1, 5}, {1, "+1", 2, -5}};
  for (const auto& c : cases) {
    // The draw is queued before Create, so the construction of the effect reads it.
    random.ScriptInts({c.swayDraw});
    const auto score = CFloatingScoreEffect::Create(c.points, TVector2{300, 400});
    EXPECT_EQ(score->text, c.text);
    EXPECT_FLOAT_EQ(score->sway, c.sway);
  }
  const auto score = CFloatingScoreEffect::Create(100, TVector2{300, 400});
  // Half of a 3000 ms life: y falls from 400 to 310, 90 px in 1.5 s. Alpha is 255 × 0.5 = 127.5,
  // kept as 127.
  score->Update(1500);
  EXPECT_FLOAT_EQ(score->pos->y, 310) << "60 px a second upwards";
  EXPECT_EQ(score->Alpha(), 127);
  EXPECT_EQ(score->IsDead(), 0);
  // The age reaches 3000 here, so the effect is dead and fully transparent.
  score->Update(1500);
  EXPECT_EQ(score->IsDead(), 1);
  EXPECT_EQ(score->Alpha(), 0);
  score->Update(100);
  EXPECT_FLOAT_EQ(score->age, 3000) << "held at its lifetime";
}

TEST_F(ScoreAndPearlEffectsTest, APieceShattersIntoThreeShardsATriangleAndAtLeastSix) {
  const struct {
    int type;
    float k;
    int max;
    int shards;
  } cases[] = {{0, 1, -1, 6}, {1, 1, -1, 9}, {1, 3, -1, 27}, {1, 3, 10, 10}, {0, 1, 4, 4}};
  for (const auto& c : cases) {
    const auto spread = CSpreadEffect::Create(Piece(c.type), 4000, c.k, c.max);
    EXPECT_EQ(spread->particles->EnumParticles(), c.shards) << c.type << " " << c.k << " " << c.max;
  }
  const auto spread = CSpreadEffect::Create(Piece(0), 4000, 1, -1);
  // With a 4000 ms life, 3999 ms leaves it alive and the next 1 ms ends it.
  spread->Update(3999);
  EXPECT_EQ(spread->IsDead(), 0);
  spread->Update(1);
  EXPECT_EQ(spread->IsDead(), 1) << "dies with its last shard";
}

TEST_F(ScoreAndPearlEffectsTest, AClickedBirdFadesOverItsTime) {
  // A null image is accepted; only the 500 ms lifetime matters here.
  const auto fade = CFadeImageEffect::Create(nullptr, TVector2{10, 20}, 500);
  fade->Update(499);
  EXPECT_EQ(fade->IsDead(), 0);
  fade->Update(1);
  EXPECT_EQ(fade->IsDead(), 1);
}

TEST_F(ScoreAndPearlEffectsTest, TheBonusClockTicksEverySecondAndBeepsInTheRedZone) {
  SOUND_DANGER = Sound("danger");
  auto level = std::make_shared<CLevel>();
  level->state = CLevel::kPlaying;
  level->timeLeft = 12000;
  const auto clock = CBonusClockEffect::Create(level.get(), 12000);
  EXPECT_EQ(clock->UsedDegrees(), 0) << "the intro shows an empty shadow";
  // Restored with 3000 ms left: the first update of 0 ms ticks at once.
  level->timeLeft = 3000;
  // 3000 of 12000 ms left means 9000/12000 of 360 degrees, which is 270.
  clock->Update(0);
  EXPECT_EQ(clock->UsedDegrees(), 270);
  EXPECT_TRUE(TakeSounds().empty());
  const struct {
    float left;  // time left before the frame
    float step;
    int beeps;
    float tickTime;
  } frames[] = {
      {1500, 999, 0, 999}, {1000, 1, 0, 0},  // a tick above the red zone (996 ms of 12000) is silent
      {996, 500, 0, 500},  {900, 600, 1, 100}, {300, 1000, 1, 100},
  };
  // tickTime keeps its remainder past each 1000 ms tick. 999 + 1 ticks to 0 in silence, since 1000
  // ms left is above the red zone. 0 + 500 makes 500 with no tick. 500 + 600 makes 1100, which
  // ticks and beeps and leaves 100. 100 + 1000 does the same again.
  for (const auto& f : frames) {
    level->timeLeft = f.left;
    clock->Update(f.step);
    EXPECT_EQ(static_cast<int>(TakeSounds().size()), f.beeps) << f.left;
    EXPECT_FLOAT_EQ(clock->tickTime, f.tickTime) << f.left;
  }
  EXPECT_EQ(clock->IsDead(), 0);
  // Once the level leaves kPlaying, the next update ends the clock.
  level->state = CLevel::kEnding;
  clock->Update(16);
  EXPECT_EQ(clock->IsDead(), 1);
  SOUND_DANGER = nullptr;
  // A level without time never divides by it.
  EXPECT_EQ(CBonusClockEffect::Create(level.get(), 0)->UsedDegrees(), 360);
}

TEST_F(ScoreAndPearlEffectsTest, APearlFliesStraightToTheCounterTrailingStarsThenLeaves) {
  const auto pearl = CPearlEffect::PearlEffect(TVector2{110, 533});
  EXPECT_TRUE(Listed(pearl));
  EXPECT_EQ(pearl->clip, 0);
  // The flight is straight and even. Halfway through 900 ms it has covered (400, -150) of the
  // (800, -300) from (110, 533) to (910, 233). Nine stars at 450 ms make one per 50 ms.
  pearl->Update(450);
  EXPECT_FLOAT_EQ(pearl->pos->x, 510);
  EXPECT_FLOAT_EQ(pearl->pos->y, 383);
  EXPECT_EQ(pearl->particles->EnumParticles(), 9) << "one star per 50 ms of flight";
  pearl->Update(325);  // 125 ms left: half faded
  // 125 of the last 250 ms are left, so alpha is 127.
  EXPECT_EQ(pearl->sprite->GetAlpha(), 127);
  pearl->Update(125);
  EXPECT_FLOAT_EQ(pearl->pos->x, 910);
  EXPECT_FLOAT_EQ(pearl->pos->y, 233);
  EXPECT_EQ(pearl->sprite->GetAlpha(), 0);
  EXPECT_TRUE(Listed(pearl)) << "its stars still fall";
  // 500 more ms let the trailing stars finish before the widget goes.
  for (int k = 0; k < 25; ++k) pearl->Update(20);
  EXPECT_FALSE(Listed(pearl));
  EXPECT_EQ(pearl->IsDead(), 1);
}

TEST_F(ScoreAndPearlEffectsTest, AScoreStarArrivesExactlyAtItsPointOfTheCounterAtTheEndOfItsLife) {
  const TVector2 s{950, 150}, d{910, 230};
  const struct {
    std::vector<float> steps;
    float x, y;
  } cases[] = {
      {{400}, 920, 210},                      // half its life: three quarters of the way
      {{800}, 910, 230},                      // the whole life in one step
      {{16.7f, 33.3f, 250, 100, 400}, 910, 230},  // uneven frames
  };
  for (const auto& c : cases) {
    // From (950, 150) to (910, 230) in 800 ms under constant deceleration. At half its life it has
    // covered 1 - 0.5² = 3/4 of the way, which is (920, 210). The uneven steps sum to exactly 800
    // and still land on the target.
    const auto star = CStarFlight::Create(std::make_shared<CImage>(), s, d, 800);
    for (float step : c.steps) star->Update(step);
    EXPECT_FLOAT_EQ(star->GetPos()->x, c.x);
    EXPECT_FLOAT_EQ(star->GetPos()->y, c.y);
  }
  const auto star = CStarFlight::Create(std::make_shared<CImage>(), s, d, 800);
  // 2 × 80 / 0.8 s gives 200 px/s. The acceleration is -2 × 80 / 0.8² = -250 px/s².
  EXPECT_FLOAT_EQ(star->GetVel()->y, 200) << "it starts at 2 (d - s) / T";
  EXPECT_FLOAT_EQ(star->GetAcc()->y, -250);
}

TEST_F(ScoreAndPearlEffectsTest, AScoreStreamEmitsForOneSecondAndLeavesWithItsLastStar) {
  const auto stream = CScorePearlEffect::Create();
  EXPECT_TRUE(Listed(stream));
  // A huge life keeps every star alive, so the count shows only emission.
  stream->lifeBase = 100000;  // every star outlives the count
  stream->Update(20);
  EXPECT_EQ(stream->particles->EnumParticles(), 1) << "the first update already makes a star";
  for (int k = 0; k < 49; ++k) stream->Update(20);
  // Emitting at 0, 50, …, 1000 ms gives 21 stars after 1000 ms.
  EXPECT_EQ(stream->particles->EnumParticles(), 21);
  stream->Update(20);
  EXPECT_EQ(stream->particles->EnumParticles(), 21) << "the second of emitting is over";

  const auto shipped = CScorePearlEffect::Create();
  int frames = 0;
  // The 200-frame cap (4000 ms) only keeps the loop from running forever.
  for (; frames < 200 && Listed(shipped); ++frames) shipped->Update(20);
  EXPECT_FALSE(Listed(shipped));
  EXPECT_EQ(shipped->IsDead(), 1);
  EXPECT_GT(frames * 20, 1000 + 700);
  // The 40 ms are two frames of slack for the last star's death to be seen.
  EXPECT_LE(frames * 20, 1000 + 899 + 40) << "the last star lives at most 899 ms";
}
