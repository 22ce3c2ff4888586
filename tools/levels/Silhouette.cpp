/*
 * Reads a silhouette's text into a list of add and cut operations over vector shapes, tests points
 * against it, and samples it onto the triangle lattice. parseSilhouette builds each shape through
 * shape and pathRings and stores a copy under every mirror and turn symmetry in force at that
 * statement. Silhouette::contains applies the operations in order after toShapes undoes the
 * picture's scale and rotation; coverage counts how many of 64 sample points in a cell are
 * contained, and sample turns those shares into cells, smoothing the outline, dropping stranded
 * triangles and applying cell edits last.
 */
#include "Silhouette.h"

#include "Words.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace levels {
namespace {

constexpr int kSubdivisions = 8;  // 8 x 8 = 64 sample triangles per lattice triangle
constexpr int kCurveSteps = 24;
constexpr Point kScaleCentre{400, 350};
constexpr double kSpikeShare = 0.8;   // a triangle on a single side stays only when this full
constexpr double kPitShare = 0.2;     // a triangle between three is filled from this share

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Squared distance from p to segment ab: p is projected onto the line and the parameter clamped to
// [0, 1] so the nearest point stays on the segment; a zero-length segment falls back to t = 0, the
// distance to a. For p (5, 5), a (0, 0), b (10, 0): t = 0.5, nearest (5, 0), result 25.
double segmentDistance2(Point p, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x;
  const double ey = a.y + t * dy - p.y;
  return ex * ex + ey * ey;
}

Point cubic(Point a, Point b, Point c, Point d, double t) {
  const double u = 1 - t;
  const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
  return {w0 * a.x + w1 * b.x + w2 * c.x + w3 * d.x, w0 * a.y + w1 * b.y + w2 * c.y + w3 * d.y};
}

Point quadratic(Point a, Point b, Point c, double t) {
  const double u = 1 - t;
  return {u * u * a.x + 2 * u * t * b.x + t * t * c.x, u * u * a.y + 2 * u * t * b.y + t * t * c.y};
}

// A mirror about a vertical line, then a turn about a point.
struct Symmetry {
  bool mirrored = false;
  double axis = 0;
  double turn = 0;  // degrees
  Point pivot;

  Point apply(Point p) const {
    if (mirrored) p.x = 2 * axis - p.x;
    if (turn == 0) return p;
    // Turns about the pivot after any mirroring; with y pointing down a positive angle turns
    // clockwise on screen.
    const double a = radians(turn);
    const double dx = p.x - pivot.x, dy = p.y - pivot.y;
    return {pivot.x + dx * std::cos(a) - dy * std::sin(a), pivot.y + dx * std::sin(a) + dy * std::cos(a)};
  }

