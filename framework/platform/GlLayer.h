#pragma once
// Internal to the drawing layer: what its source files share about the open screen and
// the GL state they keep in step with the drawing state.
#include <GL/gl.h>
#include <GL/glext.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/platform/Graphics.h"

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
  // When the picture does not fill the drawable one to one, the frame is drawn into this
  // off-screen picture of the logical size and scaled to the window once, as it is shown
  // (0: drawn straight to the window).
  unsigned pictureFramebuffer = 0, pictureTexture = 0;
};

Screen& TheScreen();
bool ScreenOpen();

// The framebuffer the frame is drawn to, and where the logical picture lies in it: the
// off-screen picture at one to one, or the window's back buffer with the letterbox.
struct DrawTarget {
  unsigned framebuffer = 0;  // 0: the window's
  int width = 0, height = 0;
  int pictureX = 0, pictureY = 0, pictureWidth = 0, pictureHeight = 0;
  float scale = 1.0f;
};
DrawTarget Target();
// Binds the drawing target again (after reading or copying through another framebuffer).
void BindTarget();
// Reads from the drawing target: its colour buffer becomes GL's read buffer.
void ReadFromTarget();
// The window's picture as the next present shows it (the scaled picture and its bars), in
// drawable pixels, top row first.
TPixmapPtr GrabWindow();
// Opens the screen as a window of width x height drawable pixels that shows the logical
// picture scaled and letterboxed, as full screen on a desktop of that size does.
bool OpenScaledWindow(int logicalWidth, int logicalHeight, int width, int height);

// Framebuffer objects, loaded with the context; null when the driver has none.
struct FramebufferCalls {
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
  PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
};
const FramebufferCalls* Framebuffers();

// Window coordinates (SDL mouse events) to logical pixels, undoing the letterbox.
void WindowToLogical(int windowX, int windowY, int& logicalX, int& logicalY);

// Puts the whole drawing state on GL (after a context is made).
void ApplyDrawingState();
// False when a draw must do nothing: no screen, or an empty viewport.
bool CanDraw();
// Texturing on with this texture bound (through the record), or off for 0. Quads waiting in
// another texture are drawn first. `opaque`: every texel the quads read is opaque; drawn at
// full alpha, alpha blending and the alpha test then change nothing, and GL draws them
// without (the software renderer then skips whatever lies under an opaque quad).
void UseTexture(unsigned texture, bool opaque = false);
// The texture bound for uploading or reading (quads waiting are drawn first); texturing is
// left as it is.
void BindForWork(unsigned texture);
// The record of the bound texture starts afresh (new context, deleted texture).
void ForgetBoundTexture(unsigned texture);
void ForgetAllBindings();

// Quads are kept until the state they are drawn in changes (texture, blend mode, clip), then
// drawn with one call, the colour per vertex. Flush draws the waiting quads: every other GL
// call that draws, clears, reads or presents comes after it.
void Flush();
// GL work counted since the last reset: draw calls, texture binds, quads drawn.
struct DrawCounts {
  long draws = 0, binds = 0, quads = 0;
};
DrawCounts& Counts();

// The drawing transform: a local point (x, y) lands at (x*ix + y*iy, x*jx + y*jy).
struct Transform {
  float ix = 1, iy = 0, jx = 0, jy = 1;
};
Transform CurrentTransform();

// The frame's texture (uploaded on demand) and where the frame lies in it; texture 0 when
// there is nothing to draw.
struct FrameTexture {
  unsigned texture = 0;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  bool opaque = false;  // every pixel of the frame
};
FrameTexture TextureOfFrame(const TImagePtr& image, int frame);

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

// Every image's textures go back to pending pixmaps (the context is about to go away). At the
// process's end (`keepPixels` false) they go without being read back, and the quads waiting
// are dropped: the images are left without pixels.
void ReleaseAllTextures(bool keepPixels = true);

// Called as each frame is presented, before it is scaled to the window: GrabScreen then reads
// the picture the display is handed. Tests use it; none by default.
void SetPresentObserver(std::function<void()> observer);

// A line on the console about the screen (mode fall-backs).
void Say(const std::string& line);

}  // namespace gl_layer
