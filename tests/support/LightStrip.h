#pragma once
// A piece's light picture for drawing tests: a strip of eight 40 x 35 frames, frame k
// filled with colour (20 k, 0, 200 - 20 k), so a pixel tells which frame lit it.
#include "framework/platform/Graphics.h"

TImagePtr LightStrip();
