#pragma once
// The help window's pictures: the mouse and pointers of the controls demonstration, the
// five scene backdrops and the frame laid over them, and page 2's labelled picture of a
// level. They are drawn from the finished play art, so this runs after it.
#include "Output.h"

void MakeHelp(Output& out);
