#pragma once
// A level's picture as vector shapes, the source from which its triangle pattern is sampled.
//
// One statement a line; '#' starts a comment. Coordinates are grid pixels (a column every
// 20 px, a row every 35 px); angles are degrees, clockwise.
//   name <words>              the level's English name
//   bonus <seconds>           a bonus level and its length
//   threshold <0..1>          share of a triangle the shapes must cover (default 0.5)
//   smooth off                keep the sampled outline's spikes and pits as they fall
//   scale <factor>            the whole picture drawn larger or smaller about (400, 350)
//   rotate <angle>            the whole picture turned about (400, 350)
//   mirror <x> | mirror off   later shapes also drawn mirrored about the line at x
//   turn <n> <x> <y> | turn off   later shapes drawn n times, turned about (x, y)
//   add <shape> | cut <shape> union or subtract, in order
//   cells add|cut <c> <r> ... single lattice triangles, after the shapes
// Shapes:
//   circle x y r                ellipse x y rx ry [angle]      rect x y w h
//   poly x y x y ...            star x y outer inner points [angle]
//   path M x y L x y Q x y x y C x y x y x y Z ...   (filled, even-odd)
//   line width x y x y ...      curve width x y  x y x y x y ...   (cubic segments)
//   arc width x y r from to
#include <string>
#include <vector>

#include "Lattice.h"

namespace levels {

struct Shape {
  enum class Kind { Circle, Ellipse, Polygon, Stroke };
  Kind kind = Kind::Polygon;
  Point centre;
  double radiusX = 0;
  double radiusY = 0;
  double angle = 0;                        // ellipse axis, degrees
  std::vector<std::vector<Point>> rings;   // polygon rings (even-odd) or stroke polylines
  double halfWidth = 0;                    // stroke

  bool contains(Point p) const;
  Box bounds() const;
};

struct SilhouetteOp {
  bool add = true;
  std::vector<Shape> copies;  // the shape and its symmetric copies
};

struct CellEdit {
  bool add = true;
  int column = 0;
  int row = 0;
};

struct Silhouette {
  std::string name;
  bool bonus = false;
  int bonusSeconds = 0;
  double threshold = 0.5;
  bool smooth = true;
  double scale = 1.0;
  double rotation = 0.0;  // degrees
  std::vector<SilhouetteOp> ops;
  std::vector<CellEdit> cells;

  bool contains(Point p) const;
  // From the lattice to the shapes' own coordinates, undoing scale and rotation; and back.
  Point toShapes(Point p) const;
  Point fromShapes(Point p) const;
  // The triangles of the lattice the picture covers, by their own cells (which may lie
  // beyond the lattice's 40 x 20: the layout moves them in). The outline is smoothed, and
  // triangles that share no side with another are dropped.
  std::vector<Cell> sample() const;
};

// Throws std::runtime_error naming the source and line of a bad statement.
Silhouette parseSilhouette(const std::string& text, const std::string& source);
Silhouette loadSilhouette(const std::string& path);

// Share of the triangle of cell (c, r) that the silhouette covers, from an even grid of
// sample points (the centres of 64 smaller triangles).
double coverage(const Silhouette& s, int c, int r);

}  // namespace levels
