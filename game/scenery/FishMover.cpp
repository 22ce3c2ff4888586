/*
 * Builds and runs a fish's mover. Create reads the image, speed and cycle counts from a
 * space-separated move string. Init starts either the leap, through the CFishFall, or a new
 * swimming leg, and Do advances whichever phase is current. The leap hands over to swimming
 * through RunLeap, which calls Init again. A leg ends when its timer reaches 0 and Do returns 0.
 */
#include "game/scenery/FishMover.h"

#include "framework/core/StringFields.h"
#include "framework/platform/System.h"
#include "game/scenery/Zoo.h"

std::shared_ptr<TFishMover> TFishMover::Create(CConcreteAnimal* animal, const std::string& move) {
  auto m = std::make_shared<TFishMover>();
  m->animal = animal;
  m->moveImage = TAnimImage::Load2(GetParam(1, move, " "), -1);
  m->speed = FieldFloat(move, 2);
  m->minCycles = FieldInt(move, 3);
  m->maxCycles = FieldInt(move, 4);
  return m;
}

bool TurnAtFieldEdge(CAnimal& animal) {
  const float w = AnimWidth(animal.image);
  bool turned = false;
  // Being more than half the image width past either edge counts as outside; the animal is held at
  // that point and turned back in.
  if (animal.pos->x < -w / 2) {
    animal.direction = 1;
    animal.pos->x = -w / 2;
    turned = true;
  }
  if (animal.pos->x > kAnimalFieldWidth + w / 2) {
    animal.direction = -1;
    animal.pos->x = kAnimalFieldWidth + w / 2;
    turned = true;
  }
  return turned;
}

std::int32_t TFishMover::Init() {
  CAnimal& a = *animal;
  if (phase == kLeaping) {
    // The first frame only while it flies.
    AnimRewind(moveImage);
    AnimHold(moveImage, 1);
    a.falling = 1;
    a.SetImage(moveImage);
    if (a.direction == -1) MirrorImage(a.image);
    lastDirection = a.direction;
    fall->animal = animal;
    fall->Init();
    return 0;
  }
  phase = kSwimming;
  a.falling = 0;
  AnimHold(moveImage, 0);
  ShowFacing(a, moveImage, lastDirection);
  timer = LegTime(AnimTotal(moveImage), minCycles, maxCycles);

  float dy = 0;
  // Half the legs keep their depth; the others drift 11 to 41 px up or down, cut back so the fish
  // stays between m_MinY and m_MaxY.
  if (Rand(1, 2) != 1) {
    if (Rand(1, 2) == 1) dy = static_cast<float>(10 + Rand(1, 31));
    else dy = -static_cast<float>(10 + Rand(1, 31));
  }
  const float y = a.pos->y;
  if (y + dy > static_cast<float>(CZoo::m_MaxY)) dy = static_cast<float>(TruncInt(static_cast<float>(CZoo::m_MaxY) - y));
  if (y + dy < static_cast<float>(CZoo::m_MinY)) dy = static_cast<float>(TruncInt(static_cast<float>(CZoo::m_MinY) - y));
  velocity->x = speed;
  // The drift is spread over the whole leg: dy px in timer ms.
  velocity->y = timer == 0 ? 0.0f : dy / (timer / 1000);
  return 0;
}

std::int32_t TFishMover::Do(float step) {
  if (phase == kLeaping) return RunLeap(*fall, step, *this, phase, kSwimming);
  timer -= step;
  if (phase == kSwimming) {
    CAnimal& a = *animal;
    // From the next step on, a fish that is outside stops moving while its leg timer still runs;
    // the next Init sets it swimming again.
    if (TurnAtFieldEdge(a)) phase = kOutside;
    const float k = a.scale * step / 1000;
    a.pos->x += velocity->x * static_cast<float>(a.direction) * k;
    a.pos->y += velocity->y * k;
  }
  if (timer <= 0) {
    timer = 0;
    return 0;
  }
  return 1;
}
