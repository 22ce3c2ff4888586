#pragma once
// The water lane along the bottom of the play screen: 43 spaces of 20 px that the floating
// pieces hold, the water surface, the fire beside it and, on bonus levels, the train of
// pieces drifting past. New pieces take the first free space; a removal closes the gap and
// a piece put back pushes the following ones to the right.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/widgets/Widget.h"
#include "game/play/Water.h"

class CFire;
class TStream;

// The train's speed in px/s (negative: it drifts left); set by the lane's constructor.
extern float g_BonusMoveVel;

class CSpaceStruct {
 public:
  std::int32_t free = 0;
  CPipelineElement* element = nullptr;  // the wrapper holding the space; owned by the lane
  void SpaceStruct() {
    free = 1;
    element = nullptr;
  }
};

class CPipeline : public TWidget {
 public:
  static constexpr std::int32_t kSpaces = 43;
  static constexpr float kSpaceWidth = 20.0f;

  CPipeline();
  ~CPipeline() override;

  std::vector<CPipelineElementPtr> elements;
  std::vector<CElementPtr> bonusElements;
  std::array<CSpaceStruct, kSpaces> spaces{};
  std::int32_t nearlyFull = 0;
  std::int32_t freeSpace = 0;
  CWaterPtr water;
  std::shared_ptr<CFire> fire;
  std::int32_t faded = 0;
  std::int32_t full = 0;

  void Update(float step) override;
  void Draw() override;
  void AddedToManager() override {}
  void Save(TStream& stream, std::int32_t flag) const;
  // Reads a lane block into a lane that was just constructed; false when the block does
  // not describe a lane (counts or positions outside it), leaving the lane as it was read
  // so far with its spaces consistent.
  bool Load(TStream& stream, std::int32_t flag);
  std::int32_t IsNearlyFull() const { return nearlyFull; }
  std::int32_t IsFull() const { return full; }
  void SetFull(std::int32_t value) { full = value; }
  std::int32_t IsContainBonusElement() const;
  CWaterPtr GetWater() const { return water; }
  void Fade(std::int32_t ms);
  std::int32_t IsInWater(const CElement* piece) const;
  std::int32_t WasInserted(const CElement* piece) const;
  void Intersect(const TRect& rect, std::vector<CElementPtr>& out) const;
  std::int32_t bonus_element_remove(const CElement& piece) const;
  std::int32_t AddElement(const CElementPtr& piece, float speed, float gravity, std::int32_t inWater);
  std::int32_t InsertElement(const CElementPtr& piece, float speed, float gravity);
  std::int32_t AddBonusElement(const CElementPtr& piece);
  std::int32_t FillSpaceStandard(CPipelineElement& wrapper, std::array<CSpaceStruct, kSpaces>& spaces,
                                 std::int32_t first);
  void CalcFreeSpace();
  float GetFullPercents() const;
  CElementPtr FindElement(std::int32_t x, std::int32_t y) const;
  std::int32_t CanAddBonusElement() const;
  std::int32_t ClearSpaceStandard(CPipelineElement& wrapper);
  void ClearSpace(CPipelineElement& wrapper) { ClearSpaceStandard(wrapper); }
  // `ignored` is kept for the callers' sake; freeAnimal frees the piece's animal.
  std::int32_t RemoveElement(const CElement* piece, std::int32_t ignored, std::int32_t freeAnimal);
  void PlaceLastElement();
  float SpacePosToScreenPos(std::int32_t space) const { return kSpaceWidth * static_cast<float>(space); }
  void FillSpace(CPipelineElement& wrapper) { FillSpaceStandard(wrapper, spaces, wrapper.spacePos); }
  // The crab: every floating piece that is not a single triangle becomes one.
  void TransformWater();
  std::int32_t IsFaded() const { return faded; }

  CPipelineElement* WrapperOf(const CElement* piece) const;
  // 1 while a new piece waits for room (AddElement refuses another until then).
  bool HasWaitingPiece() const;

 private:
  void MoveTrain(float step);
  // Moves every held piece from space `from` on (each once) by `by` spaces.
  void ShiftFrom(std::int32_t from, std::int32_t by, bool downward);
};
using CPipelinePtr = std::shared_ptr<CPipeline>;
