#pragma once
// The interface skin: loading screen, dialog frame and decoration, buttons, check box,
// slider, cursors and scroll buttons.
#include "Output.h"

void MakeSkin(Output& out);
