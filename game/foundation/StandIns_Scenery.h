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

class TBack {
 public:
  void Update(float) {}
  void Draw() {}
};
// The scenery drawn by layer, below and above the board.
class CLayerRenderer {
 public:
  static void Clear() {}
  static void Render(int, int) {}
};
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

// --- What a running level uses of the scenery: its environment, birds, tension feedback
// and level effects. The effects live a fixed time; the intro starts the level when it ends.
class CLevel;
class TStream;
class CPipeline;
class CGrid;
class CLevelInfo;
class CCursor;
class TAnimImage;

class CLevelEffect {
 public:
  virtual ~CLevelEffect() = default;
  std::int32_t dead = 0;
  float left = 0;  // ms until the effect dies on its own; < 0 lives until cleared
  virtual void Update(float realMs);
  virtual void Draw() {}
  virtual std::int32_t OnMouseDown(std::int32_t, std::int32_t, std::int32_t, const std::shared_ptr<CCursor>&) {
    return 0;
  }
  std::int32_t IsDead() const { return dead; }
};
using CLevelEffectPtr = std::shared_ptr<CLevelEffect>;

// The level's titles; a click skips them. Starts the level when it ends, unless the level
// had already started (a continued game), then it only goes.
class CStartLevel : public CLevelEffect {
 public:
  static float m_Length;  // ms the titles show
  static std::shared_ptr<CStartLevel> Create(CLevel* level);
  void Update(float realMs) override;
  std::int32_t OnMouseDown(std::int32_t, std::int32_t, std::int32_t, const std::shared_ptr<CCursor>&) override;
  CLevel* level = nullptr;

 private:
  void End();
};
// The end-of-level sequence; a click ends it early.
class CLevelComplete : public CLevelEffect {
 public:
  static float m_Length;
  static std::shared_ptr<CLevelComplete> Create(CLevel* level, CPipeline*, void*, CGrid*);
  std::int32_t OnMouseDown(std::int32_t, std::int32_t, std::int32_t, const std::shared_ptr<CCursor>&) override;
};
// The bonus level's countdown clock: lives until the level clears its effects.
class CBonusClockEffect : public CLevelEffect {
 public:
  static std::shared_ptr<CBonusClockEffect> Create(CLevel* level, std::int32_t ms);
};
class CFloatingScoreEffect : public CLevelEffect {
 public:
  static void Initer() {}
  static std::shared_ptr<CFloatingScoreEffect> Create(std::int32_t amount, const TVector2& pos);
};
class CFadeImageEffect : public CLevelEffect {
 public:
  static std::shared_ptr<CFadeImageEffect> Create(const std::shared_ptr<TAnimImage>& image, const TVector2& pos,
                                                  std::int32_t ms);
};
class CSpreadEffect : public CLevelEffect {
 public:
  static std::shared_ptr<CSpreadEffect> Create(const CElementPtr& piece, std::int32_t ms, float factor,
                                               std::int32_t limit);
};
class CPearlEffect : public CLevelEffect {
 public:
  static std::shared_ptr<CPearlEffect> PearlEffect(const TVector2& pos);
};

class CBird {
 public:
  TVector2Ptr pos = Vector2(0, 0);
  std::shared_ptr<TAnimImage> image;
  std::int32_t score = 0;
  std::int32_t dead = 0;
  float halfSize = 20;  // the image's half width and height
  TVector2Ptr GetPos() const { return pos; }
  std::shared_ptr<TAnimImage> GetImage() const { return image; }
  std::int32_t GetScore() const { return score; }
  void OnClick() { dead = 1; }
  // --- What a saved game keeps of a bird.
  std::int32_t type = 0;  // row of the bird data
  TVector2Ptr velocity = Vector2(0, 0);
  float hintLeft = 0;
  std::int32_t hintRaised = 0;
};
using CBirdPtr = std::shared_ptr<CBird>;
class CBirdController {
 public:
  static void LoadData() {}
  std::vector<CBirdPtr> birds;  // tests put birds here
  void Update(float) {}
  void Draw() {}
  CBirdPtr GetBird(std::int32_t x, std::int32_t y) const;
  // --- The birds block of a saved game: the second timer, the stop flag (as a float) and
  // the birds. Load reads a block that the saved-game check has passed.
  static std::vector<std::string> m_BirdInfo;  // one row per bird type
  float secondTimer = 0;
  std::int32_t stopped = 0;
  void Save(TStream& stream, std::int32_t inLevel) const;
  void Load(TStream& stream, std::int32_t inLevel);
};

class CEnvironment {
 public:
  std::shared_ptr<CLightSource> sun;  // lights the pieces; none in the stand-in
  void Load(const CLevelInfo& levelInfo);
  void Update(float) {}
  void Draw() {}
};
class TFeedback {
 public:
  CLevel* level = nullptr;
  CPipeline* lane = nullptr;
  std::int32_t band = 0;
  float cloudTimer = 0;
  void Init() {}
  void Update(float) {}
  void Draw() {}
};
