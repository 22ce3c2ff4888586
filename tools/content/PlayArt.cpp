/*
 * Runs the five play-art makers in turn into one Output.
 */
#include "PlayArt.h"

#include "Board.h"
#include "Effects.h"
#include "Logos.h"
#include "Panel.h"
#include "Pieces.h"

void MakePlayArt(Output& out) {
  MakePieces(out);
  MakeBoard(out);
  MakeEffects(out);
  MakePanel(out);
  MakeLogos(out);
}
