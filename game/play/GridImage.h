#pragma once
// The pattern picture of the island: golden triangles with a darker outline along every
// outer side and a soft white halo around the whole shape, rendered once per level.
#include <cstdint>

#include "framework/core/Values.h"
#include "framework/platform/Graphics.h"
#include "game/play/GridCell.h"

class CGridImage {
 public:
  static constexpr int kHaloRadius = 10;

  TVector2Ptr pos = Vector2(0, 0);  // screen position of the picture's top-left corner
  TImagePtr image;                   // none for a pattern without cells
  float fadeTotal = 0;
  float fadeLeft = 0;

  void Fade(std::int32_t ms);
  // Composites the triangles and outlines of every pattern cell, cell (0, 0)'s box at offset.
  void GenerateImage(const GridCells& cells, const TVector2& offset);
  // Builds the picture; offset is the screen position of cell (0, 0)'s box.
  void Generate(const GridCells& cells, const TVector2& offset);
  void Draw();
  void Update(float step);
};

// The halo of a picture: white, its alpha 1.5 times the mean alpha of the 21 x 21 window
// around each pixel, capped at 255; pixels closer than the radius to the border stay clear.
TPixmapPtr HaloOf(const TPixmap& drawing);
