/*
 * Draws scene figures (trees, ice, houses, boats, animals, a lighthouse, mountains, an aurora,
 * streams) as vector paths onto a caller's cairo context at a given position and size. Most
 * figures build a path, fill it with a flat or gradient fill from the shared paint helpers, then
 * call Edge, which strokes a darkened outline and clears the path so the next shape starts empty.
 * Figures taking a seed draw their random values from Random seeded with it, so the same seed
 * gives the same figure. Seal and Sheep draw in a fixed local frame that is translated, mirrored
 * and scaled inside save and restore.
 */
#include "Landmarks.h"

#include <algorithm>
#include <cmath>

#include "Paint.h"
#include "Style.h"
#include "WorldPaint.h"

using namespace style;
using namespace world;

namespace landmark {

namespace {

// Outline colour is c mixed 55% toward Abyss at alpha 0.85, and the width follows size: h/60
// clamped to 0.6..2.0, so h 90 gives 1.5, h 300 gives 2 and h 20 gives 0.6.
void Edge(cairo_t* cr, const Rgba& c, double h) {
  Stroke(cr, WithAlpha(Mix(c, Abyss(), 0.55), 0.85), std::clamp(h / 60, 0.6, 2.0), true);
  cairo_new_path(cr);
}

}  // namespace

// base is the ground line and h the full height. Three tiers are drawn top first, so each lower,
// wider tier overlaps the one above. For h 100 and base 0, tier tops are at −100, −75, −50,
// bottoms at −51, −33, −15 and half widths 16, 24, 32.
void Pine(cairo_t* cr, double x, double base, double h, bool snowy) {
  // Trunk: 6% of h wide, the bottom 20% of the height, centred on x.
  cairo_rectangle(cr, x - h * 0.03, base - h * 0.2, h * 0.06, h * 0.2);
  Fill(cr, WoodDark());
  for (int tier = 0; tier < 3; ++tier) {
    double top = base - h + tier * h * 0.25, bottom = base - h * 0.15 - (2 - tier) * h * 0.18;
    double half = h * (0.16 + tier * 0.08);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x + half, bottom);
    cairo_line_to(cr, x - half, bottom);
    cairo_close_path(cr);
    FillVertical(cr, top, bottom, Hex("#3f8a62"), Hex("#1f5a4a"), true);
    Edge(cr, Hex("#1f5a4a"), h);
    // Snow covers the upper part of each tier, its right corner a little higher than its left.
    if (snowy) {
      cairo_move_to(cr, x, top);
      cairo_line_to(cr, x + half * 0.6, bottom - (bottom - top) * 0.35);
      cairo_line_to(cr, x - half * 0.6, bottom - (bottom - top) * 0.3);
      cairo_close_path(cr);
      Fill(cr, Hex("#ffffff", 0.85));
    }
  }
}

// The seed places the peak between 35% and 60% of the width, so the same seed gives the same berg;
// the outline spans x to x + w.
void Iceberg(cairo_t* cr, double x, double base, double w, double h, unsigned seed) {
  Random rnd(seed);
  double peak = x + w * rnd.Uniform(0.35, 0.6);
  SmoothPath(cr, {{x, base}, {x + w * 0.15, base - h * 0.5}, {peak - w * 0.08, base - h * 0.95}, {peak, base - h},
                  {peak + w * 0.15, base - h * 0.75}, {x + w * 0.85, base - h * 0.4}, {x + w, base}});
  FillVertical(cr, base - h, base, Hex("#ffffff"), IceLight(), true);
  Edge(cr, IceBlue(), h);
  // Shadow: the right slope from the peak down to the base, closed back along the waterline to
  // just right of the peak, filled with translucent ice blue.
  cairo_move_to(cr, peak, base - h);
  cairo_line_to(cr, peak + w * 0.15, base - h * 0.75);
  cairo_line_to(cr, x + w * 0.85, base - h * 0.4);
  cairo_line_to(cr, x + w, base);
  cairo_line_to(cr, peak + w * 0.05, base);
  cairo_close_path(cr);
  Fill(cr, WithAlpha(IceBlue(), 0.45));
}

