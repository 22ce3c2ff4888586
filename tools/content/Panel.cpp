#include "Panel.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Creatures.h"
#include "Paint.h"
#include "Shape.h"
#include "Style.h"
#include "Text.h"

using namespace style;

namespace {

const std::string kFolder = "images/panel/";

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// ---- The bonus animals, drawn small for the buttons and the cursors ------------------------

const double kLine = 1.6;

void FillAndLine(cairo_t* cr, cairo_pattern_t* fill, const Rgba& line, double width = kLine) {
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  SetSource(cr, line);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void FillAndLine(cairo_t* cr, const Rgba& fill, const Rgba& line, double width = kLine) {
  SetSource(cr, fill);
  cairo_fill_preserve(cr);
  SetSource(cr, line);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Eye(cairo_t* cr, double x, double y, double r, double lookX = 0.3, double lookY = 0) {
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  FillAndLine(cr, Hex("#ffffff"), NightSea(), 1.1);
  cairo_arc(cr, x + lookX * r * 0.45, y + lookY * r * 0.45, r * 0.55, 0, 2 * M_PI);
  SetSource(cr, Abyss());
  cairo_fill(cr);
  cairo_arc(cr, x + lookX * r * 0.45 - r * 0.2, y + lookY * r * 0.45 - r * 0.22, r * 0.2, 0, 2 * M_PI);
  SetSource(cr, Hex("#ffffff"));
  cairo_fill(cr);
}

cairo_pattern_t* Radial(double x, double y, double r, const Rgba& inner, const Rgba& outer) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.4, r * 0.1, x, y, r * 1.05);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
  return p;
}

// The pufferfish, facing right; `phase` 0..1 puffs it up and lets it shrink again.
void Pufferfish(cairo_t* cr, double phase) {
  double puff = 0.5 - 0.5 * std::cos(2 * M_PI * phase);
  double cx = 31, cy = 33, r = 15 + 3.5 * puff;
  // Tail.
  cairo_move_to(cr, cx - r + 3, cy);
  cairo_line_to(cr, 5, cy - 8 - 2 * std::sin(2 * M_PI * phase));
  cairo_curve_to(cr, 8, cy, 8, cy, 5, cy + 8 + 2 * std::sin(2 * M_PI * phase));
  cairo_close_path(cr);
  FillAndLine(cr, Gold(), NightSea());
  // Spikes.
  for (int i = 0; i < 16; ++i) {
    double a = i * 2 * M_PI / 16 + 0.1;
    double len = 3 + 3.5 * puff;
    double bx = std::cos(a), by = std::sin(a);
    cairo_move_to(cr, cx + bx * (r - 1) - by * 2.2, cy + by * (r - 1) + bx * 2.2);
    cairo_line_to(cr, cx + bx * (r + len), cy + by * (r + len));
    cairo_line_to(cr, cx + bx * (r - 1) + by * 2.2, cy + by * (r - 1) - bx * 2.2);
    cairo_close_path(cr);
    FillAndLine(cr, SandLight(), NightSea(), 1.0);
  }
  // Body.
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_pattern_t* body = Radial(cx, cy, r, GoldLight(), Hex("#e9a93b"));
  FillAndLine(cr, body, NightSea());
  cairo_pattern_destroy(body);
  // Pale belly and spots.
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r - 0.8, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_save(cr);
  cairo_translate(cr, cx + 2, cy + r * 0.75);
  cairo_scale(cr, r * 0.95, r * 0.5);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  SetSource(cr, Hex("#fff6dc"));
  cairo_fill(cr);
  for (auto [sx, sy] : {std::pair{-6.0, -8.0}, {-10.0, -1.0}, {-3.0, -12.0}, {2.0, -9.0}, {-7.0, 5.0}}) {
    cairo_arc(cr, cx + sx * r / 16, cy + sy * r / 16, 1.6, 0, 2 * M_PI);
    SetSource(cr, WithAlpha(SandDark(), 0.8));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Fin, eye, mouth.
  cairo_save(cr);
  cairo_translate(cr, cx - 2, cy + 3);
  cairo_rotate(cr, 0.5 + 0.3 * std::sin(2 * M_PI * phase * 2));
  cairo_scale(cr, 6, 3.2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  FillAndLine(cr, Hex("#f2b64a"), NightSea(), 1.1);
  Eye(cr, cx + r * 0.45, cy - r * 0.3, 4.6);
  cairo_arc(cr, cx + r - 1.5, cy + 3.5, 2.0, 0, 2 * M_PI);
  FillAndLine(cr, Coral(), NightSea(), 1.0);
}

// The snail: a coiled shell on a sea-green foot, feelers swaying with `phase`.
void Snail(cairo_t* cr, double phase) {
  double sway = std::sin(2 * M_PI * phase);
  double stretch = 1.5 * (0.5 - 0.5 * std::cos(2 * M_PI * phase));
  // Foot.
  cairo_move_to(cr, 6, 52);
  cairo_curve_to(cr, 6, 46, 30, 46, 44 + stretch, 44);
  cairo_curve_to(cr, 48 + stretch, 36, 52 + stretch, 30, 56 + stretch, 34);
  cairo_curve_to(cr, 60 + stretch, 38, 58 + stretch, 52, 50 + stretch, 53);
  cairo_line_to(cr, 10, 54);
  cairo_curve_to(cr, 6, 54, 6, 53, 6, 52);
  cairo_close_path(cr);
  cairo_pattern_t* foot = VerticalGradient(30, 54, SeaFoam(), SeaLight());
  FillAndLine(cr, foot, SeaDeep());
  cairo_pattern_destroy(foot);
  // Feelers.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < 2; ++k) {
    double bx = 51 + stretch + k * 3, by = 34;
    double tx = bx + 2 + k * 4 + sway * 2.5 * (k ? 1 : -1), ty = 20 + k * 2;
    cairo_move_to(cr, bx, by);
    cairo_curve_to(cr, bx, by - 6, tx - 1, ty + 5, tx, ty);
    SetSource(cr, SeaDeep());
    cairo_set_line_width(cr, 3.4);
    cairo_stroke_preserve(cr);
    SetSource(cr, SeaLight());
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_arc(cr, tx, ty, 2.6, 0, 2 * M_PI);
    FillAndLine(cr, Hex("#ffffff"), SeaDeep(), 1.0);
    cairo_arc(cr, tx + 0.6, ty, 1.2, 0, 2 * M_PI);
    SetSource(cr, Abyss());
    cairo_fill(cr);
  }
  // Shell with its spiral.
  double sx = 27, sy = 33, r = 15;
  cairo_arc(cr, sx, sy, r, 0, 2 * M_PI);
  cairo_pattern_t* shell = Radial(sx, sy, r, Hex("#ffd3b8"), Coral());
  FillAndLine(cr, shell, Hex("#8c3a2a"));
  cairo_pattern_destroy(shell);
  cairo_new_path(cr);
  for (int i = 0; i <= 60; ++i) {
    double t = i / 60.0;
    double a = -M_PI / 2 + t * 2.6 * M_PI + sway * 0.05;
    double rr = (r - 2.5) * (1 - t * 0.85);
    double x = sx + std::cos(a) * rr, y = sy + std::sin(a) * rr;
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  SetSource(cr, WithAlpha(Hex("#8c3a2a"), 0.85));
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  cairo_arc(cr, sx - 5, sy - 7, 3, 0, 2 * M_PI);
  SetSource(cr, Hex("#ffffff", 0.55));
  cairo_fill(cr);
}

// The hammerfish seen from above, swimming right; `phase` swings its tail.
void Hammerfish(cairo_t* cr, double phase) {
  double swing = std::sin(2 * M_PI * phase);
  // Tail.
  cairo_save(cr);
  cairo_translate(cr, 12, 32);
  cairo_rotate(cr, swing * 0.35);
  cairo_move_to(cr, 2, 0);
  cairo_line_to(cr, -9, -9);
  cairo_curve_to(cr, -6, -3, -6, 3, -8, 8);
  cairo_close_path(cr);
  FillAndLine(cr, IceDeep(), NightSea());
  cairo_restore(cr);
  // Side fins.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, 36, 32 + side * 4);
    cairo_curve_to(cr, 30, 32 + side * 12, 26, 32 + side * 15, 22, 32 + side * (15 + swing * side));
    cairo_curve_to(cr, 26, 32 + side * 8, 28, 32 + side * 5, 30, 32 + side * 4);
    cairo_close_path(cr);
    FillAndLine(cr, IceDeep(), NightSea(), 1.2);
  }
  // Body, bending a little with the tail.
  cairo_move_to(cr, 10, 32 + swing * 1.5);
  cairo_curve_to(cr, 18, 24, 40, 25, 50, 28);
  cairo_line_to(cr, 50, 36);
  cairo_curve_to(cr, 40, 39, 18, 40, 10, 32 + swing * 1.5);
  cairo_close_path(cr);
  cairo_pattern_t* body = VerticalGradient(25, 40, IceLight(), IceDeep());
  FillAndLine(cr, body, NightSea());
  cairo_pattern_destroy(body);
  // Dorsal fin.
  cairo_move_to(cr, 28, 32);
  cairo_line_to(cr, 36, 28.5);
  cairo_line_to(cr, 34, 32);
  cairo_close_path(cr);
  FillAndLine(cr, IceShadow(), NightSea(), 1.0);
  // The hammer: a broad, curved head grown out of the body.
  cairo_move_to(cr, 44, 28);
  cairo_curve_to(cr, 48, 22, 47, 14, 52, 12.5);
  cairo_curve_to(cr, 57, 11.5, 59, 15, 58, 20);
  cairo_curve_to(cr, 56.5, 27, 56.5, 37, 58, 44);
  cairo_curve_to(cr, 59, 49, 57, 52.5, 52, 51.5);
  cairo_curve_to(cr, 47, 50, 48, 42, 44, 36);
  cairo_close_path(cr);
  cairo_pattern_t* head = VerticalGradient(12, 52, IceLight(), IceBlue());
  FillAndLine(cr, head, NightSea());
  cairo_pattern_destroy(head);
  Eye(cr, 54, 16.5, 3.0, 0.4, -0.2);
  Eye(cr, 54, 47.5, 3.0, 0.4, 0.2);
}

// The octopus: a round mantle and six curling arms waving with `phase`.
void Octopus(cairo_t* cr, double phase) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 6; ++i) {
      double bx = 20 + i * 4.8, by = 34;
      double side = (i - 2.5) / 2.5;
      double wave = std::sin(2 * M_PI * phase + i * 1.1);
      double ex = bx + side * 14 + wave * 3, ey = 56 - std::abs(side) * 4;
      cairo_move_to(cr, bx, by);
      cairo_curve_to(cr, bx + side * 2, by + 10, ex - side * 6 + wave * 4, ey - 6, ex, ey);
      cairo_curve_to(cr, ex + side * 3, ey + 2, ex + side * 5, ey - 2, ex + side * 3.5, ey - 4);
      SetSource(cr, pass == 0 ? Hex("#8c3a2a") : Hex("#f09a86"));
      cairo_set_line_width(cr, pass == 0 ? 5.6 : 3.0);
      cairo_stroke(cr);
    }
  // Mantle.
  cairo_move_to(cr, 16, 36);
  cairo_curve_to(cr, 12, 16, 22, 7, 32, 7);
  cairo_curve_to(cr, 42, 7, 52, 16, 48, 36);
  cairo_curve_to(cr, 40, 40, 24, 40, 16, 36);
  cairo_close_path(cr);
  cairo_pattern_t* mantle = Radial(32, 22, 18, Hex("#ffc4b4"), Coral());
  FillAndLine(cr, mantle, Hex("#8c3a2a"));
  cairo_pattern_destroy(mantle);
  for (auto [sx, sy] : {std::pair{24.0, 15.0}, {39.0, 13.0}, {33.0, 11.0}, {43.0, 21.0}}) {
    cairo_arc(cr, sx, sy, 1.6, 0, 2 * M_PI);
    SetSource(cr, WithAlpha(Hex("#c2563f"), 0.7));
    cairo_fill(cr);
  }
  cairo_arc(cr, 25, 16, 3.5, 0, 2 * M_PI);
  SetSource(cr, Hex("#ffffff", 0.45));
  cairo_fill(cr);
  Eye(cr, 26, 28, 4.2, 0.1, 0.3);
  Eye(cr, 38, 28, 4.2, 0.1, 0.3);
}

