#pragma once
#include "Output.h"

// The sea creatures freed from the ice, the goldfish and the birds, as animation strips.
void MakeCreatures(Output& out);
