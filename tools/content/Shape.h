#pragma once
// Per-pixel shapes for the play art: unions of triangles and other polygons measured by
// their distance field, so that rims, bevels and light bands follow the outline exactly,
// and a smooth noise for frost, flames and water.
#include <functional>
#include <vector>

#include "Image.h"

struct Point {
  double x, y;
};

struct ShapeSample {
  bool inside = false;
  double distance = 1e9;  // signed distance to the outline: negative inside
  double nx = 0, ny = -1; // outward normal of the nearest outline edge
  int part = -1;          // index of the polygon holding the point (-1 outside)
  double seam = 1e9;      // distance to the nearest edge shared by two polygons
};

// A union of convex polygons; edges that two polygons share are inner seams, the others
// form the outline.
class PolyShape {
 public:
  void Add(const std::vector<Point>& polygon);
  // Call once every polygon is added.
  void Finish();
  ShapeSample Sample(double x, double y) const;
  double MinX() const { return minX_; }
  double MinY() const { return minY_; }
  double MaxX() const { return maxX_; }
  double MaxY() const { return maxY_; }
  const std::vector<std::vector<Point>>& Polygons() const { return polygons_; }

 private:
  struct Edge {
    Point a, b;
    double nx, ny;  // outward
  };
  std::vector<std::vector<Point>> polygons_;
  std::vector<Edge> outline_, seams_;
  double minX_ = 1e9, minY_ = 1e9, maxX_ = -1e9, maxY_ = -1e9;
};

// The triangles of the play lattice: cell (column c, row r) spans x 20c..20c+40 and
// y 35r..35r+35 and points up when c + r is even.
std::vector<Point> LatticeTriangle(int c, int r, double dx = 0, double dy = 0);

// Smooth value noise in 0..1, the same on every machine; `period` > 0 wraps x.
double Noise(double x, double y, int seed, int period = 0);

// A picture painted pixel by pixel: the function gets each pixel's centre and returns its
// straight colour (alpha included).
Image RenderPixels(int width, int height, const std::function<Rgba(double, double)>& pixel);
// `over` composited onto `under`, both straight.
Rgba Over(const Rgba& under, const Rgba& over);
// A filled disc of `size` pixels across, anti-aliased at its edge: the pie-sector shadows.
Image Disc(int size, const Rgba& colour);
