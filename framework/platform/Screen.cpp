// The screen: an SDL window with an OpenGL 2.1 compatibility context, drawn in logical
// pixels. Full screen tries the exact mode first and falls back to a letterboxed picture,
// which is drawn at the logical size off screen and scaled to the window once a frame, so
// that pictures drawn side by side meet without a seam at any scale.
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "framework/platform/GlLayer.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/Input.h"
#include "framework/platform/System.h"

namespace {

constexpr int kPreferredRefresh = 85;

gl_layer::Screen gScreen;
bool gVsync = false;
// Vsync is believed while the frames, on the whole, are not shorter than the display's
// refresh: counted over a run of frames.
constexpr int kVsyncCheckFrames = 60;
int gCheckedFrames = 0;
std::chrono::steady_clock::duration gCheckedTime{};
std::chrono::steady_clock::duration gRefresh{};
std::chrono::steady_clock::time_point gLastFlip;
// Loading frames: when the next may be presented (the platform clock's milliseconds), and
// whether a frame drawn since the last present was held back.
std::int64_t gShowNextMs = 0;
bool gFrameHeld = false;
// Presenting may take this share of the loading's time at most: a scaled picture on a
// software renderer costs several milliseconds, nearly a refresh.
constexpr int kPresentShare = 5;
std::function<void()> gPresentObserver;
bool gVideoStarted = false;

gl_layer::FramebufferCalls gFramebuffers;
void* gFramebuffersOf = nullptr;  // the context they were loaded for
bool gHaveFramebuffers = false;

bool LoadFramebuffers() {
  if (!SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object")) return false;
  auto get = [](auto& call, const char* name) {
    call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(SDL_GL_GetProcAddress(name));
    return call != nullptr;
  };
  gl_layer::FramebufferCalls& fb = gFramebuffers;
  return get(fb.genFramebuffers, "glGenFramebuffers") &&
         get(fb.deleteFramebuffers, "glDeleteFramebuffers") &&
         get(fb.bindFramebuffer, "glBindFramebuffer") &&
         get(fb.framebufferTexture2D, "glFramebufferTexture2D") &&
         get(fb.checkFramebufferStatus, "glCheckFramebufferStatus") &&
         get(fb.blitFramebuffer, "glBlitFramebuffer");
}

void DropPicture() {
  const gl_layer::FramebufferCalls* fb = gl_layer::Framebuffers();
  if (fb && gScreen.pictureFramebuffer) {
    fb->bindFramebuffer(GL_FRAMEBUFFER, 0);
    fb->deleteFramebuffers(1, &gScreen.pictureFramebuffer);
  }
  if (gScreen.pictureTexture) {
    gl_layer::ForgetBoundTexture(gScreen.pictureTexture);
    glDeleteTextures(1, &gScreen.pictureTexture);
  }
  gScreen.pictureFramebuffer = gScreen.pictureTexture = 0;
}

// A picture that does not fill the drawable one to one is drawn off screen at the logical
// size. Without framebuffer objects it is drawn scaled straight to the window instead.
void SetUpPicture() {
  DropPicture();
  const bool oneToOne = gScreen.pictureX == 0 && gScreen.pictureY == 0 &&
                        gScreen.pictureWidth == gScreen.drawableWidth &&
                        gScreen.pictureHeight == gScreen.drawableHeight &&
                        gScreen.pictureWidth == gScreen.logicalWidth &&
                        gScreen.pictureHeight == gScreen.logicalHeight;
  const gl_layer::FramebufferCalls* fb = gl_layer::Framebuffers();
  if (oneToOne || !fb) return;
  glGenTextures(1, &gScreen.pictureTexture);
  gl_layer::BindForWork(gScreen.pictureTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gScreen.logicalWidth, gScreen.logicalHeight, 0,
               GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
  fb->genFramebuffers(1, &gScreen.pictureFramebuffer);
  fb->bindFramebuffer(GL_FRAMEBUFFER, gScreen.pictureFramebuffer);
  fb->framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           gScreen.pictureTexture, 0);
  if (fb->checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) DropPicture();
  fb->bindFramebuffer(GL_FRAMEBUFFER, gScreen.pictureFramebuffer);
}

// The off-screen picture scaled into the window's back buffer, the bars around it black.
void ShowPicture() {
  const gl_layer::FramebufferCalls* fb = gl_layer::Framebuffers();
  if (!gScreen.pictureFramebuffer || !fb) return;
  gl_layer::Flush();
  glDisable(GL_SCISSOR_TEST);
  fb->bindFramebuffer(GL_READ_FRAMEBUFFER, gScreen.pictureFramebuffer);
  fb->bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const int bottom = gScreen.drawableHeight - gScreen.pictureY - gScreen.pictureHeight;
  fb->blitFramebuffer(0, 0, gScreen.logicalWidth, gScreen.logicalHeight, gScreen.pictureX, bottom,
                      gScreen.pictureX + gScreen.pictureWidth, bottom + gScreen.pictureHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
  ++gl_layer::Counts().draws;
  fb->bindFramebuffer(GL_FRAMEBUFFER, 0);
  glEnable(GL_SCISSOR_TEST);
}

void DestroyWindow() {
  if (gScreen.context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(gScreen.context));
  if (gScreen.window) SDL_DestroyWindow(gScreen.window);
  gScreen.context = nullptr;
  gScreen.window = nullptr;
}

// One attempt at a window. `mode` set: exclusive full screen in that mode; `desktop`: a
// window covering the desktop, made at the desktop's size from the start (a resize asked
// later may never happen without a window manager). False (and nothing left open) on failure.
bool TryWindow(const SDL_DisplayMode* mode, bool desktop, int w = gScreen.logicalWidth,
               int h = gScreen.logicalHeight) {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  if (desktop) {
    SDL_DisplayMode screen;
    if (SDL_GetDesktopDisplayMode(0, &screen) != 0 || screen.w <= 0 || screen.h <= 0) return false;
    w = screen.w;
    h = screen.h;
    flags = SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  SDL_Window* window = SDL_CreateWindow("Vantorel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        w, h, flags);
  if (!window) return false;
  gScreen.window = window;
  bool ok = true;
  if (mode) {
    ok = SDL_SetWindowDisplayMode(window, mode) == 0 &&
         SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
    SDL_DisplayMode got;
    if (ok && SDL_GetWindowDisplayMode(window, &got) == 0)
      ok = got.w == mode->w && got.h == mode->h;
  }
  if (ok) {
    SDL_ShowWindow(window);
    gScreen.context = SDL_GL_CreateContext(window);
    ok = gScreen.context != nullptr && SDL_GL_MakeCurrent(window, gScreen.context) == 0;
  }
  if (!ok) DestroyWindow();
  return ok;
}

// The display modes of the logical size: the preferred rate, and the best other rate.
void FindModes(SDL_DisplayMode& exact, bool& haveExact, SDL_DisplayMode& other, bool& haveOther) {
  haveExact = haveOther = false;
  const int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
    if (mode.w != gScreen.logicalWidth || mode.h != gScreen.logicalHeight) continue;
    if (mode.refresh_rate == kPreferredRefresh) {
      if (!haveExact) exact = mode;
      haveExact = true;
    } else if (!haveOther || mode.refresh_rate > other.refresh_rate) {
      other = mode;
      haveOther = true;
    }
  }
}

bool OpenFullScreen() {
  SDL_DisplayMode exact, other;
  bool haveExact = false, haveOther = false;
  FindModes(exact, haveExact, other, haveOther);
  const std::string size =
      std::to_string(gScreen.logicalWidth) + " x " + std::to_string(gScreen.logicalHeight);
  if (haveExact && TryWindow(&exact, false)) return true;
  gl_layer::Say("Full screen " + size + " at 85 Hz is not available; trying another rate.");
  if (haveOther && TryWindow(&other, false)) {
    gl_layer::Say("Full screen " + size + " at " + std::to_string(other.refresh_rate) + " Hz.");
    return true;
  }
  gl_layer::Say("Full screen " + size + " is not available; scaling to the desktop size.");
  return TryWindow(nullptr, true);
}

// Where the logical picture goes in the drawable: as large as fits, centred.
void LayOutPicture() {
  int dw = 0, dh = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(gScreen.window, &dw, &dh);
  SDL_GetWindowSize(gScreen.window, &ww, &wh);
  if (dw <= 0 || dh <= 0) {
    dw = gScreen.logicalWidth;
    dh = gScreen.logicalHeight;
  }
  gScreen.drawableWidth = dw;
  gScreen.drawableHeight = dh;
  gScreen.pointToPixelX = ww > 0 ? float(dw) / float(ww) : 1.0f;
  gScreen.pointToPixelY = wh > 0 ? float(dh) / float(wh) : 1.0f;
  gScreen.scale = std::min(float(dw) / float(gScreen.logicalWidth),
                           float(dh) / float(gScreen.logicalHeight));
  gScreen.pictureWidth = static_cast<int>(std::lround(gScreen.logicalWidth * gScreen.scale));
  gScreen.pictureHeight = static_cast<int>(std::lround(gScreen.logicalHeight * gScreen.scale));
  gScreen.pictureX = (dw - gScreen.pictureWidth) / 2;
  gScreen.pictureY = (dh - gScreen.pictureHeight) / 2;
}

void PlacePicture() {
  SetUpPicture();
  const gl_layer::DrawTarget target = gl_layer::Target();
  glViewport(target.pictureX, target.height - target.pictureY - target.pictureHeight,
             target.pictureWidth, target.pictureHeight);
}

void SetUpGl() {
  gFramebuffersOf = gScreen.context;
  gHaveFramebuffers = LoadFramebuffers();
  gl_layer::ForgetAllBindings();
  PlacePicture();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, gScreen.logicalWidth, gScreen.logicalHeight, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_SCISSOR_TEST);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  gl_layer::ApplyDrawingState();
}

// SDL falls back to its off-screen driver when no display answers; a player would then get
// a game without a window. That driver (and "dummy") is only for tests that ask for it.
bool RealDisplayOrAsked() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && SDL_strcasecmp(asked, driver) == 0;
}

}  // namespace

namespace gl_layer {

Screen& TheScreen() { return gScreen; }
bool ScreenOpen() { return gScreen.open; }

void WindowToLogical(int windowX, int windowY, int& logicalX, int& logicalY) {
  if (!gScreen.open || gScreen.scale <= 0) {
    logicalX = windowX;
    logicalY = windowY;
    return;
  }
  const float px = windowX * gScreen.pointToPixelX - gScreen.pictureX;
  const float py = windowY * gScreen.pointToPixelY - gScreen.pictureY;
  logicalX = static_cast<int>(std::floor(px / gScreen.scale));
  logicalY = static_cast<int>(std::floor(py / gScreen.scale));
}

void Say(const std::string& line) { PrintError(line); }

const FramebufferCalls* Framebuffers() {
  return gHaveFramebuffers && gFramebuffersOf == gScreen.context && gScreen.open ? &gFramebuffers
                                                                                : nullptr;
}

DrawTarget Target() {
  DrawTarget target;
  if (gScreen.pictureFramebuffer) {
    target.framebuffer = gScreen.pictureFramebuffer;
    target.width = target.pictureWidth = gScreen.logicalWidth;
    target.height = target.pictureHeight = gScreen.logicalHeight;
    return target;
  }
  target.width = gScreen.drawableWidth;
  target.height = gScreen.drawableHeight;
  target.pictureX = gScreen.pictureX;
  target.pictureY = gScreen.pictureY;
  target.pictureWidth = gScreen.pictureWidth;
  target.pictureHeight = gScreen.pictureHeight;
  target.scale = gScreen.scale;
  return target;
}

void BindTarget() {
  if (const FramebufferCalls* fb = Framebuffers())
    fb->bindFramebuffer(GL_FRAMEBUFFER, gScreen.pictureFramebuffer);
}

void ReadFromTarget() {
  BindTarget();
  glReadBuffer(gScreen.pictureFramebuffer ? GL_COLOR_ATTACHMENT0 : GL_BACK);
}

TPixmapPtr GrabWindow() {
  if (!gScreen.open) return nullptr;
  Flush();
  ShowPicture();
  if (const FramebufferCalls* fb = Framebuffers()) fb->bindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  const int dw = gScreen.drawableWidth, dh = gScreen.drawableHeight;
  TPixmapPtr whole = TPixmap::Create(dw, dh);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(0, 0, dw, dh, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, whole->Pixels());
  BindTarget();
  TPixmapPtr shot = TPixmap::Create(dw, dh);
  for (int y = 0; y < dh; ++y)
    for (int x = 0; x < dw; ++x)
      shot->WritePixel(x, y, whole->ReadPixel(x, dh - 1 - y) | 0xFF000000u);
  return shot;
}

}  // namespace gl_layer

namespace {

bool OpenScreen(int width, int height, bool fullScreen, int windowWidth, int windowHeight) {
  if (gScreen.open) CloseGraphics();
  if (width <= 0 || height <= 0) return false;
  if (!gVideoStarted) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      gl_layer::Say(std::string("The video system could not start: ") + SDL_GetError());
      return false;
    }
    if (!RealDisplayOrAsked()) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      gl_layer::Say(
          "There is no display to open the game's window on (DISPLAY is not set or names no "
          "running X server).");
      return false;
    }
    gVideoStarted = true;
    // Keeps the GL driver loaded across a closed screen, so re-opening is quick.
    SDL_GL_LoadLibrary(nullptr);
  }
  gScreen.logicalWidth = width;
  gScreen.logicalHeight = height;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  bool opened = false;
  gScreen.fullScreen = false;
  if (fullScreen) {
    opened = OpenFullScreen();
    gScreen.fullScreen = opened;
    if (!opened) gl_layer::Say("Full screen could not be set; opening a window instead.");
  }
  if (!opened) opened = TryWindow(nullptr, false, windowWidth, windowHeight);
  if (!opened) {
    gl_layer::Say(std::string("The screen could not be opened: ") + SDL_GetError());
    return false;
  }
  LayOutPicture();
  gScreen.open = true;
  gVsync = SDL_GL_SetSwapInterval(1) == 0;
  gCheckedFrames = 0;
  gCheckedTime = {};
  SDL_DisplayMode shown;
  const int rate = SDL_GetWindowDisplayMode(gScreen.window, &shown) == 0 && shown.refresh_rate > 0
                       ? shown.refresh_rate
                       : kPreferredRefresh;
  gRefresh = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1.0 / rate));
  gLastFlip = std::chrono::steady_clock::now();
  gShowNextMs = 0;
  gFrameHeld = false;
  SetUpGl();
  return true;
}

}  // namespace

