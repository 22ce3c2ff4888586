/*
 * Turns an animal round in two timed halves of a ping-pong animation: forward in the old facing,
 * then, after the direction flips and the image is mirrored, backward in the new one.
 */
#include "game/scenery/AnimalRotater.h"

#include <cstdlib>

#include "framework/core/StringFields.h"
#include "game/scenery/Animal.h"

std::shared_ptr<TAnimalRotater> TAnimalRotater::Create(CConcreteAnimal* animal, const std::string& rotate) {
  auto r = std::make_shared<TAnimalRotater>();
  r->animal = animal;
  r->image = TAnimImage::Load2(GetParam(1, rotate, " "), -1);
  return r;
}

std::int32_t TAnimalRotater::Init() {
  CAnimal& a = *animal;
  flipped = 0;
  // Without an animation the turn happens right away and the current animation is frozen. With
  // `flipped` 1 and the timer at 0, the first Do reports done.
  if (!image) {
    timer = 0;
    a.direction = -a.direction;
    flipped = 1;
    AnimHold(a.image, 1);
    return 0;
  }
  image->mode = TAnimImage::MODE_PINGPONG;
  // For example, a total of 600 ms gives 300 ms for the forward pass.
  timer = static_cast<float>(image->GetTotalAnimTime() / 2);  // one pass of the two
  ShowFacing(a, image, lastDirection);
  return 0;
}

std::int32_t TAnimalRotater::Do(float step) {
  timer -= step;
  if (timer > 0) return 1;
  if (flipped == 1) {
    timer = 0;
    return 0;
  }
  CAnimal& a = *animal;
  // The second half gets the same length. Once it ends, `flipped` makes the next call return 0.
  timer = static_cast<float>(std::abs(AnimTotal(image)) / 2);
  flipped = 1;
  a.direction = -a.direction;
  FollowFacing(a, lastDirection);
  return 1;
}
