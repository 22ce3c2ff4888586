/*
 * Unit tests of TParticle. Each case sets fields on a fresh particle, then calls Update with a
 * step or Draw at a set clock time, and checks the result. The fixture's clock starts at kStart,
 * so times are given as milliseconds after it.
 */
#include "framework/particles/Particle.h"

#include <gtest/gtest.h>

#include <vector>

#include "ParticleFixture.h"

namespace {

TEST_F(ParticleTest, UpdateMovesByVelocityDirectedSpeedAndGravity) {
  struct Case {
    float speedX, speedY, speed, dir, gravX, gravY, step;
    float x, y, newSpeedX, newSpeedY;
  };
  // In the first case the move uses the old speeds: x = 2·2 = 4 and y = −1·2 = −2. Only then does
  // gravity change them: speedX = 2 + 0.5·2 = 3 and speedY = −1 + 1·2 = 1.
  const std::vector<Case> cases = {
      {2, -1, 0, 0, 0.5f, 1, 2, 4, -2, 3, 1},
      {0, 0, 3, 90, 0, 0, 2, 6, 0, 0, 0},   // 90 moves right
      {0, 0, 3, 0, 0, 0, 2, 0, 6, 0, 0},    // 0 moves down
      {0, 0, 2, 180, 0, 0, 1, 0, -2, 0, 0},
      {1, 1, 5, 45, 1, 1, 0, 0, 0, 1, 1},   // a step of 0 changes nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    TParticle p;
    p.speedX = c.speedX, p.speedY = c.speedY, p.speed = c.speed, p.dir = c.dir;
    p.gravX = c.gravX, p.gravY = c.gravY;
    p.Update(c.step);
    EXPECT_NEAR(p.x, c.x, 1e-4);
    EXPECT_NEAR(p.y, c.y, 1e-4);
    EXPECT_FLOAT_EQ(p.speedX, c.newSpeedX) << "gravity applies after the move";
    EXPECT_FLOAT_EQ(p.speedY, c.newSpeedY);
  }
}

TEST_F(ParticleTest, WobbleSwingsUpTo30PixelsAcrossTheMovement) {
  struct Case {
    int phase;
    float dir, step;
    float wobbleX, wobbleY;
    int nextPhase;
  };
  // The wobble is 30 pixels times the sine of the phase, set across the direction of movement. The
  // phase grows by 5 per unit of step and is truncated to an int, so at 355 the wobble is 30·sin
  // 5° = 2.6146.
  const std::vector<Case> cases = {
      {90, 0, 1, -30, 0, 95},    // moving down: the wobble is sideways
      {90, 90, 1, 0, 30, 95},    // moving right: the wobble is vertical
      {270, 0, 1, 30, 0, 275},
      {0, 0, 1, 0, 0, 5},
      {355, 0, 2, 2.6146f, 0, 0},  // 365 is above 360: back to 0, the wobble still from 355
      {358, 0, 0.5f, 1.0467f, 0, 360},  // 360.5 truncates to 360, which stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    TParticle p;
    p.trajectory = 1;
    p.phase = c.phase;
    p.dir = c.dir;
    p.Update(c.step);
    EXPECT_NEAR(p.wobbleX, c.wobbleX, 1e-3);
    EXPECT_NEAR(p.wobbleY, c.wobbleY, 1e-3);
    EXPECT_EQ(p.phase, c.nextPhase);
    EXPECT_EQ(p.x, 0) << "the wobble is added when drawing, not to the position";
  }
  // Without a trajectory, neither the wobble nor the phase moves.
  TParticle still;
  still.phase = 90;
  still.Update(1);
  EXPECT_EQ(std::tie(still.wobbleX, still.phase), std::tuple(0.0f, 90)) << "no trajectory";
}

TEST_F(ParticleTest, AngleTurnsAndWrapsWithinAWholeTurn) {
  struct Case {
    float angle, rotSpeed, step, after;
  };
  // 355 + 10 = 365 wraps to 5, and −365 wraps to −5, keeping its sign. 10 + 5·3 = 25 shows that
  // rotSpeed is scaled by the step.
  const std::vector<Case> cases = {
      {355, 10, 1, 5}, {-355, -10, 1, -5}, {350, 10, 1, 0}, {0, -360, 1, 0},
      {10, 5, 3, 25},  {359, 0.5f, 1, 359.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    TParticle p;
    p.angle = c.angle;
    p.rotSpeed = c.rotSpeed;
    p.Update(c.step);
    EXPECT_FLOAT_EQ(p.angle, c.after);
  }
}

TEST_F(ParticleTest, ScaleAndColourRunFromStartToEndOverTheLifetime) {
  struct Case {
    int age;
    float scale;
    int r, g, b;
    float alpha;
  };
  // At age 250 of a 1000 ms lifetime, the scale is 2 + (0.5 − 2)·0.25 = 1.625. Red goes from 200
  // to 150, blue from 0 to 50 and alpha from 1 to 0.75.
  const std::vector<Case> cases = {
      {0, 2, 200, 100, 0, 1},     {250, 1.625f, 150, 100, 50, 0.75f},
      {500, 1.25f, 100, 100, 100, 0.5f}, {1000, 0.5f, 0, 100, 200, 0},
  };
  TColorPtr color = ColorRGBA(200, 100, 0, 1);
  color->EndColor(0, 100, 200, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    // The particle is made at kStart and the clock is then moved on by the age, so its age counts
    // from when it was made.
    clock.Set(kStart);
    TParticle p;
    p.lifetime = 1000;
    p.scaleStart = 2;
    p.scaleEnd = 0.5f;
    p.scaleX = p.scaleY = 3;
    p.color = color;
    clock.Set(kStart + c.age);
    p.Update(1);
    EXPECT_FLOAT_EQ(p.scaleNow, c.scale);
    p.Draw();
    float sx, sy;
    GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 3 * c.scale);
    EXPECT_FLOAT_EQ(sy, 3 * c.scale);
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(std::tie(r, g, b), std::tie(c.r, c.g, c.b));
    EXPECT_FLOAT_EQ(GetAlpha(), c.alpha);
    EXPECT_EQ(GetRotation(), 0) << "the particle leaves the rotation at 0";
  }
  // Draw changed the scale, colour and alpha in the drawing state, so they are reset for the tests
  // that follow.
  ResetDrawingState();
}

TEST_F(ParticleTest, ScaleWithoutALifetimeIsTheEndScale) {
  TParticle p;
  p.scaleStart = 2;
  p.scaleEnd = 0.5f;
  p.Update(1);
  EXPECT_FLOAT_EQ(p.scaleNow, 0.5f);
}

TEST_F(ParticleTest, AnimationFramesStepOnTheClockWhenDrawn) {
  sandbox.LoadedStrip("flame", 4, 50, 1);
  struct Case {
    const char* what;
    int animDir, start;
    std::vector<int> drawsAt;  // ms after the start
    std::vector<int> frames;   // frame after each draw
  };
  // Frames step once per animSpeed ms, and the first draw steps at once. Forward from 4, which is
  // past the last frame, wraps to 0. Draws at 50 and 99 leave the frame alone, and the draw at 400
  // wraps 3 back to 0. Backward goes 2 → 1 → 0 and then holds at 0.
  const std::vector<Case> cases = {
      {"forward from the strip's end: first drawn at 0", 0, 4, {0, 50, 99, 100, 200, 300, 400},
       {0, 0, 0, 1, 2, 3, 0}},
      {"backward stops at 0", 1, 2, {0, 100, 200, 300}, {1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TParticle p;
    p.anim = TAnimImage::Load2("flame", -1);
    ASSERT_NE(p.anim, nullptr);
    p.animDir = c.animDir;
    p.frame = c.start;
    p.animSpeed = 100;
    for (std::size_t i = 0; i < c.drawsAt.size(); ++i) {
      clock.Set(kStart + c.drawsAt[i]);
      p.Draw();
      EXPECT_EQ(p.frame, c.frames[i]) << "draw at " << c.drawsAt[i];
    }
  }
  ResetDrawingState();
}

TEST_F(ParticleTest, GlowStartsAfter180MsAndFadesPerDraw) {
  TParticle p;
  p.glowing = 1;
  // The glow holds at 0.2 for the first 180 ms. After that each draw takes off 0.001, however long
  // has passed, so the draw at 5000 only reaches 0.197.
  const std::vector<std::pair<int, float>> draws = {
      {0, 0.2f}, {180, 0.2f}, {181, 0.199f}, {181, 0.198f}, {5000, 0.197f}};
  for (const auto& [at, alpha] : draws) {
    clock.Set(kStart + at);
    p.Draw();
    EXPECT_FLOAT_EQ(p.glowAlpha, alpha) << "draw at " << at;
  }
  ResetDrawingState();
}

}  // namespace