// x is the centre; the walls take the bottom 58% of h and the roof the rest, reaching 8% of w past
// each wall.
void House(cairo_t* cr, double x, double base, double w, double h, const Rgba& wall, const Rgba& roof) {
  double eaves = base - h * 0.58;
  cairo_rectangle(cr, x - w / 2, eaves, w, base - eaves);
  FillVertical(cr, eaves, base, Mix(wall, Hex("#ffffff"), 0.2), Mix(wall, Abyss(), 0.15), true);
  Edge(cr, wall, h);
  // The roof starts one unit below the eaves line, so it overlaps the top of the wall.
  cairo_move_to(cr, x - w / 2 - w * 0.08, eaves + 1);
  cairo_line_to(cr, x, base - h);
  cairo_line_to(cr, x + w / 2 + w * 0.08, eaves + 1);
  cairo_close_path(cr);
  FillVertical(cr, base - h, eaves, Mix(roof, Hex("#ffffff"), 0.15), Mix(roof, Abyss(), 0.25), true);
  Edge(cr, roof, h);
  // A door and a lit window.
  cairo_rectangle(cr, x - w * 0.12, base - h * 0.3, w * 0.2, h * 0.3);
  Fill(cr, Mix(roof, Abyss(), 0.4));
  // The window sits right of the door, 0.1·h below the eaves.
  cairo_rectangle(cr, x + w * 0.16, eaves + h * 0.1, w * 0.18, h * 0.14);
  Fill(cr, GoldLight());
}

// water is the waterline; the hull is 0.22·w tall above it and its keel curves to 0.2 of that
// below, so w 100 puts the deck at water − 22 and the keel at water + 4.4.
void Boat(cairo_t* cr, double x, double water, double w, const Rgba& hull) {
  double h = w * 0.22;
  cairo_move_to(cr, x - w / 2, water - h);
  cairo_line_to(cr, x + w / 2, water - h);
  cairo_curve_to(cr, x + w * 0.42, water, x + w * 0.3, water + h * 0.2, x, water + h * 0.2);
  cairo_curve_to(cr, x - w * 0.3, water + h * 0.2, x - w * 0.45, water, x - w / 2, water - h);
  cairo_close_path(cr);
  FillVertical(cr, water - h, water, Mix(hull, Hex("#ffffff"), 0.2), Mix(hull, Abyss(), 0.2), true);
  Edge(cr, hull, w);
  // A white band along the top 22% of the hull.
  cairo_rectangle(cr, x - w / 2, water - h, w, h * 0.22);
  Fill(cr, Hex("#ffffff", 0.8));
  // Mast and sail.
  cairo_move_to(cr, x, water - h);
  cairo_line_to(cr, x, water - h - w * 0.8);
  // Mast 0.8·w tall, stroked at w/40 but never thinner than 1.
  Stroke(cr, WoodDark(), std::max(1.0, w / 40));
  // The sail hangs right of the mast, from 0.75·w above the deck down to 3 units above it.
  cairo_move_to(cr, x + 2, water - h - w * 0.75);
  cairo_curve_to(cr, x + w * 0.35, water - h - w * 0.5, x + w * 0.4, water - h - w * 0.2, x + w * 0.38, water - h - 3);
  cairo_line_to(cr, x + 2, water - h - 3);
  cairo_close_path(cr);
  FillVertical(cr, water - h - w * 0.75, water - h, Hex("#ffffff"), SandLight(), true);
  Edge(cr, SandLight(), w);
}

// deck is the top of the pilings and water the surface; pilings 6 wide stand every 26 units from
// x0 + 6 and reach 8 below water. The deck board sits above the deck line, 18% of the gap thick
// and at least 3: deck 100 and water 130 give 5.4.
void Pier(cairo_t* cr, double x0, double x1, double deck, double water) {
  double thick = std::max(3.0, (water - deck) * 0.18);
  for (double x = x0 + 6; x < x1; x += 26) {
    cairo_rectangle(cr, x - 3, deck, 6, water - deck + 8);
    FillVertical(cr, deck, water + 8, WoodLight(), WoodDark());
  }
  cairo_rectangle(cr, x0, deck - thick, x1 - x0, thick);
  FillVertical(cr, deck - thick, deck, Mix(WoodLight(), Hex("#ffffff"), 0.2), Wood(), true);
  // A fixed size of 40 gives an outline width of 40/60 ≈ 0.67 however large the pier is.
  Edge(cr, Wood(), 40);
  // Plank seams every 10 units are collected into one path and stroked once after the loop.
  for (double x = x0 + 10; x < x1; x += 10) {
    cairo_move_to(cr, x, deck - thick);
    cairo_line_to(cr, x, deck);
  }
  Stroke(cr, WithAlpha(WoodDark(), 0.45), 0.8);
}

