#pragma once
// Stand-in for what pieces and animals read of the running level until the level lands:
// the sun that lights the pieces and how full the water lane is. Tests set them; with no
// level running there is no sun and the lane counts as empty. Delete this file when the
// level arrives.
#include <optional>

#include "game/play/SceneryStandIn.h"

struct RunningLevel {
  static CLightSourcePtr sun;           // none: no level running
  static std::optional<float> laneFill;  // share of the lane's spaces in use, 0..1
};
