#pragma once
// Stand-in for the scenery until it lands: the effects pieces wear, the point lights that
// shine on pieces, the animals freed from pieces and the score-to-pearl sparkle. Each
// factory records its call so tests can see what the game asked for. Delete this file when
// the scenery arrives.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Values.h"
#include "game/play/ElementEffect.h"

class CElement;
using CElementPtr = std::shared_ptr<CElement>;

// A point light with a position and a colour.
class CLightSource {
 public:
  TVector2Ptr pos = Vector2(0, 0);
  CColorPtr color = CColor::Create(255, 255, 255, 255);
  TVector2Ptr GetPos() const { return pos; }
  CColorPtr GetColor() const { return color; }
};
using CLightSourcePtr = std::shared_ptr<CLightSource>;

// The ring of lights a freshly inserted piece wears.
class COnInsertEffect : public CElementEffect {
 public:
  static std::shared_ptr<COnInsertEffect> Create(const CElementPtr& piece);
};

// The sparkle of a piece that carries an animal.
class CBonusEffect : public CElementEffect {
 public:
  static std::shared_ptr<CBonusEffect> Create(const CElementPtr& piece);
};

// One light circling the piece over ms, then dead.
class CBlinkEffect : public CElementEffect {
 public:
  static std::shared_ptr<CBlinkEffect> Create(const CElementPtr& piece, std::int32_t ms);
  void Update(float step, CElement& piece) override;
  float left = 0;
};

// Puts another effect on the piece once its delay has run out, then dies.
class CDelayedEffect : public CElementEffect {
 public:
  static std::shared_ptr<CDelayedEffect> Create(const CElementPtr& piece, float delay,
                                                const CElementEffectPtr& effect);
  void Update(float step, CElement& piece) override;
  float delay = 0;
  CElementEffectPtr effect;
};

// A living animal swimming off.
class CAnimal {
 public:
  std::string id;
  TVector2Ptr pos = Vector2(0, 0);
};
using CAnimalPtr = std::shared_ptr<CAnimal>;

struct CZoo {
  // A new animal of that id; the stand-in knows every id but the empty one.
  static CAnimalPtr CreateAnimal(const std::string& id);
};

// Stars flying from the score to the pearl counter; adds itself to the screen.
class CScorePearlEffect {
 public:
  CScorePearlEffect();
};

// Recorded calls: the factory's name and the piece's type id (or the animal id).
struct SceneryCall {
  std::string what;
  std::string detail;
  float value = 0;
};
std::vector<SceneryCall>& SceneryCalls();
// The animals the zoo made, in order.
std::vector<CAnimalPtr>& FreedAnimals();