using Animal = std::function<void(cairo_t*, double)>;

Image AnimalFrame(const Animal& animal, double phase) {
  Image image(64, 64);
  cairo_t* cr = image.Draw();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  animal(cr, phase);
  image.EndDraw();
  // A soft shadow under the creature, as everything in the game has one.
  Image out(64, 64);
  Image shade = image;
  shade.Blur(1);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      std::uint8_t a = shade.AlphaAt(x, y);
      if (a) out.Blend(std::min(63, x + 1), std::min(63, y + 2), Abyss(), a / 255.0 * 0.3);
    }
  out.Composite(image, 0, 0);
  return out;
}

Image AnimalStrip(const Animal& animal, int frames) {
  Image strip(64 * frames, 64);
  for (int f = 0; f < frames; ++f) strip.Composite(AnimalFrame(animal, double(f) / frames), f * 64, 0);
  return strip;
}

// A cursor: the creature with a white halo so it shows on any ground, and a small gold
// ring at its centre, the point that acts.
Image AnimalCursor(const Animal& animal, double phase, double turn) {
  Image image(64, 64);
  cairo_t* cr = image.Draw();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_translate(cr, 32, 32);
  cairo_rotate(cr, turn);
  cairo_scale(cr, 0.86, 0.86);
  cairo_translate(cr, -32, -32);
  animal(cr, phase);
  image.EndDraw();
  Image halo = image;
  halo.Blur(2);
  Image out(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      double a = Clamp01(halo.AlphaAt(x, y) / 255.0 * 3.0);
      if (a > 0) out.Blend(x, y, Hex("#ffffff"), a * 0.9);
    }
  out.Composite(image, 0, 0);
  cairo_t* c2 = out.Draw();
  cairo_arc(c2, 32, 32, 4.2, 0, 2 * M_PI);
  SetSource(c2, NightSea());
  cairo_set_line_width(c2, 3.2);
  cairo_stroke_preserve(c2);
  SetSource(c2, Gold());
  cairo_set_line_width(c2, 1.6);
  cairo_stroke(c2);
  out.EndDraw();
  return out;
}

