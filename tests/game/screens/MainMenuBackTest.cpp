// The main menu's moving layer, stepped by hand: the snow it makes at construction, the
// steady budget of 20 flakes a second, and how each flake moves.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/screens/MainMenuBack.h"
#include "support/FakeRandom.h"

namespace {

// Counts the flakes made, whatever dies meanwhile.
class CountingSystem : public CParticleSystem {
 public:
  void Emit(const CParticlePtr& particle) override {
    ++emitted;
    CParticleSystem::Emit(particle);
  }
  int emitted = 0;
};

class MenuBack : public ::testing::Test {
 protected:
  FakeRandom random{3};
  std::vector<CParticlePtr> Flakes() const { return back->snowParticles->particles.Items(); }
  int Count() const { return back->snowParticles->particles.Count(); }
  std::shared_ptr<CMainMenuBack> back = std::make_shared<CMainMenuBack>();
};

TEST_F(MenuBack, StartsWithTwelveAndAHalfSecondsOfSnowAlreadyFalling) {
  EXPECT_EQ(back->width, 0);
  EXPECT_EQ(back->height, 0);
  EXPECT_EQ(back->clip, 0);
  EXPECT_EQ(back->water->baseY, 736);
  const auto flakes = Flakes();
  ASSERT_EQ(flakes.size(), 250u);
  float oldest = 0, lowest = -100, highest = 1000;
  for (const CParticlePtr& f : flakes) {
    oldest = std::max(oldest, f->time);
    lowest = std::max(lowest, f->pos->y);
    highest = std::min(highest, f->pos->y);
    EXPECT_EQ(f->image->anim->frames, 18);
    EXPECT_EQ(f->image->anim->totalTime, 1440);
  }
  EXPECT_FLOAT_EQ(oldest, 12250);
  EXPECT_LE(lowest, 725);
  EXPECT_GE(highest, -20);
}

TEST_F(MenuBack, AFlakeFallsStraightAndDriftsWithItsDraws) {
  const int before = Count();
  // Integers: y, x, speed, lifetime. Floats: the particle's and the flake's animation
  // clocks, the scale, the drift.
  random.ScriptInts({15, 400, 45, 15000});
  random.ScriptFloats({0, 0.25, 0.5, 2.0});
  back->snowTimer = 0;
  back->snowBudget = 0.5f;
  back->SnowEmit();
  ASSERT_EQ(Count(), before + 1);
  const CParticlePtr flake = Flakes().back();
  EXPECT_FLOAT_EQ(flake->pos->x, 400);
  EXPECT_FLOAT_EQ(flake->pos->y, -15);
  EXPECT_FLOAT_EQ(flake->vel->y, 45);
  EXPECT_FLOAT_EQ(flake->image->GetScale(), 0.5f);
  EXPECT_EQ(flake->lifetime, 15000);
  EXPECT_FLOAT_EQ(flake->acc->x, 2);
  EXPECT_FLOAT_EQ(back->snowBudget, -0.5f) << "the flake is paid back by the next steps";
  EXPECT_TRUE(random.ScriptUsedUp());
  EXPECT_FLOAT_EQ(flake->image->time, 360);

  back->BackUpdate(1000);
  EXPECT_FLOAT_EQ(flake->pos->y, 30);
  EXPECT_FLOAT_EQ(flake->vel->x, 2);
}

TEST_F(MenuBack, EmitsTwentyFlakesASecondWhateverTheFrameRate) {
  struct Case {
    float step;
    int frames;
    int least, most;
  };
  // A zero step moves nothing; one long frame pays five flakes at once; short frames pay
  // two or three every 100 ms.
  for (const Case& c : {Case{0, 10, 0, 0}, {250, 1, 5, 5}, {16, 7, 2, 3}, {10, 300, 59, 61}}) {
    back = std::make_shared<CMainMenuBack>();
    auto counting = std::make_shared<CountingSystem>();
    back->snowParticles = counting;
    const float budget = back->snowBudget, timer = back->snowTimer;
    for (int i = 0; i < c.frames; ++i) back->BackUpdate(c.step);
    EXPECT_GE(counting->emitted, c.least) << c.step;
    EXPECT_LE(counting->emitted, c.most) << c.step;
    if (c.step == 0) {
      EXPECT_FLOAT_EQ(back->snowBudget, budget);
      EXPECT_FLOAT_EQ(back->snowTimer, timer);
    }
  }
}

TEST_F(MenuBack, TheBudgetStopsAtThreeHundredAndFifty) {
  const int before = Count();
  back->snowTimer = -1e9f;  // no emission for a long while
  back->BackUpdate(60000);
  EXPECT_FLOAT_EQ(back->snowBudget, 350);
  back->snowTimer = 100;
  back->BackUpdate(0);
  // Every living flake of the first 12.5 s has died by now; only the 350 owed ones remain.
  EXPECT_EQ(Count(), 350);
  EXPECT_GT(before, 0);
  EXPECT_EQ(back->snowTimer, 0);
}

}  // namespace