// Three heights are drawn from the seed in order, so it fixes the outline; the second path is a
// highlight on the upper left.
void Rock(cairo_t* cr, double x, double base, double w, double h, unsigned seed) {
  Random rnd(seed);
  SmoothPath(cr, {{x - w / 2, base}, {x - w * 0.45, base - h * rnd.Uniform(0.4, 0.6)},
                  {x - w * 0.2, base - h * rnd.Uniform(0.85, 1.0)}, {x + w * 0.1, base - h},
                  {x + w * 0.35, base - h * rnd.Uniform(0.6, 0.8)}, {x + w / 2, base}});
  FillVertical(cr, base - h, base, Hex("#9aa3a8"), Hex("#5b6670"), true);
  Edge(cr, Hex("#5b6670"), h);
  SmoothPath(cr, {{x - w * 0.3, base - h * 0.55}, {x - w * 0.15, base - h * 0.9}, {x + w * 0.05, base - h * 0.93},
                  {x - w * 0.05, base - h * 0.6}});
  Fill(cr, Hex("#ffffff", 0.22));
}

void Seal(cairo_t* cr, double x, double base, double len, bool facingRight) {
  cairo_save(cr);
  cairo_translate(cr, x, base);
  if (!facingRight) cairo_scale(cr, -1, 1);
  cairo_scale(cr, len / 100, len / 100);
  SmoothPath(cr, {{-50, 0}, {-44, -10}, {-20, -18}, {10, -22}, {30, -34}, {44, -36}, {52, -28}, {48, -18}, {36, -10},
                  {30, 0}});
  FillVertical(cr, -36, 0, Hex("#a7aeb4"), Hex("#6d767e"), true);
  Stroke(cr, WithAlpha(Hex("#3b444c"), 0.8), 1.6, true);
  cairo_new_path(cr);
  // Flippers, the belly light, an eye and whiskers.
  SmoothPath(cr, {{-50, 0}, {-62, -8}, {-58, 2}});
  Fill(cr, Hex("#6d767e"));
  SmoothPath(cr, {{4, -2}, {14, -4}, {18, 2}});
  Fill(cr, Hex("#5d666e"));
  SmoothPath(cr, {{-40, -2}, {-10, -6}, {20, -6}, {30, -2}});
  Fill(cr, Hex("#d4d9dc", 0.6));
  Ellipse(cr, 42, -29, 2.6, 2.6);
  Fill(cr, Abyss());
  Ellipse(cr, 51, -25, 2.2, 1.6);
  Fill(cr, Hex("#3b444c"));
  cairo_restore(cr);
}

// lean shifts the crown sideways by lean·0.35·h; the trunk tapers from 0.07·h wide at the base to
// 0.04·h at the crown.
void Palm(cairo_t* cr, double x, double base, double h, double lean) {
  double tx = x + lean * h * 0.35, ty = base - h;
  cairo_move_to(cr, x - h * 0.035, base);
  cairo_curve_to(cr, x, base - h * 0.5, tx - h * 0.02, ty + h * 0.3, tx - h * 0.02, ty);
  cairo_line_to(cr, tx + h * 0.02, ty);
  cairo_curve_to(cr, tx + h * 0.02, ty + h * 0.3, x + h * 0.04, base - h * 0.5, x + h * 0.035, base);
  cairo_close_path(cr);
  FillAcross(cr, x - h * 0.05, x + h * 0.05, Hex("#b08a5a"), true);
  Edge(cr, Hex("#8a6a48"), h);
  for (int i = 0; i < 7; ++i) {
    // Seven fronds at angles from −π + 0.1 in steps of π/6 up to 0.1 radians. Each tip sits
    // 0.35·len below the crown plus half its vertical reach, so the outer fronds droop about
    // 0.3·len while the middle one, near −π/2, rises about 0.15·len above the crown.
    double a = -M_PI + i * M_PI / 6 + 0.1, len = h * 0.42;
    double ex = tx + std::cos(a) * len, ey = ty + std::sin(a) * len * 0.5 + len * 0.35;
    cairo_move_to(cr, tx, ty);
    cairo_curve_to(cr, tx + std::cos(a) * len * 0.5, ty - len * 0.25, ex, ey - len * 0.2, ex, ey);
    cairo_curve_to(cr, ex - std::cos(a) * len * 0.2, ey - len * 0.1, tx + std::cos(a) * len * 0.4, ty - len * 0.08, tx, ty);
    FillVertical(cr, ty - len * 0.3, ey, Hex("#5fb86a"), Hex("#2e7a4f"), true);
    Edge(cr, Hex("#2e7a4f"), h);
  }
}

