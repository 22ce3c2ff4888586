/*
 * Checks how CParticle ages and dies, moves, scales, trembles, keeps or copies the objects it is
 * given, and draws with the caller's colour, alpha and rotation. Most tests are tables of cases
 * run under SCOPED_TRACE, so a failure names its case. Update takes a float step in milliseconds,
 * while MoveInTime takes whole milliseconds and moves only by whole seconds. The drawing tests
 * render to an offscreen screen and read the lit pixels back.
 */
#include "game/foundation/Particle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SpriteStrips.h"
#include "support/FakeRandom.h"
#include "support/OffscreenScreen.h"
#include "support/ResSandbox.h"

namespace {

// An empty image at (0, 0) with angle 0. The int lifetime becomes the float that Create takes, and
// a lifetime of 0 makes a particle that never dies.
CParticlePtr Particle(int lifetime) {
  return CParticle::Create(std::make_shared<CImage>(), Vector2(0, 0), 0,
                           static_cast<float>(lifetime));
}

}  // namespace

TEST(Particle, AgesAndDiesWhenItsLifetimeRunsOut) {
  struct Case {
    const char* name;
    int lifetime;
    std::vector<float> steps;
    std::vector<int> times;  // GetTime after each step
    std::vector<int> dead;
  };
  // The reported time is capped at the lifetime: three 400 ms steps add up to 1200 but read 1000.
  // In whole_ms_only the fractions add up unseen: 999.9 + 0.05 = 999.95 still reads 999, and the
  // 0.1 step passes 1000. With lifetime 0 the time grows without a cap.
  const Case cases[] = {
      {"dies_on_the_step_that_reaches_it", 1000, {400, 400, 400}, {400, 800, 1000}, {0, 0, 1}},
      {"exactly_on_time", 1000, {500, 500}, {500, 1000}, {0, 1}},
      {"whole_ms_only", 1000, {999.9f, 0.05f, 0.1f}, {999, 999, 1000}, {0, 0, 1}},
      {"endless", 0, {1e6f, 1e6f, 5e6f}, {1000000, 2000000, 7000000}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new particle so no age carries over from the case before it.
    CParticlePtr p = Particle(c.lifetime);
    std::vector<int> times, dead;
    for (float step : c.steps) {
      p->Update(step);
      times.push_back(p->GetTime());
      dead.push_back(p->IsDead());
    }
    EXPECT_EQ(times, c.times);
    EXPECT_EQ(dead, c.dead);
  }
}

TEST(Particle, MovesByVelocityAndAcceleration) {
  struct Case {
    const char* name;
    bool jump;  // MoveInTime instead of Update
    float step;
    float velX, velY, accY, angularVel, angularAcc;
    float posX, posY, velYAfter, angle, angularVelAfter;
    int time;
  };
  // Trace of update_half_a_second (0.5 s): velY 0 + 100 * 0.5 = 50, then posY 50 * 0.5 = 25 and
  // posX 10 * 0.5 = 5. The angular velocity becomes 90 + 20 * 0.5 = 100 and the angle 100 * 0.5 =
  // 50. In jump_two_seconds_speeds_up_after the old velY of 10 moves y by 20, and only after that
  // does velY become 10 + 5 * 2 = 20.
  const Case cases[] = {
      // Update speeds up first, then moves with the new velocity.
      {"update_one_second", false, 1000, 0, 0, 100, 0, 0, 0, 100, 100, 0, 0, 1000},
      {"update_half_a_second", false, 500, 10, 0, 100, 90, 20, 5, 25, 50, 50, 100, 500},
      // MoveInTime moves with the old velocity, whole seconds only.
      {"jump_one_second", true, 1000, 0, 0, 100, 0, 0, 0, 0, 100, 0, 0, 1000},
      {"jump_999_moves_nothing", true, 999, 10, 5, 100, 90, 20, 0, 0, 5, 0, 90, 999},
      {"jump_2500_moves_two_seconds", true, 2500, 10, 0, 0, 30, 0, 20, 0, 0, 60, 30, 2500},
      {"jump_two_seconds_speeds_up_after", true, 2000, 0, 10, 5, 0, 3, 0, 20, 20, 0, 6, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A lifetime of 10000 ms is longer than every step in the table, so no case is cut short by
    // death.
    CParticlePtr p = Particle(10000);
    p->SetVel(Vector2(c.velX, c.velY));
    p->SetAcc(Vector2(0, c.accY));
    p->SetAngularVel(c.angularVel);
    p->SetAngularAcc(c.angularAcc);
    // MoveInTime takes int milliseconds, so the float step is truncated. Every step in the table
    // is already whole.
    if (c.jump) p->MoveInTime(static_cast<int>(c.step));
    else p->Update(c.step);
    EXPECT_FLOAT_EQ(p->GetPos()->x, c.posX);
    EXPECT_FLOAT_EQ(p->GetPos()->y, c.posY);
    EXPECT_FLOAT_EQ(p->GetVel()->y, c.velYAfter);
    EXPECT_FLOAT_EQ(p->angle, c.angle);
    EXPECT_FLOAT_EQ(p->GetAngularVel(), c.angularVelAfter);
    EXPECT_EQ(p->GetTime(), c.time);
  }
}

TEST(Particle, MoveInTimeCanKillAndNeverRevives) {
  CParticlePtr p = Particle(1000);
  // Jumping 500 ms past the 1000 ms lifetime kills the particle and caps its time at 1000. A
  // negative Update afterwards does not bring it back.
  p->MoveInTime(1500);
  EXPECT_EQ(p->IsDead(), 1);
  EXPECT_EQ(p->GetTime(), 1000);
  p->Update(-500);
  EXPECT_EQ(p->IsDead(), 1);

  // An endless particle stays alive however far it is moved.
  CParticlePtr endless = Particle(0);
  endless->MoveInTime(5000);
  EXPECT_EQ(endless->IsDead(), 0);
  EXPECT_EQ(endless->GetTime(), 5000);
}

TEST(Particle, ScalesOverItsLifetime) {
  struct Case {
    const char* name;
    int lifetime;
    float from, to;
    bool jump;
    int step, steps;
    float scale;
  };
  // halfway: two 500 ms steps reach 1000 of 2000 ms, so the scale is 0.5 + (1.0 - 0.5) * 0.5 =
  // 0.75. A single 1000 ms jump gives the same result. An endless particle has no fraction of its
  // life to use, so it keeps its starting scale.
  const Case cases[] = {
      {"halfway", 2000, 0.5f, 1.0f, false, 500, 2, 0.75f},
      {"shrinking_to_the_end", 2000, 2.0f, 0.0f, false, 1000, 2, 0.0f},
      {"jump_uses_the_jump", 2000, 0.5f, 1.0f, true, 1000, 1, 0.75f},
      {"same_scales_change_nothing", 2000, 1.5f, 1.5f, false, 1000, 1, 1.5f},
      {"endless_keeps_its_start_scale", 0, 0.5f, 1.0f, false, 1000, 3, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CParticlePtr p = Particle(c.lifetime);
    // A 40 x 20 strip makes the scale visible in the image's width: at 0.75 the width is floor(30)
    // = 30.
    p->image->SetImage(Strip(1, 100, TAnimImage::MODE_LOOP, nullptr, 40, 20));
    p->SetScaling(c.from, c.to);
    for (int i = 0; i < c.steps; ++i) {
      if (c.jump) p->MoveInTime(c.step);
      else p->Update(static_cast<float>(c.step));
    }
    EXPECT_FLOAT_EQ(p->GetScale(), c.scale);
    EXPECT_FLOAT_EQ(p->image->GetScale(), c.scale);
    // The width is truncated, so the expectation is written with std::floor of 40 times the scale.
    EXPECT_EQ(p->image->dimensions->x, std::floor(40 * c.scale));
  }
}

TEST(Particle, TrembleSwingsOncePerPeriod) {
  struct Case {
    int age;
    float offset;
  };
  // Period 1000 ms, amplitude 3: the offset is +3 at a quarter period, back to 0 at half, -3 at
  // three quarters, and the pattern repeats from 1000 ms.
  const Case cases[] = {{0, 0}, {250, 3}, {500, 0}, {750, -3}, {1000, 0}, {1250, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    CParticlePtr p = Particle(0);
    p->SetTremble(1000, 3.0f);
    p->Update(static_cast<float>(c.age));
    EXPECT_NEAR(p->trembleOffset, c.offset, 0.05);
    // MoveInTime gives the same offset for ages such as 250 ms that are not whole seconds. The
    // tremble follows the age, not the whole-second movement.
    CParticlePtr jumped = Particle(5000);
    jumped->SetTremble(1000, 3.0f);
    jumped->MoveInTime(c.age);
    EXPECT_NEAR(jumped->trembleOffset, c.offset, 0.05);
  }
}

TEST(Particle, VectorsAreKeptColoursAreCopied) {
  CImagePtr sprite = std::make_shared<CImage>();
  TVector2Ptr pos = Vector2(1, 2);
  // The float lifetime 1500.9 is truncated to the whole-millisecond value 1500.
  CParticlePtr p = CParticle::Create(sprite, pos, 30, 1500.9f);
  EXPECT_EQ(p->image, sprite);
  EXPECT_EQ(p->GetPos(), pos);
  EXPECT_EQ(p->angle, 30);
  EXPECT_EQ(p->GetLifetime(), 1500);

  TVector2Ptr vel = Vector2(3, 4), acc = Vector2(5, 6);
  // Position, velocity and acceleration are kept as the caller's own vectors, which the pointer
  // equalities show.
  p->SetVel(vel);
  p->SetAcc(acc);
  EXPECT_EQ(p->GetVel(), vel);
  EXPECT_EQ(p->GetAcc(), acc);

  CColorPtr c = CColor::Create(10, 20, 30, 40);
  p->SetCol(c);
  // The colour is copied: changing the caller's red to 99 leaves the particle's red at 10.
  c->r = 99;
  EXPECT_NE(p->GetCol(), c);
  EXPECT_EQ(p->GetCol()->r, 10);
  EXPECT_EQ(p->GetCol()->a, 40);

  // Copy gives the new particle its own position, velocity, colour and image, but the image still
  // shares the animation strip.
  CParticlePtr copy = p->Copy();
  EXPECT_NE(copy->GetPos(), pos);
  EXPECT_EQ(copy->GetPos()->y, 2);
  EXPECT_NE(copy->GetVel(), vel);
  EXPECT_EQ(copy->GetAcc()->x, 5);
  EXPECT_NE(copy->GetCol(), p->GetCol());
  EXPECT_EQ(copy->GetCol()->g, 20);
  EXPECT_NE(copy->image, sprite);
  EXPECT_EQ(copy->image->anim, sprite->anim);
}

TEST(Particle, ANewParticleDrawsOneRandomNumberForItsSpriteClock) {
  FakeRandom random;
  auto p = std::make_shared<CParticle>();
  // FakeRandom records each draw, and building a particle makes exactly one.
  EXPECT_EQ(random.calls.size(), 1u);
  EXPECT_EQ(p->image->time, 0);  // the empty instance has no cycle to spread over
}

// The strip is registered under "spark" and requested as "SPARK", so this lookup does not depend
// on letter case. Its speed of 70 and its 4 frames carry over to the particle's image.
TEST(Particle, SetImageLoadsTheStripWithItsOwnTiming) {
  ResSandbox res;
  res.LoadedStrip("spark", 4, 70, TAnimImage::MODE_LOOP, "", 8, 8);
  CParticlePtr p = Particle(1000);
  p->SetImage("SPARK");
  ASSERT_TRUE(p->image->anim);
  EXPECT_EQ(p->image->anim->speed, 70);
  EXPECT_EQ(p->image->GetFrameNumber(), 4);
}

// ---- Drawing -------------------------------------------------------------------------------

namespace {

class ParticleDrawTest : public OffscreenScreenTest {
 protected:
  // Resets the colour, alpha and rotation so no case leaves drawing state behind for the next one.
  void TearDown() override { ResetDrawingState(); }

  // A particle showing a white 10 x 10 square at (x, y).
  CParticlePtr Square(float x, float y) {
    auto sprite = std::make_shared<CImage>();
    // A solid white 10 x 10 strip with one frame, so a drawn pixel shows the particle's colour
    // unchanged.
    sprite->anim = Strip(1, 100, TAnimImage::MODE_LOOP, SolidImage(10, 10, 0xFFFFFFFFu));
    return CParticle::Create(sprite, Vector2(x, y), 0, 1000);
  }
};

}  // namespace

TEST_F(ParticleDrawTest, ColourAlphaAngleAndTremble) {
  struct Case {
    const char* name;
    int r, g, b, a;
    float angle, tremble;
    std::uint32_t rgb;  // at the probe
    PixelBox box;
  };
  // The position (100.9, 100.2) draws at (100, 100) and fills up to 109 on both axes. With half
  // alpha (128) over the black screen, white comes out as 0x808080.
  const Case cases[] = {
      {"white", 255, 255, 255, 255, 0, 0, 0xFFFFFF, {100, 100, 109, 109}},
      {"tinted", 255, 0, 0, 255, 0, 0, 0xFF0000, {100, 100, 109, 109}},
      {"half_alpha", 255, 255, 255, 128, 0, 0, 0x808080, {100, 100, 109, 109}},
      // x is cut after the tremble is added: 100.9 + 5.7 draws at 106.
      {"tremble_moves_x_only", 255, 255, 255, 255, 0, 5.7f, 0xFFFFFF, {106, 100, 115, 109}},
      // A quarter turn clockwise about the top-left corner.
      {"turned", 255, 255, 255, 255, 90.6f, 0, 0xFFFFFF, {90, 100, 99, 109}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cls();
    CParticlePtr p = Square(100.9f, 100.2f);
    p->SetCol(CColor::Create(c.r, c.g, c.b, c.a));
    p->angle = c.angle;
    p->trembleOffset = c.tremble;
    p->Draw();
    Grab();
    EXPECT_EQ(LitBox(), c.box);
    // The probe is 4 px inside the box's left edge on row 105, which lies within the square for
    // every case.
    EXPECT_TRUE(NearRgb(Pixel(c.box.left + 4, 105), c.rgb));
    // The colour and alpha go back to white and opaque.
    int r, g, b;
    // After Draw the colour is white again and the alpha is 1, whatever the particle set, and the
    // rotation is back at 0.
    GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_EQ(GetAlpha(), 1.0f);
    EXPECT_EQ(GetRotation(), 0);
  }
}

TEST_F(ParticleDrawTest, InvisibleColourDrawsNothingAndLeavesTheStateAlone) {
  CParticlePtr p = Square(100, 100);
  // An alpha of 0 skips drawing entirely. The caller's colour (1, 2, 3) and alpha 0.25 stay as
  // they were, and no pixel is lit.
  p->SetCol(CColor::Create(10, 20, 30, 0));
  SetColor(1, 2, 3);
  SetAlpha(0.25f);
  p->Draw();
  int r, g, b;
  GetColor(r, g, b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(GetAlpha(), 0.25f);
  Grab();
  EXPECT_TRUE(LitBox().Empty()) << LitBox();
}

TEST_F(ParticleDrawTest, AWhiteOpaqueParticleUsesTheCallersColour) {
  CParticlePtr p = Square(100, 100);
  // A white, opaque particle leaves the current colour in place, so the caller's green shows
  // through.
  SetColor(0, 255, 0);
  p->Draw();
  Grab();
  EXPECT_EQ(Pixel(105, 105), 0x00FF00u);
}