bool Graphics(int width, int height, bool fullScreen) {
  return OpenScreen(width, height, fullScreen, width, height);
}

bool gl_layer::OpenScaledWindow(int logicalWidth, int logicalHeight, int width, int height) {
  return OpenScreen(logicalWidth, logicalHeight, false, width, height);
}

bool GraphicsOpen() { return gScreen.open; }
bool GraphicsIsFullScreen() { return gScreen.open && gScreen.fullScreen; }

namespace {

void CloseScreen(bool keepPixels) {
  if (!gScreen.open) return;
  DropScreenCopy();
  gl_layer::ReleaseAllTextures(keepPixels);
  DropPicture();
  DestroyWindow();
  gScreen.open = false;
  gScreen.fullScreen = false;
  gl_layer::ForgetAllBindings();
}

}  // namespace

void CloseGraphics() { CloseScreen(true); }

void CloseGraphicsAtEnd() { CloseScreen(false); }

void EndGraphics() {
  CloseGraphics();
  if (!gVideoStarted) return;
  SDL_GL_UnloadLibrary();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  gVideoStarted = false;
}

bool GraphicsStarted() { return gVideoStarted; }

int GraphicsWidth() { return gScreen.logicalWidth; }
int GraphicsHeight() { return gScreen.logicalHeight; }

