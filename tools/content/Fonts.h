#pragma once
// The seven bitmap fonts: description tables (fonts/N.txt) with their glyph sheets
// (fonts/N.gif) and mask sheets (fonts/_N.gif), drawn from DejaVu with FreeType and cairo.
#include <string>
#include <vector>

#include "Output.h"

struct FontNumbers {
  std::string name;  // "16", "22_c", ...
  int ascent = 0;
  int blankWidth = 0;  // 0: no blank glyph
  int pointSize = 0;
  int characters = 0;  // with the blank and the no-break space
  int maxHeight = 0;
};

// What each table must hold: the layouts of the game are built on these numbers.
const std::vector<FontNumbers>& FontTable();

void MakeFonts(Output& out);
