#pragma once
// The help window's pictures: the mouse and pointers of the controls demonstration, the
// five scene backdrops and the frame laid over them, and page 2's labelled picture of a
// level. They are drawn from the finished play art, so this runs after it.
#include <vector>

#include "Output.h"

void MakeHelp(Output& out);

// The five windows of page 1's frame picture, in screen pixels, and the width of the rim
// drawn round each.
struct SceneWindow {
  int x, y, w, h;
};
const std::vector<SceneWindow>& HelpSceneWindows();
constexpr int kHelpSceneRim = 9;