  // Radii are kept; a mirrored ellipse's axis angle is negated before the turn is added, and the
  // centre and every ring point are moved.
  Shape apply(const Shape& s) const {
    Shape out = s;
    out.centre = apply(s.centre);
    if (mirrored) out.angle = -out.angle;
    out.angle += turn;
    for (auto& ring : out.rings) {
      for (Point& p : ring) p = apply(p);
    }
    return out;
  }
};

Point point(Statement& st) {
  const double x = st.number();
  return {x, st.number()};
}

std::vector<Point> points(Statement& st) {
  std::vector<Point> out;
  while (!st.done()) out.push_back(point(st));
  return out;
}

void pathRings(Statement& st, std::vector<std::vector<Point>>& rings);

// Reads the shape word and its arguments; the default kind is Polygon, so rect, poly, star and
// path only fill rings.
Shape shape(Statement& st) {
  const std::string kind = st.word();
  Shape s;
  if (kind == "circle") {
    s.kind = Shape::Kind::Circle;
    s.centre = point(st);
    s.radiusX = s.radiusY = st.number();
  } else if (kind == "ellipse") {
    s.kind = Shape::Kind::Ellipse;
    s.centre = point(st);
    s.radiusX = st.number();
    s.radiusY = st.number();
    if (!st.done()) s.angle = st.number();
  } else if (kind == "rect") {
    const Point at = point(st);
    const double w = st.number(), h = st.number();
    s.rings = {{at, {at.x + w, at.y}, {at.x + w, at.y + h}, {at.x, at.y + h}}};
  } else if (kind == "poly") {
    s.rings = {points(st)};
    if (s.rings[0].size() < 3) st.fail("a polygon needs three points");
  } else if (kind == "star") {
    const Point c = point(st);
    const double outer = st.number(), inner = st.number();
    const int n = st.integer();
    const double turn = st.done() ? 0.0 : st.number();
    if (n < 2) st.fail("a star needs two points");
    std::vector<Point> ring;
    // 2n points alternating outer and inner radius, 180 / n degrees apart, starting at -90
    // degrees, straight up; five points give ten vertices 36 degrees apart.
    for (int i = 0; i < 2 * n; ++i) {
      const double a = radians(-90 + turn + i * 180.0 / n);
      const double r = (i % 2) ? inner : outer;
      ring.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    s.rings = {ring};
  } else if (kind == "path") {
    pathRings(st, s.rings);
  } else if (kind == "line" || kind == "curve" || kind == "arc") {
    s.kind = Shape::Kind::Stroke;
    s.halfWidth = st.number() / 2;
    std::vector<Point> line;
    if (kind == "line") {
      line = points(st);
    } else if (kind == "curve") {
      line.push_back(point(st));
      while (!st.done()) {
        const Point a = line.back(), b = point(st), c = point(st), d = point(st);
        for (int i = 1; i <= kCurveSteps; ++i) line.push_back(cubic(a, b, c, d, double(i) / kCurveSteps));
      }
    } else {
      const Point c = point(st);
      const double r = st.number(), from = st.number(), to = st.number();
      for (int i = 0; i <= kCurveSteps * 2; ++i) {
        const double a = radians(from + (to - from) * i / (kCurveSteps * 2));
        line.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
      }
    }
    if (line.empty()) st.fail("a line needs a point");
    s.rings = {line};
  } else {
    st.fail("unknown shape '" + kind + "'");
  }
  st.end();
  return s;
}

void pathRings(Statement& st, std::vector<std::vector<Point>>& rings) {
  std::vector<Point> ring;
  // Keeps the current ring only when it has at least three points, then starts afresh; M and Z
  // both end a ring, so shorter rings are dropped without an error.
  auto close = [&] {
    if (ring.size() >= 3) rings.push_back(ring);
    ring.clear();
  };
  while (!st.done()) {
    const std::string cmd = st.word();
    if (cmd == "M") {
      close();
      ring.push_back(point(st));
    } else if (cmd == "Z") {
      close();
    } else {
      if (ring.empty()) st.fail("a path starts with M");
      const Point from = ring.back();
      if (cmd == "L") {
        ring.push_back(point(st));
        while (st.peekNumber()) ring.push_back(point(st));
      } else if (cmd == "Q") {
        const Point b = point(st), c = point(st);
        for (int i = 1; i <= kCurveSteps; ++i) ring.push_back(quadratic(from, b, c, double(i) / kCurveSteps));
      } else if (cmd == "C") {
        const Point b = point(st), c = point(st), d = point(st);
        for (int i = 1; i <= kCurveSteps; ++i) ring.push_back(cubic(from, b, c, d, double(i) / kCurveSteps));
      } else {
        st.fail("unknown path command '" + cmd + "'");
      }
    }
  }
  close();
  if (rings.empty()) st.fail("a path needs a closed outline of three points");
}

}  // namespace

bool Shape::contains(Point p) const {
  switch (kind) {
    case Kind::Circle: {
      const double dx = p.x - centre.x, dy = p.y - centre.y;
      return dx * dx + dy * dy <= radiusX * radiusX;
    }
    case Kind::Ellipse: {
      const double a = radians(angle);
      const double dx = p.x - centre.x, dy = p.y - centre.y;
      const double u = dx * std::cos(a) + dy * std::sin(a);
      const double v = -dx * std::sin(a) + dy * std::cos(a);
      return (u * u) / (radiusX * radiusX) + (v * v) / (radiusY * radiusY) <= 1.0;
    }
    case Kind::Polygon: {
      // Even-odd crossing count over all rings together, so a ring inside another makes a hole. An
      // edge counts when it straddles p's height and crosses that height to the right of p; the
      // straddle test means b.y - a.y is never zero in the division.
      bool inside = false;
      for (const auto& ring : rings) {
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
          const Point a = ring[i], b = ring[j];
          if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
      }
      return inside;
    }
    case Kind::Stroke: {
      // Inside when within halfWidth of any piece of any polyline; a one-point line acts as a disc
      // about that point.
      const double w2 = halfWidth * halfWidth;
      for (const auto& line : rings) {
        if (line.size() == 1 && segmentDistance2(p, line[0], line[0]) <= w2) return true;
        for (std::size_t i = 1; i < line.size(); ++i) {
          if (segmentDistance2(p, line[i - 1], line[i]) <= w2) return true;
        }
      }
      return false;
    }
  }
  return false;
}

// Divides by scale and turns by -rotation about (400, 350), the reverse of fromShapes; with scale
// 2 and no rotation, (500, 350) maps to (450, 350) and fromShapes brings it back.
Point Silhouette::toShapes(Point p) const {
  const double a = radians(-rotation);
  const double dx = (p.x - kScaleCentre.x) / scale, dy = (p.y - kScaleCentre.y) / scale;
  return {kScaleCentre.x + dx * std::cos(a) - dy * std::sin(a), kScaleCentre.y + dx * std::sin(a) + dy * std::cos(a)};
}

Point Silhouette::fromShapes(Point p) const {
  const double a = radians(rotation);
  const double dx = p.x - kScaleCentre.x, dy = p.y - kScaleCentre.y;
  return {kScaleCentre.x + (dx * std::cos(a) - dy * std::sin(a)) * scale,
          kScaleCentre.y + (dx * std::sin(a) + dy * std::cos(a)) * scale};
}

bool Silhouette::contains(Point p) const {
  p = toShapes(p);
  bool in = false;
  // The last operation that can change the state decides: add a circle then cut a rectangle, and a
  // point in both ends up out.
  for (const SilhouetteOp& op : ops) {
    if (in == op.add) continue;  // adding to what is in, or cutting what is out, changes nothing
    for (const Shape& s : op.copies) {
      if (s.contains(p)) {
        in = op.add;
        break;
      }
    }
  }
  return in;
}

// u and v split the cell into an 8 x 8 grid of small triangles whose centroids are the samples: 36
// pointing like the cell (i + j < 8) and 28 turned (i + j < 7), 64 in all, so the share lies
// between 0 and 1.
double coverage(const Silhouette& s, int c, int r) {
  const auto k = cellCorners(c, r);
  const Point a = k[0];
  const Point u{(k[1].x - a.x) / kSubdivisions, (k[1].y - a.y) / kSubdivisions};
  const Point v{(k[2].x - a.x) / kSubdivisions, (k[2].y - a.y) / kSubdivisions};
  auto at = [&](double i, double j) { return Point{a.x + u.x * i + v.x * j, a.y + u.y * i + v.y * j}; };
  int inside = 0;
  for (int i = 0; i < kSubdivisions; ++i) {
    for (int j = 0; i + j < kSubdivisions; ++j) {
      inside += s.contains(at(i + 1.0 / 3, j + 1.0 / 3));                  // small triangle like the cell
      if (i + j < kSubdivisions - 1) inside += s.contains(at(i + 2.0 / 3, j + 2.0 / 3));  // turned one
    }
  }
  return double(inside) / (kSubdivisions * kSubdivisions);
}

Box Shape::bounds() const {
  switch (kind) {
    case Kind::Circle:
    case Kind::Ellipse: {
      // A square of the larger radius holds the ellipse at any angle.
      const double r = std::max(radiusX, radiusY);
      return {centre.x - r, centre.y - r, centre.x + r, centre.y + r};
    }
    case Kind::Polygon:
    case Kind::Stroke: {
      Box b{1e9, 1e9, -1e9, -1e9};
      for (const auto& ring : rings) {
        for (const Point& p : ring) {
          b = {std::min(b.left, p.x), std::min(b.top, p.y), std::max(b.right, p.x), std::max(b.bottom, p.y)};
        }
      }
      return {b.left - halfWidth, b.top - halfWidth, b.right + halfWidth, b.bottom + halfWidth};
    }
  }
  return {};
}

std::vector<Cell> Silhouette::sample() const {
  // Only the cells under the added shapes (and the edited ones) can be covered.
  Box area{1e9, 1e9, -1e9, -1e9};
  for (const SilhouetteOp& op : ops) {
    if (!op.add) continue;
    for (const Shape& s : op.copies) {
      const Box b = s.bounds();
      area = {std::min(area.left, b.left), std::min(area.top, b.top), std::max(area.right, b.right),
              std::max(area.bottom, b.bottom)};
    }
  }
  int c0 = 0, c1 = -1, r0 = 0, r1 = -1;
  // With no added shape the box stays inverted and the range empty unless cell edits widen it.
  if (area.left <= area.right) {
    Box drawn{1e9, 1e9, -1e9, -1e9};
    // The four corners are moved to the lattice because a rotation can make the drawn box larger
    // than the shape box.
    for (const Point corner : {Point{area.left, area.top}, Point{area.right, area.top}, Point{area.left, area.bottom},
                               Point{area.right, area.bottom}}) {
      const Point p = fromShapes(corner);
      drawn = {std::min(drawn.left, p.x), std::min(drawn.top, p.y), std::max(drawn.right, p.x),
               std::max(drawn.bottom, p.y)};
    }
    // Cells are rounded outward with extra margin; drawn.left 100 with a 20 px column step gives
    // c0 = 5 - 2 = 3.
    c0 = static_cast<int>(std::floor(drawn.left / kColumnStep)) - 2;
    c1 = static_cast<int>(std::ceil(drawn.right / kColumnStep)) + 1;
    r0 = static_cast<int>(std::floor(drawn.top / kRowHeight)) - 1;
    r1 = static_cast<int>(std::ceil(drawn.bottom / kRowHeight)) + 1;
  }
  // Each edited cell is brought into range with a one-cell margin, so its edit can be written into
  // the grid and its neighbours are weighed.
  for (const CellEdit& e : cells) {
    c0 = std::min(c0, e.column - 1);
    c1 = std::max(c1, e.column + 1);
    r0 = std::min(r0, e.row - 1);
    r1 = std::max(r1, e.row + 1);
  }
  const int width = c1 - c0 + 1, height = r1 - r0 + 1;
  if (width <= 0 || height <= 0) return {};
  const auto at = [&](int c, int r) { return static_cast<std::size_t>((r - r0) * width + (c - c0)); };
  const auto on = [&](int c, int r) { return c >= c0 && c <= c1 && r >= r0 && r <= r1; };
  std::vector<double> share(static_cast<std::size_t>(width * height));
  std::vector<char> in(share.size()), out(share.size());
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      share[at(c, r)] = coverage(*this, c, r);
      // The 1e-9 tolerance lets a share equal to the threshold pass despite rounding, such as 32 /
      // 64 at 0.5.
      in[at(c, r)] = share[at(c, r)] >= threshold - 1e-9;
    }
  }
  // Curved outlines leave a comb of half-covered triangles along them: drop the ones that
  // stick out on a single side, fill the ones that sit in a pit, and drop any triangle
  // left without a side to share (only the single triangle could fill it).
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      int n = 0;
      for (const auto& nb : sideNeighbours(c, r)) n += on(nb[0], nb[1]) && in[at(nb[0], nb[1])];
      const double s = share[at(c, r)];
      if (smooth) {
        // Rules read in and write out, so each decision sees the unsmoothed cells and scan order
        // does not matter. A covered cell with one neighbour stays only from a share of 0.8 (0.6
        // is dropped, 0.85 kept), and one with none is always dropped; an uncovered cell with all
        // three neighbours in is filled from 0.2.
        out[at(c, r)] = in[at(c, r)] ? !(n <= 1 && s < kSpikeShare) && n > 0 : (n == 3 && s >= kPitShare);
      } else {
        out[at(c, r)] = in[at(c, r)] && n > 0;
      }
    }
  }
  // Smoothing can strand a triangle: drop such ones until none is left.
  for (bool changed = true; changed;) {
    changed = false;
    // out changes in place, so a drop can strand another cell within the same pass; passes repeat
    // until one drops nothing.
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        if (!out[at(c, r)]) continue;
        bool touches = false;
        for (const auto& nb : sideNeighbours(c, r)) touches = touches || (on(nb[0], nb[1]) && out[at(nb[0], nb[1])]);
        if (!touches) {
          out[at(c, r)] = false;
          changed = true;
        }
      }
    }
  }
  // Edits override smoothing and pruning and apply in order, so a later edit of the same cell
  // wins; an added cell may stand alone.
  for (const CellEdit& e : cells) out[at(e.column, e.row)] = e.add;
  std::vector<Cell> cellsOut;
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      if (out[at(c, r)]) cellsOut.push_back({c, r});
    }
  }
  return cellsOut;
}

