#pragma once
#include "Output.h"

// The campaign map: the chart of the six locations, their frozen covers and the level dots.
void MakeMapArt(Output& out);
// Where the map's layout puts the dot of the level with that 0-based index.
double MapDotX(int level);
double MapDotY(int level);
