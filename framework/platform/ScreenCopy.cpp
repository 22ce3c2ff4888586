// The screen copy: the picture drawn so far kept in a framebuffer object and put back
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

// Rows of the drawable compared to tell whether the back buffer still shows the copy.
constexpr int kSampleRows = 8;

struct Copy {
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

// Copies the box from `from` to `to` (the copy's framebuffer or the drawing target's); the
// scissor box, which limits blits, is lifted meanwhile.
void Blit(GLuint from, GLuint to, const PixelBox& box) {
  const gl_layer::FramebufferCalls& fb = *gl_layer::Framebuffers();
  gl_layer::Flush();
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  fb.bindFramebuffer(GL_READ_FRAMEBUFFER, from);
  fb.bindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  fb.blitFramebuffer(box.x0, box.y0, box.x1, box.y1, box.x0, box.y0, box.x1, box.y1,
                     GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl_layer::BindTarget();
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

GLuint TargetFramebuffer() { return gl_layer::Target().framebuffer; }

PixelBox WholeCopy() { return {0, 0, gCopy.width, gCopy.height}; }

// The target's pixels a logical rectangle touches, one more on each side for the filtering
// of a scaled picture, within the target.
PixelBox DrawablePixels(int x, int y, int width, int height) {
  const gl_layer::DrawTarget target = gl_layer::Target();
  const auto across = [&](float at) { return target.pictureX + at * target.scale; };
  const auto down = [&](float at) { return target.pictureY + at * target.scale; };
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

// The target's sample rows outside the box equal the copy's.
bool BackBufferShowsCopy(const PixelBox& box) {
  gl_layer::Flush();
  gl_layer::ReadFromTarget();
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
  if (gCopy.framebuffer == 0 || !screen.open || gCopy.context != screen.context) return false;
  const gl_layer::DrawTarget target = gl_layer::Target();
  return gCopy.width == target.width && gCopy.height == target.height;
}

}  // namespace

bool KeepScreenCopy() {
  DropScreenCopy();
  const gl_layer::Screen& screen = gl_layer::TheScreen();
  const gl_layer::FramebufferCalls* fb = gl_layer::Framebuffers();
  if (!screen.open || !fb) return false;
  const gl_layer::DrawTarget target = gl_layer::Target();
  gCopy.context = screen.context;
  gCopy.width = target.width;
  gCopy.height = target.height;
  // Stored as the screen stores its pixels (B, G, R, A bytes).
  glGenTextures(1, &gCopy.texture);
  gl_layer::BindForWork(gCopy.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gCopy.width, gCopy.height, 0, GL_BGRA,
               GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
  fb->genFramebuffers(1, &gCopy.framebuffer);
  fb->bindFramebuffer(GL_FRAMEBUFFER, gCopy.framebuffer);
  fb->framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gCopy.texture, 0);
  const bool complete = fb->checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl_layer::BindTarget();
  if (!complete) {
    DropScreenCopy();
    return false;
  }
  gl_layer::ReadFromTarget();
  Blit(TargetFramebuffer(), gCopy.framebuffer, WholeCopy());
  gl_layer::ReadFromTarget();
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
  Blit(gCopy.framebuffer, TargetFramebuffer(), WholeCopy());
  return true;
}

bool DrawScreenCopyPart(int x, int y, int width, int height) {
  if (!CopyUsable()) return false;
  const PixelBox box = DrawablePixels(x, y, width, height);
  if (!BackBufferShowsCopy(box)) return false;
  if (box.x1 > box.x0 && box.y1 > box.y0) Blit(gCopy.framebuffer, TargetFramebuffer(), box);
  return true;
}

void DropScreenCopy() {
  // Without its context the names are gone already.
  if (gCopy.context && gCopy.context == gl_layer::TheScreen().context &&
      gl_layer::ScreenOpen()) {
    if (gCopy.framebuffer) gl_layer::Framebuffers()->deleteFramebuffers(1, &gCopy.framebuffer);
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