Image CursorStrip(const Animal& animal, int frames, double swing) {
  Image strip(64 * frames, 64);
  for (int f = 0; f < frames; ++f) {
    double t = double(f) / frames;
    strip.Composite(AnimalCursor(animal, t, swing * std::sin(2 * M_PI * t)), f * 64, 0);
  }
  return strip;
}

// ---- The panel -----------------------------------------------------------------------------

const int kPanelW = 156, kPanelH = 768;

// A recessed tray in the panel, where labels and buttons sit.
void Tray(Image& image, const RoundBox& box) {
  ShadeBox(image, box.Moved(0, 1), [&](const BoxSample&) { return Hex("#ffffff", 0.7); });
  ShadeBox(image, box, [&](const BoxSample& s) {
    double t = (s.y - box.y0) / (box.y1 - box.y0);
    Rgba c = Mix(Hex("#a9d3e8"), Hex("#d6ecf6"), SmoothStep(0.0, 0.6, t));
    if (s.depth < 1.2) return WithAlpha(IceDeep(), 0.8);
    c = Mix(c, IceShadow(), std::max(0.0, s.light) * (1 - SmoothStep(1.2, 6, s.depth)) * 0.35);
    return Mix(c, Hex("#ffffff"), std::max(0.0, -s.light) * (1 - SmoothStep(1.2, 2.5, s.depth)) * 0.7);
  });
}

