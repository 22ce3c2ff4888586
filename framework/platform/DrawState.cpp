// The drawing state. Setters store and, while a screen is open, put the value on GL at
// once when it differs from what GL has; without a screen they only store, so state code can
// be used and tested headless. Quads wait until the state they need changes, and are then
// drawn in one glBegin/glEnd, each vertex with its colour (on the software renderer that
// costs less than a vertex array).
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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
  int scissor[4] = {};  // the box as drawn
  unsigned char rgba[4] = {255, 255, 255, 255};  // colour and alpha as GL takes them
};

DrawingState& State() {
  static DrawingState state;
  return state;
}

// What GL has now, so that a value already there is not set again.
struct OnGl {
  unsigned texture = 0;     // the record of the bound texture
  bool texturing = false;   // GL_TEXTURE_2D
  bool texturingKnown = false;  // false once raw GL may have switched it
  int blend = -1;           // -1: not known
  bool scissorKnown = false;
  int scissor[4] = {};
};
OnGl gOnGl;

struct Vertex {
  float x, y, u, v;
  unsigned char rgba[4];
};
// The quads waiting, four vertices each, all of the state on GL. Never destroyed: images
// held by globals may go after it at exit.
std::vector<Vertex>& Waiting() {
  static auto* waiting = new std::vector<Vertex>;
  return *waiting;
}
constexpr std::size_t kMostWaiting = 4 * 2048;

gl_layer::DrawCounts gCounts;
std::vector<gl_layer::RecordedQuad>* gRecorded = nullptr;

void Record(const float (&xy)[8], const float (&uv)[8]) {
  const DrawingState& s = State();
  gl_layer::RecordedQuad quad;
  quad.texture = gOnGl.texturing ? gOnGl.texture : 0;
  quad.blend = gOnGl.blend;
  std::copy_n(s.rgba, 4, quad.rgba);
  std::copy_n(s.scissor, 4, quad.scissor);
  std::copy_n(xy, 8, quad.xy);
  std::copy_n(uv, 8, quad.uv);
  gRecorded->push_back(quad);
}

void StoreColor() {
  DrawingState& s = State();
  const auto channel = [](int v) { return static_cast<unsigned char>(std::clamp(v, 0, 255)); };
  s.rgba[0] = channel(s.red);
  s.rgba[1] = channel(s.green);
  s.rgba[2] = channel(s.blue);
  s.rgba[3] =
      static_cast<unsigned char>(std::lround(std::clamp(s.alpha, 0.0f, 1.0f) * 255.0f));
}

// The current colour is GL's too, for raw GL drawing; the layer's quads carry their own.
void ApplyColor() {
  const DrawingState& s = State();
  glColor4ub(s.rgba[0], s.rgba[1], s.rgba[2], s.rgba[3]);
}

