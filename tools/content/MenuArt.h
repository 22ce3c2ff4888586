#pragma once
#include "Output.h"

// The main menu's picture, its play button, the grass and snow of its moving layer, and the island of the help pages.
void MakeMenuArt(Output& out);
