/*
 * Declares MakePanel, the panel step that MakePlayArt runs on the shared Output.
 */
#pragma once
#include "Output.h"

void MakePanel(Output& out);
