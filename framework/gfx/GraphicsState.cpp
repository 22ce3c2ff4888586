/*
 * Copies the drawing layer's current settings into a new record on the GraphicsStates stack, and
 * on pop writes the newest record back through the matching setters, so nested pushes and pops
 * unwind in reverse order.
 */
#include "framework/gfx/GraphicsState.h"

TypedLIFO<TGraphicsState> GraphicsStates;

void PushGraphicsState() {
  auto s = std::make_shared<TGraphicsState>();
  s->blend = GetBlend();
  s->rotation = GetRotation();
  GetScale(s->scaleX, s->scaleY);
  s->alpha = GetAlpha();
  GetColor(s->red, s->green, s->blue);
  GetViewport(s->viewX, s->viewY, s->viewWidth, s->viewHeight);
  GetOrigin(s->originX, s->originY);
  s->imageFont = GetImageFont();
  GraphicsStates.Push(std::move(s));
}

void PopGraphicsState() {
  // A fresh record per push means each pop restores its own snapshot.
  TGraphicsStatePtr s = GraphicsStates.Pop();
  if (!s) return;
  SetAlpha(s->alpha);
  SetScale(s->scaleX, s->scaleY);
  SetBlend(s->blend);
  SetRotation(s->rotation);
  SetColor(s->red, s->green, s->blue);
  SetOrigin(s->originX, s->originY);
  SetViewport(s->viewX, s->viewY, s->viewWidth, s->viewHeight);
  SetImageFont(s->imageFont);
}
