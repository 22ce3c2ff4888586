#include "framework/gfx/ImageUtil.h"

#include <GL/gl.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The overlap of a w x h source placed at (x, y) on a dw x dh destination, in source
// coordinates: columns [i0, i1), rows [j0, j1).
struct Overlap {
  int i0, i1, j0, j1;
};

Overlap Clip(int x, int y, int w, int h, int dw, int dh) {
  // 64-bit, so that extreme positions cannot wrap around into the picture.
  auto range = [](long long at, long long size, long long room, int& from, int& to) {
    from = static_cast<int>(std::clamp(-at, 0LL, size));
    to = static_cast<int>(std::clamp(room - at, static_cast<long long>(from), size));
  };
  Overlap o{};
  range(x, w, dw, o.i0, o.i1);
  range(y, h, dh, o.j0, o.j1);
  return o;
}

// Runs `mix(destinationPixel, sourcePixel)` over the overlap, column by column.
template <typename Mix>
void CombinePixels(TPixmap& to, const TPixmap& from, int x, int y, Mix mix) {
  const Overlap o = Clip(x, y, from.Width(), from.Height(), to.Width(), to.Height());
  for (int i = o.i0; i < o.i1; ++i)
    for (int j = o.j0; j < o.j1; ++j)
      to.WritePixel(x + i, y + j, mix(to.ReadPixel(x + i, y + j), from.ReadPixel(i, j)));
}

// The same on image frames, both locked for the whole walk.
template <typename Mix>
void Combine(const TImagePtr& destination, const TImagePtr& source, int x, int y, int frame,
             Mix mix) {
  if (!destination || !source) return;
  TPixmapPtr from = LockImage(source, frame);
  if (!from) return;
  TPixmapPtr to = LockImage(destination, 0);
  if (to) {
    CombinePixels(*to, *from, x, y, mix);
    UnlockImage(destination, 0);
  }
  UnlockImage(source, frame);
}

std::uint32_t Blend(std::uint32_t under, std::uint32_t over) {
  float dA, sA;
  int dR, dG, dB, sR, sG, sB;
  GetARGB(under, dA, dR, dG, dB);
  GetARGB(over, sA, sR, sG, sB);
  const float t = sA / 255.0f;
  auto channel = [t](int d, int s) {
    return static_cast<int>(d * (1.0 - static_cast<double>(t)) + static_cast<double>(t) * s);
  };
  return ARGB(static_cast<int>(std::max(dA, sA)), channel(dR, sR), channel(dG, sG), channel(dB, sB));
}

}  // namespace

void DrawImagePart(const TImagePtr& image, float x, float y, float partX, float partY,
                   float width, float height, float frame) {
  if (!image) return;
  int vx, vy, vw, vh;
  GetViewport(vx, vy, vw, vh);
  int px = static_cast<int>(x), py = static_cast<int>(y);
  if (image->handleX != 0 && image->width != 0)
    px = static_cast<int>(x - image->handleX / static_cast<float>(image->width) * width);
  if (image->handleY != 0 && image->height != 0)
    py = static_cast<int>(y - image->handleY / static_cast<float>(image->height) * height);
  SetViewport(vx + px, vy + py, static_cast<int>(width), static_cast<int>(height));
  DrawImage(image, x - partX, y - partY, static_cast<int>(frame));
  SetViewport(vx, vy, vw, vh);
}

int OutOfScreen(int x, int y, int margin) {
  const long long sx = x, sy = y, m = margin;
  return (sx - m > GraphicsWidth() || sx + m < 0 || sy - m > GraphicsHeight() || sy + m < 0) ? 1 : 0;
}

void GetARGB(std::uint32_t pixel, float& a, int& r, int& g, int& b) {
  a = static_cast<float>((pixel >> 24) & 255u);
  r = static_cast<int>((pixel >> 16) & 255u);
  g = static_cast<int>((pixel >> 8) & 255u);
  b = static_cast<int>(pixel & 255u);
}

std::uint32_t ARGB(int a, int r, int g, int b) {
  return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
         static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

void DrawToImage(const TImagePtr& destination, const TImagePtr& source, int x, int y) {
  Combine(destination, source, x, y, 0, Blend);
}

void DrawToPixmap(TPixmap& destination, const TPixmap& source, int x, int y) {
  CombinePixels(destination, source, x, y, Blend);
}

void CopyImage(const TImagePtr& destination, const TImagePtr& source, int x, int y, int frame) {
  Combine(destination, source, x, y, frame, [](std::uint32_t, std::uint32_t over) { return over; });
}

void DrawTexturedPoly(const TImagePtr& image, const std::vector<float>& coordinates, int frame,
                      int count) {
  float hx, hy, ox, oy;
  GetHandle(hx, hy);
  GetOrigin(ox, oy);
  if (!IsOpenGLDriver()) return;
  const unsigned texture = ImageFrameTexture(image, frame);
  if (texture == 0) return;
  // The frame's texture coordinates, mapped to where the frame lies in a shared texture.
  float u0, v0, u1, v1;
  ImageFrameTexCoords(image, frame, u0, v0, u1, v1);
  std::vector<float> mapped = coordinates;
  for (std::size_t i = 0; i + 4 <= mapped.size(); i += 4) {
    mapped[i + 2] = u0 + mapped[i + 2] * (u1 - u0);
    mapped[i + 3] = v0 + mapped[i + 3] * (v1 - v0);
  }
  const long long floats = static_cast<long long>(count) * 4;
  DrawTexturedPolyOGL(texture, mapped, -hx, -hy, ox, oy,
                      static_cast<int>(std::clamp<long long>(floats, INT_MIN, INT_MAX)));
}

void DrawTexturedPolyOGL(unsigned texture, const std::vector<float>& coordinates, float handleX,
                         float handleY, float originX, float originY, int limit) {
  if (coordinates.size() < 6 || !IsOpenGLDriver()) return;
  float sx, sy;
  GetScale(sx, sy);
  const double radians = GetRotation() * 3.14159265358979323846 / 180.0;
  const float s = static_cast<float>(std::sin(radians)), c = static_cast<float>(std::cos(radians));
  const float ix = c * sx, iy = -s * sy, jx = s * sx, jy = c * sy;

  // Through the layer's record of the bound texture, so its next draw binds its own.
  BindTexture(texture);
  glEnable(GL_TEXTURE_2D);
  glBegin(GL_POLYGON);
  // Whole vertices only: a trailing partial vertex is never read.
  for (std::size_t i = 0; i + 4 <= coordinates.size(); i += 4) {
    if (limit >= 0 && i >= static_cast<std::size_t>(limit)) break;
    const float x = coordinates[i] + handleX, y = coordinates[i + 1] + handleY;
    glTexCoord2f(coordinates[i + 2], coordinates[i + 3]);
    glVertex2f(x * ix + y * iy + originX, x * jx + y * jy + originY);
  }
  glEnd();

  // The layer's own draw of a tiny image off screen, as after every polygon.
  static auto* dot = new TImagePtr;
  if (!*dot) *dot = CreateImage(1, 1, 1);
  DrawImage(*dot, -100, -100);
}
