/*
 * Supplies geometry and noise for the painted pictures. A PolyShape collects convex polygons
 * through Add. Finish, which must follow the last Add, sorts their edges into outline edges and
 * seams shared by two polygons, each with an outward unit normal. Sample then reports whether a
 * point is inside and in which part, its signed distance to the outline, the nearest outline
 * edge's normal and its distance to the nearest seam. LatticeTriangle gives the play grid's
 * triangles, Noise is smooth value noise over a hash, and RenderPixels calls a pixel function at
 * each pixel centre.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

bool Same(const Point& a, const Point& b) {
  // A tolerance of 1e-6 lets corners shared by two lattice triangles compare equal despite
  // rounding.
  return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6;
}

double SegmentDistance(const Point& a, const Point& b, double x, double y) {
  double vx = b.x - a.x, vy = b.y - a.y;
  // t projects the point onto the segment and is clamped, so a point beyond either end measures to
  // that end point.
  double t = std::clamp(((x - a.x) * vx + (y - a.y) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
  return std::hypot(x - (a.x + vx * t), y - (a.y + vy * t));
}

bool InConvex(const std::vector<Point>& p, double x, double y) {
  int sign = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point& a = p[i];
    const Point& b = p[(i + 1) % p.size()];
    double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
    // A point on an edge's line does not decide, so boundary points count as inside, and either
    // winding works.
    if (s == 0) continue;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return true;
}

}  // namespace

void PolyShape::Add(const std::vector<Point>& polygon) {
  polygons_.push_back(polygon);
  for (const Point& p : polygon) {
    minX_ = std::min(minX_, p.x);
    minY_ = std::min(minY_, p.y);
    maxX_ = std::max(maxX_, p.x);
    maxY_ = std::max(maxY_, p.y);
  }
}

void PolyShape::Finish() {
  // Both edge lists are rebuilt from scratch, and each edge is compared with every other polygon's
  // edges in both directions.
  outline_.clear();
  seams_.clear();
  for (std::size_t i = 0; i < polygons_.size(); ++i) {
    const auto& poly = polygons_[i];
    double cx = 0, cy = 0;
    for (const Point& p : poly) cx += p.x, cy += p.y;
    cx /= poly.size();
    cy /= poly.size();
    for (std::size_t k = 0; k < poly.size(); ++k) {
      Point a = poly[k], b = poly[(k + 1) % poly.size()];
      bool shared = false;
      for (std::size_t j = 0; j < polygons_.size() && !shared; ++j) {
        if (j == i) continue;
        const auto& other = polygons_[j];
        for (std::size_t m = 0; m < other.size(); ++m) {
          Point c = other[m], d = other[(m + 1) % other.size()];
          if ((Same(a, c) && Same(b, d)) || (Same(a, d) && Same(b, c))) shared = true;
        }
      }
      // The edge is turned a quarter and flipped if it points toward the polygon's centroid, so
      // the normal faces away from that polygon.
      double nx = b.y - a.y, ny = -(b.x - a.x);
      double len = std::hypot(nx, ny);
      nx /= len;
      ny /= len;
      double mx = (a.x + b.x) / 2 - cx, my = (a.y + b.y) / 2 - cy;
      if (nx * mx + ny * my < 0) nx = -nx, ny = -ny;
      (shared ? seams_ : outline_).push_back({a, b, nx, ny});
    }
  }
}

ShapeSample PolyShape::Sample(double x, double y) const {
  ShapeSample s;
  // The first polygon that holds the point names the part; when none does, inside and part keep
  // ShapeSample's defaults.
  for (std::size_t i = 0; i < polygons_.size(); ++i)
    if (InConvex(polygons_[i], x, y)) {
      s.inside = true;
      s.part = static_cast<int>(i);
      break;
    }
  double best = 1e9;
  for (const Edge& e : outline_) {
    double d = SegmentDistance(e.a, e.b, x, y);
    // The 1e-9 margin keeps the earlier edge on ties, as at a corner where two outline edges meet.
    if (d < best - 1e-9) {
      best = d;
      s.nx = e.nx;
      s.ny = e.ny;
    }
  }
  // Seams are left out of the distance, so the whole piece is one region measured to its outer
  // edge.
  s.distance = s.inside ? -best : best;
  for (const Edge& e : seams_) s.seam = std::min(s.seam, SegmentDistance(e.a, e.b, x, y));
  return s;
}

std::vector<Point> LatticeTriangle(int c, int r, double dx, double dy) {
  double x = 20.0 * c + dx, y = 35.0 * r + dy;
  // (0, 0) is up with corners (0, 35), (20, 0), (40, 35), and (1, 0) is down with (20, 0), (60,
  // 0), (40, 35). Neighbours share the slanted edge from (20, 0) to (40, 35).
  if ((c + r) % 2 == 0) return {{x, y + 35}, {x + 20, y}, {x + 40, y + 35}};
  return {{x, y}, {x + 40, y}, {x + 20, y + 35}};
}

namespace {

double Hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits are scaled to the range 0 to 1, both ends included.
  return (h & 0xffffff) / 16777215.0;
}

}  // namespace

double Noise(double x, double y, int seed, int period) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  double fx = x - x0, fy = y - y0;
  // A positive period wraps x, even for negative values, so the noise repeats every period units
  // in x; y never wraps.
  auto wrap = [&](int v) { return period > 0 ? ((v % period) + period) % period : v; };
  auto at = [&](int i, int j) { return Hash(wrap(x0 + i), y0 + j, seed); };
  // The smoothstep weight 3f² − 2f³ has zero slope at lattice points, so the noise has no creases
  // there.
  double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  double top = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
  double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
  return top + (bottom - top) * sy;
}

Image RenderPixels(int width, int height, const std::function<Rgba(double, double)>& pixel) {
  Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Each pixel is sampled at its centre.
      Rgba c = pixel(x + 0.5, y + 0.5);
      // The colour goes in fully opaque, with its alpha, capped at 1, as the blend weight; pixels
      // with alpha 0 or below are left as the new Image made them.
      if (c.a > 0) image.Blend(x, y, WithAlpha(c, 1.0), std::min(c.a, 1.0));
    }
  return image;
}

Rgba Over(const Rgba& under, const Rgba& over) {
  // Source-over with straight colour: each channel is weighted by its layer's share of the alpha
  // and then divided by the combined alpha.
  double a = over.a + under.a * (1 - over.a);
  if (a <= 0) return {0, 0, 0, 0};
  auto ch = [&](double u, double o) { return (o * over.a + u * under.a * (1 - over.a)) / a; };
  return {ch(under.r, over.r), ch(under.g, over.g), ch(under.b, over.b), a};
}

Image Disc(int size, const Rgba& colour) {
  double c = size / 2.0;
  return RenderPixels(size, size, [&](double x, double y) {
    // Coverage falls from 1 to 0 between radius c − 2 and c − 1, which smooths the edge one pixel
    // inside the picture.
    return WithAlpha(colour, colour.a * std::clamp(c - 1 - std::hypot(x - c, y - c), 0.0, 1.0));
  });
}
