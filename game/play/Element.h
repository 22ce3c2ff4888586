#pragma once
// An ice piece: a shape of one piece type with a screen position, a rotation in sixths of a
// turn and a drawing alpha, its small animations (a 100 ms turning step, a fade-out, a
// glide to a target and a gentle tremble while it floats), the animal frozen in it, the
// effects it wears and its hint anchor.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/Values.h"
#include "framework/platform/Graphics.h"
#include "game/play/ElementEffect.h"
#include "game/play/ElementType.h"
#include "game/hints/Hints.h"
#include "game/scenery/LightSource.h"

class TStream;
class CBonus;
using CBonusPtr = std::shared_ptr<CBonus>;
class CElement;
using CElementPtr = std::shared_ptr<CElement>;

extern const float g_RotateTime;  // ms of one sixth-of-a-turn step
extern const float g_MoveSpeed;   // glide speed, px/s

class CElement : public std::enable_shared_from_this<CElement> {
 public:
  static constexpr std::int32_t grid_size = kElementGridSize;
  // Bytes of one piece record in a saved game.
  static constexpr std::int64_t kRecordBytes = 88;

  ~CElement();

  CElementTypePtr elementType;
  TVector2Ptr pos = Vector2(0, 0);
  std::int32_t rotation = 0;
  TImagePtr image;
  float alpha = 1.0f;
  std::int32_t fading = 0;
  std::int32_t fadeTime = 0;
  float fadeLeft = 0;
  std::int32_t rotating = 0;
  float rotateLeft = 0;
  float angle = 0;
  std::int32_t rotateDir = 0;
  float trembleAngle = 0;
  std::int32_t moving = 0;
  TVector2Ptr velocity = Vector2(0, 0);
  TVector2Ptr target = Vector2(0, 0);
  std::int32_t trembling = 0;
  float tremblePeriod = 0;
  float trembleLeft = 0;
  std::vector<CElementEffectPtr> effects;
  std::int32_t typeId = 0;
  CBonusPtr bonus;
  CHintControlPtr hint;

  // The factory. bonus is a bonus type: 0 none, 1..7 that animal, 8 one drawn at random.
  static CElementPtr Element(std::int32_t typeId, std::int32_t bonus);
  void Save(TStream& stream) const;
  // A new piece from a piece record.
  static CElementPtr Load(TStream& stream);

  std::int32_t GetId() const { return typeId; }
  std::int32_t GetElementSize() const;
  CBonusPtr GetBonus() const { return bonus; }
  std::int32_t GetScore() const;

  // Event hooks.
  void OnInsert(std::int32_t ok);
  void AfterInsertion();
  void FreeAnimal();
  void OnDrop();
  void OnPickUp(std::int32_t fits, std::int32_t inWater);

  void Blink(std::int32_t ms);
  void Flash(float delay);
  void Fade(std::int32_t ms);

  void Update(float step);
  void SetTremble(std::int32_t on);
  void SetPos(const TVector2& v);
  void AddPos(const TVector2& v);
  TVector2Ptr GetPos() const { return pos; }
  void moveTo(const TVector2& target);
  void RotateClockwise();
  void RotateCounterclockwise();
  void InstantRotateClockwise();
  float GetAngle() const;
  std::int32_t IsRotating() const { return rotating; }

  // Geometry.
  std::int32_t GetDirection() const;
  std::int32_t EnumDirections() const;
  TVector2Ptr GetGridCenter() const;
  TVector2Ptr GetStraightGridCenter() const;
  GridTPtr GetGrid() const;
  GridTPtr GetStraightGrid() const;
  TVector2Ptr GetOffset() const;
  TVector2Ptr GetLeftUpPoint() const;
  TVector2Ptr GetImageCenter() const;
  TImagePtr GetImage() const;
  std::int32_t GetSinkDepth() const;
  // 1 when the screen point lies on a triangle of the piece; probe moves the point that
  // many pixels toward the pivot first.
  std::int32_t IsInElement(float x, float y, float probe) const;

  void Draw();
  void DrawLight(const CLightSource& light);

 private:
  void StartRotation(std::int32_t dir);
};

// The light frames a light source at `lightDirection` (whole degrees, 0 = the light is
// above the piece, 90 to its left, 180 below, 270 to its right) shows: frame B under
// frame A, each with its weight before the piece's alpha.
struct LightFrames {
  std::int32_t frameA = 0;
  float weightA = 0;
  std::int32_t frameB = 0;
  float weightB = 0;
};
LightFrames LightFramesFor(std::int32_t lightDirection);
// Whole degrees of the light as seen from the piece, in the piece's own turned frame.
std::int32_t LightDirection(float relX, float relY, float pieceAngle);
