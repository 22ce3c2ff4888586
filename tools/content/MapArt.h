#pragma once
#include <string>
#include <vector>

#include "Output.h"

// The campaign map: the chart of the six locations, their frozen covers and the level dots.
void MakeMapArt(Output& out);
// Where the map's layout puts the dot of the level with that 0-based index.
double MapDotX(int level);
double MapDotY(int level);

// The land of location n (1..6) on the chart, filled: with the waters inside it (a lagoon,
// the fjord) when `withWaters`, else with them cut out.
Image MapIsland(int location, bool withWaters);

// A location's name as written on the chart: where its lettering's picture goes, and the
// rectangle its ink takes.
struct MapLabel {
  std::string text;
  int left, top;
  int x, y, width, height;
};
std::vector<MapLabel> MapLabels();

// Where each location's frozen cover lies on the chart (its top-left corner), by file name.
struct MapCover {
  std::string file;
  int location, x, y;
};
std::vector<MapCover> MapCovers();
