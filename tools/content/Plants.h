#pragma once
#include "Output.h"

// The sea-floor plants shared by the locations, each with its frozen twin.
void MakePlants(Output& out);
