#pragma once
#include "Output.h"

// The sky of a level in calm and storm, the sun, the clouds and the snow.
void MakeSky(Output& out);
