#pragma once
// Drawing helpers shared by the generators: rounded boxes shaded per pixel from their
// distance field (so edges stay uniform along their length and tile cleanly), soft
// shadows, and a few cairo paths.
#include <cairo.h>

#include <cstdint>
#include <functional>

#include "Image.h"

struct RoundBox {
  double x0, y0, x1, y1, radius;
  // Signed distance of a point to the box outline: negative inside.
  double Distance(double x, double y) const;
  // Outward direction of the outline nearest to the point.
  void Normal(double x, double y, double& nx, double& ny) const;
  RoundBox Inset(double by) const;
  RoundBox Moved(double dx, double dy) const;
};

struct BoxSample {
  double x, y;    // pixel centre
  double depth;   // distance inside the outline (0 on it, growing inward)
  double nx, ny;  // outward normal of the nearest outline
  double light;   // -1..1: how much the nearest outline faces the light
};

// Paints every pixel inside the box with the shader's colour, anti-aliased on the outline.
void ShadeBox(Image& image, const RoundBox& box, const std::function<Rgba(const BoxSample&)>& shader);
// A soft shadow (or glow) of the box: full colour inside, fading out over `softness` pixels.
void SoftBox(Image& image, const RoundBox& box, const Rgba& colour, double softness);

// Common profile across a bevelled rim: a colour ramp by depth, lit by the normal.
Rgba Bevel(const BoxSample& s, const Rgba& outer, const Rgba& inner, double width,
           double lightAmount);

// cairo paths.
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void SetSource(cairo_t* cr, const Rgba& c);
// A vertical linear gradient from `top` at y0 to `bottom` at y1 (caller destroys).
cairo_pattern_t* VerticalGradient(double y0, double y1, const Rgba& top, const Rgba& bottom);
// A six-armed ice crystal centred at (x, y) with arm length r, as a stroked path.
void SnowflakePath(cairo_t* cr, double x, double y, double r);

// Fixed-seed random numbers: the same sequence on every machine.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed * 2 + 1) {}
  std::uint32_t Next();
  double Uniform(double lo, double hi);  // [lo, hi)

 private:
  std::uint64_t state_;
};

double SmoothStep(double e0, double e1, double x);
