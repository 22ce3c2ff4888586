#include "Content.h"

#include "Fonts.h"
#include "Skin.h"

void MakeContent(Output& out) {
  MakeFonts(out);
  MakeSkin(out);
}
