/*
 * Exercises the playing piece that CElement::Element builds from a type index and an animal index,
 * inside the PlayWorld fixture, which supplies the hint registry, player, scripted random numbers
 * and recorded sounds. Each Update(ms) advances rotation, gliding, fading and trembling together,
 * and the cases trace those timed states step by step. Other cases cover hit testing, light
 * frames, event hooks, insertion scoring, the effect list and a save and load round trip. Several
 * cases set public fields such as rotation directly before calling Update, so their expected
 * numbers are traced from those starting values.
 */
#include "game/play/Element.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/scenery/BonusEffect.h"
#include "game/scenery/LightEffects.h"

#include "PlayWorld.h"
#include "framework/platform/Stream.h"
#include "game/play/Bonus.h"

namespace {

class ElementTest : public PlayWorld {};

// Type 4 scores 60 and has element size 4. Each new piece registers its own hint anchor, whose id
// is one above the previous piece's. A nonzero animal index adds exactly one effect, a
// CBonusEffect.
TEST_F(ElementTest, TheFactoryGivesAFreshPieceWithItsAnchorAndAnimal) {
  CElementPtr plain = CElement::Element(4, 0);
  EXPECT_EQ(plain->GetId(), 4);
  EXPECT_EQ(plain->GetScore(), 60);
  EXPECT_EQ(plain->GetElementSize(), 4);
  EXPECT_FLOAT_EQ(plain->alpha, 1.0f);
  EXPECT_TRUE(plain->effects.empty());
  EXPECT_TRUE(HintContainer->IsRegistered(plain->hint.get()));
  CElementPtr other = CElement::Element(4, 0);
  EXPECT_EQ(other->hint->GetId(), plain->hint->GetId() + 1);

  CElementPtr withAnimal = CElement::Element(4, 3);
  EXPECT_EQ(withAnimal->GetBonus()->GetType(), 3);
  EXPECT_EQ(withAnimal->effects.size(), 1u);
  EXPECT_NE(std::dynamic_pointer_cast<CBonusEffect>(withAnimal->effects[0]), nullptr);

  // A single triangle never holds an animal, not even a random one.
  EXPECT_EQ(CElement::Element(0, 8)->GetBonus()->GetType(), 0);
}

// Type 99 is outside the loaded types, so the piece has no grid, scores 0 and misses every hit
// test. RotateClockwise starts nothing, yet InstantRotateClockwise still steps rotation from 0 to
// 1.
TEST_F(ElementTest, APieceWithoutTypeIsInertAndNeverEndsTheGame) {
  CElementPtr p = CElement::Element(99, 0);
  EXPECT_EQ(p->GetScore(), 0);
  EXPECT_EQ(p->GetElementSize(), 0);
  EXPECT_EQ(p->GetGrid(), nullptr);
  EXPECT_EQ(p->IsInElement(0, 0, 0), 0);
  p->RotateClockwise();
  EXPECT_EQ(p->IsRotating(), 0);
  const TVector2Ptr c = p->GetStraightGridCenter();
  EXPECT_FLOAT_EQ(c->x, 0);
  p->InstantRotateClockwise();
  EXPECT_EQ(p->rotation, 1);
}

TEST_F(ElementTest, TheHintAnchorLeavesTheRegistryWithThePiece) {
  CElementPtr p = CElement::Element(2, 0);
  // The raw pointer is kept before reset so the registry can still be asked about the anchor after
  // the last reference to the piece is gone.
  const CHintControl* anchor = p->hint.get();
  ASSERT_TRUE(HintContainer->IsRegistered(anchor));
  p.reset();
  EXPECT_FALSE(HintContainer->IsRegistered(anchor));
}

// A rotation step is 60 degrees over 100 ms, so 25 ms steps add 15 degrees each. Turning
// counterclockwise from 0 passes -30 and ends at rotation 5, where GetAngle rests at 300 (5 × 60).
// A 400 ms step from rotation 2 finishes once at 180 instead of carrying the surplus into another
// turn.
TEST_F(ElementTest, ARotationStepTakesAHundredMillisecondsAndIgnoresRequestsMeanwhile) {
  const struct {
    const char* why;
    int start;
    bool clockwise;
    std::vector<float> steps;
    std::vector<float> angles;  // GetAngle after each step
    int rotation;
  } cases[] = {
      {"clockwise in four steps", 0, true, {25, 25, 25, 25}, {15, 30, 45, 60}, 1},
      {"counterclockwise from 0 runs to -60, then rests at 300", 0, false, {50, 50}, {-30, 300}, 5},
      {"clockwise from 5 wraps to 0", 5, true, {100}, {0}, 0},
      {"a step longer than the time left ends it once", 2, true, {400}, {180}, 3},
  };
  for (const auto& c : cases) {
    CElementPtr p = CElement::Element(2, 0);
    p->rotation = c.start;
    // This first request starts the turn, and rotating stays set until the 100 ms have run.
    c.clockwise ? p->RotateClockwise() : p->RotateCounterclockwise();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      // The repeated request arrives while the piece is turning and must not queue another step;
      // if it did, the final rotation would be one further.
      c.clockwise ? p->RotateClockwise() : p->RotateCounterclockwise();  // ignored while turning
      p->Update(c.steps[i]);
      EXPECT_NEAR(p->GetAngle(), c.angles[i], 1e-3) << c.why << " step " << i;
    }
    EXPECT_EQ(p->rotation, c.rotation) << c.why;
    EXPECT_EQ(p->IsRotating(), 0) << c.why;
  }
}