// The tower tapers from half width 0.17·h at the base to 0.11·h at its top, 0.78·h up; gallery,
// lantern and roof fill the rest up to the full height h.
void Lighthouse(cairo_t* cr, double x, double base, double h, bool beam) {
  double bw = h * 0.17, tw = h * 0.11, top = base - h * 0.78;
  cairo_move_to(cr, x - bw, base);
  cairo_line_to(cr, x - tw, top);
  cairo_line_to(cr, x + tw, top);
  cairo_line_to(cr, x + bw, base);
  cairo_close_path(cr);
  FillAcross(cr, x - bw, x + bw, Hex("#f4f1ea"), true);
  cairo_save(cr);
  // The clip keeps the coral bands inside the tapered outline; restore removes it again.
  cairo_clip_preserve(cr);
  for (int band = 0; band < 4; ++band) {
    // With e one eighth of the tower height, band b covers base − (2b + 2)e to base − (2b + 1)e,
    // so eighths 2, 4, 6 and 8 counted from the bottom are coral, the topmost included.
    double y = base - (band * 2 + 1) * (base - top) / 8;
    cairo_rectangle(cr, x - bw, y - (base - top) / 8, bw * 2, (base - top) / 8);
  }
  FillAcross(cr, x - bw, x + bw, Coral());
  cairo_restore(cr);
  Edge(cr, Hex("#b0a89a"), h);
  // Gallery, lantern and roof.
  cairo_rectangle(cr, x - tw * 1.5, top - h * 0.03, tw * 3, h * 0.03);
  Fill(cr, NightSea());
  cairo_rectangle(cr, x - tw * 0.9, top - h * 0.13, tw * 1.8, h * 0.1);
  Fill(cr, GoldLight(), true);
  Edge(cr, NightSea(), h);
  cairo_move_to(cr, x - tw * 1.2, top - h * 0.13);
  cairo_line_to(cr, x, top - h * 0.22);
  cairo_line_to(cr, x + tw * 1.2, top - h * 0.13);
  cairo_close_path(cr);
  Fill(cr, Coral(), true);
  Edge(cr, Coral(), h);
  if (!beam) return;
  // Its light, reaching out over the sea.
  cairo_move_to(cr, x, top - h * 0.08);
  cairo_line_to(cr, x - h * 0.9, top - h * 0.2);
  cairo_line_to(cr, x - h * 0.9, top + h * 0.06);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x - h * 0.9, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.7, 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.7, 0.0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Seven points: the base corners, two shoulders at random heights between 35% and 50% of h, and
// the peak between 40% and 60% of the width with a point on either side. The random values come
// from the seed in a fixed order.
void Mountain(cairo_t* cr, double x, double base, double w, double h, unsigned seed, bool snowCap) {
  Random rnd(seed);
  double peak = x + w * rnd.Uniform(0.4, 0.6);
  std::vector<std::pair<double, double>> p = {{x, base}, {x + w * 0.2, base - h * rnd.Uniform(0.35, 0.5)},
                                              {peak - w * 0.1, base - h * 0.85}, {peak, base - h},
                                              {peak + w * 0.12, base - h * 0.8},
                                              {x + w * 0.8, base - h * rnd.Uniform(0.35, 0.5)}, {x + w, base}};
  cairo_move_to(cr, p[0].first, p[0].second);
  for (auto& q : p) cairo_line_to(cr, q.first, q.second);
  cairo_close_path(cr);
  FillVertical(cr, base - h, base, Hex("#6f7f94"), Hex("#3d4a5e"), true);
  Edge(cr, Hex("#3d4a5e"), h);
  // The lit face.
  cairo_move_to(cr, peak, base - h);
  cairo_line_to(cr, p[2].first, p[2].second);
  cairo_line_to(cr, p[1].first, p[1].second);
  cairo_line_to(cr, p[0].first, p[0].second);
  cairo_line_to(cr, peak - w * 0.05, base);
  cairo_close_path(cr);
  Fill(cr, Hex("#ffffff", 0.12));
  // The cap spans the two points beside the peak, with a jagged lower edge dipping to 0.7·h.
  if (snowCap) {
    cairo_move_to(cr, peak, base - h);
    cairo_line_to(cr, p[4].first, p[4].second);
    cairo_line_to(cr, peak + w * 0.04, base - h * 0.72);
    cairo_line_to(cr, peak - w * 0.03, base - h * 0.8);
    cairo_line_to(cr, peak - w * 0.08, base - h * 0.7);
    cairo_line_to(cr, p[2].first, p[2].second);
    cairo_close_path(cr);
    Fill(cr, Hex("#ffffff", 0.95));
  }
}

// Each spires row holds an offset from cx and a half width, both as fractions of w, and a height
// as a fraction of h; the middle spire stands at cx, h tall and 0.26·w wide at its foot.
void GlacierCrown(cairo_t* cr, double cx, double base, double w, double h) {
  // Five spires, the middle one the tallest, on a shoulder of ice.
  const double spires[5][3] = {{-0.36, 0.55, 0.1}, {-0.18, 0.8, 0.11}, {0.0, 1.0, 0.13}, {0.18, 0.8, 0.11},
                               {0.36, 0.55, 0.1}};
  SmoothPath(cr, {{cx - w / 2, base}, {cx - w * 0.45, base - h * 0.3}, {cx, base - h * 0.42}, {cx + w * 0.45, base - h * 0.3},
                  {cx + w / 2, base}});
  FillVertical(cr, base - h * 0.42, base, Hex("#ffffff"), IceBlue(), true);
  Edge(cr, IceBlue(), h);
  for (const auto& s : spires) {
    double sx = cx + s[0] * w, sh = h * s[1], sw = w * s[2];
    // Each spire is a trapezoid from 0.25·h above base, narrowing to 0.4 of its foot width at the
    // tip.
    cairo_move_to(cr, sx - sw, base - h * 0.25);
    cairo_line_to(cr, sx - sw * 0.2, base - sh);
    cairo_line_to(cr, sx + sw * 0.2, base - sh);
    cairo_line_to(cr, sx + sw, base - h * 0.25);
    cairo_close_path(cr);
    FillAcross(cr, sx - sw, sx + sw, IceLight(), true);
    Edge(cr, IceBlue(), h);
    cairo_move_to(cr, sx, base - sh);
    cairo_line_to(cr, sx, base - h * 0.3);
    Stroke(cr, Hex("#ffffff", 0.7), std::max(1.0, h / 120));
    // A gold bead just above each tip, radius 1.2% of w but at least 1.5.
    Ellipse(cr, sx, base - sh - h * 0.02, std::max(1.5, w * 0.012), std::max(1.5, w * 0.012));
    Fill(cr, Gold());
  }
}

// Three bands, each 0.22·h lower than the last, with phase and amplitude (0.15 to 0.3 of h) from
// the seed. The upper edge is sampled at 61 points left to right and the lower edge walked back
// right to left so the polygon closes; its thickness swings between 0.2·h and 0.5·h.
void Aurora(cairo_t* cr, double x0, double x1, double y, double h, unsigned seed) {
  Random rnd(seed);
  for (int band = 0; band < 3; ++band) {
    double off = rnd.Uniform(0, 6), amp = h * rnd.Uniform(0.15, 0.3), yy = y + band * h * 0.22;
    const int n = 60;
    for (int i = 0; i <= n; ++i) {
      double x = x0 + (x1 - x0) * i / n;
      double cy = yy + std::sin(i * 0.18 + off) * amp;
      if (i == 0) cairo_move_to(cr, x, cy);
      else cairo_line_to(cr, x, cy);
    }
    for (int i = n; i >= 0; --i) {
      double x = x0 + (x1 - x0) * i / n;
      double cy = yy + std::sin(i * 0.18 + off) * amp + h * (0.35 + 0.15 * std::sin(i * 0.3 + off));
      cairo_line_to(cr, x, cy);
    }
    cairo_close_path(cr);
    // The middle band is violet, the others green; every gradient starts at alpha 0 at the top, so
    // the bands fade out upward.
    Rgba top = band == 1 ? Hex("#9b7fd8", 0.0) : Hex("#7ff2c4", 0.0);
    Rgba bottom = band == 1 ? Hex("#c49be8", 0.45) : Hex("#5fe8b0", 0.55);
    FillVertical(cr, yy - amp, yy + amp + h * 0.5, top, bottom);
  }
}

// The body is symmetric about x, while the belly, beak and eye sit to the right, so the penguin
// faces right.
void Penguin(cairo_t* cr, double x, double base, double h) {
  SmoothPath(cr, {{x, base - h}, {x + h * 0.22, base - h * 0.75}, {x + h * 0.26, base - h * 0.2}, {x, base},
                  {x - h * 0.26, base - h * 0.2}, {x - h * 0.22, base - h * 0.75}});
  Fill(cr, Hex("#22303c"), true);
  Edge(cr, Hex("#22303c"), h);
  SmoothPath(cr, {{x + h * 0.02, base - h * 0.7}, {x + h * 0.16, base - h * 0.4}, {x + h * 0.1, base - h * 0.08},
                  {x - h * 0.08, base - h * 0.1}, {x - h * 0.1, base - h * 0.45}});
  Fill(cr, Hex("#ffffff"));
  cairo_move_to(cr, x + h * 0.18, base - h * 0.82);
  cairo_line_to(cr, x + h * 0.32, base - h * 0.78);
  cairo_line_to(cr, x + h * 0.18, base - h * 0.74);
  cairo_close_path(cr);
  Fill(cr, Gold());
  Ellipse(cr, x + h * 0.1, base - h * 0.84, h * 0.04, h * 0.04);
  Fill(cr, Hex("#ffffff"));
}

// The body spans x ± len/2 and rises to about 0.28·len above the water; the diving tail is centred
// 0.7·len left of x.
void Whale(cairo_t* cr, double x, double water, double len) {
  double h = len * 0.28;
  cairo_move_to(cr, x - len / 2, water);
  cairo_curve_to(cr, x - len * 0.35, water - h, x + len * 0.25, water - h * 1.1, x + len / 2, water - h * 0.2);
  cairo_line_to(cr, x + len / 2, water);
  cairo_close_path(cr);
  FillVertical(cr, water - h, water, Hex("#5b7390"), Hex("#34475f"), true);
  Edge(cr, Hex("#34475f"), len);
  // The tail of a second whale diving, and a spout.
  double tx = x - len * 0.7;
  cairo_move_to(cr, tx, water);
  cairo_curve_to(cr, tx - 2, water - h * 0.6, tx - h * 0.6, water - h * 0.9, tx - h * 0.8, water - h * 1.1);
  cairo_curve_to(cr, tx - h * 0.2, water - h * 0.95, tx + h * 0.2, water - h * 0.95, tx + h * 0.8, water - h * 1.1);
  cairo_curve_to(cr, tx + h * 0.6, water - h * 0.9, tx + 2, water - h * 0.6, tx + 4, water);
  cairo_close_path(cr);
  Fill(cr, Hex("#34475f"), true);
  Edge(cr, Hex("#34475f"), len);
  // Five spout jets, i from −2 to 2, fan out from the top of the body at x + 0.2·len and are
  // stroked together once.
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, x + len * 0.2, water - h);
    cairo_curve_to(cr, x + len * 0.2 + i * 2, water - h * 1.6, x + len * 0.2 + i * h * 0.25, water - h * 2.0,
                   x + len * 0.2 + i * h * 0.35, water - h * 1.9);
  }
  Stroke(cr, Hex("#ffffff", 0.85), std::max(1.0, len / 60));
}

