/*
 * Implements the rounded-box distance field and the painters built on it, plus small cairo helpers
 * and a seeded number generator. ShadeBox samples each pixel centre near a box and turns the
 * signed distance into coverage, depth, a finite-difference normal and a light term, then blends
 * whatever colour the shader returns; Bevel is one such shader. SoftBox uses the same distance but
 * fades with SmoothStep instead of a hard edge. Random keeps one 64-bit state that each Next
 * advances.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

#include "Style.h"

double RoundBox::Distance(double x, double y) const {
  double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  double hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
  // The radius is capped at half the shorter side so the corners never overlap; a 10 by 6 box
  // asking for radius 5 gets 3.
  double r = std::min({radius, hx, hy});
  // Example with radius 0 on box 0..10: point (12,5) gives qx=2 and qy=-5, so outside is 2, inside
  // is 0 and the distance is 2.
  double qx = std::abs(x - cx) - hx + r, qy = std::abs(y - cy) - hy + r;
  double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  double inside = std::min(std::max(qx, qy), 0.0);
  return outside + inside - r;
}

void RoundBox::Normal(double x, double y, double& nx, double& ny) const {
  // Central differences half a pixel wide; where they cancel, as at the centre of a square, the
  // normal falls back to pointing up.
  const double e = 0.25;
  nx = Distance(x + e, y) - Distance(x - e, y);
  ny = Distance(x, y + e) - Distance(x, y - e);
  double len = std::hypot(nx, ny);
  if (len < 1e-9) {
    nx = 0;
    ny = -1;
  } else {
    nx /= len;
    ny /= len;
  }
}

RoundBox RoundBox::Inset(double by) const {
  // The radius shrinks with the inset so the corners stay concentric, and never drops below 0.
  return {x0 + by, y0 + by, x1 - by, y1 - by, std::max(0.0, radius - by)};
}

RoundBox RoundBox::Moved(double dx, double dy) const {
  return {x0 + dx, y0 + dy, x1 + dx, y1 + dy, radius};
}

void ShadeBox(Image& image, const RoundBox& box,
              const std::function<Rgba(const BoxSample&)>& shader) {
  // The pixel range is widened by one pixel for the anti-aliased rim and clipped to the image.
  int ya = std::max(0, static_cast<int>(std::floor(box.y0)) - 1);
  int yb = std::min(image.Height() - 1, static_cast<int>(std::ceil(box.y1)) + 1);
  int xa = std::max(0, static_cast<int>(std::floor(box.x0)) - 1);
  int xb = std::min(image.Width() - 1, static_cast<int>(std::ceil(box.x1)) + 1);
  for (int y = ya; y <= yb; ++y)
    for (int x = xa; x <= xb; ++x) {
      BoxSample s{x + 0.5, y + 0.5, 0, 0, 0, 0};
      double d = box.Distance(s.x, s.y);
      // Pixels at least half a pixel inside get full coverage, a centre exactly on the outline
      // gets 0.5, and pixels half a pixel or more outside are skipped.
      double coverage = std::clamp(0.5 - d, 0.0, 1.0);
      if (coverage <= 0) continue;
      s.depth = std::max(0.0, -d);
      box.Normal(s.x, s.y, s.nx, s.ny);
      s.light = s.nx * style::kLightX + s.ny * style::kLightY;
      image.Blend(x, y, shader(s), coverage);
    }
}

void SoftBox(Image& image, const RoundBox& box, const Rgba& colour, double softness) {
  // The padding reaches past the fade, which extends `softness` pixels beyond the outline.
  int pad = static_cast<int>(std::ceil(softness)) + 1;
  int ya = std::max(0, static_cast<int>(std::floor(box.y0)) - pad);
  int yb = std::min(image.Height() - 1, static_cast<int>(std::ceil(box.y1)) + pad);
  int xa = std::max(0, static_cast<int>(std::floor(box.x0)) - pad);
  int xb = std::min(image.Width() - 1, static_cast<int>(std::ceil(box.x1)) + pad);
  for (int y = ya; y <= yb; ++y)
    for (int x = xa; x <= xb; ++x) {
      double d = box.Distance(x + 0.5, y + 0.5);
      // With softness 4 the colour is full from 2 px inside and gone 4 px outside.
      double t = 1.0 - SmoothStep(-softness * 0.5, softness, d);
      if (t > 0) image.Blend(x, y, colour, t);
    }
}

Rgba Bevel(const BoxSample& s, const Rgba& outer, const Rgba& inner, double width,
           double lightAmount) {
  // Depth 0..width ramps from outer to inner colour; the light fades out over the same span,
  // pushing towards white where the rim faces the light and towards Abyss where it faces away.
  double t = std::clamp(s.depth / width, 0.0, 1.0);
  Rgba c = Mix(outer, inner, t);
  double l = s.light * lightAmount * (1.0 - t);
  Rgba towards = l > 0 ? Rgba{1, 1, 1, c.a} : WithAlpha(style::Abyss(), c.a);
  return Mix(c, towards, std::abs(l));
}

void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  // The arcs run clockwise in cairo's y-down space, starting at the top-right corner.
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void SetSource(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

cairo_pattern_t* VerticalGradient(double y0, double y1, const Rgba& top, const Rgba& bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  return p;
}

void SnowflakePath(cairo_t* cr, double x, double y, double r) {
  for (int arm = 0; arm < 6; ++arm) {
    // The first arm points straight up and the others follow 60 degrees apart.
    double a = arm * M_PI / 3 - M_PI / 2;
    double dx = std::cos(a), dy = std::sin(a);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + dx * r, y + dy * r);
    // Two small barbs on each arm.
    for (double at : {0.55}) {
      double bx = x + dx * r * at, by = y + dy * r * at;
      for (int side = -1; side <= 1; side += 2) {
        double b = a + side * M_PI / 4;
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + std::cos(b) * r * 0.3, by + std::sin(b) * r * 0.3);
      }
    }
  }
}

std::uint32_t Random::Next() {
  // PCG-XSH-RR.
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The top five bits set the rotation; the `& 31` keeps the left shift below 32 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

double Random::Uniform(double lo, double hi) {
  // Dividing by 2^32 keeps the fraction below 1, so hi itself is never returned.
  return lo + (hi - lo) * (Next() / 4294967296.0);
}

double SmoothStep(double e0, double e1, double x) {
  // The cubic ease gives 0 at e0, 1 at e1 and 0.5 halfway between.
  double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}
