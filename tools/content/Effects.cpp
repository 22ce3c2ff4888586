#include "Effects.h"

#include <algorithm>
#include <cmath>

#include "Paint.h"
#include "Shape.h"
#include "Style.h"

using namespace style;

namespace {

const std::string kFolder = "images/effects/";

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// A four-pointed glint with a soft halo; `size` 0..1 grows it, `turn` turns it.
Rgba Glint(double x, double y, double cx, double cy, double size, double turn) {
  double dx = x - cx, dy = y - cy;
  double c = std::cos(turn), s = std::sin(turn);
  double u = dx * c - dy * s, v = dx * s + dy * c;
  double r = std::hypot(u, v);
  double reach = 14.0 * size;
  if (reach <= 0) return {0, 0, 0, 0};
  double arm = std::max(std::exp(-std::abs(v) * 1.6) * Clamp01(1 - std::abs(u) / reach),
                        std::exp(-std::abs(u) * 1.6) * Clamp01(1 - std::abs(v) / reach));
  double diag = 0.5 * std::max(std::exp(-std::abs(u - v) * 1.8), std::exp(-std::abs(u + v) * 1.8)) *
                Clamp01(1 - r / (reach * 0.55));
  double halo = 0.55 * std::pow(Clamp01(1 - r / (reach * 0.6)), 2);
  double a = Clamp01(arm + diag + halo);
  return WithAlpha(Mix(IceLight(), Hex("#ffffff"), Clamp01(a * 1.4)), a);
}

// The sparkle that plays once on melting ice and blinking pieces: 13 frames, the first
// empty; it flares, turns a little and fades.
Image Stars() {
  Image strip(28 * 13, 28);
  for (int f = 1; f < 13; ++f) {
    double t = f / 13.0;
    double size = std::sin(t * M_PI);
    Image one = RenderPixels(28, 28, [&](double x, double y) {
      return Glint(x, y, 14, 14, size, t * 0.6);
    });
    strip.Composite(one, f * 28, 0);
  }
  return strip;
}

// Steam from a burning piece: a soft, ragged puff.
Image Haze() {
  return RenderPixels(48, 48, [&](double x, double y) -> Rgba {
    double dx = x - 24, dy = y - 24, r = std::hypot(dx, dy) / 22;
    double n = Noise(x * 0.15, y * 0.15, 71) * 0.7 + Noise(x * 0.35, y * 0.35, 72) * 0.3;
    double a = Clamp01(1 - r - 0.35 * (n - 0.5)) ;
    a = std::pow(a, 1.5) * 0.8;
    return WithAlpha(Mix(Hex("#ffffff"), IcePale(), 0.4 * n), a);
  });
}

// An air bubble: a clear ball with a light rim and a glint.
Image Bubble() {
  return RenderPixels(16, 16, [&](double x, double y) -> Rgba {
    double dx = x - 8, dy = y - 8, r = std::hypot(dx, dy);
    double cover = Clamp01(7 - r);
    if (cover <= 0) return {0, 0, 0, 0};
    double rim = SmoothStep(4.2, 6.6, r);
    double glint = 1 - SmoothStep(0.6, 1.8, std::hypot(dx + 2.5, dy + 2.5));
    double a = 0.18 + 0.6 * rim + 0.8 * glint;
    return WithAlpha(Mix(IceLight(), Hex("#ffffff"), Clamp01(rim * 0.5 + glint)), Clamp01(a) * cover);
  });
}

const double kClockFace = 30;  // radius of the dial that the time shadow covers

// The countdown clock of a bonus level: a frosted dial in a golden ring, twelve marks and
// a crystal at its heart. The game lays the time shadow over the dial.
Image Clock() {
  Image image(84, 84);
  const double c = 42;
  RoundBox ring{c - 38, c - 38, c + 38, c + 38, 38};
  SoftBox(image, ring.Moved(0.8, 2.5), Shadow(0.35), 3);
  ShadeBox(image, ring, [&](const BoxSample& s) {
    if (s.depth < 8) {
      double t = (s.y - ring.y0) / 76;
      Rgba rim = Mix(GoldLight(), SandDark(), SmoothStep(0.0, 1.0, t));
      rim = Bevel(s, Mix(rim, WoodDark(), 0.4), rim, 3.0, 0.6);
      return Mix(rim, Wood(), 0.6 * (1 - SmoothStep(6.8, 7.8, s.depth)) * SmoothStep(5.5, 6.8, s.depth));
    }
    double t = (s.y - ring.y0) / 76;
    Rgba face = Mix(Hex("#ffffff"), IceLight(), SmoothStep(0.1, 1.0, t));
    return Mix(face, IceBlue(), 0.45 * (1 - SmoothStep(8, 14, s.depth)) * std::max(0.0, s.light));
  });
  cairo_t* cr = image.Draw();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    double r0 = i % 3 == 0 ? 21 : 24, r1 = 27;
    cairo_move_to(cr, c + std::sin(a) * r0, c - std::cos(a) * r0);
    cairo_line_to(cr, c + std::sin(a) * r1, c - std::cos(a) * r1);
    cairo_set_line_width(cr, i % 3 == 0 ? 2.6 : 1.6);
    SetSource(cr, i == 0 ? Coral() : NightSea());
    cairo_stroke(cr);
  }
  SetSource(cr, WithAlpha(IceDeep(), 0.55));
  cairo_set_line_width(cr, 1.6);
  SnowflakePath(cr, c, c, 11);
  cairo_stroke(cr);
  cairo_arc(cr, c, c, 3, 0, 2 * M_PI);
  SetSource(cr, Gold());
  cairo_fill_preserve(cr);
  SetSource(cr, WoodDark());
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  image.EndDraw();
  return image;
}

