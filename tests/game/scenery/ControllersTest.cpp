// Choosing the next state by weight, the bob of swimming animals, and the timing of
// thinking and turning, run frame by frame.
#include <gtest/gtest.h>

#include "AnimalWorld.h"
#include "game/scenery/AnimalControllers.h"
#include "game/scenery/AnimalRotater.h"
#include "game/scenery/AnimalThinker.h"

namespace {

class ControllersTest : public AnimalWorld {
 protected:
  void SetUp() override {
    AnimalWorld::SetUp();
    animal = CConcreteAnimal::Create();
    animal->direction = 1;
    animal->scale = 1;
    *animal->pos = TVector2{300, 700};
  }
  CConcreteAnimalPtr animal;
};

TEST_F(ControllersTest, TheNextStateIsDrawnByWeightAvoidingTheOneThatEnded) {
  const struct {
    const char* weights;
    bool fish;
    int old;
    std::vector<int> draws;
    int result, state, drawn;
  } cases[] = {
      {"0 0 0", false, 0, {}, 0, 0, 0},                   // nothing to choose: the state stays
      {"1 0 0", false, 0, {}, 1, 0, 6},                   // only moving
      {"5 2 3", false, 0, {0, 1, 2, 3, 4, 4}, 1, 0, 6},   // six moves in a row: moves again
      {"5 2 3", false, 0, {4, 5}, 1, 1, 2},               // 5 and 6 turn
      {"5 2 3", true, 0, {9}, 1, 2, 1},                   // 7 to 9 think
      {"5 2 3", false, 2, {7, 6}, 1, 1, 2},
      {"3 1 0", false, 1, {3, 3, 3, 3, 3, 3}, 1, 1, 6},  // the snail keeps turning
      {"3 1 0", true, 1, {3, 2}, 1, 0, 2},
  };
  for (const auto& c : cases) {
    const std::shared_ptr<TWeightedController> controller =
        c.fish ? std::shared_ptr<TWeightedController>(TFishController::Create(animal.get(), c.weights))
               : TCreeperController::Create(animal.get(), c.weights);
    animal->state = c.old;
    random.ScriptInts(c.draws);
    random.calls.clear();
    EXPECT_EQ(controller->Do(20), c.result) << c.weights << " " << c.old;
    EXPECT_EQ(animal->state, c.state) << c.weights << " " << c.old;
    ASSERT_EQ(static_cast<int>(random.calls.size()), c.drawn) << c.weights << " " << c.old;
    for (const auto& call : random.calls) EXPECT_EQ(call.high, controller->totalWeight - 1);
    EXPECT_TRUE(random.ScriptUsedUp());
  }
}

TEST_F(ControllersTest, ALandedFishBobsOnASineWaveOfItsScale) {
  const struct {
    float scale;
    std::vector<std::pair<float, float>> steps;  // step, bob after it
  } cases[] = {
      {1.0f, {{250, 3}, {250, 5}, {500, 0}, {500, -5}, {500, 0}}},
      {0.5f, {{1000, 2}, {1000, 0}, {1000, -2}}},
  };
  for (const auto& c : cases) {
    const auto controller = TFishController::Create(animal.get(), "1 0 0 5 0.5");
    animal->scale = c.scale;
    animal->pos->y = 700;
    animal->falling = 1;
    EXPECT_EQ(controller->Update(300), 0);
    EXPECT_EQ(controller->time, 0) << "no bob while it falls";
    EXPECT_EQ(controller->initialised, 0);
    animal->falling = 0;
    for (const auto& [step, bob] : c.steps) {
      EXPECT_EQ(controller->Update(step), 1);
      EXPECT_FLOAT_EQ(animal->pos->y, 700 + bob) << c.scale << " " << controller->time;
    }
    EXPECT_EQ(controller->initialised, 1);
  }
  // Three fields only: the wave's figures come round from the weights again.
  const auto short_ = TFishController::Create(animal.get(), "5 2 3");
  EXPECT_FLOAT_EQ(short_->amplitude, 5);
  EXPECT_FLOAT_EQ(short_->frequency, 2);
}

TEST_F(ControllersTest, TheThinkerPlaysItsAnimationWithPausesBetween) {
  const struct {
    const char* think;
    std::vector<int> draws;  // repeats, then pauses (of max - min)
    int plays, steps;        // of 10 ms
  } cases[] = {
      {"THINK 300 500 2", {0, 100}, 1, 71},     // play 300, pause 400
      {"THINK 300 500 2", {1, 0}, 1, 61},       // play 300, pause 300
      {"THINK 300 500 2", {2, 0, 200}, 1, 110}, // pause 300, play, pause 500
      {"THINK 100 100 4", {4}, 3, 3 * 30 + 6 * 10},  // pauses before, between (two each), after
      {"THINK 100 100 1", {1}, 1, 41},          // the pufferfish: once, then 100 ms
  };
  for (const auto& c : cases) {
    const auto thinker = TAnimalThinker::Create(animal.get(), c.think);
    random.ScriptInts(c.draws);
    thinker->Init();
    ASSERT_EQ(animal->image, thinker->image);
    EXPECT_EQ(animal->image->stopped, 1);
    int plays = 0, steps = 0, stopped = 1;
    while (steps < 1000) {
      ++steps;
      if (thinker->Do(10) == 0) break;
      if (stopped == 1 && animal->image->stopped == 0) ++plays;
      stopped = animal->image->stopped;
    }
    EXPECT_EQ(plays, c.plays) << c.think << " " << c.draws[0];
    EXPECT_EQ(steps, c.steps) << c.think << " " << c.draws[0];
    EXPECT_EQ(thinker->timer, 0);
  }
  // Facing left, the think animation is shown mirrored.
  animal->direction = -1;
  const auto left = TAnimalThinker::Create(animal.get(), "THINK 300 500 2");
  random.ScriptInts({0});
  left->Init();
  EXPECT_EQ(animal->image->mirrored, 1);
}

TEST_F(ControllersTest, TheRotaterTurnsHalfwayThroughItsAnimationOrAtOnceWithoutOne) {
  const auto rotater = TAnimalRotater::Create(animal.get(), "TURN");
  rotater->Init();
  EXPECT_EQ(animal->image, rotater->image);
  EXPECT_EQ(rotater->image->mode, TAnimImage::MODE_PINGPONG);
  EXPECT_FLOAT_EQ(rotater->timer, 400) << "one pass of the 800 ms there and back";
  int steps = 0;
  while (animal->direction == 1) {
    ASSERT_EQ(rotater->Do(10), 1);
    ++steps;
  }
  EXPECT_EQ(steps, 40);
  EXPECT_EQ(animal->image->mirrored, 1);
  EXPECT_EQ(RunUntilDone(*rotater, 10), 40);
  EXPECT_EQ(animal->direction, -1);

  // Turning again with the animation: back to facing right, unmirrored.
  rotater->Init();
  EXPECT_EQ(RunUntilDone(*rotater, 10), 80);
  EXPECT_EQ(animal->direction, 1);
  EXPECT_EQ(animal->image->mirrored, 0);

  const auto plain = TAnimalRotater::Create(animal.get(), "");
  const TAnimImagePtr shown = animal->image;
  shown->stopped = 0;
  plain->Init();
  EXPECT_EQ(animal->direction, -1);
  EXPECT_EQ(animal->image, shown);
  EXPECT_EQ(shown->stopped, 1);
  EXPECT_EQ(plain->Do(10), 0);
}

}  // namespace
