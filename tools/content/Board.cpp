#include "Board.h"

#include <algorithm>
#include <cmath>

#include "Paint.h"
#include "Shape.h"
#include "Style.h"

using namespace style;

namespace {

const std::string kFolder = "images/board/";

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// ---- The pattern's triangles ------------------------------------------------------------

// A cell of the pattern: warm gold, lighter at the top, with a faint light line inside its
// edges so the player can count the triangles. Filled half a pixel past its edges, just
// enough for neighbours to meet without a seam: along the pattern's slanted outer sides the
// overhang shows beside set ice.
Image GridTriangle(bool up, const Rgba& top, const Rgba& bottom, int seed) {
  PolyShape shape;
  shape.Add(LatticeTriangle(up ? 0 : 1, 0, up ? 0 : -20, 0));
  shape.Finish();
  return RenderPixels(40, 35, [&](double x, double y) -> Rgba {
    ShapeSample s = shape.Sample(x, y);
    double cover = Clamp01(1.0 - s.distance);
    if (cover <= 0) return {0, 0, 0, 0};
    Rgba c = Mix(top, bottom, y / 35.0);
    c = Mix(c, Hex("#ffffff"), 0.10 * Noise(x * 0.3, y * 0.3, seed));
    double depth = -s.distance;
    double line = SmoothStep(2.0, 2.8, depth) * (1 - SmoothStep(3.2, 4.2, depth));
    c = Mix(c, Hex("#ffffff"), 0.35 * line);
    c = Mix(c, SandDark(), 0.25 * (1 - SmoothStep(0.0, 2.0, depth)) * (s.ny > 0.5 ? 1.0 : 0.5));
    c.a = cover;
    return c;
  });
}

// The dark outline along one side of a cell: side 0 the horizontal one, 1 the right
// slanted side, 2 the left one. It lies wholly inside the cell, from the side inward, so
// that ice set on the cell hides it alike on every side; past the cell's other two sides
// it reaches a little, so that the outlines of neighbouring cells join.
Image GridEdge(bool up, int side) {
  std::vector<Point> t = LatticeTriangle(up ? 0 : 1, 0, up ? 0 : -20, 0);
  // Corners: up = left base, apex, right base; down = left top, right top, apex. The
  // corner off the side tells which way is inward.
  Point a, b, off;
  if (up) {
    if (side == 0) a = t[0], b = t[2], off = t[1];
    else if (side == 1) a = t[1], b = t[2], off = t[0];
    else a = t[0], b = t[1], off = t[2];
  } else {
    if (side == 0) a = t[0], b = t[1], off = t[2];
    else if (side == 1) a = t[1], b = t[2], off = t[0];
    else a = t[0], b = t[2], off = t[1];
  }
  const double vx = b.x - a.x, vy = b.y - a.y, len = std::hypot(vx, vy);
  const double sign = (off.x - a.x) * vy - (off.y - a.y) * vx > 0 ? 1.0 : -1.0;
  PolyShape shape;
  shape.Add(t);
  shape.Finish();
  return RenderPixels(40, 35, [&](double x, double y) -> Rgba {
    double along = ((x - a.x) * vx + (y - a.y) * vy) / len;
    double inward = sign * ((x - a.x) * vy - (y - a.y) * vx) / len;
    double alpha = Clamp01(inward - 0.25) * (1 - SmoothStep(2.9, 4.1, inward)) *
                   Clamp01(1.1 - shape.Sample(x, y).distance) * Clamp01(along + 0.5) * Clamp01(len - along + 0.5);
    if (alpha <= 0) return {0, 0, 0, 0};
    Rgba c = Mix(Wood(), WoodLight(), SmoothStep(1.0, 3.0, inward));
    return WithAlpha(c, alpha * 0.95);
  });
}

Image GridOutline() {
  Image image(40, 35);
  for (int side = 0; side < 3; ++side) image.Composite(GridEdge(true, side), 0, 0);
  return image;
}

// ---- Water -------------------------------------------------------------------------------

// The surface of the lane. Each frame is a 300-pixel window of one long wave field,
// shifted by a whole frame width per frame: neighbouring tiles show consecutive frames and
// meet seamlessly, and after 22 frames the field has come round. Every wave has a whole
// number of lengths over the 6600 pixels; those just off a multiple of 22 drift slowly.
double WaveHeight(double u) {
  const double k = 2 * M_PI / 6600.0;
  return 1.9 * std::cos(k * 67 * u) + 1.1 * std::cos(k * 131 * u + 1.3) +
         0.7 * std::cos(k * 199 * u + 2.1) + 0.45 * std::cos(k * 287 * u + 0.4);
}

}  // namespace