Image ClockGlow() {
  return RenderPixels(120, 120, [&](double x, double y) -> Rgba {
    double r = std::hypot(x - 60, y - 60);
    double a = std::exp(-std::pow((r - 40) / 12.0, 2)) * 0.9 + 0.35 * Clamp01(1 - r / 58);
    return WithAlpha(Mix(Coral(), Gold(), Clamp01((r - 30) / 30)), Clamp01(a));
  });
}

// The time already gone, laid over the dial as a pie sector.
Image ClockShadow() { return Disc(static_cast<int>(2 * kClockFace), Abyss()); }

// The shards a piece bursts into: a splinter of ice tumbling through eight frames.
Image Spread() {
  Image strip(20 * 8, 20);
  for (int f = 0; f < 8; ++f) {
    double a = f * M_PI / 4;
    PolyShape shard;
    std::vector<Point> p;
    for (Point q : std::vector<Point>{{-6.5, -3.5}, {7.5, -1.5}, {-2.5, 5.5}}) {
      double sx = 1.0, sy = 0.55 + 0.45 * std::abs(std::cos(a * 0.5));  // tumbling in depth
      double x = q.x * sx, y = q.y * sy;
      p.push_back({10 + x * std::cos(a) - y * std::sin(a), 10 + x * std::sin(a) + y * std::cos(a)});
    }
    shard.Add(p);
    shard.Finish();
    Image one = RenderPixels(20, 20, [&](double x, double y) -> Rgba {
      ShapeSample s = shard.Sample(x, y);
      double cover = Clamp01(0.5 - s.distance);
      if (cover <= 0) return {0, 0, 0, 0};
      double lit = s.nx * kLightX + s.ny * kLightY;
      Rgba c = Mix(IcePale(), Hex("#ffffff"), SmoothStep(1.5, 0.0, -s.distance) * std::max(0.0, lit));
      c = Mix(c, IceBlue(), 0.35 * SmoothStep(1.0, 3.0, -s.distance));
      return WithAlpha(c, 0.92 * cover);
    });
    strip.Composite(one, f * 20, 0);
  }
  return strip;
}

}  // namespace

void MakeEffects(Output& out) {
  out.WritePng(kFolder + "stars.png", Stars(), 13);
  out.WritePng(kFolder + "haze.png", Haze());
  out.WritePng(kFolder + "bubble.png", Bubble());
  out.WritePng(kFolder + "clock.png", Clock());
  out.WritePng(kFolder + "clock_glow.png", ClockGlow());
  out.WritePng(kFolder + "clock_shadow.png", ClockShadow());
  out.WritePng(kFolder + "spread.png", Spread(), 8);
}
