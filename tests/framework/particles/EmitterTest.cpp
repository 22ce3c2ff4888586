/*
 * Tests TEmitter with the ParticleTest fixture. The fixture has a settable clock starting at
 * kStart, UpdateAt with times in ms after the emitter was made, Effect(rate, lifetime) for
 * building effects, scripted random ints and named loaded effects. The cases cover emission
 * timing, time-out and delay, and the paused, stopped and finished flags. They also cover particle
 * lifetime, the values a spawned particle gets, animated start frames, child emitters with
 * inherited colour channels, and the live-particle counter.
 */
#include "framework/particles/Emitter.h"

#include <gtest/gtest.h>

#include <vector>

#include "ParticleFixture.h"

namespace {

using EmitterTest = ParticleTest;

TEST_F(EmitterTest, EmissionCountsOverTime) {
  struct Update {
    int at;     // ms after the emitter was made
    int count;  // particles after that update
  };
  struct Case {
    const char* what;
    float rate;
    int timeOut, timeDelay;
    std::vector<Update> updates;
    int stopped;
  };
  // The first update only starts the clock. After that, a particle is emitted each time more than
  // one period has passed: at 10 a second, 400 ms after the start gives 3 and 401 ms gives 4. At 3
  // a second the period is 333, so 334 ms gives the first particle. A delay of 500 starts the
  // clock at the update at 501, so the first particle comes at 602.
  const std::vector<Case> cases = {
      {"10 a second: three after 350 ms", 10, 0, 0, {{1, 0}, {351, 3}, {401, 3}, {402, 4}}, 0},
      {"3 a second: 333 ms apart", 3, 0, 0, {{1, 0}, {334, 0}, {335, 1}, {668, 2}}, 0},
      {"time-out 1000: nine, then stopped", 10, 1000, 0, {{1, 0}, {2001, 9}, {5000, 9}}, 1},
      {"time-out 250 spent over several updates", 10, 250, 0,
       {{1, 0}, {102, 1}, {202, 2}, {302, 2}}, 1},
      {"negative time-out: endless", 10, -1, 0, {{1, 0}, {100002, 1000}}, 0},
      {"delay 500: the first update after it starts the clock", 10, 0, 500,
       {{500, 0}, {501, 0}, {601, 0}, {602, 1}}, 0},
      {"rate 0 emits nothing", 0, 0, 0, {{1, 0}, {100000, 0}}, 0},
      {"negative rate emits nothing", -5, 0, 0, {{1, 0}, {100000, 0}}, 0},
      {"above 1000 a second: one a millisecond", 5000, 0, 0, {{1, 0}, {11, 9}, {12, 10}}, 0},
      {"rate too small for the clock", 1e-30f, 0, 0, {{1, 0}, {2000000, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case restarts the clock, because the times are relative to kStart.
    clock.Set(kStart);
    TEffectPtr e = Effect(c.rate);
    e->timeOut = c.timeOut;
    e->timeDelay = c.timeDelay;
    TEmitterPtr emitter = TEmitter::Create(0, 0, e);
    // The budget starts at the effect's time-out.
    EXPECT_EQ(emitter->remaining, c.timeOut);
    for (const Update& u : c.updates) {
      UpdateAt(*emitter, u.at);
      EXPECT_EQ(static_cast<int>(emitter->particles.size()), u.count) << "at " << u.at;
    }
    EXPECT_EQ(emitter->stopped, c.stopped);
    EXPECT_EQ(emitter->finished, 0) << "particles are still alive";
  }
}

TEST_F(EmitterTest, TicksCarryTheRemainderToTheNextUpdate) {
  TEmitterPtr emitter = TEmitter::Create(0, 0, Effect(10));
  UpdateAt(*emitter, 1);
  // The first update sets lastEmit to the current time without emitting.
  EXPECT_EQ(emitter->lastEmit, kStart + 1);
  UpdateAt(*emitter, 351);
  // Three periods of 100 move lastEmit from kStart + 1 to kStart + 301, and the last 50 ms are
  // carried over.
  EXPECT_EQ(emitter->lastEmit, kStart + 301);
  // A time-out of 0 starts the budget at 0, and each particle takes 100 from it.
  EXPECT_EQ(emitter->remaining, -300) << "an endless emitter's budget runs below 0 harmlessly";
}

TEST_F(EmitterTest, PausedOrStoppedEmitterEmitsNothing) {
  for (int paused : {0, 1}) {
    TEmitterPtr emitter = TEmitter::Create(0, 0, Effect(10));
    emitter->paused = paused;
    // One case is paused and not stopped; the other is stopped and not paused.
    emitter->stopped = 1 - paused;
    UpdateAt(*emitter, 1);
    UpdateAt(*emitter, 1000);
    EXPECT_TRUE(emitter->particles.empty());
    EXPECT_EQ(emitter->finished, emitter->stopped) << "finished only once stopped";
  }
}

TEST_F(EmitterTest, ParticleGoesOnTheFirstUpdateAfterItsLifetime) {
  TEmitterPtr emitter = TEmitter::Create(0, 0, Effect(10, 50));
  // A budget of 1 allows exactly one particle.
  emitter->remaining = 1;
  UpdateAt(*emitter, 1);
  UpdateAt(*emitter, 102);
  ASSERT_EQ(emitter->particles.size(), 1u);
  // Birth is the time of the update that spawned the particle (102), not the tick it was due at
  // (101).
  EXPECT_EQ(emitter->particles[0]->birth, kStart + 102);
  UpdateAt(*emitter, 152);
  EXPECT_EQ(emitter->particles.size(), 1u) << "at birth + lifetime it still lives";
  UpdateAt(*emitter, 153);
  EXPECT_TRUE(emitter->particles.empty());
}

TEST_F(EmitterTest, FinishedOnceStoppedAndEmpty) {
  TEffectPtr e = Effect(10, 50);
  // With a time-out of 150 and a lifetime of 50, one particle lives from 102 to 152 and is gone at
  // 153. Stopped and finished show up together only at 202.
  e->timeOut = 150;
  TEmitterPtr emitter = TEmitter::Create(0, 0, e);
  struct Step {
    int at;
    std::size_t count;
    int stopped, finished;
  };
  const std::vector<Step> steps = {
      {1, 0, 0, 0}, {102, 1, 0, 0}, {153, 0, 0, 0}, {202, 0, 1, 1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    UpdateAt(*emitter, s.at);
    EXPECT_EQ(emitter->particles.size(), s.count);
    EXPECT_EQ(emitter->stopped, s.stopped);
    EXPECT_EQ(emitter->finished, s.finished);
  }
}

TEST_F(EmitterTest, SpawnPlacesAndSetsUpEachParticle) {
  TEffectPtr e = Effect(10, 300);
  e->posX = {5, 5};
  e->posY = {-2, -2};
  e->speedX = {1, 1};
  e->speedY = {2, 2};
  e->rotation = {3, 3};
  e->speed = {4, 4};
  e->dir = {45, 45};
  e->scaleX = {1.5f, 1.5f};
  e->scaleY = {9, 9};
  e->scaleStart = e->scaleStart2 = 2;
  e->scaleEnd = e->scaleEnd2 = 0.5f;
  e->gravX = 0.25f;
  e->gravY = -0.5f;
  e->trajectory = 1;
  e->glowing = 1;
  e->shadow = 1;
  e->shadowDist = {3.9f, 3.9f};
  e->animSpeed = {40.7f, 40.7f};
  e->color = ColorRGB(1, 2, 3);
  e->image = CreateImage(2, 2);
  // Expected position: x = 100 + offset 7 + posX 5 = 112, and y = 200 + 8 - 2 = 206.
  TEmitterPtr emitter = TEmitter::Create(100, 200, e);
  emitter->offsetX = 7;
  emitter->offsetY = 8;
  UpdateAt(*emitter, 1);
  UpdateAt(*emitter, 102, 0);
  ASSERT_EQ(emitter->particles.size(), 1u);
  const TParticle& p = *emitter->particles[0];
  EXPECT_EQ(std::tie(p.x, p.y), std::tuple(112.0f, 206.0f));
  EXPECT_EQ(std::tie(p.speedX, p.speedY, p.rotSpeed, p.speed, p.dir),
            std::tuple(1.0f, 2.0f, 3.0f, 4.0f, 45.0f));
  // scaleY's value of 9 is not used.
  EXPECT_EQ(std::tie(p.scaleX, p.scaleY), std::tuple(1.5f, 1.5f)) << "one factor for both axes";
  EXPECT_EQ(std::tie(p.scaleStart, p.scaleEnd), std::tuple(2.0f, 0.5f));
  EXPECT_EQ(std::tie(p.gravX, p.gravY), std::tuple(0.25f, -0.5f));
  // shadowDist 3.9 becomes 3 and animSpeed 40.7 becomes 40.
  EXPECT_EQ(std::tie(p.trajectory, p.glowing, p.shadow, p.shadowDist, p.animSpeed, p.lifetime),
            std::tuple(1, 1, 1, 3, 40, 300));
  EXPECT_EQ(p.color, e->color) << "the effect's colour itself, shared";
  EXPECT_EQ(p.image, e->image);
  EXPECT_EQ(p.anim, nullptr);
  EXPECT_EQ(p.child, nullptr);
}

TEST_F(EmitterTest, AnimatedParticlesStartFromTheFrameRange) {
  sandbox.LoadedStrip("flame", 4, 50, 1);
  struct Case {
    TRange<float> frames;
    int dirRand;
    std::vector<int> drawnDir;
    int animDir, frame;
  };
  // The strip has 4 frames. Going forward, the start frame is 4 minus the range value; going
  // backward, it is the range value itself. A direction is drawn from the scripted ints only when
  // animDirRand is set, and ScriptUsedUp checks that exactly the scripted draws were taken.
  const std::vector<Case> cases = {
      {{0, 0}, 0, {}, 0, 4},   // forward: counted from the strip's end
      {{1, 1}, 0, {}, 0, 3},
      {{2, 2}, 1, {1}, 1, 2},  // backward: the range itself
      {{2, 2}, 1, {0}, 0, 2},
  };
  for (const Case& c : cases) {
    TEffectPtr e = Effect(10);
    // Upper case still finds the strip loaded as "flame".
    e->animId = "FLAME";
    e->frame = c.frames;
    e->animDirRand = c.dirRand;
    random.ScriptInts(c.drawnDir);
    clock.Set(kStart);
    TEmitterPtr emitter = TEmitter::Create(0, 0, e);
    UpdateAt(*emitter, 1);
    UpdateAt(*emitter, 102);
    ASSERT_EQ(emitter->particles.size(), 1u);
    const TParticle& p = *emitter->particles[0];
    ASSERT_NE(p.anim, nullptr);
    EXPECT_EQ(p.anim->frames, 4);
    EXPECT_EQ(p.animDir, c.animDir);
    EXPECT_EQ(p.frame, c.frame);
    EXPECT_TRUE(random.ScriptUsedUp());
  }
}

TEST_F(EmitterTest, ParticlesCarryAnEmitterOfTheChildEffect) {
  TEffectPtr sparks = Effect(10, 1000);
  sparks->timeOut = 5000;
  LoadedEffect("sparks", sparks);
  TEffectPtr e = Effect(10, 150);
  // The child effect is found under "sparks" whatever the case.
  e->child = "SPARKS";
  e->speedX = {2, 2};
  e->speed = {1, 1};
  e->dir = {90, 90};
  TEmitterPtr emitter = TEmitter::Create(50, 60, e);
  UpdateAt(*emitter, 1);
  UpdateAt(*emitter, 102, 0);
  ASSERT_EQ(emitter->particles.size(), 1u);
  TParticlePtr p = emitter->particles[0];
  ASSERT_NE(p->child, nullptr);
  TEmitterPtr child = p->child;
  EXPECT_EQ(child->effect, sparks);
  EXPECT_EQ(child->parentEffect, e);
  // The child's budget is the child effect's time-out.
  EXPECT_EQ(child->remaining, 5000);
  EXPECT_EQ(std::tie(child->x, child->y), std::tuple(50.0f, 60.0f));

  emitter->stopped = 1;  // no more parents
  UpdateAt(*emitter, 103, 2);
  EXPECT_FLOAT_EQ(child->x, 50 + 2 * 2 + 1 * 2) << "the child moves with its particle";
  UpdateAt(*emitter, 204);
  EXPECT_EQ(child->particles.size(), 1u) << "the child emits on its own clock";

  // The parent particle's lifetime of 150 from birth at 102 ends after 252. At 253 it is marked
  // dying and its child is stopped, but it stays while the child has particles.
  UpdateAt(*emitter, 253);
  ASSERT_EQ(emitter->particles.size(), 1u) << "a particle whose child still has particles stays";
  EXPECT_EQ(p->dying, 1);
  EXPECT_EQ(child->stopped, 1);
  // The child's particle was born at 204 with a lifetime of 1000.
  UpdateAt(*emitter, 1204);
  EXPECT_EQ(child->particles.size(), 1u) << "at birth + lifetime it still lives";
  UpdateAt(*emitter, 1205);
  EXPECT_TRUE(child->particles.empty());
  EXPECT_EQ(p->child, nullptr) << "the empty, stopped child is dropped";
  EXPECT_TRUE(emitter->particles.empty()) << "and then the dying particle goes";
  // Finished, because the emitter was stopped earlier and all its particles are now gone.
  EXPECT_EQ(emitter->finished, 1);
}

TEST_F(EmitterTest, ChildIdThatNamesNoEffectIsSkipped) {
  TEffectPtr e = Effect(10);
  e->child = "nothing";
  TEmitterPtr emitter = TEmitter::Create(0, 0, e);
  UpdateAt(*emitter, 1);
  UpdateAt(*emitter, 302);
  // Ticks at 101, 201 and 301 give three particles, none with a child.
  ASSERT_EQ(emitter->particles.size(), 3u);
  for (const TParticlePtr& p : emitter->particles) EXPECT_EQ(p->child, nullptr);
}

TEST_F(EmitterTest, ChildTakesTheInheritedColourChannelsFromItsParentEffect) {
  TEffectPtr sparks = Effect(10);
  sparks->color = ColorRGBA(1, 2, 3, 0.5f);
  sparks->color->EndColor(4, 5, 6, 0.25f);
  // Heritage names are matched whatever the case. Red and blue are copied from the parent's start
  // and end colours; green is not listed, and alpha is listed but still not copied.
  sparks->heritage = std::vector<std::string>{"ColorRed", "colorblue", "colorAlpha"};
  LoadedEffect("sparks", sparks);
  TEffectPtr e = Effect(10);
  e->child = "sparks";
  e->color = ColorRGBA(100, 110, 120, 1);
  e->color->EndColor(200, 210, 220, 0);
  TEmitterPtr emitter = TEmitter::Create(0, 0, e);
  UpdateAt(*emitter, 1);
  UpdateAt(*emitter, 102);
  UpdateAt(*emitter, 103);
  UpdateAt(*emitter, 204);
  ASSERT_EQ(emitter->particles.size(), 2u);
  ASSERT_FALSE(emitter->particles[0]->child->particles.empty());
  // The inherited values land in the child effect's own colour object.
  const TColor& c = *sparks->color;
  EXPECT_EQ(std::tie(c.r, c.startR, c.endR), std::tuple(100, 100, 200));
  EXPECT_EQ(std::tie(c.g, c.startG, c.endG), std::tuple(2, 2, 5)) << "green not inherited";
  EXPECT_EQ(std::tie(c.b, c.startB, c.endB), std::tuple(120, 120, 220));
  EXPECT_EQ(std::tie(c.startAlpha, c.endAlpha), std::tuple(0.5f, 0.25f)) << "alpha never is";
  EXPECT_EQ(e->color->r, 100) << "the parent's colour is not touched";
}

TEST_F(EmitterTest, ParticleCountFollowsConstructionAndDestruction) {
  // ParticlesCount is a static counter of live particles. Destroying the emitter at the end of the
  // scope releases its three particles.
  const int before = TParticle::ParticlesCount;
  {
    TEmitterPtr emitter = TEmitter::Create(0, 0, Effect(10));
    UpdateAt(*emitter, 1);
    UpdateAt(*emitter, 302);
    EXPECT_EQ(TParticle::ParticlesCount, before + 3);
  }
  EXPECT_EQ(TParticle::ParticlesCount, before);
}

}  // namespace
