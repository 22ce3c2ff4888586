#pragma once
// Pearls, the game's money. A grid pearl shows on a free cell of the pattern part-way
// through some levels, glows there for ten seconds and is won by covering its cell. The
// player's pearl plan picks one level of every block of levels to hold one.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/Values.h"
#include "framework/gfx/AnimImage.h"
#include "framework/platform/Graphics.h"
#include "framework/xml/XMLNode.h"
#include "game/hints/Hints.h"

class TStream;

// The pearl as it is drawn.
class CPearl {
 public:
  static constexpr float kLife = 10000.0f;  // ms a visible pearl lives
  static constexpr float kFade = 500.0f;    // ms of its fade-in and of its fade-out

  CPearl();
  ~CPearl();

  std::int32_t enabled = 0;
  TAnimImagePtr anim;
  TImagePtr glow;
  TVector2Ptr pos = Vector2(-1, -1);
  float lifeLeft = kLife;
  std::int32_t dead = 0;
  std::int32_t announced = 0;
  CHintControlPtr hint;

  std::int32_t IsDead() const { return dead; }
  std::int32_t IsEnabled() const { return enabled; }
  void SetEnabled(std::int32_t v) { enabled = v; }
  // Keeps v itself (the cell's centre) and moves the hint anchor there.
  void SetPos(const TVector2Ptr& v);
  void Draw();
  void Update(float step);
  void OnVisible();
  // The drawing alpha 0..255 for the life left.
  static std::int32_t AlphaFor(float lifeLeft);
};
using CPearlPtr = std::shared_ptr<CPearl>;

// One pearl of the grid.
class grid_pearl {
 public:
  static constexpr std::int64_t kRecordBytes = 32;

  CPearlPtr pearl = std::make_shared<CPearl>();
  std::int32_t col = 0;
  std::int32_t row = 0;
  float threshold = 0;  // completion ratio at which it shows

  std::int32_t IsDead() const { return pearl->IsDead(); }
  void Save(TStream& stream) const;
  void Load(TStream& stream);
};
using grid_pearlPtr = std::shared_ptr<grid_pearl>;

// The player's list of levels that hold a pearl.
class CPearlCreator {
 public:
  static std::int32_t m_LevelCycle;

  CPearlCreator();  // chooses the levels
  std::vector<std::int32_t> levels;  // 0-based level indexes

  static void LoadData();
  static void LoadFrom(const qxXMLnodePtr& config);
  // One random level that is not a bonus level in every block of m_LevelCycle levels.
  void Init();
  std::int32_t ShouldContainPearl(std::int32_t level) const;
  void Save(TStream& stream) const;
  // False, with the list unchanged, when the record is damaged or cut short.
  bool Load(TStream& stream);
};
using CPearlCreatorPtr = std::shared_ptr<CPearlCreator>;

// Bytes left to read; reading past the end of a saved game must never happen.
std::int64_t BytesLeft(const TStream& stream);
