#pragma once
// What the tutorial hints offer the rest of the game: the anchors and their registry, the
// event hooks, the hint rules and the balloon.
#include "game/hints/Hint.h"
#include "game/hints/HintControl.h"
#include "game/hints/HintEvents.h"
#include "game/hints/HintRules.h"