// The counters' window: a deep recess in the ice, dark as the sea below it, so that the
// white captions and figures the game writes on it read clearly, and still do when a hint
// dims the screen.
void CounterWindow(Image& image, const RoundBox& box) {
  ShadeBox(image, box.Moved(0, 1), [&](const BoxSample&) { return Hex("#ffffff", 0.8); });
  ShadeBox(image, box, [&](const BoxSample& s) {
    double t = (s.y - box.y0) / (box.y1 - box.y0);
    Rgba c = Mix(Abyss(), Hex("#0d3b5d"), SmoothStep(0.0, 1.0, t));
    if (s.depth < 1.3) return IceShadow();
    // Shade under the top edge, a faint light line along the bottom one.
    c = Mix(c, Hex("#061e30"), std::max(0.0, s.light) * (1 - SmoothStep(1.3, 5, s.depth)) * 0.8);
    return Mix(c, IceBlue(), std::max(0.0, -s.light) * (1 - SmoothStep(1.3, 2.4, s.depth)) * 0.5);
  });
}

Image InfoPanel() {
  Image image(kPanelW, kPanelH);
  // The slab: frosted ice from top to bottom, its left edge bevelled and casting a shadow.
  SoftBox(image, RoundBox{6, -20, kPanelW + 20.0, kPanelH + 20.0, 14}.Moved(-3, 0), Shadow(0.35), 5);
  RoundBox slab{6, -20, kPanelW + 20.0, kPanelH + 20.0, 14};
  ShadeBox(image, slab, [&](const BoxSample& s) {
    double t = s.y / kPanelH;
    Rgba c = Mix(Hex("#eaf6fb"), Hex("#c6e4f2"), t);
    double frost = Noise(s.x * 0.08, s.y * 0.08, 81) * 0.6 + Noise(s.x * 0.3, s.y * 0.3, 82) * 0.4;
    c = Mix(c, Hex("#ffffff"), 0.25 * frost);
    double streak = std::fmod(s.x * 0.6 + s.y + 1000, 140.0);
    c = Mix(c, Hex("#ffffff"), 0.25 * SmoothStep(10, 16, streak) * (1 - SmoothStep(26, 40, streak)));
    if (s.depth < 1.6) return WithAlpha(IceDeep(), 1.0);
    double edge = 1 - SmoothStep(1.6, 6.0, s.depth);
    return Mix(c, Hex("#ffffff"), edge * 0.8);
  });
  // Trays behind the next-piece button and the bonus buttons, and the counters' window; the
  // counters' captions stand on their base line, so the window reaches up past their tops.
  Tray(image, {10, 29, 120, 114, 14});
  CounterWindow(image, {18, 117, 142, 252, 12});
  for (int i = 0; i < 4; ++i) Tray(image, {13, 270.0 + i * 75, 150, 340.0 + i * 75, 14});
  // Crystals for ornament.
  cairo_t* cr = image.Draw();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Random random(83);
  for (int i = 0; i < 6; ++i) {
    double x = 26 + random.Uniform(0, 110), y = 715 + random.Uniform(0, 45), r = random.Uniform(4, 9);
    SetSource(cr, Hex("#ffffff", 0.8));
    cairo_set_line_width(cr, 1.4);
    SnowflakePath(cr, x, y, r);
    cairo_stroke(cr);
  }
  SetSource(cr, WithAlpha(IceDeep(), 0.35));
  cairo_set_line_width(cr, 1.2);
  SnowflakePath(cr, 80, 14, 8);
  cairo_stroke(cr);
  SetSource(cr, Hex("#ffffff", 0.9));
  cairo_set_line_width(cr, 1.6);
  SnowflakePath(cr, 137, 76, 10);
  cairo_stroke(cr);
  // A thin divider above the menu buttons.
  cairo_move_to(cr, 26, 594.5);
  cairo_line_to(cr, 140, 594.5);
  SetSource(cr, WithAlpha(IceDeep(), 0.4));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_move_to(cr, 26, 595.5);
  cairo_line_to(cr, 140, 595.5);
  SetSource(cr, Hex("#ffffff", 0.8));
  cairo_stroke(cr);
  image.EndDraw();
  return image;
}