void ApplyBlend(int mode) {
  gOnGl.blend = mode;
  switch (mode) {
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
  const gl_layer::DrawTarget target = gl_layer::Target();
  const double left = std::max<double>(target.pictureX + s.viewX * double(target.scale), target.pictureX);
  const double top = std::max<double>(target.pictureY + s.viewY * double(target.scale), target.pictureY);
  const double right = std::min<double>(
      target.pictureX + (double(s.viewX) + s.viewWidth) * target.scale,
      target.pictureX + target.pictureWidth);
  const double bottom = std::min<double>(
      target.pictureY + (double(s.viewY) + s.viewHeight) * target.scale,
      target.pictureY + target.pictureHeight);
  const int x0 = static_cast<int>(std::lround(left)), x1 = static_cast<int>(std::lround(right));
  const int y0 = static_cast<int>(std::lround(top)), y1 = static_cast<int>(std::lround(bottom));
  s.scissorEmpty = s.viewWidth <= 0 || s.viewHeight <= 0 || x1 <= x0 || y1 <= y0;
  const int box[4] = {x0, target.height - y1, x1 - x0, y1 - y0};
  if (s.scissorEmpty) std::fill_n(s.scissor, 4, 0);
  else std::copy_n(box, 4, s.scissor);
  if (gOnGl.scissorKnown && std::equal(s.scissor, s.scissor + 4, gOnGl.scissor)) return;
  gl_layer::Flush();
  glScissor(s.scissor[0], s.scissor[1], s.scissor[2], s.scissor[3]);
  std::copy_n(s.scissor, 4, gOnGl.scissor);
  gOnGl.scissorKnown = true;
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
  Flush();
  gOnGl.scissorKnown = false;
  gOnGl.texturingKnown = false;
  ApplyColor();
  ApplyBlend(State().blend);
  ApplyViewport();
}

bool CanDraw() { return ScreenOpen() && !State().scissorEmpty; }

void UseTexture(unsigned texture, bool opaque) {
  const DrawingState& s = State();
  const bool blendsNothing =
      opaque && s.rgba[3] == 255 && (s.blend == ALPHABLEND || s.blend == MASKBLEND);
  const int blend = blendsNothing ? SOLIDBLEND : s.blend;
  if (blend != gOnGl.blend) {
    Flush();
    ApplyBlend(blend);
  }
  const bool texturing = texture != 0;
  if (!gOnGl.texturingKnown || gOnGl.texturing != texturing) {
    Flush();
    if (texturing) glEnable(GL_TEXTURE_2D);
    else glDisable(GL_TEXTURE_2D);
    gOnGl.texturing = texturing;
    gOnGl.texturingKnown = true;
  }
  if (texturing && texture != gOnGl.texture) BindForWork(texture);
}

void BindForWork(unsigned texture) {
  Flush();
  if (texture == gOnGl.texture) return;
  gOnGl.texture = texture;
  if (!ScreenOpen()) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  ++gCounts.binds;
}

void Flush() {
  std::vector<Vertex>& waiting = Waiting();
  if (waiting.empty()) return;
  glBegin(GL_QUADS);
  std::uint32_t colour = 0;
  bool first = true;
  for (const Vertex& v : waiting) {
    std::uint32_t c;
    std::memcpy(&c, v.rgba, 4);
    if (first || c != colour) {
      glColor4ubv(v.rgba);
      colour = c;
      first = false;
    }
    glTexCoord2f(v.u, v.v);
    glVertex2f(v.x, v.y);
  }
  glEnd();
  waiting.clear();
  ++gCounts.draws;
  ApplyColor();  // the colour of the last vertex stays GL's current one otherwise
}

DrawCounts& Counts() { return gCounts; }

bool RecordedQuad::SameState(const RecordedQuad& other) const {
  return texture == other.texture && blend == other.blend &&
         std::equal(rgba, rgba + 4, other.rgba) && std::equal(scissor, scissor + 4, other.scissor);
}

void RecordQuads(std::vector<RecordedQuad>* into) { gRecorded = into; }

void ForgetBoundTexture(unsigned texture) {
  if (gOnGl.texture == texture) gOnGl.texture = 0;
}

void ForgetAllBindings() {
  Waiting().clear();  // their context is gone or starting afresh
  gOnGl = OnGl{};
}

Transform CurrentTransform() { return State().transform; }

void EmitQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              const Transform& t, float tx, float ty) {
  std::vector<Vertex>& waiting = Waiting();
  if (waiting.size() >= kMostWaiting) Flush();
  const float uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
  float xy[8];
  const float corners[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
  const DrawingState& s = State();
  for (int i = 0; i < 8; i += 2) {
    xy[i] = corners[i] * t.ix + corners[i + 1] * t.iy + tx;
    xy[i + 1] = corners[i] * t.jx + corners[i + 1] * t.jy + ty;
    Vertex v{xy[i], xy[i + 1], uv[i], uv[i + 1], {}};
    std::memcpy(v.rgba, s.rgba, 4);
    waiting.push_back(v);
  }
  ++gCounts.quads;
  if (gRecorded) Record(xy, uv);
}

}  // namespace gl_layer

void BindTexture(unsigned texture) {
  gl_layer::BindForWork(texture);
  gOnGl.texturingKnown = false;  // raw GL follows, and may switch texturing
  // Raw GL draws in the blend mode set, whatever the last quad was drawn in.
  if (gl_layer::ScreenOpen() && gOnGl.blend != State().blend) ApplyBlend(State().blend);
}

void SetBlend(int mode) {
  State().blend = mode;
  if (gl_layer::ScreenOpen() && mode != gOnGl.blend) {
    gl_layer::Flush();
    ApplyBlend(mode);
  }
}
int GetBlend() { return State().blend; }

void SetAlpha(float alpha) {
  State().alpha = alpha;
  StoreColor();
  if (gl_layer::ScreenOpen()) ApplyColor();
}
float GetAlpha() { return State().alpha; }

void SetColor(int r, int g, int b) {
  DrawingState& s = State();
  s.red = r;
  s.green = g;
  s.blue = b;
  StoreColor();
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
  gl_layer::Flush();
  ++gCounts.draws;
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
