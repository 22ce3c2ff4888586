#pragma once
// The art of a level in play: ice pieces, the board (grid, water, fire, pearls), effects,
// the info panel with its controls and cursors, and the makers' logos.
#include "Output.h"

void MakePlayArt(Output& out);
