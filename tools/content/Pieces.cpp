#include "Pieces.h"

#include <algorithm>
#include <cmath>

#include "Paint.h"
#include "Style.h"

using namespace style;

namespace {

const std::string kFolder = "images/ice/";
// How far the top face stands above the piece's foot: the deeper side shows below it.
const double kSide = 4.5;

struct Frame {
  int width, height;
};

Frame PictureSize(const PolyShape& shape) {
  return {static_cast<int>(std::ceil(shape.MaxX())) + 2, static_cast<int>(std::ceil(shape.MaxY())) + 2};
}

// One pixel of ice: a translucent top face with facets, a bevel lit from the top left, a
// bright rim and a thin white line inside it; a deeper blue side along the lower edges.
Rgba IcePixel(const PolyShape& shape, double x, double y, int seed, double snow) {
  ShapeSample s = shape.Sample(x, y);
  double cover = std::clamp(0.5 - s.distance, 0.0, 1.0);
  if (cover <= 0) return {0, 0, 0, 0};
  ShapeSample top = shape.Sample(x, y + kSide);
  double faceEdge = std::max(s.distance, top.distance);  // the top face: negative inside
  double faceCover = std::clamp(0.5 - faceEdge, 0.0, 1.0);
  double w = shape.MaxX() - shape.MinX(), h = shape.MaxY() - shape.MinY();
  double gx = (x - shape.MinX()) / std::max(w, 1.0), gy = (y - shape.MinY()) / std::max(h, 1.0);

  // The side: deep blue, darker toward the foot.
  double foot = std::clamp(-s.distance / kSide, 0.0, 1.0);
  Rgba side = Mix(NightSea(), IceDeep(), 0.15 + 0.75 * foot);
  side = Mix(side, Hex("#ffffff"), 0.10 * Noise(x * 0.35, y * 0.1, seed + 7));
  side.a = 0.95;

  // The face: clear in the middle, denser and bluer toward its edges, as thick ice looks.
  double depth = -faceEdge;
  int part = top.inside ? top.part : s.part;
  double facet = part >= 0 ? Noise(part * 3.7, 0.5, seed) - 0.5 : 0;
  double toLight = std::clamp(1.1 - 0.6 * gx - 0.8 * gy, 0.0, 1.0);
  double inner = SmoothStep(1.5, 9.0, depth);
  Rgba face = Mix(IceBlue(), IcePale(), std::clamp(0.15 + 0.55 * toLight + 0.4 * facet + 0.25 * inner, 0.0, 1.0));
  face = Mix(face, IceDeep(), 0.22 * (1 - inner) * (1 - toLight));
  double frost = Noise(x * 0.22, y * 0.22, seed + 1) * 0.6 + Noise(x * 0.6, y * 0.6, seed + 2) * 0.4;
  face = Mix(face, Hex("#ffffff"), 0.18 * frost);
  // Streaks of gloss running across the face, as on polished ice.
  double band = std::fmod(x * 0.8 + y * 1.1 + 400.0 + seed * 13.0, 46.0);
  double gloss = std::max(SmoothStep(6, 9, band) * (1 - SmoothStep(12, 16, band)),
                          0.6 * SmoothStep(20, 21.5, band) * (1 - SmoothStep(22.5, 24, band)));
  face = Mix(face, Hex("#ffffff"), 0.42 * gloss * (0.35 + 0.65 * toLight));
  // The bevel: lit edges toward white, the others toward deep blue.
  double nx = top.inside ? top.nx : s.nx, ny = top.inside ? top.ny : s.ny;
  double lit = nx * kLightX + ny * kLightY;
  double bevel = 1.0 - SmoothStep(0.0, 5.0, depth);
  face = Mix(face, lit > 0 ? Hex("#ffffff") : IceDeep(), bevel * std::abs(lit) * 0.6);
  // A light seam between neighbouring triangles, so a piece shows how many it holds.
  double seam = top.seam;
  face = Mix(face, Hex("#ffffff"), 0.5 * (1 - SmoothStep(0.2, 1.1, seam)) * SmoothStep(1.5, 3.5, depth));
  // The filler the pufferfish sets is packed snow rather than clear ice.
  face = Mix(face, IceWhite(), snow * (0.7 + 0.3 * frost));
  face.a = 0.74 + 0.18 * (1 - toLight) + 0.3 * (1 - inner) + 0.4 * snow;
  // The rim: a darker blue hairline outside a thin bright line.
  double rimLine = SmoothStep(0.2, 0.9, depth) * (1 - SmoothStep(1.6, 2.4, depth));
  face = Mix(face, Hex("#ffffff", 1.0), 0.95 * rimLine);
  face = Mix(face, WithAlpha(IceShadow(), 0.95), (1 - SmoothStep(0.0, 0.8, depth)) * 0.8);

  Rgba c = faceCover >= 1 ? face : Over(side, WithAlpha(face, face.a * faceCover));
  c.a *= cover;
  return c;
}

}  // namespace