// Each flower takes its random values in a fixed order (position, height, lift, stem lean,
// colour), so seed and count fix the whole bed. Sizes are absolute units and do not scale with
// anything passed in.
void Flowers(cairo_t* cr, double x0, double x1, double base, unsigned seed, int count) {
  Random rnd(seed);
  const Rgba colours[4] = {Gold(), Coral(), Hex("#ffffff"), Hex("#c49be8")};
  for (int i = 0; i < count; ++i) {
    double x = rnd.Uniform(x0, x1), h = rnd.Uniform(6, 14), y = base - rnd.Uniform(0, 8);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + rnd.Uniform(-2, 2), y - h);
    Stroke(cr, Hex("#4f9e50"), 1.2);
    // Next() % 4 picks one of the four colours.
    Rgba c = colours[rnd.Next() % 4];
    // Five petals 72° apart, centred 2.2 units from the stem tip.
    for (int p = 0; p < 5; ++p) {
      double a = p * 2 * M_PI / 5;
      Ellipse(cr, x + std::cos(a) * 2.2, y - h + std::sin(a) * 2.2, 1.8, 1.8);
      Fill(cr, c);
    }
    Ellipse(cr, x, y - h, 1.2, 1.2);
    Fill(cr, Hex("#e39a3b"));
  }
}