void Cls() {
  if (!gScreen.open) return;
  gl_layer::Flush();
  // The window may have changed size since (a late full-screen switch): lay out again.
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(gScreen.window, &dw, &dh);
  if (dw > 0 && dh > 0 && (dw != gScreen.drawableWidth || dh != gScreen.drawableHeight)) {
    LayOutPicture();
    PlacePicture();
  }
  int r = 0, g = 0, b = 0;
  GetClsColor(r, g, b);
  const gl_layer::DrawTarget target = gl_layer::Target();
  const bool letterboxed = target.pictureX != 0 || target.pictureY != 0 ||
                           target.pictureWidth != target.width ||
                           target.pictureHeight != target.height;
  glDisable(GL_SCISSOR_TEST);
  if (letterboxed) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(target.pictureX, target.height - target.pictureY - target.pictureHeight,
              target.pictureWidth, target.pictureHeight);
  }
  glClearColor(std::clamp(r, 0, 255) / 255.0f, std::clamp(g, 0, 255) / 255.0f,
               std::clamp(b, 0, 255) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  // The drawing state's scissor box comes back.
  gl_layer::ApplyDrawingState();
}

namespace {

// Hands the frame to the driver once it is drawn. An off-screen surface's swap waits for
// nothing, and a software renderer handed only a flush keeps queueing frames behind the one
// it is drawing: a hundred megabytes more within two seconds of the main menu.
void Present() {
  if (gPresentObserver) gPresentObserver();
  ShowPicture();
  gl_layer::Flush();
  glFinish();
  SDL_GL_SwapWindow(gScreen.window);
  gl_layer::BindTarget();
  gFrameHeld = false;
}

// Presents without waiting for the display's refresh.
void PresentNow() {
  const int interval = SDL_GL_GetSwapInterval();
  if (interval != 0) SDL_GL_SetSwapInterval(0);
  Present();
  if (interval != 0) SDL_GL_SetSwapInterval(interval);
  gLastFlip = std::chrono::steady_clock::now();
}

}  // namespace

