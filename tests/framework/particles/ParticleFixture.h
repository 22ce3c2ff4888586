#pragma once
// Particle tests: a clock and random numbers the test controls and a resource manager of
// their own, and effects made in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/particles/Emitter.h"
#include "support/FakeClock.h"
#include "support/FakeRandom.h"
#include "support/OffscreenScreen.h"
#include "support/ResSandbox.h"

class ParticleWorld {
 protected:
  static constexpr int kStart = 10000;

  // An effect emitting `rate` particles a second that live `lifetime` ms, with every other
  // range empty and the scale 1.
  static TEffectPtr Effect(float rate, int lifetime = 100000) {
    auto e = std::make_shared<TEffect>();
    e->genSpeed = rate;
    e->lifeTime = {lifetime, lifetime};
    e->scaleX = e->scaleY = {1, 1};
    e->scaleStart = e->scaleEnd = e->scaleStart2 = e->scaleEnd2 = 1;
    return e;
  }
  // Declares `effect` as the loaded effect resource `id`.
  void LoadedEffect(const std::string& id, const TEffectPtr& effect) {
    sandbox.manager().ResLoadEffect("fx/" + id + ".xml", id, "test");
    sandbox.manager().entries.back()->data = effect;
  }
  // Moves the clock to `ms` after the start and updates the emitter.
  void UpdateAt(TEmitter& emitter, int ms, float step = 1) {
    clock.Set(kStart + ms);
    emitter.Update(step);
  }

  FakeClock clock{kStart};
  FakeRandom random;
  ResSandbox sandbox;
};

class ParticleTest : public ::testing::Test, public ParticleWorld {};

// The same with the offscreen screen, cleared before each test.
class ParticleDrawTest : public OffscreenScreenTest, public ParticleWorld {};
