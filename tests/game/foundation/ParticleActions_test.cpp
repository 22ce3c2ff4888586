/*
 * Tests the particle actions, each driven through CParticleSystem::Update or by calling Update and
 * Apply directly. These are a timed blend between two colours, a colour that lands after a delay,
 * a decay that fades each particle over the last part of its life, and a turn of the velocity by
 * the angular velocity. Timed actions count time up to their duration and report dead when it is
 * reached. The system applies a finished action in that frame and drops it before the next. The
 * add_ helpers append one action each, in call order.
 */
#include "game/foundation/ParticleActions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A lifetime of 0 keeps the particle alive through any number of updates.
CParticlePtr Particle(int lifetime) {
  return CParticle::Create(std::make_shared<CImage>(), Vector2(0, 0), 0,
                           static_cast<float>(lifetime));
}

// Puts the four channels in one vector so that a colour is compared whole.
std::vector<int> Channels(const CColorPtr& c) { return {c->r, c->g, c->b, c->a}; }

}  // namespace

TEST(ParticleActions, ColourBlendStepsWithTheFrameAndThenEnds) {
  struct Case {
    const char* name;
    int fromA, toA;
    std::vector<int> alphas;  // of the particles after each 250 ms frame
  };
  // Channel values are cut toward zero. With 1000 ms in 250 ms frames, fading in gives 255 * 0.25
  // = 63.75, which reads as 63. Fading out gives 255 - 63.75 = 191.25, which reads as 191.
  const Case cases[] = {{"fade_in", 0, 255, {63, 127, 191, 255}},
                        {"fade_out", 255, 0, {191, 127, 63, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto system = std::make_shared<CParticleSystem>();
    CParticlePtr p = Particle(0);
    system->Emit(p);
    add_color_action(system, CColor::Create(255, 255, 255, c.fromA),
                     CColor::Create(255, 255, 255, c.toA), 1000);
    std::vector<int> alphas, actions;
    for (int frame = 0; frame < 4; ++frame) {
      system->Update(250);
      alphas.push_back(p->GetCol()->a);
      actions.push_back(system->actions.Count());
    }
    EXPECT_EQ(alphas, c.alphas);
    // The blend ends at k = 1 in the fourth frame: it is applied then, and it is gone when the
    // count is read.
    EXPECT_EQ(actions, (std::vector<int>{1, 1, 1, 0}));

    // Once ended it touches nothing: the old particle keeps the end colour, a new one its own.
    CParticlePtr later = Particle(0);
    system->Emit(later);
    system->Update(250);
    EXPECT_EQ(p->GetCol()->a, c.toA);
    EXPECT_EQ(later->GetCol()->a, 255);
  }
}

// Delta is end minus start per channel and is fixed at creation. current is a separate object that
// starts with the start channels. After 100 of 400 ms, k = 0.25, so red is 200 - 50 = 150 and
// alpha is 255 - 50 = 205.
TEST(ParticleActions, ColourBlendMixesEveryChannelAndFollowsTheStartColour) {
  CColorPtr from = CColor::Create(200, 0, 100, 255);
  auto blend = CColorParticleAction::CreateColor(from, CColor::Create(0, 100, 100, 55), 400);
  EXPECT_EQ(Channels(blend->delta), (std::vector<int>{-200, 100, 0, -200}));
  EXPECT_EQ(blend->from, from);
  EXPECT_NE(blend->current, from);
  EXPECT_EQ(Channels(blend->current), Channels(from));
  blend->Update(100);
  EXPECT_FLOAT_EQ(blend->GetK(), 0.25f);
  EXPECT_EQ(Channels(blend->current), (std::vector<int>{150, 25, 100, 205}));
  // The start colour is the caller's object, so changing it moves the blend.
  from->g = 50;
  blend->Update(100);
  EXPECT_EQ(Channels(blend->current), (std::vector<int>{100, 100, 100, 155}));
  CParticlePtr p = Particle(0);
  // Apply copies the channels into the particle's own colour object; the particle does not share
  // current.
  blend->Apply(p);
  EXPECT_EQ(Channels(p->GetCol()), Channels(blend->current));
  EXPECT_NE(p->GetCol(), blend->current);
}

// Both blends are applied every frame in the order they were added, so the second writes last. At
// k = 0.5 that gives green 100 and red 0.
TEST(ParticleActions, TheLaterOfTwoBlendsWins) {
  auto system = std::make_shared<CParticleSystem>();
  CParticlePtr p = Particle(0);
  system->Emit(p);
  add_color_action(system, CColor::Create(0, 0, 0, 255), CColor::Create(200, 0, 0, 255), 1000);
  add_color_action(system, CColor::Create(0, 0, 0, 255), CColor::Create(0, 200, 0, 255), 1000);
  system->Update(500);
  EXPECT_EQ(Channels(p->GetCol()), (std::vector<int>{0, 100, 0, 255}));
}

// With a 1000 ms delay in 400 ms frames, the particle keeps its own red of 255 at 400 and at 800.
// The colour lands at 1200, and the action ends in that same frame.
TEST(ParticleActions, DelayedColourLandsInTheFrameItsDelayRunsOut) {
  auto system = std::make_shared<CParticleSystem>();
  CParticlePtr a = Particle(0), b = Particle(0);
  system->Emit(a);
  system->Emit(b);
  CColorPtr colour = CColor::Create(1, 2, 3, 4);
  add_delayed_color_action(system, colour, 1000);
  colour->r = 99;  // a copy was taken
  std::vector<int> reds, actions;
  for (int frame = 0; frame < 3; ++frame) {
    system->Update(400);
    reds.push_back(a->GetCol()->r);
    actions.push_back(system->actions.Count());
  }
  EXPECT_EQ(reds, (std::vector<int>{255, 255, 1}));
  EXPECT_EQ(actions, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(Channels(b->GetCol()), (std::vector<int>{1, 2, 3, 4}));
}

TEST(ParticleActions, ColourDecayFadesNearTheEndOfEachLife) {
  struct Case {
    const char* name;
    int window, lifetime;
    float age;
    int alpha;  // from 255 to 55; 255 also when untouched
    bool touched;
  };
  // The window is the last part of the life, in milliseconds. For example, with window 1000 and
  // lifetime 3000, age 2500 leaves 500 ms, halfway through the window, so alpha is 255 - 200 * 0.5
  // = 155. At age 2001 the 0.2 step turns 254.8 into 254. A window of 0 or less covers the whole
  // life, so age 500 of 2000 gives 255 - 50 = 205.
  const Case cases[] = {
      {"before_the_window", 1000, 3000, 1000, 255, false},
      {"window_starts_after_its_edge", 1000, 3000, 2000, 255, false},
      {"just_inside", 1000, 3000, 2001, 254, true},
      {"halfway_through_the_window", 1000, 3000, 2500, 155, true},
      {"at_the_end", 1000, 3000, 3000, 55, true},
      {"whole_life_window_0", 0, 2000, 500, 205, true},
      {"whole_life_negative_window", -5, 2000, 1000, 155, true},
      {"whole_life_at_birth", 0, 2000, 0, 255, true},
      // Age is read in whole milliseconds.
      {"age_cut_to_whole_ms", 0, 2000, 1000.9f, 155, true},
      // Without a lifetime the remaining time is negative: past the end of any window.
      {"endless_with_a_window", 1000, 0, 50, 55, true},
      {"endless_over_its_whole_life", 0, 0, 50, 255, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Adding 0.7 away from zero checks that the stored window is cut toward zero: 1000.7 gives
    // 1000, and -5.7 gives -5.
    auto decay = CColorDecayParticleAction::CreateColorDecay(
        CColor::Create(255, 255, 255, 255), CColor::Create(255, 0, 255, 55),
        static_cast<float>(c.window) + 0.7f * (c.window >= 0 ? 1 : -1));
    EXPECT_EQ(decay->window, c.window);
    CParticlePtr p = Particle(c.lifetime);
    p->time = c.age;
    CColorPtr own = p->GetCol();
    // Only a write from the action can change g from 7 here, so this marks whether the particle
    // was touched.
    own->g = 7;  // shows whether the action wrote
    decay->Apply(p);
    EXPECT_EQ(p->GetCol()->a, c.alpha);
    EXPECT_EQ(p->GetCol()->g == 7, !c.touched);
  }
}

TEST(ParticleActions, ColourDecayClampsAtZeroAndNeverEnds) {
  auto system = std::make_shared<CParticleSystem>();
  CParticlePtr p = Particle(1000);
  system->Emit(p);
  // An end colour below zero: channels stop at 0.
  add_color_decay_action(system, CColor::Create(100, 100, 100, 100),
                         CColor::Create(-100, 100, 100, 100), 0);
  system->Update(750);
  EXPECT_EQ(p->GetCol()->r, 0);
  // The decay has no duration of its own, so it outlives every particle.
  system->Update(10000);  // the particle dies; the action stays
  EXPECT_EQ(system->EnumParticles(), 0);
  EXPECT_EQ(system->actions.Count(), 1);
}

TEST(ParticleActions, TurningUsesTheAngularVelocityOncePerFrame) {
  // The turn is a fixed angle per Update, whatever the step: a short and a long frame each give
  // one quarter turn for an angular velocity of 90.
  for (float step : {16.0f, 1000.0f}) {
    SCOPED_TRACE(step);
    auto system = std::make_shared<CParticleSystem>();
    CParticlePtr p = Particle(0);
    TVector2Ptr vel = Vector2(10.7f, 0);
    p->SetVel(vel);
    p->SetAngularVel(90);
    system->Emit(p);
    TVector2Ptr point = Vector2(500, 500);
    add_rotate_near_point_action(system, point);
    system->Update(step);
    // The particle keeps the same vector object, so the rotation happens in place.
    EXPECT_EQ(p->GetVel(), vel);  // turned in place
    EXPECT_NEAR(vel->x, 0, 1e-4);
    EXPECT_NEAR(vel->y, 10, 1e-4);
    auto turn =
        std::dynamic_pointer_cast<CRotateNearPointParticleAction>(system->actions.Items()[0]);
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->point, point);
    system->Update(step);
    EXPECT_NEAR(vel->x, -10, 1e-4);
    EXPECT_NEAR(vel->y, 0, 1e-4);
    EXPECT_EQ(system->actions.Count(), 1);
  }
}

TEST(ParticleActions, TimedActionsRunTheirDuration) {
  struct Case {
    const char* name;
    float duration;
    std::vector<float> steps;
    std::vector<float> ks;
    int deadAfter;  // steps until dead; -1 never
  };
  // k is time over duration, held at 1. For example, with 300 ms in 200 ms steps, k is 2/3 and
  // then 1, and the action is dead after the second step. A zero step never ends an action. A
  // duration of 0 or less reaches k = 1 and dies on its first update.
  const Case cases[] = {
      {"quarters", 1000, {250, 250, 250, 250}, {0.25f, 0.5f, 0.75f, 1}, 4},
      {"overshoot_stops_at_the_end", 300, {200, 200, 200}, {2.0f / 3, 1, 1}, 2},
      {"zero_step_changes_nothing", 100, {0, 0}, {0, 0}, -1},
      // No duration: over in its first update.
      {"zero_duration", 0, {0, 16}, {1, 1}, 1},
      {"negative_duration", -10, {16}, {1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTimedParticleActionPtr timed = CTimedParticleAction::CreateTimed(c.duration);
    EXPECT_EQ(timed->IsDead(), 0);
    int deadAfter = -1;
    std::vector<float> ks;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      timed->Update(c.steps[i]);
      ks.push_back(timed->GetK());
      if (timed->IsDead() && deadAfter < 0) deadAfter = static_cast<int>(i) + 1;
    }
    ASSERT_EQ(ks.size(), c.ks.size());
    for (std::size_t i = 0; i < ks.size(); ++i) EXPECT_FLOAT_EQ(ks[i], c.ks[i]) << i;
    EXPECT_EQ(deadAfter, c.deadAfter);
    // Time stops at the duration, or at 0 when the duration is negative.
    EXPECT_LE(timed->time, std::max(c.duration, 0.0f) + 1e-3f);
  }
}

// Each helper passes its number through unchanged: the delayed duration stays 250.5, and the decay
// stores 700 as its window.
TEST(ParticleActions, AddingFunctionsAppendTheirAction) {
  auto system = std::make_shared<CParticleSystem>();
  add_color_action(system, CColor::Create(0, 0, 0, 0), CColor::Create(1, 1, 1, 1), 300);
  add_delayed_color_action(system, CColor::Create(0, 0, 0, 0), 250.5f);
  add_color_decay_action(system, CColor::Create(0, 0, 0, 0), CColor::Create(1, 1, 1, 1), 700);
  add_rotate_near_point_action(system, Vector2(1, 2));
  const auto actions = system->actions.Items();
  ASSERT_EQ(actions.size(), 4u);
  auto blend = std::dynamic_pointer_cast<CColorParticleAction>(actions[0]);
  auto delayed = std::dynamic_pointer_cast<CDealyedColorParticleAction>(actions[1]);
  auto decay = std::dynamic_pointer_cast<CColorDecayParticleAction>(actions[2]);
  ASSERT_TRUE(blend && delayed && decay);
  EXPECT_EQ(blend->duration, 300);
  EXPECT_EQ(delayed->duration, 250.5f);
  EXPECT_EQ(decay->window, 700);
  EXPECT_TRUE(std::dynamic_pointer_cast<CRotateNearPointParticleAction>(actions[3]));
}
