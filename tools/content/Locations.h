#pragma once
// The six locations: for each, its backdrop of island and sea (thawed), the frozen
// covers that melt one by one as its ten levels are won, and its sea-floor plants.
#include <string>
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

void MakeLocations(Output& out);