// Gliding runs at 150 px/s. The (90, 120) target is 150 px away and a 100 ms frame covers 15 px,
// so arrival takes 10 frames. In these cases a purely horizontal or vertical target is reached at
// the first update, and the piece must end exactly on the target.
TEST_F(ElementTest, AGlideMovesAtTheGlideSpeedAndStopsOnTheTarget) {
  const struct {
    const char* why;
    float fromX, fromY, toX, toY;
    float step;
    int framesToArrive;
  } cases[] = {
      {"level target: arrives at the first update", 100, 100, 400, 100, 16, 1},
      {"straight below: arrives at the first update", 100, 100, 100, 300, 16, 1},
      {"150 px diagonal at 150 px/s, 100 ms frames", 0, 0, 90, 120, 100, 10},
      {"under a pixel moves slower than the speed: 75 px/s", 0, 0, 0.5f, 0.5f, 1, 7},
  };
  for (const auto& c : cases) {
    CElementPtr p = CElement::Element(2, 0);
    p->SetPos(TVector2{c.fromX, c.fromY});
    p->moveTo(TVector2{c.toX, c.toY});
    int frames = 0;
    // The 1000-frame cap ends the loop if moving never clears, so a failure shows up as a wrong
    // frame count rather than a hang.
    while (p->moving && frames < 1000) {
      p->Update(c.step);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesToArrive) << c.why;
    EXPECT_FLOAT_EQ(p->GetPos()->x, c.toX) << c.why;
    EXPECT_FLOAT_EQ(p->GetPos()->y, c.toY) << c.why;
  }
}

// Fade(1000) drops every effect at once. Each 250 ms lowers alpha by 0.25, alpha stays at 0 once
// reached, and the fading flag is cleared at the end.
TEST_F(ElementTest, AFadeEmptiesTheEffectsAndLowersTheAlphaToZero) {
  CElementPtr p = CElement::Element(4, 3);
  ASSERT_FALSE(p->effects.empty());
  p->Fade(1000);
  EXPECT_TRUE(p->effects.empty());
  const float steps[] = {250, 250, 250, 250, 250};
  const float alphas[] = {0.75f, 0.5f, 0.25f, 0, 0};
  for (int i = 0; i < 5; ++i) {
    p->Update(steps[i]);
    EXPECT_FLOAT_EQ(p->alpha, alphas[i]) << i;
  }
  EXPECT_EQ(p->fading, 0);
}

// SetTremble draws two scripted ints. In these cases the period is 450 ms plus the first int (50
// gives 500, 150 gives 600, 20 gives 470), and the second int picks the side: 2 positive, 1
// negative. The deflection peaks half way through a swing; when the swing ends, the period changes
// sign and trembleLeft refills.
TEST_F(ElementTest, TheTrembleSwingsHalfASineToEachSideInTurn) {
  random.ScriptInts({50, 2});  // period 500 ms, swinging to the positive side first
  CElementPtr p = CElement::Element(2, 0);
  p->SetTremble(1);
  EXPECT_FLOAT_EQ(p->tremblePeriod, 500);
  EXPECT_FLOAT_EQ(p->trembleLeft, 500);
  const double most = 0.05235833674669266 * 57.29999923706055;
  p->Update(250);  // half way through the swing: full deflection
  EXPECT_NEAR(p->trembleAngle, most, 1e-4);
  // GetAngle reports the tremble in whole degrees, so the fractional peak shows as 3.
  EXPECT_EQ(p->GetAngle(), 3.0f);  // whole degrees
  p->Update(250);  // the swing ends: the next one goes the other way
  EXPECT_FLOAT_EQ(p->tremblePeriod, -500);
  EXPECT_FLOAT_EQ(p->trembleLeft, 500);
  p->Update(250);
  EXPECT_NEAR(p->trembleAngle, -most, 1e-4);
  // Switching the tremble off zeroes the angle at once, without waiting for the swing to end.
  p->SetTremble(0);
  EXPECT_EQ(p->trembleAngle, 0);
  EXPECT_EQ(p->GetAngle(), 0.0f);
  random.ScriptInts({150, 1});
  p->SetTremble(1);
  EXPECT_FLOAT_EQ(p->tremblePeriod, -600);
}

