#pragma once
// The water surface of the lane, with its animated wave, and the wrapper that carries one
// ice piece while it is in the lane: it falls from where it appeared until it meets the
// wave, then floats along the surface to its resting x and turns back home.
#include <cstdint>
#include <memory>

#include "framework/gfx/AnimImage.h"
#include "game/play/Element.h"

class TStream;
class CPipeline;

class CWater {
 public:
  static constexpr std::int32_t CLASS_ID = 115;

  CWater();

  std::int32_t amplitude = 4;
  std::int32_t baseY = 610;
  float time = 0;
  TAnimImagePtr anim;

  void Update(float step) { time += step; }
  std::int32_t GetY() const { return baseY; }
  void SetYPos(std::int32_t y) { baseY = y; }
  std::int32_t GetTypeID() const { return CLASS_ID; }
  void DrawBack();
  void DrawFront();
  // The wave surface's y at screen x; -1 without the strip animation.
  std::int32_t GetWaveY(std::int32_t x) const;

 private:
  void DrawRow(float startX, float y, float alpha);
};
using CWaterPtr = std::shared_ptr<CWater>;

class CPipelineElement;
using CPipelineElementPtr = std::shared_ptr<CPipelineElement>;

class CPipelineElement {
 public:
  static constexpr std::int32_t CLASS_ID = 1121;

  CElementPtr element;
  float speed = 0;    // px/s, down positive
  float gravity = 0;  // px/s^2
  CPipeline* pipeline = nullptr;  // the lane that owns the wrapper
  std::int32_t inWater = 0;
  std::int32_t spacePos = 0;  // -1 while waiting for room
  float targetX = 0;
  std::int32_t inserted = 0;

  static CPipelineElementPtr PipelineElement(CPipeline* lane, const CElementPtr& piece, const TVector2& position,
                                             float speed, float gravity, std::int32_t space, std::int32_t restX);
  void Save(TStream& stream, std::int32_t flag) const;
  void Load(TStream& stream, std::int32_t flag);
  std::int32_t IsInWater() const { return inWater; }
  CElementPtr GetElement() const { return element; }
  std::int32_t GetSpacePos() const { return spacePos; }
  std::int32_t GetTypeID() const { return CLASS_ID; }
  // Swaps the wrapped piece in place (the crab); the old piece frees its animal at the surface.
  void SetElement(const CElementPtr& piece);
  void Draw() { element->Draw(); }
  void Update(float step);
  void moveTo(std::int32_t space, float x);
  void SetInserted(std::int32_t value) { inserted = value; }
  std::int32_t IsInserted() const { return inserted; }
  void Fade(std::int32_t ms) { element->Fade(ms); }
  void FreeAnimal() { element->FreeAnimal(); }

 private:
  float SurfaceAt(float x) const;
};
