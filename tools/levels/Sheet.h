#pragma once
// Pictures of the campaign: the contact sheet of every level, and one level drawn large with
// the tiling that proves it can be completed.
#include <string>

#include "Campaign.h"
#include "Tiling.h"

namespace levels {

// Throws std::runtime_error when the PNG cannot be written.
void drawContactSheet(const Campaign& campaign, const std::string& pngPath);
// With no tiling, the level as the player sees it.
void drawLevel(const Level& level, const Tiling* tiling, const std::string& pngPath);

}  // namespace levels