TEST_F(ElementTest, HitTestFollowsTheTrianglesOfTheCurrentDirection) {
  // Type 0 (single triangle): direction 0 is the up cell (0, 0), pivot (20, 24); direction 1
  // the down cell (1, 0), pivot (40, 12). The hexagon (type 4) covers columns 0..2, rows 0..1.
  const struct {
    const char* why;
    int type, rotation;
    float x, y, probe;
    int hit;
  } cases[] = {
      {"a triangle at its pivot", 0, 0, 100, 100, 0, 1},
      {"a turned triangle at its pivot on a strip border", 0, 1, 100, 100, 0, 1},
      {"the box's top-left corner: inside the box, off the up triangle", 0, 0, 80, 76, 0, 0},
      {"the up triangle's base, left end", 0, 0, 80.5f, 110.9f, 0, 1},
      {"left of the triangle's slanted side", 0, 0, 82, 100, 0, 0},
      {"the same point probed 8 px toward the pivot", 0, 0, 82, 100, 8, 1},
      {"far outside, probed", 0, 0, 150, 100, 8, 0},
      {"within the probe of the pivot: the pivot itself", 0, 0, 105, 103, 8, 1},
      {"hexagon, middle", 4, 0, 100, 100, 0, 1},
      {"hexagon, inside its last triangle", 4, 0, 141, 100, 0, 1},
      {"hexagon, right of its last triangle", 4, 0, 158, 100, 0, 0},
      {"left of the box", 4, 0, 59, 100, 0, 0},
      {"175 px below the box's top never hits", 4, 0, 100, 64 + 175, 0, 0},
  };
  for (const auto& c : cases) {
    CElementPtr p = CElement::Element(c.type, 0);
    p->rotation = c.rotation;
    // With the piece at (100, 100) the pivot sits on that point, and the box's top-left is the
    // position minus the pivot: (80, 76) for direction 0.
    p->SetPos(TVector2{100, 100});
    // With probe 0, only points inside a triangle of the current direction hit. A positive probe
    // also tries the point moved that many pixels toward the pivot, so (82, 100) misses on its own
    // but hits with probe 8.
    EXPECT_EQ(p->IsInElement(c.x, c.y, c.probe), c.hit) << c.why;
  }
}

// The left-up point is the position minus the pivot, lowered by 35: (100 − 20, 100 − 24 + 35) =
// (80, 111) in direction 0, and (100 − 40, 100 − 12 + 35) = (60, 123) after one turn. Direction is
// the rotation modulo the type's directions, so rotation 5 of a two-direction type is direction 1,
// while GetStraightGrid still gives the unturned mask.
TEST_F(ElementTest, GeometryFollowsTheRotation) {
  CElementPtr p = CElement::Element(0, 0);
  p->SetPos(TVector2{100, 100});
  EXPECT_EQ(p->GetDirection(), 0);
  EXPECT_FLOAT_EQ(p->GetLeftUpPoint()->x, 80);
  EXPECT_FLOAT_EQ(p->GetLeftUpPoint()->y, 111);
  p->InstantRotateClockwise();
  EXPECT_EQ(p->GetDirection(), 1);
  EXPECT_EQ(p->GetGrid()->cells[1][0], 1);
  EXPECT_FLOAT_EQ(p->GetLeftUpPoint()->x, 60);
  EXPECT_FLOAT_EQ(p->GetLeftUpPoint()->y, 123);
  p->rotation = 5;
  EXPECT_EQ(p->GetDirection(), 1);
  EXPECT_EQ(p->GetStraightGrid()->cells[0][0], 1);
  // A balloon of the piece's anchor follows it, in whole pixels.
  p->hint->AddHint(CHint::Create(0, 0, 100, 50, "", 0, 150, 0, 0));
  p->SetPos(TVector2{12.7f, -30.2f});
  // The anchor point is truncated toward zero: 12.7 gives 12 and -30.2 gives -30.
  EXPECT_FLOAT_EQ(p->hint->hint->anchorPoint->x, 12);
  EXPECT_FLOAT_EQ(p->hint->hint->anchorPoint->y, -30);
  // Changing a copy of the mask does not change the piece.
  p->GetGrid()->cells[0][0] = 1;
  EXPECT_EQ(p->GetGrid()->cells[0][0], 0);
}