Image PatternCell(bool up) { return GridTriangle(up, Hex("#ffe7a6"), Gold(), up ? 3 : 4); }

Image WaterSurfaceStrip() {
  const int kFrames = 22, kW = 300, kH = 22;
  Image strip(kW * kFrames, kH);
  for (int f = 0; f < kFrames; ++f) {
    Image frame = RenderPixels(kW, kH, [&](double x, double y) -> Rgba {
      double u = x + kW * f;
      double surface = 8.0 + WaveHeight(u);
      double below = y - surface;
      if (below < -1.5) return {0, 0, 0, 0};
      double foam = Noise(u * 0.06, 0.5, 41, 396);  // 6600 * 0.06 = 396 cells round
      double crest = (WaveHeight(u) + 4) / 8;
      Rgba body = Mix(Mix(SeaFoam(), IceBlue(), 0.45), IceDeep(), Clamp01(below / 14.0));
      body.a = (0.78 - 0.35 * Clamp01(below / 14.0)) * (1 - SmoothStep(kH - 7.0, kH - 0.5, y));
      // Light ripples under the surface.
      double ripple = Noise(u * 0.045, y * 0.35, 43, 297);
      body = Mix(body, Hex("#ffffff"), 0.25 * SmoothStep(0.62, 0.8, ripple) * Clamp01(1 - below / 12));
      double line = 1 - SmoothStep(0.6, 2.2, std::abs(below - 0.4));
      Rgba top = Hex("#ffffff", (0.55 + 0.45 * foam) * (0.6 + 0.4 * crest));
      Rgba c = below < 0 ? WithAlpha(top, top.a * Clamp01(1.5 + below)) : Over(body, WithAlpha(top, top.a * line));
      return c;
    });
    strip.Composite(frame, f * kW, 0);
  }
  return strip;
}

