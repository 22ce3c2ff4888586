#pragma once
// The level's click road: `CLevel.MouseDown` and `CLevel.MouseMove`, built in LevelInput.cpp.
#include "game/play/Level.h"