void Flip() {
  if (!gScreen.open) return;
  Present();
  using namespace std::chrono;
  const auto frame = duration_cast<steady_clock::duration>(duration<double>(1.0 / kPreferredRefresh));
  auto now = steady_clock::now();
  if (gVsync) {
    // A driver that accepts vsync but does not wait for a display (a virtual or off-screen
    // one) gets paced too, even when its frames take a few milliseconds to draw.
    gCheckedTime += now - gLastFlip;
    if (++gCheckedFrames == kVsyncCheckFrames) {
      if (gCheckedTime < gRefresh * kVsyncCheckFrames * 3 / 4) gVsync = false;
      gCheckedFrames = 0;
      gCheckedTime = {};
    }
  } else {
    const auto due = gLastFlip + frame;
    if (now < due) {
      std::this_thread::sleep_until(due);
      now = due;
    }
  }
  gLastFlip = now;
}

void FlipNoWait() {
  if (gScreen.open) PresentNow();
}

void FlipAtDisplayRate() {
  if (!gScreen.open) return;
  const std::int64_t now = Millisecs();
  if (now < gShowNextMs) {
    gFrameHeld = true;
    return;
  }
  PresentNow();
  const std::int64_t shown = Millisecs();
  const auto refreshMs = static_cast<std::int64_t>(
      std::ceil(std::chrono::duration<double, std::milli>(gRefresh).count()));
  gShowNextMs = shown + std::max(refreshMs, (kPresentShare - 1) * (shown - now));
}

