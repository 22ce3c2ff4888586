#pragma once
// Internal to the drawing layer: what its source files share about the open screen and
// the GL state they keep in step with the drawing state.
#include <string>
#include <vector>

struct SDL_Window;

namespace gl_layer {

struct Screen {
  SDL_Window* window = nullptr;
  void* context = nullptr;
  bool open = false;
  bool fullScreen = false;
  int logicalWidth = 1024, logicalHeight = 768;
  int drawableWidth = 1024, drawableHeight = 768;
  // Where the logical picture sits in the drawable (letterboxing), in drawable pixels.
  float scale = 1.0f;
  int pictureX = 0, pictureY = 0, pictureWidth = 1024, pictureHeight = 768;
  // Window points to drawable pixels (differs only on high-density displays).
  float pointToPixelX = 1.0f, pointToPixelY = 1.0f;
};

Screen& TheScreen();
bool ScreenOpen();

// Window coordinates (SDL mouse events) to logical pixels, undoing the letterbox.
void WindowToLogical(int windowX, int windowY, int& logicalX, int& logicalY);

// Puts the whole drawing state on GL (after a context is made).
void ApplyDrawingState();
// False when a draw must do nothing: no screen, or an empty viewport.
bool CanDraw();
// Texturing on with this texture bound (through the record), or off for 0.
void UseTexture(unsigned texture);
// The record of the bound texture starts afresh (new context, deleted texture).
void ForgetBoundTexture(unsigned texture);
void ForgetAllBindings();

// The drawing transform: a local point (x, y) lands at (x*ix + y*iy, x*jx + y*jy).
struct Transform {
  float ix = 1, iy = 0, jx = 0, jy = 1;
};
Transform CurrentTransform();

// A textured quad over local corners (x0, y0)-(x1, y1), transformed and moved by (tx, ty).
void EmitQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              const Transform& t, float tx, float ty);

// A quad as drawn, with the state it was drawn in: what a benchmark replays to compare a
// frame with the bare drawing of the same quads.
struct RecordedQuad {
  unsigned texture = 0;  // 0: untextured
  int blend = 0;
  unsigned char rgba[4] = {};
  int scissor[4] = {};  // x, y, width, height in drawable pixels (GL rows)
  float xy[8] = {}, uv[8] = {};
  bool SameState(const RecordedQuad& other) const;
};
// While `into` is not null every quad drawn is also appended to it.
void RecordQuads(std::vector<RecordedQuad>* into);

// Every image's textures go back to pending pixmaps (the context is about to go away).
void ReleaseAllTextures();

// A line on the console about the screen (mode fall-backs).
void Say(const std::string& line);

}  // namespace gl_layer