namespace {

// The open water behind the lane: translucent, deepening downward, with long faint bands.
Image WaterBody() {
  const int kW = 1600, kH = 160;
  return RenderPixels(kW, kH, [&](double x, double y) -> Rgba {
    double t = y / kH;
    Rgba c = Mix(Mix(SeaLight(), IceBlue(), 0.5), NightSea(), SmoothStep(0.0, 1.0, t));
    double band = Noise(x * 0.004, y * 0.12, 51);
    c = Mix(c, Hex("#ffffff"), 0.12 * SmoothStep(0.6, 0.85, band) * (1 - t));
    c.a = 0.55 + 0.35 * t;
    return c;
  });
}

// ---- Fire ---------------------------------------------------------------------------------

// One frame of flame, 84 x 120, its foot near the bottom centre. The turbulence rises
// through a noise field that wraps after the eight frames, so the strip loops.
Image Flame(int frame, bool hungry) {
  const double cx = 42, base = 114, height = hungry ? 100 : 88, halfWidth = hungry ? 40 : 36;
  const int kPeriod = 4;
  return RenderPixels(84, 120, [&](double x, double y) -> Rgba {
    double t = (base - y) / height;  // 0 at the foot, 1 at the tip
    if (t < -0.12 || t > 1.15) return {0, 0, 0, 0};
    double rise = frame * kPeriod / 8.0;
    double v = (base - y) * 0.055 + 0.0;
    double n1 = Noise(rise * 2 - v, x * 0.09, hungry ? 11 : 7, kPeriod * 2);
    double n2 = Noise(rise * 4 - v * 2.2, x * 0.2, hungry ? 12 : 8, kPeriod * 4);
    double sway = (n1 - 0.5) * 22 * std::pow(std::max(t, 0.0), 1.4) + (n2 - 0.5) * 7 * t;
    double profile = 1.25 * halfWidth * std::pow(std::max(0.0, 1 - t), 1.5) *
                     std::sqrt(std::clamp((t + 0.08) / 0.3, 0.0, 1.0));
    double dx = std::abs(x - cx - sway);
    double heat = 1 - dx / std::max(profile, 0.01);
    heat -= 1.1 * std::max(0.0, n2 - 0.42) * std::pow(std::max(t, 0.0), 1.2);  // tongues split near the top
    if (heat <= 0) return {0, 0, 0, 0};
    double core = SmoothStep(0.45, 0.9, heat) * (1 - SmoothStep(0.2, 0.6, t));
    Rgba outer = Mix(Hex("#ff7a2a"), Hex("#d23d27"), SmoothStep(0.2, 0.9, t));
    Rgba c = Mix(outer, Hex("#ffb53a"), SmoothStep(0.1, 0.6, heat) * (1 - 0.6 * t));
    c = Mix(c, hungry ? Hex("#fffbe8") : Hex("#fff0b8"), core);
    if (hungry) c = Mix(c, Hex("#ffffff"), 0.6 * core * core);
    double alpha = SmoothStep(0.0, 0.15, heat) * (1 - SmoothStep(0.75, 1.1, t)) * SmoothStep(-0.12, 0.05, t);
    c.a = alpha * (hungry ? 1.0 : 0.95);
    return c;
  });
}

Image FlameStrip(bool hungry) {
  Image strip(84 * 8, 120);
  for (int f = 0; f < 8; ++f) {
    Image one = Flame(f, hungry);
    if (hungry) {
      // Sparks rising from the hungry flame.
      cairo_t* cr = one.Draw();
      Random random(900 + f);
      for (int i = 0; i < 7; ++i) {
        double sx = 42 + random.Uniform(-22, 22), sy = 100 - std::fmod(random.Uniform(0, 80) + f * 11, 95);
        cairo_arc(cr, sx, sy, random.Uniform(0.8, 1.6), 0, 2 * M_PI);
        SetSource(cr, WithAlpha(GoldLight(), 0.9));
        cairo_fill(cr);
      }
      one.EndDraw();
    }
    strip.Composite(one, f * 84, 0);
  }
  return strip;
}

// A rounded stone with a cap of snow, lit from the top left.
void Stone(Image& image, double x, double y, double rx, double ry, int seed, double snow) {
  RoundBox box{x - rx, y - ry, x + rx, y + ry, std::min(rx, ry)};
  SoftBox(image, box.Moved(0.5, 1.5), Shadow(0.3), 1.5);
  Rgba top = Mix(Hex("#9fb2bd"), Hex("#c3d0d7"), Noise(seed, 0.3, 5));
  Rgba bottom = Hex("#56697a");
  ShadeBox(image, box, [&](const BoxSample& s) {
    double t = (s.y - box.y0) / (2 * ry);
    Rgba c = Mix(top, bottom, SmoothStep(0.1, 1.0, t));
    c = Mix(c, Hex("#ffffff"), 0.08 * Noise(s.x * 0.5, s.y * 0.5, seed));
    c = Bevel(s, Mix(c, Abyss(), 0.25), c, 2.0, 0.5);
    double cap = snow * (1 - SmoothStep(ry * 0.55, ry * 0.8, s.y - box.y0 + 0.8 * std::sin(s.x * 0.7 + seed)));
    return Mix(c, IceWhite(), cap);
  });
}

// A log lying across, seen from the front, with a lit cut end on its right.
void Log(Image& image, double x0, double y0, double length, double r, double angle, int seed) {
  cairo_t* cr = image.Draw();
  cairo_save(cr);
  cairo_translate(cr, x0, y0);
  cairo_rotate(cr, angle);
  RoundRectPath(cr, 0, -r, length, 2 * r, r * 0.6);
  cairo_pattern_t* bark = VerticalGradient(-r, r, WoodLight(), WoodDark());
  cairo_set_source(cr, bark);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(bark);
  SetSource(cr, WithAlpha(WoodDark(), 0.9));
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  Random random(seed);
  SetSource(cr, WithAlpha(WoodDark(), 0.45));
  cairo_set_line_width(cr, 0.8);
  for (int i = 0; i < 3; ++i) {
    double gy = random.Uniform(-r * 0.6, r * 0.6), gx = random.Uniform(2, length * 0.4);
    cairo_move_to(cr, gx, gy);
    cairo_line_to(cr, gx + random.Uniform(length * 0.3, length * 0.55), gy + random.Uniform(-0.6, 0.6));
    cairo_stroke(cr);
  }
  cairo_arc(cr, length - r * 0.35, 0, r * 0.82, 0, 2 * M_PI);
  SetSource(cr, Sand());
  cairo_fill_preserve(cr);
  SetSource(cr, SandDark());
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_arc(cr, length - r * 0.35, 0, r * 0.4, 0, 2 * M_PI);
  SetSource(cr, WithAlpha(SandDark(), 0.7));
  cairo_stroke(cr);
  cairo_restore(cr);
  image.EndDraw();
}

// The hearth, 84 x 44: a ring of snow-capped stones with embers in its bowl; each fire
// level adds logs and a finer rim.
Image Fireplace(int level) {
  Image image(84, 44);
  cairo_t* cr = image.Draw();
  // The bowl of ash and embers.
  cairo_save(cr);
  cairo_translate(cr, 42, 20);
  cairo_scale(cr, 36, 9);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_pattern_t* ash = cairo_pattern_create_radial(42, 20, 2, 42, 20, 36);
  cairo_pattern_add_color_stop_rgba(ash, 0, 1.0, 0.62, 0.25, 1);
  cairo_pattern_add_color_stop_rgba(ash, 0.45, 0.55, 0.22, 0.12, 1);
  cairo_pattern_add_color_stop_rgba(ash, 1, 0.22, 0.18, 0.2, 1);
  cairo_set_source(cr, ash);
  cairo_fill(cr);
  cairo_pattern_destroy(ash);
  image.EndDraw();
  // Back stones.
  for (int i = 0; i < 5; ++i) Stone(image, 14 + i * 14, 12 + (i % 2), 8, 6, 20 + i, 0.9);
  if (level >= 1) {
    Log(image, 22, 24, 40, 3.6, -0.35, 61);
    Log(image, 24, 14, 40, 3.6, 0.35, 62);
  }
  if (level >= 2) Log(image, 16, 19, 50, 4.0, 0.0, 63);
  if (level >= 3) {
    Log(image, 28, 10, 30, 3.2, -0.6, 64);
    Log(image, 30, 26, 30, 3.2, 0.55, 65);
  }
  // Front stones, bigger, over the bowl's rim.
  const int front = 5;
  for (int i = 0; i < front; ++i) {
    double x = 10 + i * 16, y = 33 - (i == 0 || i == front - 1 ? 2 : 0);
    Stone(image, x, y, 10, 8.5, 30 + i + level * 7, 1.0);
  }
  if (level >= 2) {
    // A band of iron with gold rivets around the front stones.
    cairo_t* c2 = image.Draw();
    cairo_move_to(c2, 3, 34);
    cairo_curve_to(c2, 20, 39, 64, 39, 81, 34);
    SetSource(c2, WithAlpha(NightSea(), 0.9));
    cairo_set_line_width(c2, 3.0);
    cairo_stroke(c2);
    for (int i = 0; i < 6; ++i) {
      double rx = 8 + i * 13.6;
      cairo_arc(c2, rx, 36.4 + 0.8 * std::sin(i), level >= 3 ? 1.8 : 1.3, 0, 2 * M_PI);
      SetSource(c2, level >= 3 ? Gold() : IceLight());
      cairo_fill(c2);
    }
    image.EndDraw();
  }
  return image;
}

// The glow over the embers, its alpha pulsed by the game.
Image FireplaceGlow() {
  return RenderPixels(84, 44, [&](double x, double y) -> Rgba {
    double dx = (x - 42) / 40, dy = (y - 20) / 18;
    double r = std::sqrt(dx * dx + dy * dy);
    double a = std::pow(Clamp01(1 - r), 1.6) * 0.85;
    return WithAlpha(Mix(Gold(), Coral(), Clamp01(r * 1.4)), a);
  });
}

// The wood for sale: a stack of logs seen end-on, growing with each level.
const int kWoodW = 76, kWoodH = 60;

Image WoodPile(int rows) {
  Image image(kWoodW, kWoodH);
  const double r = 8.2, step = 17.0;
  int bottom = rows + 1;
  for (int row = 0; row < rows; ++row) {
    int count = bottom - row;
    double y = kWoodH - 10 - row * 14.5;
    double x0 = kWoodW / 2.0 - (count - 1) * step / 2;
    for (int i = 0; i < count; ++i) {
      double x = x0 + i * step;
      RoundBox end{x - r, y - r, x + r, y + r, r};
      SoftBox(image, end.Moved(0.6, 1.6), Shadow(0.35), 1.6);
      int seed = row * 7 + i;
      ShadeBox(image, end, [&](const BoxSample& s) {
        if (s.depth < 2.0) return Mix(WoodDark(), Wood(), 0.4 + 0.6 * std::max(0.0, s.light));
        double d = std::hypot(s.x - x - 0.7, s.y - y - 0.4);
        double ring = 0.5 + 0.5 * std::sin(d * 2.1 + Noise(seed, 0.2, 3) * 3);
        Rgba c = Mix(SandLight(), Sand(), 0.35 + 0.4 * ring);
        c = Mix(c, SandDark(), 0.4 * SmoothStep(r - 4, r - 2, d));
        return Mix(c, Hex("#ffffff"), 0.25 * std::max(0.0, -(s.x - x) - (s.y - y)) / r);
      });
    }
  }
  // Snow on the top log.
  cairo_t* cr = image.Draw();
  double topY = kWoodH - 10 - (rows - 1) * 14.5 - 6.5;
  int topCount = bottom - (rows - 1);
  double left = kWoodW / 2.0 - (topCount - 1) * step / 2 - r + 2, right = kWoodW - left;
  cairo_move_to(cr, left, topY + 2);
  cairo_curve_to(cr, left + 3, topY - 3.5, right - 3, topY - 3.5, right, topY + 2);
  cairo_curve_to(cr, right - 5, topY + 1, left + 5, topY + 1, left, topY + 2);
  SetSource(cr, IceWhite());
  cairo_fill(cr);
  image.EndDraw();
  return image;
}

Image WoodHighlight() {
  Image pile = WoodPile(3);
  Image glow(kWoodW, kWoodH);
  for (int y = 0; y < kWoodH; ++y)
    for (int x = 0; x < kWoodW; ++x)
      if (pile.AlphaAt(x, y) > 0) glow.Blend(x, y, GoldLight(), pile.AlphaAt(x, y) / 255.0);
  glow.Blur(4);
  Image out(kWoodW, kWoodH);
  out.Composite(glow, 0, 0);
  out.Composite(glow, 0, 0);
  return out;
}

// ---- Pearls -------------------------------------------------------------------------------

// A small pearl: frame 0 rests, frames 1 to 4 carry a glint across it.
Image PearlStrip() {
  Image strip(16 * 5, 16);
  for (int f = 0; f < 5; ++f) {
    Image one = RenderPixels(16, 16, [&](double x, double y) -> Rgba {
      double dx = x - 8, dy = y - 8, r = std::hypot(dx, dy);
      double cover = Clamp01(6.6 - r);
      if (cover <= 0) return {0, 0, 0, 0};
      double nz = std::sqrt(std::max(0.0, 1 - (r / 6.6) * (r / 6.6)));
      double lit = Clamp01((-dx * 0.55 - dy * 0.7) / 6.6 * 0.8 + nz * 0.6);
      Rgba c = Mix(Hex("#b9b4c9"), Hex("#fff9f2"), lit);
      c = Mix(c, Hex("#f6d7dc"), 0.25 * (1 - nz));
      c = Mix(c, IceLight(), 0.35 * SmoothStep(0.2, 0.7, (dy + dx * 0.3) / 6.6) * (1 - nz));
      double highlight = 1 - SmoothStep(0.5, 1.8, std::hypot(dx + 2.3, dy + 2.5));
      c = Mix(c, Hex("#ffffff"), highlight);
      if (f > 0) {
        double sweep = -7 + f * 3.5;  // the glint line crosses from the top left
        double d = std::abs((dx + dy) / std::sqrt(2.0) - sweep);
        c = Mix(c, Hex("#ffffff"), 0.8 * (1 - SmoothStep(0.3, 1.6, d)));
      }
      c = Mix(c, Hex("#7b7591"), 0.6 * (1 - SmoothStep(0.0, 1.1, 6.6 - r)));
      c.a = cover;
      return c;
    });
    strip.Composite(one, f * 16, 0);
  }
  return strip;
}

// The light under a pearl, drawn additively and turned slowly: a warm halo with six rays.
Image PearlGlow() {
  return RenderPixels(56, 56, [&](double x, double y) -> Rgba {
    double dx = x - 28, dy = y - 28, r = std::hypot(dx, dy) / 27;
    if (r >= 1) return {0, 0, 0, 0};
    double a = std::atan2(dy, dx);
    double rays = std::pow(std::abs(std::cos(a * 3)), 12) * (1 - r) * 0.7;
    double halo = std::pow(1 - r, 2.2) * 0.75;
    return WithAlpha(Mix(GoldLight(), Hex("#ffffff"), 0.5), Clamp01(halo + rays));
  });
}

}  // namespace