// The cool-down shadow of a bonus button, laid over it as a pie sector.
Image ButtonShadow() { return Disc(62, NightSea()); }

void PearlIcon(cairo_t* cr, double x, double y, double r) {
  cairo_arc(cr, x + 0.5, y + 1.2, r, 0, 2 * M_PI);
  SetSource(cr, Shadow(0.3));
  cairo_fill(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_pattern_t* p = Radial(x, y, r, Hex("#ffffff"), Hex("#b9b4c9"));
  FillAndLine(cr, p, Hex("#6f6a88"), 1.0);
  cairo_pattern_destroy(p);
  cairo_arc(cr, x - r * 0.35, y - r * 0.38, r * 0.25, 0, 2 * M_PI);
  SetSource(cr, Hex("#ffffff"));
  cairo_fill(cr);
}

// The pearl counter's sign: a pearl and a times sign, light on the dark counters' window.
Image PearlTimes() {
  Image image(40, 20);
  cairo_t* cr = image.Draw();
  PearlIcon(cr, 9, 9.5, 7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double w : {3.4, 1.8}) {
    cairo_move_to(cr, 22, 7);
    cairo_line_to(cr, 28, 13);
    cairo_move_to(cr, 28, 7);
    cairo_line_to(cr, 22, 13);
    SetSource(cr, w > 2 ? Abyss() : IcePale());
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
  }
  image.EndDraw();
  return image;
}

// The small window buttons in the corner: close (coral) and minimize (ice).
Image CornerButton(bool close, bool over) {
  Image image(20, 20);
  RoundBox box{1.5, 1.5, 18.5, 18, 8.5};
  if (over) SoftBox(image, box, WithAlpha(close ? Gold() : SeaLight(), 0.8), 2.0);
  SoftBox(image, box.Moved(0.4, 1.0), Shadow(0.3), 1.2);
  Rgba top = close ? Hex("#f6a58f") : IcePale(), bottom = close ? Coral() : IceBlue();
  if (over) top = Mix(top, Hex("#ffffff"), 0.4), bottom = Mix(bottom, Hex("#ffffff"), 0.25);
  Rgba rim = close ? Hex("#a8432f") : IceShadow();
  ShadeBox(image, box, [&](const BoxSample& s) {
    if (s.depth < 1.2) return rim;
    Rgba c = Mix(top, bottom, (s.y - box.y0) / (box.y1 - box.y0));
    return Mix(c, Hex("#ffffff"), (1 - SmoothStep(1.2, 2.6, s.depth)) * std::max(0.0, s.light) * 0.8);
  });
  cairo_t* cr = image.Draw();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double w : {3.6, 2.0}) {
    if (close) {
      cairo_move_to(cr, 6.5, 6.5);
      cairo_line_to(cr, 13.5, 13.5);
      cairo_move_to(cr, 13.5, 6.5);
      cairo_line_to(cr, 6.5, 13.5);
    } else {
      cairo_move_to(cr, 6, 13);
      cairo_line_to(cr, 14, 13);
    }
    SetSource(cr, w > 3 ? WithAlpha(rim, 0.9) : Hex("#ffffff"));
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
  }
  image.EndDraw();
  return image;
}

