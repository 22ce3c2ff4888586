/*
 * Holds the small helpers shared by the behaviours. The animation queries return 0 without an
 * animation, and fields are read from blank-separated texts. Facing is kept in step by mirroring
 * the animation only when the animal's direction differs from the behaviour's own record.
 */
#include "game/scenery/AnimalBehaviour.h"

#include "framework/core/NumberScan.h"
#include "framework/core/StringFields.h"
#include "framework/platform/System.h"
#include "game/scenery/Animal.h"

float AnimWidth(const TAnimImagePtr& image) { return image ? image->GetWidth() : 0.0f; }

float AnimHeight(const TAnimImagePtr& image) { return image ? image->GetHeight() : 0.0f; }

std::int32_t AnimTotal(const TAnimImagePtr& image) { return image ? image->GetTotalAnimTime() : 0; }

void AnimRewind(const TAnimImagePtr& image) {
  if (image) image->ResetTime();
}

void AnimHold(const TAnimImagePtr& image, std::int32_t stopped) {
  if (image) image->stopped = stopped;
}

std::int32_t FieldInt(const std::string& text, int n) { return ScanInt(GetParam(n, text, " ")); }

float FieldFloat(const std::string& text, int n) { return ScanFloat(GetParam(n, text, " ")); }

// For example, a 400 ms cycle with least 2 and most 5 gives a leg of 800 to 2000 ms, in steps of
// 400.
float LegTime(std::int32_t cycleMs, std::int32_t least, std::int32_t most) {
  return static_cast<float>(cycleMs) * static_cast<float>(least + Rand(0, most - least));
}

void FollowFacing(CAnimal& animal, std::int32_t& lastDirection) {
  // `lastDirection` records which way this behaviour's animation faces now, so calling this again
  // without a turn does not mirror it back.
  if (animal.direction != lastDirection) MirrorImage(animal.image);
  lastDirection = animal.direction;
}

void ShowFacing(CAnimal& animal, const TAnimImagePtr& image, std::int32_t& lastDirection) {
  // The animation is rewound before it is shown, so each behaviour starts it from its first frame.
  AnimRewind(image);
  animal.SetImage(image);
  FollowFacing(animal, lastDirection);
}
