#include "Content.h"

#include "Fonts.h"
#include "PlayArt.h"
#include "Skin.h"

void MakeContent(Output& out) {
  MakeFonts(out);
  MakeSkin(out);
  MakePlayArt(out);
}
