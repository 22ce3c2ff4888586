/*
 * Declares MakeLogos, which writes the logo pictures and their layout.
 */
#pragma once
#include "Output.h"

void MakeLogos(Output& out);
