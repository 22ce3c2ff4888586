#pragma once
// The board in play: the pattern's golden triangles and their outlines, the water lane's
// surface, the fire with its hearth and wood, and the pearls.
#include "Output.h"

// A cell of the pattern picture, 40 x 35, pointing up or down.
Image PatternCell(bool up);
// The lane's surface: 22 frames of 300 x 22 that tile side by side in frame order and loop.
Image WaterSurfaceStrip();

void MakeBoard(Output& out);