// Each case gives a light position relative to the piece, plus the piece's angle. LightFramesFor
// picks two of the frames 0, 2, 4 and 6, each weighted by one minus an angle difference over
// 45.01, so a weight near zero marks a frame that barely shows. The last case shows the piece's
// own angle turning the side the light appears to come from.
TEST_F(ElementTest, LightFramesBlendTheFourLitSides) {
  const struct {
    float relX, relY, angle;
    int frameA;
    float weightA;
    int frameB;
    float weightB;
  } cases[] = {
      {0, -1, 0, 0, 1 - 45 / 45.01f, 6, 1},      // straight above: L 0
      {-100, 0, 0, 2, 1 - 45 / 45.01f, 0, 1},    // to the left: L 90, frame 0 alone
      {0, 100, 0, 4, 1 - 45 / 45.01f, 2, 1},     // below: L 180
      {100, 0, 0, 6, 1 - 45 / 45.01f, 4, 1},     // to the right: L 270
      {-100, -100, 0, 0, 1, 0, 1 - 45 / 45.01f},  // above left: L 45
      {170, -100, 0, 6, 1 - 15 / 45.01f, 4, 1 - 30 / 45.01f},  // L 300: frame 4 fades into 6
      {0, -1, 90, 2, 1 - 45 / 45.01f, 0, 1},  // above a piece turned a quarter: to its left
  };
  for (const auto& c : cases) {
    const LightFrames f = LightFramesFor(LightDirection(c.relX, c.relY, c.angle));
    EXPECT_EQ(f.frameA, c.frameA) << c.relX << "," << c.relY << "," << c.angle;
    EXPECT_NEAR(f.weightA, c.weightA, 1e-5) << c.relX << "," << c.relY;
    EXPECT_EQ(f.frameB, c.frameB) << c.relX << "," << c.relY << "," << c.angle;
    EXPECT_NEAR(f.weightB, c.weightB, 1e-5) << c.relX << "," << c.relY;
  }
}

// OnInsert(0) is a refusal: it plays the cannot-insert sound and keeps the animal's sparkle.
// OnInsert(1) replaces the effect list with a single COnInsertEffect and plays the bonus sound for
// this piece with animal 2. The drop and pick-up hooks then add their own sounds in call order.
TEST_F(ElementTest, TheEventHooksHearOfEachStepAndTheRingReplacesTheEffects) {
  CElementPtr p = CElement::Element(4, 2);
  sounds.Clear();
  p->OnInsert(0);
  EXPECT_EQ(p->effects.size(), 1u);  // a refusal keeps the sparkle
  p->OnInsert(1);
  ASSERT_EQ(p->effects.size(), 1u);
  EXPECT_NE(std::dynamic_pointer_cast<COnInsertEffect>(p->effects[0]), nullptr);
  p->OnDrop();
  p->OnPickUp(1, 0);
  EXPECT_EQ(sounds.Played(), (std::vector<std::string>{"SOUND_ELEMENT_CANNOT_INSERT", "SOUND_ELEMENT_WITH_BONUS",
                                                       "SOUND_DROP_ELEMENT2", "SOUND_PICKUP_ELEMENT_IN_SKY"}));
}

TEST_F(ElementTest, AfterInsertionScoresThePieceAndFreesItsAnimalOnce) {
  // With no bonus data loaded, the animal adds no score, so the player gets only the type's 60.
  CBonus::LoadFrom(nullptr);
  CElementPtr p = CElement::Element(4, 4);  // an octopus
  p->SetPos(TVector2{200, 300});
  // AfterInsertion releases the animal: it is counted once for the player and once in the
  // statistics, and the piece's bonus drops to type 0. A later FreeAnimal therefore finds no
  // animal and counts nothing.
  p->AfterInsertion();
  EXPECT_EQ(Player->GetScore(), 60);
  EXPECT_EQ(Player->GetBonusCount(CPlayerInfo::kOctopus), 1);
  EXPECT_EQ(Player->GetStatistic().animalsReleased, 1);
  EXPECT_EQ(p->GetBonus()->GetType(), 0);
  p->FreeAnimal();
  EXPECT_EQ(Player->GetBonusCount(CPlayerInfo::kOctopus), 1);
  EXPECT_EQ(Player->GetStatistic().animalsReleased, 1);
}

