/*
 * Runs an animal's leap out of the ice. Init picks a launch speed, a landing point and a flight
 * scale, and Do steps the flight each frame until it returns 0. In the air the animal falls under
 * 600 px/s² following ThrowTime. Once it crosses the surface given by AnimalWaterY, EnterWater
 * switches it to a linear brake toward the landing point, and Do grows the scale back. RunLeap
 * lets a mover treat the whole leap as one phase and then hand over to its next one.
 */
#include "game/scenery/FishFall.h"

#include <algorithm>
#include <cmath>

#include "framework/platform/System.h"
#include "game/play/WaterLane.h"
#include "game/scenery/Zoo.h"

float AnimalWaterY() {
  const std::shared_ptr<CPipeline> lane = CAnimal::m_Pipeline.lock();
  return lane && lane->GetWater() ? static_cast<float>(lane->GetWater()->GetY()) : 610.0f;
}

std::int32_t RunLeap(CFishFall& fall, float step, TAnimalMover& mover, std::int32_t& phase, std::int32_t next) {
  if (fall.Do(step) == 0) {
    phase = next;
    mover.Init();
  }
  return 1;
}

float ThrowTime(float vy, float drop) {
  // Solves vy*t + 300*t^2 = drop for the positive root, written in doubled form; e.g. vy -200 and
  // drop 100 give d 640000, root 800, and t = (400 + 800) / 1200 = 1 s.
  const float d = 4 * vy * vy + 4800 * drop;
  return (-2 * vy + std::sqrt(std::max(0.0f, d))) / 1200;
}

float EnterWater(TVector2& pos, const TVector2& target, TVector2& velocity, float waterY, float& accel) {
  // o is how long ago the point crossed the surface, so x is moved back along the path by that
  // much.
  const float o = velocity.y != 0 ? (pos.y - waterY) / velocity.y : 0.0f;
  pos.x -= velocity.x * o;
  pos.y = waterY;
  velocity.y *= 0.25f;
  // Braking linearly from v to 0.2v covers 0.6v per second on average; e.g. 200 px/s after
  // quartering with 60 px to go gives t 0.5 s and accel -320.
  const float t = velocity.y != 0 ? (target.y - pos.y) / (velocity.y * (1 + 0.2f) / 2) : 0.0f;
  if (!(t > 0)) {
    accel = 0;
    velocity.x = 0;
    return 0;
  }
  accel = (0.2f - 1) * velocity.y / t;
  velocity.x = (target.x - pos.x) / t;
  return t;
}

std::int32_t CFishFall::Init() {
  CAnimal& a = *animal;
  savedScale = a.scale;
  velocity->y = -static_cast<float>(200 + Rand(0, 49));
  a.targetPos->x = a.pos->x;
  if (Rand(1, 2) == 1) a.targetPos->x += static_cast<float>(30 + Rand(0, 99));
  else a.targetPos->x -= static_cast<float>(30 + Rand(0, 99));
  a.targetPos->x = std::clamp(a.targetPos->x, 30.0f, 770.0f);

  const float width = AnimWidth(a.image);
  const std::int32_t w = TruncInt(width);
  // The landing range stays an image width inside the fish range, shifted by the deltas; if the
  // range is inverted it collapses to its middle.
  std::int32_t hi = TruncInt(static_cast<float>(CZoo::m_MaxY - w) - upDelta);
  std::int32_t lo = TruncInt(static_cast<float>(CZoo::m_MinY + w) + downDelta);
  if (hi < lo) hi = lo = (hi + lo) / 2;
  a.targetPos->y = static_cast<float>(lo) + static_cast<float>(hi - lo) * static_cast<float>(Rnd(0, 999)) / 1000.0f;

  const float t = ThrowTime(velocity->y, a.targetPos->y - a.pos->y);
  timeLeft = t * 1000;
  velocity->x = (a.targetPos->x - a.pos->x) / t;
  accel = 600;

  scaleDelta = 0;
  // Example: an image 140 px wide at scale 1 flies at scale 0.5, and the scaleDelta of 0.5 is
  // grown back while braking.
  if (width > 70 && a.scale > 0) {
    const std::int32_t unscaled = TruncInt(width / a.scale);
    if (unscaled > 0) {
      a.scale = 70.0f / static_cast<float>(unscaled);
      scaleDelta = savedScale - a.scale;
      if (a.image) a.image->SetScale_(a.scale);
    }
  }
  return 0;
}

std::int32_t CFishFall::Do(float step) {
  CAnimal& a = *animal;
  TVector2& p = *a.pos;
  TVector2& v = *velocity;
  timeLeft -= step;
  p.x += v.x * step / 1000;
  p.y += v.y * step / 1000;
  if (inWater && scaleDelta != 0 && brakeTime > 0) {
    // At water entry timeLeft equals brakeTime, so the scale starts at the flight scale and
    // reaches savedScale as timeLeft runs down to 0.
    a.scale = savedScale - scaleDelta * timeLeft / brakeTime;
    if (a.image) a.image->SetScale_(a.scale);
  }
  const float waterY = AnimalWaterY();
  if (!inWater && p.y >= waterY) {
    timeLeft = EnterWater(p, *a.targetPos, v, waterY, accel) * 1000;
    brakeTime = timeLeft;
    inWater = 1;
  } else {
    v.y += accel * step / 1000;
  }
  // When the target is not below the surface the air time runs out without any water entry; in
  // every case the animal then snaps to the target.
  if (timeLeft > 0) return 1;
  // Its own size again; also after a leap that never reached the water.
  if (scaleDelta != 0) {
    a.scale = savedScale;
    if (a.image) a.image->SetScale_(a.scale);
  }
  a.falling = 0;
  *a.pos = *a.targetPos;
  return 0;
}
