/*
 * Builds every product by calling each section's maker in the order listed, all writing into the
 * same Output.
 */
#include "Content.h"

#include "Creatures.h"
#include "Fonts.h"
#include "Help.h"
#include "Locations.h"
#include "MapArt.h"
#include "Medals.h"
#include "MenuArt.h"
#include "Plants.h"
#include "PlayArt.h"
#include "Previews.h"
#include "Skin.h"
#include "Sky.h"

void MakeContent(Output& out) {
  MakeFonts(out);
  MakeSkin(out);
  MakePlayArt(out);
  MakeCreatures(out);
  MakePlants(out);
  MakeSky(out);
  MakeMenuArt(out);
  MakeMapArt(out);
  MakeMedals(out);
  MakeLocations(out);
  MakePreviews(out);
  MakeHelp(out);
}
