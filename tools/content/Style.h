#pragma once
// The game's palette and the shared rules of its look (see tools/README.md).
#include "Image.h"

namespace style {

// Ice, from frost white to the deep line colour that outlines text and controls.
inline Rgba IceWhite() { return Hex("#f4fbfe"); }
inline Rgba IcePale() { return Hex("#d9eff8"); }
inline Rgba IceLight() { return Hex("#bfe3f2"); }
inline Rgba IceBlue() { return Hex("#7cc3e3"); }
inline Rgba IceDeep() { return Hex("#3b8dbf"); }
inline Rgba IceShadow() { return Hex("#1f6e99"); }
inline Rgba NightSea() { return Hex("#0f4c75"); }
inline Rgba Abyss() { return Hex("#0a2f4a"); }
// Sea greens.
inline Rgba SeaFoam() { return Hex("#a8e6d8"); }
inline Rgba SeaLight() { return Hex("#5fc7b5"); }
inline Rgba SeaGreen() { return Hex("#2e9c8f"); }
inline Rgba SeaDeep() { return Hex("#17665f"); }
// Warm sand and wood.
inline Rgba SandLight() { return Hex("#f7e8c6"); }
inline Rgba Sand() { return Hex("#e3c58e"); }
inline Rgba SandDark() { return Hex("#b48c52"); }
inline Rgba WoodLight() { return Hex("#c48a55"); }
inline Rgba Wood() { return Hex("#8a5a35"); }
inline Rgba WoodDark() { return Hex("#5e3a22"); }
// Accents: sunlight gold for highlights and rewards, a coral for warnings.
inline Rgba Gold() { return Hex("#f6c453"); }
inline Rgba GoldLight() { return Hex("#fff0c2"); }
inline Rgba Coral() { return Hex("#e8735a"); }
// Disabled controls: the ice with its colour drained.
inline Rgba Frost() { return Hex("#e3e8eb"); }
inline Rgba FrostDark() { return Hex("#a7b3ba"); }

// Light falls from the top left; shadows fall down and a little right.
constexpr double kLightX = -0.6, kLightY = -0.8;
inline Rgba Shadow(double alpha = 0.35) { return WithAlpha(Abyss(), alpha); }
inline Rgba Highlight(double alpha = 0.85) { return WithAlpha(Hex("#ffffff"), alpha); }

}  // namespace style