// The next-piece button's sign: a piece of ice and a golden arrow pointing down to the
// water.
Image NextIce() {
  Image image(60, 50);
  cairo_t* cr = image.Draw();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  auto triangle = [&](double x, double y, bool up) {
    if (up) {
      cairo_move_to(cr, x, y + 17);
      cairo_line_to(cr, x + 10, y);
      cairo_line_to(cr, x + 20, y + 17);
    } else {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + 20, y);
      cairo_line_to(cr, x + 10, y + 17);
    }
    cairo_close_path(cr);
  };
  // Side, then face of a small three-triangle piece.
  for (int pass = 0; pass < 2; ++pass) {
    double dy = pass == 0 ? 3 : 0;
    triangle(6, 6 + dy, true);
    triangle(16, 6 + dy, false);
    triangle(26, 6 + dy, true);
    if (pass == 0) {
      SetSource(cr, IceShadow());
      cairo_fill(cr);
    } else {
      cairo_pattern_t* g = VerticalGradient(6, 23, Hex("#ffffff"), IceBlue());
      cairo_set_source(cr, g);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(g);
      SetSource(cr, Hex("#ffffff"));
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
  }
  // The arrow.
  auto arrow = [&]() {
    cairo_move_to(cr, 40, 20);
    cairo_line_to(cr, 48, 20);
    cairo_line_to(cr, 48, 32);
    cairo_line_to(cr, 54, 32);
    cairo_line_to(cr, 44, 45);
    cairo_line_to(cr, 34, 32);
    cairo_line_to(cr, 40, 32);
    cairo_close_path(cr);
  };
  arrow();
  SetSource(cr, Shadow(0.3));
  cairo_save(cr);
  cairo_translate(cr, 0.6, 1.5);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  arrow();
  cairo_pattern_t* g = VerticalGradient(20, 45, GoldLight(), Gold());
  FillAndLine(cr, g, WoodDark(), 1.4);
  cairo_pattern_destroy(g);
  image.EndDraw();
  return image;
}

// ---- The hint balloon ----------------------------------------------------------------------

Rgba BalloonFace(double t) { return Mix(Hex("#fffdf5"), SandLight(), t); }

