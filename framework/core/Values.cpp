/*
 * Small value types and helpers: float vectors and rectangles, integer rectangles and points, two
 * kinds of colour, and random helpers. Vector lengths pass through TruncInt, so magnitudes are
 * whole numbers and saturate at the int range. A TColor holds a start colour and an end colour,
 * and SetCalcColor mixes them for one step of a fade.
 */
#include "framework/core/Values.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/platform/Graphics.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"

// Converts to int without undefined behaviour. NaN gives 0, values beyond the int range saturate,
// and others truncate toward zero, so 3e9 gives 2147483647 and -2.7 gives -2.
int TruncInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// ---- Vectors ----------------------------------------------------------------------------

int TVector2::Magnitude() const {
  double xd = x, yd = y;
  // The length is truncated, so (3, 5) gives 5, not 5.83.
  return TruncInt(std::sqrt(xd * xd + yd * yd));
}

int TVector2::MagnitudeSquared() const {
  double xd = x, yd = y;
  return TruncInt(xd * xd + yd * yd);
}

void TVector2::Normalize() {
  // Divides by the truncated length, so the result is only close to unit length: (3, 5) becomes
  // (0.6, 1.0), of length 1.17. A vector shorter than 1 has magnitude 0 and is left unchanged.
  int m = Magnitude();
  if (m == 0) return;
  x = static_cast<float>(x / static_cast<double>(m));
  y = static_cast<float>(y / static_cast<double>(m));
}

TVector2Ptr Vector2(float x, float y) { return std::make_shared<TVector2>(TVector2{x, y}); }

void RotateVector(TVector2& v, double degrees) {
  // The components are truncated before rotating, so fractions are lost: (1.9, 0) turned by 90
  // degrees gives about (0, 1).
  double xi = TruncInt(v.x), yi = TruncInt(v.y);
  double c = CosDeg(degrees), s = SinDeg(degrees);
  v.x = static_cast<float>(xi * c - yi * s);
  v.y = static_cast<float>(xi * s + yi * c);
}

void RotateVector(const TVector2Ptr& v, double degrees) {
  if (v) RotateVector(*v, degrees);
}

float dist(float x1, float y1, float x2, float y2) {
  double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

void WriteVector2(TStream& stream, const TVector2& v) {
  stream.WriteFloat(v.x);
  stream.WriteFloat(v.y);
}

void ReadVector2(TStream& stream, TVector2& v) {
  v.x = stream.ReadFloat();
  v.y = stream.ReadFloat();
}

// ---- Rectangles and points -------------------------------------------------------------------

bool TRect::Contains(int px, int py) const {
  double left = x, top = y;
  // Half-open: the left and top edges count as inside, while the right and bottom edges do not.
  return left <= px && px < left + w && top <= py && py < top + h;
}

bool TRect::Intersects(const TRect& r) const {
  double ax = x, ay = y, rx = r.x, ry = r.y;
  // Each test rejects r when it lies wholly on one side, so rectangles that only share an edge do
  // not intersect.
  if (rx + r.w <= ax) return false;
  if (ry + r.h <= ay) return false;
  if (rx >= ax + w) return false;
  if (ry >= ay + h) return false;
  return true;
}

TRectPtr Rect(float x, float y, float w, float h) {
  return std::make_shared<TRect>(TRect{x, y, w, h});
}

void CRect::Offset(int dx, int dy) {
  x += dx;
  y += dy;
}

CRectPtr CRect::Create(int x, int y, int w, int h) {
  return std::make_shared<CRect>(CRect{x, y, w, h});
}

CPointPtr CPoint::Create(int x, int y) { return std::make_shared<CPoint>(CPoint{x, y}); }

// ---- Colours -----------------------------------------------------------------------------

CColorPtr CColor::Create(int r, int g, int b, int a) {
  return std::make_shared<CColor>(CColor{r, g, b, a});
}

CColorPtr CColor::Copy(const CColorPtr& c) {
  return c ? Create(c->r, c->g, c->b, c->a) : nullptr;
}

void CColor::Set() const {
  SetColor(r, g, b);
  // Alpha is stored as 0..255 and passed to SetAlpha as a fraction, so 255 becomes 1.0.
  SetAlpha(static_cast<float>(a / 255.0));
}

namespace {
int Clamp254(int channel) { return channel < 0 ? 0 : channel > 254 ? 254 : channel; }

// start + ((end - start) * step) / steps, truncated toward zero, in 32 bits.
int FadeChannel(int start, int end, int step, int steps) {
  // Uses 64 bits so that (end - start) * step cannot overflow before the division. With start 0,
  // end 255 and steps 3, step 1 gives 85 and step 2 gives 170.
  std::int64_t delta = (static_cast<std::int64_t>(end) - start) * step / steps;
  return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(start + delta)));
}
}  // namespace

void TColor::Set() {
  r = Clamp254(r);
  g = Clamp254(g);
  b = Clamp254(b);
  SetColor(r, g, b);
  if (useAlpha) SetAlpha(alpha);
}

void TColor::StartColor(int red, int green, int blue, float a) {
  startR = red;
  startG = green;
  startB = blue;
  startAlpha = a;
}

void TColor::EndColor(int red, int green, int blue, float a) {
  endR = red;
  endG = green;
  endB = blue;
  endAlpha = a;
}

void TColor::SetCalcColor(int step, int steps) {
  // A steps value of 0 would divide by zero, so the colour is left as it is and nothing is set.
  if (steps == 0) return;
  r = FadeChannel(startR, endR, step, steps);
  g = FadeChannel(startG, endG, step, steps);
  b = FadeChannel(startB, endB, step, steps);
  alpha = static_cast<float>(startAlpha + (static_cast<double>(endAlpha) - startAlpha) * step / steps);
  // Set clamps the mixed channels to 0..254 before sending them. It sends the alpha only when
  // useAlpha is set.
  Set();
}

void TColor::SetNewColor(int red, int green, int blue) {
  r = red;
  g = green;
  b = blue;
}

TColorPtr TColor::Create(int r, int g, int b) {
  auto c = std::make_shared<TColor>();
  c->SetNewColor(r, g, b);
  return c;
}

TColorPtr ColorRGB(int r, int g, int b) {
  TColorPtr c = TColor::Create(r, g, b);
  // Also records the colour as the fade start, so a later EndColor and SetCalcColor fade away from
  // it. TColor::Create leaves the start fields untouched.
  c->startR = r;
  c->startG = g;
  c->startB = b;
  return c;
}

TColorPtr ColorRGBA(int r, int g, int b, float a) {
  TColorPtr c = ColorRGB(r, g, b);
  // The alpha goes into both the current and the start alpha, and useAlpha 1 makes Set apply it.
  c->alpha = c->startAlpha = a;
  c->useAlpha = 1;
  return c;
}

void SetColorV(const TColorPtr& c) {
  if (c) c->Set();
}

TColorPtr AmbientColor = ColorRGB(255, 255, 255);
TColorPtr ShadowColor = ColorRGB(60, 60, 60);

// ---- Random helpers ------------------------------------------------------------------------

int Rand2(int a, int b) { return Rand(0, a) != 0 ? Rand(0, b) : 0; }

float Rnd2(float a, float b) {
  // Returns 0 whenever the first draw is exactly 0; otherwise it returns a second draw, Rnd(0, b).
  return Rnd(0.0, a) != 0.0 ? static_cast<float>(Rnd(0.0, b)) : 0.0f;
}

int dtRand(int, int) { return 0; }
int dtRnd(float, float) { return 0; }
