#pragma once
// Sliced pictures of any size. A nine-slice image is a source cut into a 3 x 3 grid of
// equal frames (0 top-left corner, 1 top edge, 2 top-right corner, 3 left edge, 4 centre,
// 5 right edge, 6 bottom-left, 7 bottom edge, 8 bottom-right), drawn with the corners at
// their own size and the edges and centre tiled. A three-frame strip (left cap, middle,
// right cap) is drawn across a widget of any width, the middle tiled between the caps.
#include "framework/platform/Graphics.h"

// Cuts frame 0 of `source` into columns x rows equal frames, read row by row; a remainder
// at the right and bottom of the source is not used.
TImagePtr CutImage(const TImagePtr& source, int columns, int rows);

// Draws nine-slice `frames` as a panel at screen (x, y) of w x h. The corners are drawn
// relative to the current origin, which must stand at the panel's corner; the edges and
// centre are tiled in screen coordinates. Viewport and origin are restored afterwards.
// A panel narrower (lower) than three frames gets corners cut from the inside.
void DrawNineSlice(const TImagePtr& frames, float x, float y, int w, int h);

// Draws the three-frame strip across the rectangle at screen (x, y) of width x height:
// the caps relative to the current origin (the rectangle's corner), the middle tiled from
// the end of the left cap up to the right cap.
void DrawThreeSlice(const TImagePtr& strip, float x, float y, int width, int height);
