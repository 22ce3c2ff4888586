// The screen copy: the back buffer's picture kept in a framebuffer object and put back
// with a framebuffer blit, which a software renderer does several times faster than
// drawing the same picture again as textured quads with blending. Where the swap leaves the
// frame on the back buffer, only the rectangle that changes needs putting back.
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/platform/GlLayer.h"
#include "framework/platform/Graphics.h"

namespace {

struct FramebufferCalls {
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
  PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;

  // False when the driver lacks framebuffer objects (the caller then draws as usual).
  bool Load() {
    if (!SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object")) return false;
    auto get = [](auto& call, const char* name) {
      call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(SDL_GL_GetProcAddress(name));
      return call != nullptr;
    };
    return get(genFramebuffers, "glGenFramebuffers") &&
           get(deleteFramebuffers, "glDeleteFramebuffers") &&
           get(bindFramebuffer, "glBindFramebuffer") &&
           get(framebufferTexture2D, "glFramebufferTexture2D") &&
           get(checkFramebufferStatus, "glCheckFramebufferStatus") &&
           get(blitFramebuffer, "glBlitFramebuffer");
  }
};

// Rows of the drawable compared to tell whether the back buffer still shows the copy.
constexpr int kSampleRows = 8;

struct Copy {
  FramebufferCalls gl;
  GLuint framebuffer = 0, texture = 0;
  int width = 0, height = 0;
  void* context = nullptr;  // the copy belongs to this GL context
  std::vector<int> sampleRows;            // GL row numbers (bottom up)
  std::vector<std::uint32_t> sampleRowPixels;  // the copy's pixels of those rows
};

Copy gCopy;

// A rectangle of drawable pixels, GL rows (bottom up), ends excluded.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Copies the box from `from` to `to` (0 = the window's own framebuffer); the scissor box,
// which limits blits, is lifted meanwhile.
void Blit(GLuint from, GLuint to, const PixelBox& box) {
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  gCopy.gl.bindFramebuffer(GL_READ_FRAMEBUFFER, from);
  gCopy.gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  gCopy.gl.blitFramebuffer(box.x0, box.y0, box.x1, box.y1, box.x0, box.y0, box.x1, box.y1,
                           GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gCopy.gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

PixelBox WholeCopy() { return {0, 0, gCopy.width, gCopy.height}; }

// The drawable pixels a logical rectangle touches, one more on each side for the filtering
// of a scaled picture, within the drawable.
PixelBox DrawablePixels(int x, int y, int width, int height) {
  const gl_layer::Screen& screen = gl_layer::TheScreen();
  const auto across = [&](float at) { return screen.pictureX + at * screen.scale; };
  const auto down = [&](float at) { return screen.pictureY + at * screen.scale; };
  const int left = static_cast<int>(std::floor(across(static_cast<float>(x)))) - 1;
  const int right = static_cast<int>(std::ceil(across(static_cast<float>(x + width)))) + 1;
  const int top = static_cast<int>(std::floor(down(static_cast<float>(y)))) - 1;
  const int bottom = static_cast<int>(std::ceil(down(static_cast<float>(y + height)))) + 1;
  PixelBox box;
  box.x0 = std::clamp(left, 0, gCopy.width);
  box.x1 = std::clamp(right, box.x0, gCopy.width);
  box.y0 = std::clamp(gCopy.height - bottom, 0, gCopy.height);
  box.y1 = std::clamp(gCopy.height - top, box.y0, gCopy.height);
  return box;
}

void ReadRow(int row, std::uint32_t* pixels) {
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(0, row, gCopy.width, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
}

// The back buffer's sample rows outside the box equal the copy's.
bool BackBufferShowsCopy(const PixelBox& box) {
  glReadBuffer(GL_BACK);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(gCopy.width));
  for (std::size_t i = 0; i < gCopy.sampleRows.size(); ++i) {
    const int y = gCopy.sampleRows[i];
    if (y >= box.y0 && y < box.y1) continue;
    ReadRow(y, row.data());
    if (!std::equal(row.begin(), row.end(),
                    gCopy.sampleRowPixels.begin() + static_cast<std::ptrdiff_t>(i * row.size())))
      return false;
  }
  return true;
}

bool CopyUsable() {
  const gl_layer::Screen& screen = gl_layer::TheScreen();
  return gCopy.framebuffer != 0 && screen.open && gCopy.context == screen.context &&
         gCopy.width == screen.drawableWidth && gCopy.height == screen.drawableHeight;
}

}  // namespace

bool KeepScreenCopy() {
  DropScreenCopy();
  const gl_layer::Screen& screen = gl_layer::TheScreen();
  if (!screen.open || !gCopy.gl.Load()) return false;
  gCopy.context = screen.context;
  gCopy.width = screen.drawableWidth;
  gCopy.height = screen.drawableHeight;
  // Stored as the screen stores its pixels (B, G, R, A bytes).
  glGenTextures(1, &gCopy.texture);
  BindTexture(gCopy.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gCopy.width, gCopy.height, 0, GL_BGRA,
               GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
  gCopy.gl.genFramebuffers(1, &gCopy.framebuffer);
  gCopy.gl.bindFramebuffer(GL_FRAMEBUFFER, gCopy.framebuffer);
  gCopy.gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                 gCopy.texture, 0);
  const bool complete =
      gCopy.gl.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gCopy.gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    DropScreenCopy();
    return false;
  }
  glReadBuffer(GL_BACK);
  Blit(0, gCopy.framebuffer, WholeCopy());
  // Spread over the drawable, the first and last rows included.
  gCopy.sampleRows.clear();
  gCopy.sampleRowPixels.assign(static_cast<std::size_t>(kSampleRows) * gCopy.width, 0);
  for (int i = 0; i < kSampleRows; ++i) {
    gCopy.sampleRows.push_back(i * (gCopy.height - 1) / (kSampleRows - 1));
    ReadRow(gCopy.sampleRows.back(), gCopy.sampleRowPixels.data() + static_cast<std::size_t>(i) * gCopy.width);
  }
  return true;
}

bool DrawScreenCopy() {
  if (!CopyUsable()) return false;
  Blit(gCopy.framebuffer, 0, WholeCopy());
  return true;
}

bool DrawScreenCopyPart(int x, int y, int width, int height) {
  if (!CopyUsable()) return false;
  const PixelBox box = DrawablePixels(x, y, width, height);
  if (!BackBufferShowsCopy(box)) return false;
  if (box.x1 > box.x0 && box.y1 > box.y0) Blit(gCopy.framebuffer, 0, box);
  return true;
}

void DropScreenCopy() {
  // Without its context the names are gone already.
  if (gCopy.context && gCopy.context == gl_layer::TheScreen().context &&
      gl_layer::ScreenOpen()) {
    if (gCopy.framebuffer) gCopy.gl.deleteFramebuffers(1, &gCopy.framebuffer);
    if (gCopy.texture) {
      gl_layer::ForgetBoundTexture(gCopy.texture);
      glDeleteTextures(1, &gCopy.texture);
    }
  }
  gCopy.framebuffer = gCopy.texture = 0;
  gCopy.context = nullptr;
  gCopy.sampleRows.clear();
  gCopy.sampleRowPixels.clear();
}
