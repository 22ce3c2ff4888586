// The screen copy: the back buffer's picture kept in a framebuffer object and put back
// with a framebuffer blit, which a software renderer does several times faster than
// drawing the same picture again as textured quads with blending.
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>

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

struct Copy {
  FramebufferCalls gl;
  GLuint framebuffer = 0, texture = 0;
  int width = 0, height = 0;
  void* context = nullptr;  // the copy belongs to this GL context
};

Copy gCopy;

// Copies the whole drawable from `from` to `to` (0 = the window's own framebuffer); the
// scissor box, which limits blits, is lifted meanwhile.
void Blit(GLuint from, GLuint to, int width, int height) {
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  gCopy.gl.bindFramebuffer(GL_READ_FRAMEBUFFER, from);
  gCopy.gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  gCopy.gl.blitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                           GL_NEAREST);
  gCopy.gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
  if (scissor) glEnable(GL_SCISSOR_TEST);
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
  Blit(0, gCopy.framebuffer, gCopy.width, gCopy.height);
  return true;
}

bool DrawScreenCopy() {
  if (!CopyUsable()) return false;
  Blit(gCopy.framebuffer, 0, gCopy.width, gCopy.height);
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
}
