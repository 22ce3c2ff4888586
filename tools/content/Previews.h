#pragma once
#include <string>

#include "Output.h"

// Draws a shown picture (frame 0 of a strip) at (x, y); nothing when it was not drawn.
void PutShown(Image& screen, const Output& out, const std::string& folder, const std::string& name,
              int x, int y, int frames = 1);
// Location n while its level `level` (1-based in the campaign) is played: the sky, the
// sun, and the rows whose ice has not melted yet.
Image LocationScreen(const Output& out, int n, int level);

// Screens put together from the finished pictures as the game places them (the main
// menu, the campaign map after chosen levels, each location at the start and at the end
// of its levels), shown on the contact sheets only.
void MakePreviews(Output& out);
