#pragma once
// Saves and restores the 2D drawing state around a piece of drawing: blend mode, rotation,
// scale, alpha, colour, viewport, origin and image font (not the global handle).
// Pushes and pops nest; every push is matched by one pop.
#include "framework/core/Stack.h"
#include "framework/platform/Graphics.h"

struct TGraphicsState {
  int blend = 0;
  float rotation = 0;
  float scaleX = 0, scaleY = 0;
  float alpha = 0;
  int red = 0, green = 0, blue = 0;
  int viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
  float originX = 0, originY = 0;
  TImageFontPtr imageFont;  // null: the default font
};
using TGraphicsStatePtr = std::shared_ptr<TGraphicsState>;

extern TypedLIFO<TGraphicsState> GraphicsStates;

void PushGraphicsState();
// Restores the state pushed last; with nothing pushed, nothing changes.
void PopGraphicsState();
