#pragma once
// STAND-IN until the in-game screen lands: the least of the in-game screen and what pieces
// and animals read of the running level.
// Delete this file (and its .cpp) when the real ones arrive.
#include <memory>
#include <optional>

#include "framework/widgets/Widget.h"
#include "game/foundation/StandIns_Scenery.h"

class CLevel;

class CPlay : public TWidget {
 public:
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
  // For the hint balloons: a pausing balloon freezes the level and holds its clock.
  void PauseState(std::int32_t flag) { pauseState = flag; }
  std::int32_t lastRealMs = 0;  // the clock reading at the previous level frame
};
extern std::shared_ptr<CPlay> gPlay;

// What pieces and animals read of the running level: the sun that lights the pieces and
// how full the water lane is. Tests set them; with no level running there is no sun and
// the lane counts as empty.
struct RunningLevel {
  static std::shared_ptr<CLightSource> sun;  // none: no level running
  static std::optional<float> laneFill;       // share of the lane's spaces in use, 0..1
};
