#include "Content.h"

#include "Creatures.h"
#include "Fonts.h"
#include "Plants.h"
#include "Skin.h"
#include "Sky.h"

void MakeContent(Output& out) {
  MakeFonts(out);
  MakeSkin(out);
  MakeCreatures(out);
  MakePlants(out);
  MakeSky(out);
}
