/*
 * Moves a crawling animal in two phases. While falling is set, Init throws the animal upward
 * toward a random floor point to either side and sets the fall time. Do then moves it under
 * gravity, hands over to EnterWater at the water line, and when the timer ends it snaps to the
 * target, clears falling and calls Init again, which starts a crawl leg timed by whole
 * move-animation cycles. A crawling creeper follows its direction and the floor height from the
 * shared m_Path; Do returns 0 at a field edge or when the leg's time is spent.
 */
#include "game/scenery/CreeperMover.h"

#include <algorithm>
#include <cmath>

#include "framework/core/StringFields.h"
#include "framework/platform/System.h"
#include "game/play/WaterLane.h"
#include "game/scenery/FishFall.h"
#include "game/scenery/Zoo.h"

CPathPtr TCreeperMover::m_Path;

std::shared_ptr<TCreeperMover> TCreeperMover::Create(CConcreteAnimal* animal, const std::string& move) {
  auto m = std::make_shared<TCreeperMover>();
  m->animal = animal;
  m->moveImage = TAnimImage::Load2(GetParam(1, move, " "), -1);
  m->speed = FieldFloat(move, 2);
  m->minCycles = FieldInt(move, 3);
  m->maxCycles = FieldInt(move, 4);
  // The water flag is read only when a fifth field exists.
  m->waterFlag = CountParam(move, " ") >= 5 && FieldInt(move, 5) != 0 ? 1 : 0;
  // The shared path is refreshed at each creation, so every creeper follows the floor the zoo had
  // last.
  m_Path = CZoo::GetPath();
  animal->falling = 1;
  return m;
}

bool TCreeperMover::FloorY(float x, std::int32_t& y) const {
  if (!m_Path || m_Path->count == 0) return false;
  y = m_Path->GetY(TruncInt(x));
  return true;
}

std::int32_t TCreeperMover::Init() {
  CAnimal& a = *animal;
  ShowFacing(a, moveImage, lastDirection);
  if (!a.falling) {
    AnimHold(a.image, 0);
    timer = LegTime(AnimTotal(moveImage), minCycles, maxCycles);
    return 0;
  }
  AnimHold(a.image, 1);
  velocity->y = -static_cast<float>(200 + Rand(0, 49));
  TVector2& target = *a.targetPos;
  target.x = a.pos->x;
  // The target lies 31..129 px to either side, then is clamped to 30..770.
  if (Rand(1, 2) == 1) target.x += static_cast<float>(30 + Rand(1, 99));
  else target.x -= static_cast<float>(30 + Rand(1, 99));
  target.x = std::clamp(target.x, 30.0f, 770.0f);
  const std::int32_t hh = TruncInt(AnimHeight(a.image) / 2);
  // Without a floor the creeper lands where the shipped floors lie.
  std::int32_t floor = 740;
  FloorY(target.x, floor);
  // The target puts the animal's centre half its height above the floor.
  target.y = static_cast<float>(floor - hh);
  const float t = ThrowTime(velocity->y, target.y - a.pos->y);
  // t is in seconds: the timer takes it in ms, and the x speed covers the distance exactly in t.
  timer = t * 1000;
  velocity->x = (target.x - a.pos->x) / t;
  gravity = 600;
  return 0;
}

std::int32_t TCreeperMover::Do(float step) {
  CAnimal& a = *animal;
  TVector2& p = *a.pos;
  timer -= step;
  if (a.falling) {
    p.x += velocity->x * step / 1000;
    p.y += velocity->y * step / 1000;
    const float waterY = AnimalWaterY();
    // inWater lets the water entry happen only once per fall; EnterWater sets the remaining fall
    // time.
    if (!inWater && p.y >= waterY) {
      if (waterFlag)
        if (const std::shared_ptr<CPipeline> lane = CAnimal::m_Pipeline.lock()) lane->TransformWater();
      timer = EnterWater(p, *a.targetPos, *velocity, waterY, gravity) * 1000;
      inWater = 1;
    } else {
      velocity->y += gravity * step / 1000;
    }
    if (timer <= 0) {
      a.falling = 0;
      // Landing snaps to the target, so errors from the step sizes do not leave the animal off the
      // floor.
      p = *a.targetPos;
      Init();
    }
    return 1;
  }
  const float w = AnimWidth(a.image);
  // Half its width past either edge, the creeper turns inward and ends the leg.
  if (p.x < -w / 2) {
    a.direction = 1;
    p.x = -w / 2;
    return 0;
  }
  if (p.x > kAnimalFieldWidth + w / 2) {
    a.direction = -1;
    p.x = kAnimalFieldWidth + w / 2;
    return 0;
  }
  const std::int32_t hh = TruncInt(AnimHeight(a.image) / 2);
  // E.g. speed 40 at scale 0.5 over a 20 ms step moves 0.4 px.
  p.x += a.scale * speed * static_cast<float>(a.direction) * step / 1000;
  std::int32_t floor = 0;
  // The floor height is taken again only after moving more than 2 px since the last sample.
  if (std::abs(lastX - p.x) > 2 && FloorY(p.x, floor)) {
    p.y = static_cast<float>(floor - hh);
    lastX = p.x;
  }
  if (timer <= 0) {
    timer = 0;
    return 0;
  }
  return 1;
}