// The box, cut by the game into a 3 x 3 nine-slice: rounded corners in the outer cells,
// straight edges and a plain face in the middle ones. The middle row repeats down a tall
// balloon, so the face warms toward the bottom only within the bottom row.
Image HintBack() {
  Image image(84, 84);
  RoundBox box{3, 2, 81, 79, 16};
  const double bottomRow = 84 * 2 / 3.0;
  SoftBox(image, box.Moved(0.5, 2), Shadow(0.3), 2);
  ShadeBox(image, box, [&](const BoxSample& s) {
    if (s.depth < 1.8) return SandDark();
    Rgba c = BalloonFace(SmoothStep(bottomRow, box.y1, s.y));
    return Mix(c, Hex("#ffffff"), (1 - SmoothStep(1.8, 3.2, s.depth)) * 0.9);
  });
  return image;
}

// The wedge under the box, wide where it overlaps the box's edge and pointing to the
// bottom right; drawn upside down for the balloon below its anchor.
Image HintArrow(bool up) {
  PolyShape wedge;
  wedge.Add({{16, -6}, {46, -6}, {62, 46}});
  wedge.Finish();
  Image image = RenderPixels(68, 49, [&](double x, double y) -> Rgba {
    ShapeSample s = wedge.Sample(x, y);
    double cover = Clamp01(0.5 - s.distance);
    if (cover <= 0) {
      double shade = (1 - SmoothStep(-0.5, 2.5, wedge.Sample(x - 0.5, y - 2).distance)) * 0.3;
      return y > 7 ? WithAlpha(Abyss(), shade) : Rgba{0, 0, 0, 0};
    }
    Rgba c = BalloonFace(1.0);
    double depth = -s.distance;
    // The outline runs only along the slanted sides, below the box's own edge.
    double line = (1 - SmoothStep(1.3, 1.9, depth)) * SmoothStep(3.5, 5.0, y);
    c = Mix(c, Hex("#ffffff"), (1 - SmoothStep(1.9, 3.2, depth)) * 0.8 * SmoothStep(3.5, 5.0, y));
    c = Mix(c, SandDark(), line);
    return WithAlpha(c, cover);
  });
  if (!up) return image;
  Image flipped(68, 49);
  for (int y = 0; y < 49; ++y)
    for (int x = 0; x < 68; ++x) flipped.Row(y)[x] = image.Row(48 - y)[x];
  return flipped;
}

}  // namespace

void MakePanel(Output& out) {
  out.WritePng(kFolder + "info_panel.png", InfoPanel());
  out.WritePng(kFolder + "button_shadow.png", ButtonShadow());
  out.WritePng(kFolder + "pearl_x.png", PearlTimes());
  out.WritePng(kFolder + "minimize.png", CornerButton(false, false));
  out.WritePng(kFolder + "minimize_on.png", CornerButton(false, true));
  out.WritePng(kFolder + "close.png", CornerButton(true, false));
  out.WritePng(kFolder + "close_on.png", CornerButton(true, true));
  out.WritePng(kFolder + "nextice.png", NextIce());

  // The use buttons show their animal turned round.
  WriteWithMirror(out, kFolder + "octopus.png", AnimalStrip(Octopus, 8), 8);
  WriteWithMirror(out, kFolder + "pufferfish.png", AnimalStrip(Pufferfish, 8), 8);
  WriteWithMirror(out, kFolder + "snail.png", AnimalStrip(Snail, 8), 8);
  WriteWithMirror(out, kFolder + "hammerfish.png", AnimalStrip(Hammerfish, 8), 8);

  out.WritePng(kFolder + "cursor_pufferfish.png", CursorStrip(Pufferfish, 4, 0.0), 4);
  out.WritePng(kFolder + "cursor_octopus.png", AnimalCursor(Octopus, 0.0, 0.0));
  out.WritePng(kFolder + "cursor_hammerfish.png", CursorStrip(Hammerfish, 4, 0.25), 4);

  out.WritePng(kFolder + "hints_back.png", HintBack());
  // A balloon on the left of its anchor points the other way.
  WriteWithMirror(out, kFolder + "hints_arrow.png", HintArrow(false), 1);
  WriteWithMirror(out, kFolder + "hints_arrowup.png", HintArrow(true), 1);
}
