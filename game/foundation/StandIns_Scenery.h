#pragma once
// STAND-IN until the scenery lands: the sky object and the data-driven classes and
// initialisers that start-up calls; the effects pieces wear, the point lights that shine
// on pieces, the animals freed from pieces and the score-to-pearl sparkle, each factory
// recording its call so tests can see what the game asked for. Delete this file (and its
// .cpp) when the real ones arrive.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Values.h"
#include "game/play/ElementEffect.h"

class TBack {};
extern std::shared_ptr<TBack> m_Back;

class CSun {
 public:
  static void LoadData() {}
};
class CAnimal;
class CZoo {
 public:
  static void LoadData() {}
  // A new animal of that id; the stand-in knows every id but the empty one.
  static std::shared_ptr<CAnimal> CreateAnimal(const std::string& id);
};
class CBirdController {
 public:
  static void LoadData() {}
};
class CFloatingScoreEffect {
 public:
  static void Initer() {}
};
inline void EndLevelEffectsIniter() {}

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
