#pragma once
// What every behaviour of a freed animal meets: the animal it belongs to, Init to (re)start
// it, Do to run it by a step in ms (1 while busy, 0 when done) and, on controllers only,
// Update once per animal update. Also the few facts the behaviours read of an animation,
// each safe for an animal whose animation is missing.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/gfx/AnimImage.h"

class CAnimal;
class CConcreteAnimal;

class TAnimalExt {
 public:
  virtual ~TAnimalExt() = default;
  CConcreteAnimal* animal = nullptr;  // the owner; a behaviour lives as long as its animal
  virtual std::int32_t Update(float) { return 0; }
  virtual std::int32_t Do(float) { return 0; }
  virtual std::int32_t Init() { return 0; }
};

class TAnimalMover : public TAnimalExt {};
using TAnimalMoverPtr = std::shared_ptr<TAnimalMover>;

class TAnimalController : public TAnimalExt {};
using TAnimalControllerPtr = std::shared_ptr<TAnimalController>;

// The play field the animals live on, 0 to 877 across.
inline constexpr float kAnimalFieldWidth = 877.0f;

// The scaled size of an animation; 0 without one.
float AnimWidth(const TAnimImagePtr& image);
float AnimHeight(const TAnimImagePtr& image);
// One run of the animation in ms; 0 without one.
std::int32_t AnimTotal(const TAnimImagePtr& image);
void AnimRewind(const TAnimImagePtr& image);
void AnimHold(const TAnimImagePtr& image, std::int32_t stopped);
// Field n (from 1) of a blank-separated behaviour text, as a number.
std::int32_t FieldInt(const std::string& text, int n);
float FieldFloat(const std::string& text, int n);
// Mirrors the animal's animation when its facing has changed since lastDirection, which
// then follows the facing.
void FollowFacing(CAnimal& animal, std::int32_t& lastDirection);
// Rewinds the animation, shows it at the animal's scale and turns it to the animal's facing.
void ShowFacing(CAnimal& animal, const TAnimImagePtr& image, std::int32_t& lastDirection);
// A random leg of whole animation cycles: cycle ms x (least + 0 .. most - least).
float LegTime(std::int32_t cycleMs, std::int32_t least, std::int32_t most);
