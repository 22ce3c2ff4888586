#pragma once
#include <string>
#include <vector>

#include "Output.h"

// The sea-floor plants shared by the locations, each with its frozen twin.
void MakePlants(Output& out);
// A plant by its file name ("seaweed01" .. "coquina01"), as drawn (warm).
Image PlantPicture(const std::string& name);
const std::vector<std::string>& PlantNames();