void MakeBoard(Output& out) {
  out.WritePng(kFolder + "grid_tri_up.png", PatternCell(true));
  out.WritePng(kFolder + "grid_tri_down.png", PatternCell(false));
  out.WritePng(kFolder + "grid_tri01.png", GridTriangle(true, GoldLight(), Hex("#ffd978"), 5));
  out.WritePng(kFolder + "grid_tri02.png", GridTriangle(false, GoldLight(), Hex("#ffd978"), 6));
  out.WritePng(kFolder + "grid_tri03.png", GridTriangle(true, SandLight(), Sand(), 7));
  out.WritePng(kFolder + "grid_tri_edge.png", GridOutline());
  out.WritePng(kFolder + "grid_tri_edge01.png", GridEdge(true, 0));
  out.WritePng(kFolder + "grid_tri_edge02.png", GridEdge(true, 1));
  out.WritePng(kFolder + "grid_tri_edge03.png", GridEdge(true, 2));
  out.WritePng(kFolder + "grid_tri_edge04.png", GridEdge(false, 0));
  out.WritePng(kFolder + "grid_tri_edge05.png", GridEdge(false, 1));
  out.WritePng(kFolder + "grid_tri_edge06.png", GridEdge(false, 2));

  out.WritePng(kFolder + "water_alfa.png", WaterBody());
  out.WritePng(kFolder + "water_anim.png", WaterSurfaceStrip(), 22);

  out.WritePng(kFolder + "fire.png", FlameStrip(false), 8);
  out.WritePng(kFolder + "fire_on.png", FlameStrip(true), 8);
  out.WritePng(kFolder + "fireplace.png", Fireplace(0));
  out.WritePng(kFolder + "fireplace01.png", Fireplace(1));
  out.WritePng(kFolder + "fireplace02.png", Fireplace(2));
  out.WritePng(kFolder + "fireplace03.png", Fireplace(3));
  out.WritePng(kFolder + "fireplace_glow.png", FireplaceGlow());
  out.WritePng(kFolder + "wood.png", WoodPile(1));
  out.WritePng(kFolder + "wood01.png", WoodPile(2));
  out.WritePng(kFolder + "wood02.png", WoodPile(3));
  out.WritePng(kFolder + "wood_light.png", WoodHighlight());

  out.WritePng(kFolder + "pearl.png", PearlStrip(), 5);
  out.WritePng(kFolder + "pearl_glow.png", PearlGlow());
}
