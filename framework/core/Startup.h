#pragma once
// The framework's start-up: brings up its modules and creates the program-wide objects
// ResManager, PakFiles, gFrameSync, gMouse, gWidgetManager, FPSCounter and gMusic, in that
// order. The game calls it first, before it opens the screen; every later call returns at
// once.
namespace Framework {
void FrameWork();
}  // namespace Framework
