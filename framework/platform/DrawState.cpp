// The drawing state. Setters store and, while a screen is open, put the value on GL at
// once; without a screen they only store, so state code can be used and tested headless.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "framework/platform/GlLayer.h"
#include "framework/platform/Graphics.h"

namespace {

struct DrawingState {
  int blend = ALPHABLEND;
  float alpha = 1.0f;
  int red = 255, green = 255, blue = 255;
  int clsRed = 0, clsGreen = 0, clsBlue = 0;
  float originX = 0, originY = 0;
  int viewX = 0, viewY = 0, viewWidth = 1024, viewHeight = 768;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;
  float handleX = 0, handleY = 0;
  TImageFontPtr font;
  gl_layer::Transform transform;
  bool scissorEmpty = false;
  int scissor[4] = {};  // the box on GL
};

DrawingState& State() {
  static DrawingState state;
  return state;
}

unsigned gBoundTexture = 0;
bool gTexturing = false;  // GL_TEXTURE_2D as UseTexture left it
std::vector<gl_layer::RecordedQuad>* gRecorded = nullptr;

void Record(const float (&xy)[8], const float (&uv)[8]) {
  const DrawingState& s = State();
  gl_layer::RecordedQuad quad;
  quad.texture = gTexturing ? gBoundTexture : 0;
  quad.blend = s.blend;
  const auto channel = [](int v) { return static_cast<unsigned char>(std::clamp(v, 0, 255)); };
  quad.rgba[0] = channel(s.red);
  quad.rgba[1] = channel(s.green);
  quad.rgba[2] = channel(s.blue);
  quad.rgba[3] = static_cast<unsigned char>(std::lround(std::clamp(s.alpha, 0.0f, 1.0f) * 255.0f));
  std::copy_n(s.scissor, 4, quad.scissor);
  std::copy_n(xy, 8, quad.xy);
  std::copy_n(uv, 8, quad.uv);
  gRecorded->push_back(quad);
}

void ApplyColor() {
  const DrawingState& s = State();
  auto channel = [](int v) { return static_cast<GLubyte>(std::clamp(v, 0, 255)); };
  glColor4ub(channel(s.red), channel(s.green), channel(s.blue),
             static_cast<GLubyte>(std::lround(std::clamp(s.alpha, 0.0f, 1.0f) * 255.0f)));
}

void ApplyBlend() {
  switch (State().blend) {
    case MASKBLEND:
      glDisable(GL_BLEND);
      glEnable(GL_ALPHA_TEST);
      glAlphaFunc(GL_GEQUAL, 0.5f);
      break;
    case ALPHABLEND:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDisable(GL_ALPHA_TEST);
      break;
    case LIGHTBLEND:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glDisable(GL_ALPHA_TEST);
      break;
    case SHADEBLEND:
      glEnable(GL_BLEND);
      glBlendFunc(GL_DST_COLOR, GL_ZERO);
      glDisable(GL_ALPHA_TEST);
      break;
    default:  // SOLIDBLEND and any unknown mode: neither blending nor alpha test
      glDisable(GL_BLEND);
      glDisable(GL_ALPHA_TEST);
      break;
  }
}

// The viewport becomes the scissor box in drawable pixels, clipped to the picture so that
// GL never sees a negative size.
void ApplyViewport() {
  DrawingState& s = State();
  const gl_layer::Screen& screen = gl_layer::TheScreen();
  const double left = std::max<double>(screen.pictureX + s.viewX * double(screen.scale), screen.pictureX);
  const double top = std::max<double>(screen.pictureY + s.viewY * double(screen.scale), screen.pictureY);
  const double right = std::min<double>(
      screen.pictureX + (double(s.viewX) + s.viewWidth) * screen.scale,
      screen.pictureX + screen.pictureWidth);
  const double bottom = std::min<double>(
      screen.pictureY + (double(s.viewY) + s.viewHeight) * screen.scale,
      screen.pictureY + screen.pictureHeight);
  const int x0 = static_cast<int>(std::lround(left)), x1 = static_cast<int>(std::lround(right));
  const int y0 = static_cast<int>(std::lround(top)), y1 = static_cast<int>(std::lround(bottom));
  s.scissorEmpty = s.viewWidth <= 0 || s.viewHeight <= 0 || x1 <= x0 || y1 <= y0;
  const int box[4] = {x0, screen.drawableHeight - y1, x1 - x0, y1 - y0};
  if (s.scissorEmpty) std::fill_n(s.scissor, 4, 0);
  else std::copy_n(box, 4, s.scissor);
  glScissor(s.scissor[0], s.scissor[1], s.scissor[2], s.scissor[3]);
}

void UpdateTransform() {
  DrawingState& s = State();
  const double radians = s.rotation * 3.14159265358979323846 / 180.0;
  const float sine = static_cast<float>(std::sin(radians));
  const float cosine = static_cast<float>(std::cos(radians));
  s.transform.ix = cosine * s.scaleX;
  s.transform.iy = -sine * s.scaleY;
  s.transform.jx = sine * s.scaleX;
  s.transform.jy = cosine * s.scaleY;
}

}  // namespace