Silhouette parseSilhouette(const std::string& text, const std::string& source) {
  Silhouette s;
  std::vector<Symmetry> copies{Symmetry{}};
  bool mirrored = false;
  double axis = 0;
  int turns = 1;
  Point pivot;
  // One copy per turn, 360 / turns degrees apart, each with a mirrored twin while mirroring is on;
  // turn 3 with a mirror gives six copies. Shapes already added keep the copies they had.
  auto rebuild = [&] {
    copies.clear();
    for (int k = 0; k < turns; ++k) {
      const double turn = 360.0 * k / turns;
      copies.push_back({false, 0, turn, pivot});
      if (mirrored) copies.push_back({true, axis, turn, pivot});
    }
  };
  forEachStatement(text, source, [&](Statement& p) {
    const std::string key = p.word();
    if (key == "name") {
      s.name = p.rest();
      if (s.name.empty()) p.fail("the name is empty");
    } else if (key == "bonus") {
      s.bonus = true;
      s.bonusSeconds = p.integer();
      p.end();
    } else if (key == "threshold") {
      s.threshold = p.number();
      if (s.threshold <= 0 || s.threshold > 1) p.fail("the threshold lies in (0, 1]");
      p.end();
    } else if (key == "scale") {
      s.scale = p.number();
      if (s.scale <= 0) p.fail("the scale is above 0");
      p.end();
    } else if (key == "smooth") {
      if (p.word() != "off") p.fail("smooth takes off");
      s.smooth = false;
      p.end();
    } else if (key == "rotate") {
      s.rotation = p.number();
      p.end();
    } else if (key == "mirror") {
      if (!p.done() && !p.peekNumber()) {
        if (p.word() != "off") p.fail("mirror takes an x or off");
        mirrored = false;
      } else {
        mirrored = true;
        axis = p.number();
      }
      p.end();
      rebuild();
    } else if (key == "turn") {
      if (!p.done() && !p.peekNumber()) {
        if (p.word() != "off") p.fail("turn takes a count and a centre, or off");
        turns = 1;
      } else {
        turns = p.integer();
        pivot = point(p);
        if (turns < 1) p.fail("turn needs at least one copy");
      }
      p.end();
      rebuild();
    } else if (key == "add" || key == "cut") {
      const Shape drawn = shape(p);
      SilhouetteOp op{key == "add", {}};
      for (const Symmetry& sym : copies) op.copies.push_back(sym.apply(drawn));
      s.ops.push_back(std::move(op));
    } else if (key == "cells") {
      const std::string how = p.word();
      if (how != "add" && how != "cut") p.fail("cells takes add or cut");
      while (!p.done()) {
        const int c = p.integer();
        s.cells.push_back({how == "add", c, p.integer()});
      }
    } else {
      p.fail("unknown statement '" + key + "'");
    }
  });
  // The name check runs after all statements, so name may appear anywhere in the text.
  if (s.name.empty()) throw std::runtime_error(source + ": the level has no name");
  return s;
}

Silhouette loadSilhouette(const std::string& path) {
  // The whole file is read in binary and its path becomes the source named in errors.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return parseSilhouette(text.str(), path);
}

}  // namespace levels
