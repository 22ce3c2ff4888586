#pragma once
// STAND-IN until the in-game screen lands: the least of the in-game screen and what pieces
// and animals read of the running level.
// Delete this file (and its .cpp) when the real ones arrive.
#include <memory>
#include <optional>
#include <vector>

#include "framework/widgets/Widget.h"
#include "game/foundation/StandIns_Scenery.h"

class CLevel;
class CInfoPanel;
class TStream;

class CPlay : public TWidget {
 public:
  // --- What the info panel, the campaign map and the profiles use of the screen.
  // The panel; the real screen makes it in its constructor, tests attach one.
  std::shared_ptr<CInfoPanel> infoPanel;
  // The millisecond count at the last frame (restarted after a pause).
  std::int64_t realClock = 0;
  // Button clicks go on to the panel; hiding hides the panel's buttons too.
  void DePress(int id) override;
  void SetHided(int h) override;
  // The levels asked for, in order.
  std::vector<std::int32_t> loadedLevels;
  void LoadLevel(std::int32_t n) { loadedLevels.push_back(n); }
  // The level block of a saved game: the stand-in writes the marker 300 and the level's
  // number and reads them back into loadedBlock.
  void Save(TStream& stream, std::int32_t inLevel);
  void Load(TStream& stream, std::int32_t withLevel);
  std::vector<std::int32_t> loadedBlock;
  // ---

  // The running level; none while no level is being played.
  std::shared_ptr<CLevel> level;
  std::shared_ptr<CLevel> GetLevel() const { return level; }
  // Slow motion: the last factor and length asked for.
  float slowFactor = 1.0f;
  std::int32_t slowMs = 0;
  void SetPause(float factor, std::int32_t ms) {
    slowFactor = factor;
    slowMs = ms;
  }
  // Set while a dialog, a tutorial hint or the level's end holds the game still.
  std::int32_t pauseState = 0;
  std::int32_t IsPaused() const { return pauseState; }
  // --- What the pause dialog uses (menus): the pause switch.
  void PauseState(std::int32_t flag) { pauseState = flag; }
};
extern std::shared_ptr<CPlay> gPlay;

// What pieces and animals read of the running level: the sun that lights the pieces and
// how full the water lane is. Tests set them; with no level running there is no sun and
// the lane counts as empty.
struct RunningLevel {
  static std::shared_ptr<CLightSource> sun;  // none: no level running
  static std::optional<float> laneFill;       // share of the lane's spaces in use, 0..1
};
