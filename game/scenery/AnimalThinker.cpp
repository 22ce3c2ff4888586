/*
 * Cycles the thinker through waiting, playing and pausing, each timed in ms. The animation is held
 * still except while playing. After each pause Repeat_ counts down and either starts a new wait or
 * ends the behaviour.
 */
#include "game/scenery/AnimalThinker.h"

#include "framework/core/StringFields.h"
#include "framework/platform/System.h"
#include "game/scenery/Animal.h"

std::shared_ptr<TAnimalThinker> TAnimalThinker::Create(CConcreteAnimal* animal, const std::string& think) {
  auto t = std::make_shared<TAnimalThinker>();
  t->animal = animal;
  t->image = TAnimImage::Load2(GetParam(1, think, " "), -1);
  t->minPause = FieldInt(think, 2);
  t->maxPause = FieldInt(think, 3);
  t->maxRepeats = FieldInt(think, 4);
  return t;
}

std::int32_t TAnimalThinker::Repeat_() {
  repeats -= 1;
  phase = kWaiting;
  if (repeats > 0) {
    // A pause falls from minPause to maxPause inclusive of the lower bound, for example 200 plus 0
    // to 300 with a pause range of 200 to 500.
    timer = static_cast<float>(minPause + Rand(0, maxPause - minPause));
    return 1;
  }
  return 0;
}

// Without a think animation the animal keeps what it shows and only pauses.
std::int32_t TAnimalThinker::Init() {
  // For example, a draw of 3 leaves 2 after this call and gives two plays before the behaviour is
  // done.
  repeats = Rand(0, maxRepeats);
  Repeat_();
  CAnimal& a = *animal;
  if (image) ShowFacing(a, image, lastDirection);
  // The animation stays frozen through the first wait, whether it is the think animation or the
  // one kept from before.
  AnimHold(a.image, 1);
  return 0;
}

std::int32_t TAnimalThinker::Do(float step) {
  timer -= step;
  if (timer > 0) return 1;
  CAnimal& a = *animal;
  switch (phase) {
    case kWaiting:
      // Without a think animation this timer is 0, so the play phase ends on the next step.
      timer = static_cast<float>(AnimTotal(image));
      if (image) {
        AnimHold(a.image, 0);
        AnimRewind(a.image);
      }
      phase = kPlaying;
      return 1;
    case kPlaying:
      timer = static_cast<float>(minPause + Rand(0, maxPause - minPause));
      AnimHold(a.image, 1);
      phase = kPausing;
      return 1;
    default:
      if (Repeat_() == 0) {
        timer = 0;
        return 0;
      }
      return 1;
  }
}
