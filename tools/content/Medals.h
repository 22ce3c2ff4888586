#pragma once
#include "Output.h"

// The medal strips and the pictures of the records window.
void MakeMedals(Output& out);
