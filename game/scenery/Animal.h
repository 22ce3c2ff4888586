#pragma once
// A freed animal: an item of the render list with a position, scale, facing and the
// animation it shows now (CAnimal), and the running animal (CConcreteAnimal): a state
// machine that gives each update to its mover, rotater or thinker and lets its controller
// pick the next of them when one is done. It runs on its own clock: each update advances it
// by the real milliseconds since its previous one.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/Values.h"
#include "framework/gfx/AnimImage.h"
#include "game/scenery/LayerRenderer.h"
#include "game/scenery/AnimalBehaviour.h"

class CPipeline;
class TAnimalRotater;
class TAnimalThinker;

class CAnimal : public CLayerRenderable {
 public:
  enum : std::int32_t { kMove = 0, kRotate = 1, kThink = 2 };

  // The running level's water lane, taken by every new animal; the crab and the shark act
  // on it. Not kept alive by the animals.
  static std::weak_ptr<CPipeline> m_Pipeline;

  std::string id;
  std::int32_t state = kMove;
  TAnimImagePtr image;      // the animation shown now; each behaviour puts its own here
  TAnimImagePtr logoImage;  // the row's logo, held on its frame; nothing draws it
  TVector2Ptr pos = Vector2(0, 0);  // centre of the drawn image
  TVector2Ptr targetPos = Vector2(0, 0);
  float minScale = 0, maxScale = 0;
  float scale = 0;
  std::int32_t falling = 0;
  std::int32_t minZ = 0, maxZ = 0;
  std::int32_t direction = 0;  // +1 right as drawn, -1 left and mirrored

  void Render() override { Draw(); }
  virtual void Update(float) {}
  TVector2Ptr GetPos() const { return pos; }
  TVector2Ptr GetTargetPos() const { return targetPos; }
  std::int32_t GetState() const { return state; }
  TAnimImagePtr GetImage() const { return image; }
  // Shows the animation at the animal's scale.
  virtual void SetImage(const TAnimImagePtr& anim);
  std::int32_t GetDirection() const { return direction; }
  float GetScale() const { return scale; }
  std::int32_t IsFalling() const { return falling; }
  const std::string& GetId() const { return id; }
  // A random facing and a random layer from minZ to maxZ + 1; joins the render list.
  virtual void Randomize();
  virtual void Draw();
  void EnableRendering(std::int32_t flag) { renderingFlag = flag; }
};
using CAnimalPtr = std::shared_ptr<CAnimal>;

class CConcreteAnimal;
using CConcreteAnimalPtr = std::shared_ptr<CConcreteAnimal>;

class CConcreteAnimal : public CAnimal {
 public:
  std::shared_ptr<TAnimalMover> mover;
  std::shared_ptr<TAnimalRotater> rotater;
  std::shared_ptr<TAnimalThinker> thinker;
  std::shared_ptr<TAnimalController> controller;
  std::int32_t initPending = 1;
  // A prototype's row: id, type, behavior, move, rotate, think; empty on live animals.
  std::array<std::string, 6> definition;
  std::int64_t lastMillis = 0;  // the clock at the previous update; 0 before the first

  // A new prototype.
  static CConcreteAnimalPtr Create();
  // The live copy of a prototype, without behaviours of its own yet.
  virtual CConcreteAnimalPtr Clone() const;
  // One step of the state machine; the step handed in is not used.
  void Update(float) override;

 private:
  TAnimalExt* Behaviour(std::int32_t which) const;
};