const std::vector<PieceArt>& PieceTable() {
  static const std::vector<PieceArt> table = {
      {"ice01", "10000", {20, 24}, {20, 24}},
      {"ice02", "10000/10000", {20, 36}, {20, 34}},
      {"ice03", "11000/10000", {25, 27}, {25, 27}},
      {"ice04", "00100/01110", {60, 48}, {40, 47}},
      {"ice05", "11100/11100", {40, 36}, {40, 36}},
      {"ice06", "00100/01100/01000", {50, 54}, {30, 54}},
      {"ice07", "10000/11000/01000", {30, 54}, {30, 54}},
      {"ice08", "11100/10100", {40, 36}, {40, 36}},
      {"ice09", "10000/11000/11000", {20, 72}, {20, 72}},
      {"ice10", "00100/01100/01100", {60, 72}, {40, 72}},
      {"ice11", "11000/11000/11000", {30, 54}, {30, 54}},
      {"ice12", "01100/01100/01100", {50, 54}, {30, 54}},
      {"ice13", "00100/01110/01010", {60, 72}, {40, 72}},
      {"ice14", "10100/11100/11100", {40, 50}, {40, 50}},
      {"ice15", "10000", {20, 24}, {20, 24}, true},
  };
  return table;
}

std::vector<std::pair<int, int>> PieceCells(const PieceArt& piece) {
  std::vector<std::pair<int, int>> cells;
  int row = 0, column = 0;
  for (char ch : piece.mask) {
    if (ch == '/') {
      ++row;
      column = 0;
      continue;
    }
    if (ch == '1') cells.push_back({column, row});
    ++column;
  }
  return cells;
}

PolyShape PieceShape(const PieceArt& piece) {
  double dx = piece.imageCenter.x - piece.pivot.x, dy = piece.imageCenter.y - piece.pivot.y;
  PolyShape shape;
  for (auto [c, r] : PieceCells(piece)) shape.Add(LatticeTriangle(c, r, dx, dy));
  shape.Finish();
  return shape;
}

Image IcePicture(const PieceArt& piece) {
  PolyShape shape = PieceShape(piece);
  Frame size = PictureSize(shape);
  int seed = piece.file.back() * 31 + piece.file[piece.file.size() - 2];
  double snow = piece.snow ? 0.55 : 0.0;
  return RenderPixels(size.width, size.height,
                      [&](double x, double y) { return IcePixel(shape, x, y, seed, snow); });
}

Image IceLightStrip(const PieceArt& piece) {
  PolyShape shape = PieceShape(piece);
  Frame size = PictureSize(shape);
  Image strip(size.width * 8, size.height);
  double cx = (shape.MinX() + shape.MaxX()) / 2, cy = (shape.MinY() + shape.MaxY()) / 2;
  double radius = std::max(shape.MaxX() - shape.MinX(), shape.MaxY() - shape.MinY()) / 2;
  for (int frame = 0; frame < 8; ++frame) {
    // Frame k is lit from L = 45k + 67.5 degrees, counted from straight above toward the
    // left: the even frames are the four the game blends between.
    double l = (45.0 * frame + 67.5) * M_PI / 180;
    double lx = -std::sin(l), ly = -std::cos(l);
    Image one = RenderPixels(size.width, size.height, [&](double x, double y) -> Rgba {
      ShapeSample s = shape.Sample(x, y);
      double cover = std::clamp(0.5 - s.distance, 0.0, 1.0);
      if (cover <= 0) return {0, 0, 0, 0};
      double depth = -s.distance;
      double facing = std::max(0.0, s.nx * lx + s.ny * ly);
      double rim = std::pow(facing, 1.3) * (1 - SmoothStep(0.5, 6.0, depth));
      double along = ((x - cx) * lx + (y - cy) * ly) / std::max(radius, 1.0);
      double sheen = 0.28 * std::pow(std::clamp(0.5 + 0.5 * along, 0.0, 1.0), 2.0);
      double sparkle = 0.25 * facing * (1 - SmoothStep(0.0, 2.0, std::abs(depth - 1.5)));
      double a = std::clamp(0.85 * rim + sheen + sparkle, 0.0, 1.0) * cover;
      return {1, 1, 1, a};
    });
    strip.Composite(one, frame * size.width, 0);
  }
  return strip;
}

void MakePieces(Output& out) {
  for (const PieceArt& piece : PieceTable()) {
    out.WritePng(kFolder + piece.file + ".png", IcePicture(piece));
    out.WritePng(kFolder + piece.file + "_light.png", IceLightStrip(piece), 8);
  }
}