void FlipHeldFrame() {
  if (gScreen.open && gFrameHeld) PresentNow();
}

void gl_layer::SetPresentObserver(std::function<void()> observer) {
  gPresentObserver = std::move(observer);
}

void PollSystem() { Input().Poll(); }

bool IsOpenGLDriver() { return gScreen.open; }

TPixmapPtr GrabScreen() {
  if (!gScreen.open) return nullptr;
  gl_layer::Flush();
  const gl_layer::DrawTarget target = gl_layer::Target();
  const int dw = target.width, dh = target.height;
  TPixmapPtr whole = TPixmap::Create(dw, dh);
  gl_layer::ReadFromTarget();
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(0, 0, dw, dh, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, whole->Pixels());
  // GL rows run bottom to top; the picture may sit scaled inside the drawable.
  const int lw = gScreen.logicalWidth, lh = gScreen.logicalHeight;
  TPixmapPtr shot = TPixmap::Create(lw, lh);
  for (int y = 0; y < lh; ++y) {
    const int sy = std::min(target.pictureY + static_cast<int>((y + 0.5f) * target.scale), dh - 1);
    const std::uint32_t* row = whole->Pixels() + static_cast<std::size_t>(dh - 1 - sy) * dw;
    std::uint32_t* out = shot->Pixels() + static_cast<std::size_t>(y) * lw;
    for (int x = 0; x < lw; ++x) {
      const int sx = std::min(target.pictureX + static_cast<int>((x + 0.5f) * target.scale), dw - 1);
      out[x] = row[sx] | 0xFF000000u;  // the screen is opaque
    }
  }
  return shot;
}
