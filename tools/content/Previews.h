#pragma once
#include "Output.h"

// Screens put together from the finished pictures as the game places them (the main
// menu, the campaign map after chosen levels, each location at the start and at the end
// of its levels), shown on the contact sheets only.
void MakePreviews(Output& out);
