/*
 * Declares the step that draws the effect pictures and writes them as PNGs under images/effects/.
 */
#pragma once
#include "Output.h"

void MakeEffects(Output& out);