namespace gl_layer {

void ApplyDrawingState() {
  ApplyColor();
  ApplyBlend();
  ApplyViewport();
}

bool CanDraw() { return ScreenOpen() && !State().scissorEmpty; }

// Texturing is switched on every draw, not cached: raw GL users (textured polygons) may
// have changed it since.
void UseTexture(unsigned texture) {
  gTexturing = texture != 0;
  if (texture == 0) {
    glDisable(GL_TEXTURE_2D);
    return;
  }
  glEnable(GL_TEXTURE_2D);
  BindTexture(texture);
}

bool RecordedQuad::SameState(const RecordedQuad& other) const {
  return texture == other.texture && blend == other.blend &&
         std::equal(rgba, rgba + 4, other.rgba) && std::equal(scissor, scissor + 4, other.scissor);
}

void RecordQuads(std::vector<RecordedQuad>* into) { gRecorded = into; }

void ForgetBoundTexture(unsigned texture) {
  if (gBoundTexture == texture) gBoundTexture = 0;
}

void ForgetAllBindings() { gBoundTexture = 0; }

Transform CurrentTransform() { return State().transform; }

void EmitQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              const Transform& t, float tx, float ty) {
  const float uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
  float xy[8];
  const float corners[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
  for (int i = 0; i < 8; i += 2) {
    xy[i] = corners[i] * t.ix + corners[i + 1] * t.iy + tx;
    xy[i + 1] = corners[i] * t.jx + corners[i + 1] * t.jy + ty;
  }
  glBegin(GL_QUADS);
  for (int i = 0; i < 8; i += 2) {
    glTexCoord2f(uv[i], uv[i + 1]);
    glVertex2f(xy[i], xy[i + 1]);
  }
  glEnd();
  if (gRecorded) Record(xy, uv);
}

}  // namespace gl_layer

void BindTexture(unsigned texture) {
  if (texture == gBoundTexture) return;
  gBoundTexture = texture;
  if (gl_layer::ScreenOpen()) glBindTexture(GL_TEXTURE_2D, texture);
}

void SetBlend(int mode) {
  State().blend = mode;
  if (gl_layer::ScreenOpen()) ApplyBlend();
}
int GetBlend() { return State().blend; }

void SetAlpha(float alpha) {
  State().alpha = alpha;
  if (gl_layer::ScreenOpen()) ApplyColor();
}
float GetAlpha() { return State().alpha; }

void SetColor(int r, int g, int b) {
  DrawingState& s = State();
  s.red = r;
  s.green = g;
  s.blue = b;
  if (gl_layer::ScreenOpen()) ApplyColor();
}
void GetColor(int& r, int& g, int& b) {
  r = State().red;
  g = State().green;
  b = State().blue;
}

void SetClsColor(int r, int g, int b) {
  State().clsRed = r;
  State().clsGreen = g;
  State().clsBlue = b;
}
void GetClsColor(int& r, int& g, int& b) {
  r = State().clsRed;
  g = State().clsGreen;
  b = State().clsBlue;
}

void SetOrigin(float x, float y) {
  State().originX = x;
  State().originY = y;
}
void GetOrigin(float& x, float& y) {
  x = State().originX;
  y = State().originY;
}

void SetViewport(int x, int y, int width, int height) {
  DrawingState& s = State();
  s.viewX = x;
  s.viewY = y;
  s.viewWidth = width;
  s.viewHeight = height;
  if (gl_layer::ScreenOpen()) ApplyViewport();
}
void GetViewport(int& x, int& y, int& width, int& height) {
  x = State().viewX;
  y = State().viewY;
  width = State().viewWidth;
  height = State().viewHeight;
}

void SetScale(float x, float y) {
  State().scaleX = x;
  State().scaleY = y;
  UpdateTransform();
}
void GetScale(float& x, float& y) {
  x = State().scaleX;
  y = State().scaleY;
}

void SetRotation(float degrees) {
  State().rotation = degrees;
  UpdateTransform();
}
float GetRotation() { return State().rotation; }

void SetHandle(float x, float y) {
  State().handleX = x;
  State().handleY = y;
}
void GetHandle(float& x, float& y) {
  x = State().handleX;
  y = State().handleY;
}

void SetImageFont(const TImageFontPtr& font) { State().font = font; }
TImageFontPtr GetImageFont() { return State().font; }

void ResetDrawingState() {
  SetBlend(ALPHABLEND);
  SetAlpha(1.0f);
  SetColor(255, 255, 255);
  SetOrigin(0, 0);
  SetViewport(0, 0, GraphicsWidth(), GraphicsHeight());
  SetScale(1, 1);
  SetRotation(0);
  SetHandle(0, 0);
  SetImageFont(nullptr);
}

// ---- Rectangles and lines -------------------------------------------------------------

void DrawRect(float x, float y, float width, float height) {
  if (!gl_layer::CanDraw()) return;
  const DrawingState& s = State();
  gl_layer::UseTexture(0);
  gl_layer::EmitQuad(-s.handleX, -s.handleY, width - s.handleX, height - s.handleY, 0, 0, 0, 0,
                     s.transform, x + s.originX, y + s.originY);
}

void DrawLine(float x1, float y1, float x2, float y2) {
  if (!gl_layer::CanDraw()) return;
  const DrawingState& s = State();
  const gl_layer::Transform& t = s.transform;
  gl_layer::UseTexture(0);
  // Through pixel centres, so a one-pixel line lands on the pixels it names.
  auto vertex = [&](float x, float y) {
    glVertex2f(x * t.ix + y * t.iy + x1 + s.originX + 0.5f,
               x * t.jx + y * t.jy + y1 + s.originY + 0.5f);
  };
  glBegin(GL_LINES);
  vertex(-s.handleX, -s.handleY);
  vertex(x2 - x1 - s.handleX, y2 - y1 - s.handleY);
  glEnd();
}
