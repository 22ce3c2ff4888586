#pragma once
// Small shared values: vectors, rectangles, points and colours. They are shared objects
// (held by std::shared_ptr) because the game hands them around and changes them in place.
#include <memory>
#include <span>

class TStream;

// Rounds toward zero; values outside the 32-bit range stop at its ends, NaN gives 0.
int TruncInt(double value);

// ---- Vectors ----------------------------------------------------------------------------
class TVector2 {
 public:
  float x = 0, y = 0;

  // The length truncated to an integer (not the exact length).
  int Magnitude() const;
  // x * x + y * y, truncated.
  int MagnitudeSquared() const;
  // Divides by the truncated length; nothing happens when that is 0.
  void Normalize();
};
using TVector2Ptr = std::shared_ptr<TVector2>;

TVector2Ptr Vector2(float x, float y);
// Turns v in place by `degrees` (clockwise on screen); the components are truncated to
// integers first.
void RotateVector(TVector2& v, double degrees);
void RotateVector(const TVector2Ptr& v, double degrees);  // null: nothing
float dist(float x1, float y1, float x2, float y2);
// x then y as 32-bit floats in the stream's byte order.
void WriteVector2(TStream& stream, const TVector2& v);
void ReadVector2(TStream& stream, TVector2& v);

// ---- Rectangles and points -------------------------------------------------------------------
class TRect {
 public:
  float x = 0, y = 0, w = 0, h = 0;

  // Left and top edges inside, right and bottom edges outside.
  bool Contains(int px, int py) const;
  // Rectangles that only touch along an edge do not intersect.
  bool Intersects(const TRect& r) const;
};
using TRectPtr = std::shared_ptr<TRect>;

TRectPtr Rect(float x, float y, float w, float h);

class CRect;
using CRectPtr = std::shared_ptr<CRect>;
class CRect {
 public:
  int x = 0, y = 0, w = 0, h = 0;

  void Offset(int dx, int dy);
  static CRectPtr Create(int x, int y, int w, int h);
};

class CPoint;
using CPointPtr = std::shared_ptr<CPoint>;
class CPoint {
 public:
  int x = 0, y = 0;

  static CPointPtr Create(int x, int y);
};

// ---- Colours -----------------------------------------------------------------------------
class CColor;
using CColorPtr = std::shared_ptr<CColor>;
// An RGBA quadruple, 0..255 by convention (nothing clamps it). White and opaque when new.
class CColor {
 public:
  int r = 255, g = 255, b = 255, a = 255;

  static CColorPtr Create(int r, int g, int b, int a);
  static CColorPtr Copy(const CColorPtr& c);  // null for null
  // Drawing colour (r, g, b) and drawing alpha a / 255.
  void Set() const;
};

class TColor;
using TColorPtr = std::shared_ptr<TColor>;
// A drawing colour that can also fade from a start colour to an end colour.
class TColor {
 public:
  int r = 0, g = 0, b = 0;
  float alpha = 0;
  int startR = 0, startG = 0, startB = 0;
  float startAlpha = 0;
  int endR = 0, endB = 0, endG = 0;
  float endAlpha = 0;
  int useAlpha = 0;  // 1: Set also sets the drawing alpha

  // Clamps r, g, b into 0..254 (and keeps the clamped values), sets the drawing colour and,
  // with useAlpha, the drawing alpha.
  void Set();
  void StartColor(int r, int g, int b, float a);
  void EndColor(int r, int g, int b, float a);
  // Point `step` of `steps` of the fade, then Set; nothing at all when steps is 0.
  void SetCalcColor(int step, int steps);
  void SetNewColor(int r, int g, int b);
  static TColorPtr Create(int r, int g, int b);
};

TColorPtr ColorRGB(int r, int g, int b);
TColorPtr ColorRGBA(int r, int g, int b, float a);
void SetColorV(const TColorPtr& c);  // null: nothing

extern TColorPtr AmbientColor;  // (255, 255, 255)
extern TColorPtr ShadowColor;   // (60, 60, 60), the particles' shadow

// ---- Random helpers ------------------------------------------------------------------------
// A random 0..a; when that is not 0, a random 0..b, else 0.
int Rand2(int a, int b);
// A random float 0..a; when that is not 0, a random float 0..b, else 0.
float Rnd2(float a, float b);
// Placeholders that do nothing and give 0.
int dtRand(int = 0, int = 0);
int dtRnd(float = 0, float = 0);
