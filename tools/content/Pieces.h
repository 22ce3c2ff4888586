#pragma once
// The ice pieces: one picture per piece type, drawn on the play lattice from the type's
// unturned mask so that its triangles sit exactly where the game hit-tests them, and an
// eight-frame strip of the light that the sun and the effects add to it.
#include <string>
#include <vector>

#include "Output.h"
#include "Shape.h"

struct PieceArt {
  std::string file;       // "ice01" ..
  std::string mask;       // rows of five cells from row 0 down, separated by '/'
  Point pivot;            // the unturned pivot in shape-box pixels
  Point imageCenter;      // the picture's handle, drawn at the pivot
  bool snow = false;      // packed snow instead of clear ice (the pufferfish's filler)
};

const std::vector<PieceArt>& PieceTable();
// The mask's cells (column, row).
std::vector<std::pair<int, int>> PieceCells(const PieceArt& piece);
// The piece's triangles in picture pixels.
PolyShape PieceShape(const PieceArt& piece);
Image IcePicture(const PieceArt& piece);
Image IceLightStrip(const PieceArt& piece);  // 8 frames

void MakePieces(Output& out);