// A standalone spire like those in GlacierCrown: a trapezoid narrowing to 0.2·w at the tip, a
// white centre line, and a gold bead 2 units above the tip with radius 8% of w but at least 1.5.
void IceSpire(cairo_t* cr, double x, double base, double w, double h) {
  cairo_move_to(cr, x - w / 2, base);
  cairo_line_to(cr, x - w * 0.1, base - h);
  cairo_line_to(cr, x + w * 0.1, base - h);
  cairo_line_to(cr, x + w / 2, base);
  cairo_close_path(cr);
  FillAcross(cr, x - w / 2, x + w / 2, IceLight(), true);
  Edge(cr, IceBlue(), h);
  cairo_move_to(cr, x, base - h);
  cairo_line_to(cr, x, base - h * 0.1);
  Stroke(cr, Hex("#ffffff", 0.7), std::max(1.0, h / 90));
  Ellipse(cr, x, base - h - 2, std::max(1.5, w * 0.08), std::max(1.5, w * 0.08));
  Fill(cr, Gold());
}

// course needs at least one point, since its last point is where the fall starts. The same path is
// stroked three times, widest first: a dark border at width + 3, the water at width, and a
// highlight at 0.3·width, at least 1.
void Stream(cairo_t* cr, const std::vector<std::pair<double, double>>& course, double width, double fall) {
  cairo_save(cr);
  // save and restore keep the round line cap from reaching later drawing.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SmoothPath(cr, course, false);
  Stroke(cr, WithAlpha(Mix(IceDeep(), Abyss(), 0.2), 0.5), width + 3, true);
  Stroke(cr, Hex("#6fc0e0"), width, true);
  Stroke(cr, Hex("#ffffff", 0.45), std::max(1.0, width * 0.3));
  const auto [ex, ey] = course.back();
  // The fall drops fall units straight down from the last point, with two white streaks and a
  // splash ellipse at its foot.
  cairo_rectangle(cr, ex - width / 2, ey, width, fall);
  FillVertical(cr, ey, ey + fall, Hex("#9fdcf0"), Hex("#ffffff", 0.7));
  for (double dx : {-width * 0.25, width * 0.2}) {
    cairo_move_to(cr, ex + dx, ey + 2);
    cairo_line_to(cr, ex + dx, ey + fall - 2);
  }
  Stroke(cr, Hex("#ffffff", 0.8), 1.0);
  Ellipse(cr, ex, ey + fall, width * 0.9, 3);
  Fill(cr, Hex("#ffffff", 0.8));
  cairo_restore(cr);
}

// Designed in a 30-unit frame like Seal's: origin at the feet, head at positive x, mirrored when
// facing left and scaled by len/30.
void Sheep(cairo_t* cr, double x, double base, double len, bool facingRight) {
  cairo_save(cr);
  cairo_translate(cr, x, base);
  if (!facingRight) cairo_scale(cr, -1, 1);
  cairo_scale(cr, len / 30, len / 30);
  // Legs are stroked before the body, so the fleece covers their tops.
  for (double lx : {-9.0, -4.0, 5.0, 9.0}) {
    cairo_move_to(cr, lx, -6);
    cairo_line_to(cr, lx, 0);
  }
  Stroke(cr, Hex("#3b444c"), 1.6);
  SmoothPath(cr, {{-14, -8}, {-10, -16}, {0, -18}, {10, -16}, {14, -9}, {6, -5}, {-8, -5}});
  Fill(cr, Hex("#fbfaf4"), true);
  Stroke(cr, WithAlpha(Hex("#8a8f94"), 0.9), 1.0);
  // The head sits at the front of the fleece.
  Ellipse(cr, 15, -14, 4, 3);
  Fill(cr, Hex("#3b444c"));
  cairo_restore(cr);
}

}  // namespace landmark
