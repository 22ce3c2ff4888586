#pragma once
// Contact sheets: every picture of a folder, strips cut into their frames, on one PNG.
#include <string>

#include "Output.h"

// Writes one "<folder with / as _>.png" per shown folder into `directory`.
void WriteContactSheets(const Output& made, const std::string& directory);