TEST_F(ElementTest, BlinkAndFlashPutTheirEffectsOnThePiece) {
  CElementPtr p = CElement::Element(2, 0);
  // Flash(300) adds an effect that waits 300 ms before putting a COnInsertEffect ring on the
  // piece. The ring is appended after the waiting effect, and the next Draw removes the spent one.
  p->Flash(300);
  ASSERT_EQ(p->effects.size(), 1u);
  p->Update(200);
  EXPECT_EQ(p->effects.size(), 1u);
  p->Update(100);  // the delayed ring lands on the piece in the walk
  ASSERT_EQ(p->effects.size(), 2u);
  EXPECT_NE(std::dynamic_pointer_cast<COnInsertEffect>(p->effects[1]), nullptr);
  p->Draw();  // dead effects leave at the next drawing
  EXPECT_EQ(p->effects.size(), 1u);
}

// The fade has run 100 + 40 ms before saving and 60 ms after loading, so alpha is 1 − 200/800 =
// 0.75. The turn had 60 of its 100 ms left; the 60 ms update finishes it, moving rotation from 4
// to 5 and the angle to 300. The glide covers 300 − 120.5 = 179.5 px, but its length is truncated
// to 179 before being scaled to 150 px/s, which gives the expected velocity.
TEST_F(ElementTest, ThePieceRecordRoundTripsAndAnUnfinishedStepGoesOn) {
  CElementPtr p = CElement::Element(7, 2);
  p->SetPos(TVector2{120.5f, 340.25f});
  p->rotation = 4;
  p->Fade(800);
  p->Update(100);
  p->RotateClockwise();
  p->Update(40);
  p->moveTo(TVector2{300, 340.25f});
  random.ScriptInts({20, 1});
  p->SetTremble(1);
  const TStreamPtr out = CreateMemoryStream();
  out->littleEndian = true;
  p->Save(*out);
  const std::vector<std::uint8_t> bytes = MemoryStreamBytes(out);
  // The whole piece record, with every timed state under way, takes 88 bytes.
  ASSERT_EQ(bytes.size(), 88u);
  const TStreamPtr in = CreateMemoryStream(bytes);
  in->littleEndian = true;
  CElementPtr q = CElement::Load(*in);
  EXPECT_EQ(q->GetId(), 7);
  EXPECT_EQ(q->GetBonus()->GetType(), 2);
  EXPECT_FLOAT_EQ(q->GetPos()->x, 120.5f);
  EXPECT_EQ(q->rotation, 4);
  EXPECT_EQ(q->rotating, 1);
  EXPECT_FLOAT_EQ(q->rotateLeft, 60);
  EXPECT_EQ(q->fadeTime, 800);
  EXPECT_FLOAT_EQ(q->velocity->x, 179.5f * 150 / 179);  // the length cut to whole pixels
  EXPECT_FLOAT_EQ(q->tremblePeriod, -470);
  q->Update(60);
  EXPECT_EQ(q->rotation, 5);
  EXPECT_FLOAT_EQ(q->alpha, 600.0f / 800.0f);
  EXPECT_FLOAT_EQ(q->angle, 300);
}

}  // namespace

namespace {

// An effect that writes down its calls.
class TracingEffect : public CElementEffect {
 public:
  // The log is held by reference, so it must outlive the effect. Each hook appends the effect's
  // name followed by the hook's name.
  TracingEffect(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void Update(float, CElement&) override { log_.push_back(name_ + ".Update"); }
  void PreDraw(CElement&) override { log_.push_back(name_ + ".PreDraw"); }
  void PostDraw(CElement&) override { log_.push_back(name_ + ".PostDraw"); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

// Update calls each effect's Update in list order. Draw runs every PreDraw before the piece and
// every PostDraw after it. An effect marked dead still takes part in that Draw and is gone by the
// next one, so only b appears in the second round.
TEST_F(ElementTest, EffectsDrawAroundThePieceInListOrderAndADeadOneOnceMore) {
  std::vector<std::string> log;
  CElementPtr p = CElement::Element(2, 0);
  auto a = std::make_shared<TracingEffect>(log, "a");
  auto b = std::make_shared<TracingEffect>(log, "b");
  p->effects = {a, b};
  p->Update(10);
  a->SetDead(1);
  p->Draw();
  p->Draw();
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "b.Update", "a.PreDraw", "b.PreDraw", "a.PostDraw",
                                           "b.PostDraw", "b.PreDraw", "b.PostDraw"}));
}

}  // namespace
