#pragma once
// The six locations: for each, its backdrop of island and sea (thawed), the frozen
// covers that melt one by one as its ten levels are won, and its sea-floor plants.
#include <string>
#include <utility>
#include <vector>

#include "Output.h"

struct LocationRow {
  std::string image;  // resource id
  int x, y, z;
  int maxLevel;  // 0: shown in every level of the location
};

// The `location_image` rows that place the pictures of location n (1..6), in the order
// the game reads them.
std::vector<LocationRow> LocationRows(int location);

// The sea floor the backdrop of location n draws its sand along: the points of its
// `path` row (x y pairs), which the crawling animals follow.
std::vector<std::pair<double, double>> LocationFloor(int location);

// Location n's backdrop as drawn (thawed); its island alone, every part of its land
// filled (where the levels' patterns lie); and its landmarks alone, the things that stand
// on the horizon, on the sea and on the island. Each is the size of the screen.
Image LocationBackdrop(int location);
Image LocationIsland(int location);
Image LocationLandmarks(int location);

void MakeLocations(Output& out);
