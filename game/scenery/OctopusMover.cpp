/*
 * Moves an octopus through its phases: Init sets up the current phase, and Do advances it each
 * frame, returning 1 while the leg runs and 0 once its timer is spent. The leap is left to the
 * shared fish fall; after it, each jet lasts one cycle of the move animation and repeats until the
 * leg's time runs out or the animal reaches the field edge, after which it stays still until the
 * next Init.
 */
#include "game/scenery/OctopusMover.h"

#include "framework/core/StringFields.h"
#include "framework/platform/System.h"
#include "game/scenery/Animal.h"
#include "game/scenery/FishMover.h"

std::shared_ptr<TOctopusMover> TOctopusMover::Create(CConcreteAnimal* animal, const std::string& move) {
  auto m = std::make_shared<TOctopusMover>();
  m->animal = animal;
  m->fall->animal = animal;
  m->moveImage = TAnimImage::Load2(GetParam(1, move, " "), -1);
  m->jet = Vector2(FieldFloat(move, 2), FieldFloat(move, 3));
  m->minCycles = FieldInt(move, 4);
  m->maxCycles = FieldInt(move, 5);
  return m;
}

std::int32_t TOctopusMover::CycleMs() const {
  const std::int32_t t = AnimTotal(moveImage);
  return t > 0 ? t : kDefaultCycleMs;
}

std::int32_t TOctopusMover::Init() {
  CAnimal& a = *animal;
  ShowFacing(a, moveImage, lastDirection);
  if (phase == kLeaping) {
    fall->SetUpDelta(jet->y * a.scale);
    AnimHold(a.image, 1);
    fall->Init();
    return 0;
  }
  phase = kJetting;
  const std::int32_t cycle = CycleMs();
  timer = LegTime(cycle, minCycles, maxCycles);
  cycleLeft = static_cast<float>(cycle);
  // Decelerating by 2 v / T turns the vertical speed v into -v over a cycle of T seconds, so the
  // net rise is zero: jet y -100 px/s over 1000 ms gives 200 px/s².
  jetAccel = -2000 * jet->y / static_cast<float>(cycle);
  baseY = a.pos->y;
  *velocity = *jet;
  AnimRewind(a.image);
  return 0;
}

std::int32_t TOctopusMover::Do(float step) {
  if (phase == kLeaping) return RunLeap(*fall, step, *this, phase, kJetting);
  CAnimal& a = *animal;
  timer -= step;
  AnimHold(moveImage, 0);
  if (phase == kJetting) {
    if (TurnAtFieldEdge(a)) phase = kOutside;
    const float s = step / 1000;
    a.pos->x += a.scale * velocity->x * static_cast<float>(a.direction) * s;
    a.pos->y += a.scale * velocity->y * s;
    velocity->y += jetAccel * s;
    cycleLeft -= step;
    if (cycleLeft <= 0 || timer <= 0 || phase != kJetting) {
      AnimRewind(a.image);
      // Snaps back to the starting depth, dropping the drift that summed frame steps leave.
      a.pos->y = baseY;
      cycleLeft = static_cast<float>(CycleMs());
      *velocity = *jet;
    }
  }
  if (timer <= 0) {
    timer = 0;
    return 0;
  }
  return 1;
}
