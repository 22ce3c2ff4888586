#pragma once
// The leap out of the ice: the animal is thrown up and sideways, falls under gravity to the
// water, then brakes down to a depth in the fish range 30 to 129 px to one side. An animal
// wider than 70 px flies at 70 px and grows back to its own size while it brakes.
#include <cstdint>
#include <memory>

#include "framework/core/Values.h"
#include "game/scenery/AnimalBehaviour.h"

class CFishFall;
using CFishFallPtr = std::shared_ptr<CFishFall>;

class CFishFall : public TAnimalMover {
 public:
  float upDelta = 0;    // lifts the bottom of the landing range
  float downDelta = 0;  // lowers its top
  float accel = 0;      // px/s^2: 600 in the air, the braking in the water
  float savedScale = 0;
  float brakeTime = 0;  // ms
  float timeLeft = 0;   // ms left of the current phase
  TVector2Ptr velocity = Vector2(0, 0);
  float scaleDelta = 0;
  std::int32_t inWater = 0;

  std::int32_t Do(float step) override;
  std::int32_t Init() override;
  virtual void SetUpDelta(float value) { upDelta = value; }
  virtual void SetDownDelta(float value) { downDelta = value; }
};

// A mover's leap step: once the leap has ended, the mover goes on in phase `next`, started
// by its Init. Always busy (1).
std::int32_t RunLeap(CFishFall& fall, float step, TAnimalMover& mover, std::int32_t& phase, std::int32_t next);
// The running level's water surface y; 610 without a lane.
float AnimalWaterY();
// Seconds that a throw at vy (px/s, up negative) under 600 px/s^2 down takes to a point
// `drop` px lower. A point too high to reach gives the time back to the start height.
float ThrowTime(float vy, float drop);
// The fall reaches the water: the point goes back onto the surface along its path, its
// vertical speed drops to a quarter, and from there it brakes linearly to a fifth of that at
// the target. Sets the braking acceleration and the sideways speed and returns the braking
// time in s; 0 (no braking, no sideways speed) when the target is not below the surface.
float EnterWater(TVector2& pos, const TVector2& target, TVector2& velocity, float waterY, float& accel);
