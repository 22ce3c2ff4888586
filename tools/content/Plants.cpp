/*
 * Draws the sea-floor plant pictures with cairo and writes each next to a frozen copy.
 * PlantPicture maps a file name to a drawing routine: nine seaweeds built from tapered Blade
 * ribbons, branching corals grown by recursive Branch calls, and brain, fan and tube corals, a
 * starfish and a clam drawn as fixed paths. Seaweed and branch coral get seeds fixed per name.
 * MakePlants walks PlantNames in order and passes Frozen a seed counted up from 200, so each
 * frozen copy's seed depends on that list's order.
 */
#include "Plants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "Style.h"
#include "WorldPaint.h"

using namespace style;
using namespace world;

namespace {

const std::string kPlants = "images/plants/";

// A ribbon along a swaying line from the root (x, y) upward: width tapers to the tip.
void Blade(cairo_t* cr, double x, double y, double height, double width, double sway,
           double phase, const Rgba& c) {
  // 24 steps give 25 points on each side of the ribbon and on the midrib.
  const int n = 24;
  std::vector<std::pair<double, double>> left, right;
  for (int i = 0; i <= n; ++i) {
    double t = double(i) / n;
    // The sideways offset is multiplied by t, so the root stays at x and only the upper part
    // swings, by up to sway at the tip.
    double cx = x + sway * std::sin(t * 2.6 + phase) * t;
    double cy = y - height * t;
    // Half-width narrows to 15% of width at the tip (1 − 0.85), and a ripple scales it by 0.6 to
    // 1.0 along the blade.
    double half = width * (1 - t * 0.85) * (0.8 + 0.2 * std::sin(t * 9 + phase)) / 2;
    // Across the line, roughly horizontal.
    double dx = sway * 2.6 * std::cos(t * 2.6 + phase) * t / height;
    // nx scales the offset direction (1, dx) to unit length, so half stays the true half-width
    // across the line.
    double nx = 1 / std::sqrt(1 + dx * dx);
    left.push_back({cx - half * nx, cy - half * dx * nx});
    right.push_back({cx + half * nx, cy + half * dx * nx});
  }
  // The outline climbs the left edge and comes back down the right edge, closing at the root.
  cairo_move_to(cr, left[0].first, left[0].second);
  for (auto& p : left) cairo_line_to(cr, p.first, p.second);
  for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->first, it->second);
  cairo_close_path(cr);
  // The fill span from x − width to x + width covers the blade's widest half-width at the root and
  // most of the sway.
  FillAcross(cr, x - width, x + width, c, true);
  Stroke(cr, WithAlpha(Mix(c, Abyss(), 0.5), 0.8), 1.1);
  // The midrib.
  for (int i = 0; i <= n; ++i) {
    // Retraces the centre line from the loop above without width, so the midrib runs down the
    // ribbon's middle.
    double t = double(i) / n;
    double cx = x + sway * std::sin(t * 2.6 + phase) * t, cy = y - height * t;
    if (i == 0) cairo_move_to(cr, cx, cy);
    else cairo_line_to(cr, cx, cy);
  }
  Stroke(cr, WithAlpha(Mix(c, Hex("#ffffff"), 0.4), 0.5), 0.9);
}

// w and h are the picture size and blades the ribbon count; width and sway are nominal values that
// each blade scales at random.
struct Weed {
  int w, h, blades;
  Rgba colour;
  double width, sway;
};

Image Seaweed(const Weed& k, unsigned seed) {
  Random rnd(seed);
  return Picture(k.w, k.h, [&](cairo_t* cr) {
    for (int b = 0; b < k.blades; ++b) {
      // Roots spread over the middle 36% of the width (±0.18 w).
      double x = k.w / 2.0 + rnd.Uniform(-k.w * 0.18, k.w * 0.18);
      // Heights run from 60% to 100% of h − 6, so a tip rising from the root at h − 3 stays at
      // least 3 pixels below the top.
      double height = (k.h - 6) * rnd.Uniform(0.6, 1.0);
      // Odd blades lean toward a yellow and even ones toward SeaDeep, each by up to 30%.
      Rgba c = Mix(k.colour, b % 2 ? Hex("#d9c25b") : SeaDeep(), rnd.Uniform(0.0, 0.3));
      // A negative sway bends a blade the other way, and the phase from 0 to 6 varies its ripple.
      Blade(cr, x, k.h - 3, height, k.width * rnd.Uniform(0.7, 1.1), k.sway * rnd.Uniform(-1, 1),
            rnd.Uniform(0, 6), c);
    }
    // Holdfast among pebbles.
    Ellipse(cr, k.w / 2.0, k.h - 3, k.w * 0.18, 3);
    Fill(cr, Hex("#7a6a4e"));
  });
}

// Branching coral: forks recursively from the base.
void Branch(cairo_t* cr, Random& rnd, double x, double y, double angle, double len, double width,
            int depth, const Rgba& c) {
  // y grows downward, so an angle of −π/2 points straight up.
  double x1 = x + std::cos(angle) * len, y1 = y + std::sin(angle) * len;
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x + std::cos(angle - 0.2) * len * 0.5, y + std::sin(angle - 0.2) * len * 0.5,
                 x1 - std::cos(angle + 0.2) * len * 0.3, y1 - std::sin(angle + 0.2) * len * 0.3, x1, y1);
  // The same curve is stroked twice, first in a darker colour 2 pixels wider and then in the
  // colour itself, which gives the branch an outline.
  Stroke(cr, Mix(c, Abyss(), 0.35), width + 2);
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x + std::cos(angle - 0.2) * len * 0.5, y + std::sin(angle - 0.2) * len * 0.5,
                 x1 - std::cos(angle + 0.2) * len * 0.3, y1 - std::sin(angle + 0.2) * len * 0.3, x1, y1);
  Stroke(cr, c, width);
  // At depth 0 a branch ends in a pale round tip instead of forking.
  if (depth == 0) {
    Ellipse(cr, x1, y1, width * 0.55, width * 0.55);
    Fill(cr, Mix(c, Hex("#ffffff"), 0.45));
    return;
  }
  // Above depth 2 a branch always splits in two; at depth 1 or 2 it splits into two or three at
  // random.
  int forks = depth > 2 ? 2 : 2 + (rnd.Next() % 2);
  for (int i = 0; i < forks; ++i) {
    // (i − (forks − 1)/2) gives −1, 0, 1 for three forks or −0.5, 0.5 for two, each multiplied by
    // its own random 0.45 to 0.7 radians.
    double a = angle + (i - (forks - 1) / 2.0) * rnd.Uniform(0.45, 0.7);
    // Each level shrinks length to 65–85% and width to 75% of the parent.
    Branch(cr, rnd, x1, y1, a, len * rnd.Uniform(0.65, 0.85), width * 0.75, depth - 1, c);
  }
}

Image BranchCoral(int w, int h, const Rgba& c, unsigned seed, int depth) {
  Random rnd(seed);
  return Picture(w, h, [&](cairo_t* cr) {
    // Three trunks rise from the bottom centre, 12% of the width apart and tilted −0.45, 0 and
    // +0.45 radians from vertical, with widths 7.5, 6.5 and 5.5 and paler toward the right.
    for (int trunk = 0; trunk < 3; ++trunk)
      Branch(cr, rnd, w / 2.0 + (trunk - 1) * w * 0.12, h - 4, -M_PI / 2 + (trunk - 1) * 0.45,
             h * 0.28, 7.5 - trunk, depth, Mix(c, Hex("#ffffff"), trunk * 0.08));
  });
}

Image BrainCoral(int w, int h, const Rgba& c) {
  return Picture(w, h, [&](cairo_t* cr) {
    // The dome stands on cy = h − 4 and keeps 4 pixels clear of each side.
    double cx = w / 2.0, cy = h - 4, rx = w / 2.0 - 4, ry = h - 10;
    cairo_move_to(cr, cx - rx, cy);
    // With both controls 1.3·ry above the base, the curve's middle peaks at 0.75 × 1.3 = 0.975·ry,
    // just under the height ry.
    cairo_curve_to(cr, cx - rx, cy - ry * 1.3, cx + rx, cy - ry * 1.3, cx + rx, cy);
    cairo_close_path(cr);
    FillVertical(cr, cy - ry, cy, Mix(c, Hex("#ffffff"), 0.3), Mix(c, Abyss(), 0.2), true);
    Stroke(cr, Mix(c, Abyss(), 0.45), 1.4, true);
    cairo_save(cr);
    // Clipping to the dome keeps the wavy grooves inside it, and the save and restore pair drops
    // the clip again before the highlight.
    cairo_clip(cr);
    for (int i = 0; i < 9; ++i) {
      // Nine grooves run from the dome's top (cy − ry) to its base, ry/8 apart, each a sine 2.2
      // pixels high with its own phase.
      double y = cy - ry + i * ry / 8.0;
      for (int x = 0; x <= w; x += 2) {
        double yy = y + std::sin(x * 0.35 + i * 1.7) * 2.2;
        if (x == 0) cairo_move_to(cr, x, yy);
        else cairo_line_to(cr, x, yy);
      }
    }
    Stroke(cr, WithAlpha(Mix(c, Abyss(), 0.4), 0.6), 1.2);
    cairo_restore(cr);
    // The path is not part of the state that cairo_save and cairo_restore keep, so it is cleared
    // here before the highlight.
    cairo_new_path(cr);
    Ellipse(cr, cx - rx * 0.3, cy - ry * 0.7, rx * 0.3, ry * 0.12);
    Fill(cr, Hex("#ffffff", 0.3));
  });
}

Image FanCoral(int w, int h, const Rgba& c) {
  return Picture(w, h, [&](cairo_t* cr) {
    double bx = w / 2.0, by = h - 4;
    // The fan's net of fine branches, then its rim.
    for (int i = 0; i <= 14; ++i) {
      // Fifteen ribs span −π + 0.35 to −0.35, an upward fan that leaves 0.35 radians above the
      // horizon on each side.
      double a = -M_PI + 0.35 + i * (M_PI - 0.7) / 14;
      cairo_move_to(cr, bx, by);
      // Rib length is the smaller of 85% of the height and 47% of the width, scaled by 0.7 to 1.0
      // from rib to rib.
      double r = std::min(h * 0.85, w * 0.47) * (0.85 + 0.15 * std::sin(i * 2.1));
      cairo_curve_to(cr, bx + std::cos(a) * r * 0.4, by + std::sin(a) * r * 0.5,
                     bx + std::cos(a) * r * 0.8, by + std::sin(a) * r * 0.85, bx + std::cos(a) * r,
                     by + std::sin(a) * r);
    }
    Stroke(cr, c, 1.6);
    // Five arcs at 1/5.5 to 5/5.5 of that radius cross the ribs, and new_sub_path keeps each arc
    // from being joined to the last one by a line.
    for (int k = 1; k <= 5; ++k) {
      double r = std::min(h * 0.85, w * 0.47) * k / 5.5;
      cairo_new_sub_path(cr);
      cairo_arc(cr, bx, by, r, -M_PI + 0.35, -0.35);
    }
    Stroke(cr, WithAlpha(Mix(c, Hex("#ffffff"), 0.3), 0.8), 1.0);
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, bx, by - h * 0.2);
    Stroke(cr, Mix(c, Abyss(), 0.3), 3.5);
  });
}

Image TubeCoral(int w, int h, const Rgba& c) {
  return Picture(w, h, [&](cairo_t* cr) {
    // Each row gives a tube's x as a fraction of w, its height as a fraction of h − 12 above the
    // base, and its radius in pixels.
    const double tubes[][3] = {{0.3, 0.55, 7}, {0.5, 0.85, 8}, {0.68, 0.65, 7}, {0.42, 0.4, 6}, {0.8, 0.38, 5}};
    for (const auto& t : tubes) {
      // Every tube runs from its top down to the base line at h − 4.
      double x = w * t[0], top = h - 4 - (h - 12) * t[1], r = t[2];
      cairo_rectangle(cr, x - r, top, 2 * r, h - 4 - top);
      FillAcross(cr, x - r, x + r, c, true);
      Stroke(cr, Mix(c, Abyss(), 0.5), 1.0);
      // An ellipse flattened to 0.4 of the radius marks the tube's dark opening at its top.
      Ellipse(cr, x, top, r, r * 0.4);
      Fill(cr, Mix(c, Abyss(), 0.45), true);
      Stroke(cr, Mix(c, Hex("#ffffff"), 0.5), 1.2);
    }
  });
}

Image Starfish() {
  return Picture(44, 40, [](cairo_t* cr) {
    double cx = 22, cy = 21;
    cairo_move_to(cr, cx + std::cos(-M_PI / 2) * 18, cy + std::sin(-M_PI / 2) * 18);
    for (int i = 0; i < 5; ++i) {
      double a = -M_PI / 2 + i * 2 * M_PI / 5;
      // Tips lie 18 pixels out horizontally and 17 vertically, and the notches between arms sit 7
      // pixels out at half an arm's angle (π/5).
      double tipX = cx + std::cos(a) * 18, tipY = cy + std::sin(a) * 17;
      double inA = a + M_PI / 5;
      double inX = cx + std::cos(inA) * 7, inY = cy + std::sin(inA) * 7;
      double next = a + 2 * M_PI / 5;
      // Each arm is two curves, tip to notch and notch to the next tip, with controls 1.2 radians
      // off the arm's direction to round the tips.
      cairo_curve_to(cr, tipX + std::cos(a + 1.2) * 4, tipY + std::sin(a + 1.2) * 4, inX, inY, inX, inY);
      cairo_curve_to(cr, inX, inY, cx + std::cos(next) * 18 + std::cos(next - 1.2) * 4,
                     cy + std::sin(next) * 17 + std::sin(next - 1.2) * 4, cx + std::cos(next) * 18,
                     cy + std::sin(next) * 17);
    }
    cairo_close_path(cr);
    FillRadial(cr, cx - 3, cy - 3, 20, Hex("#f7b26b"), Hex("#e0693f"), true);
    Stroke(cr, Hex("#9e4128"), 1.3);
    for (int i = 0; i < 5; ++i) {
      double a = -M_PI / 2 + i * 2 * M_PI / 5;
      for (int k = 1; k <= 3; ++k) {
        // Three dots run along each arm, about 4 pixels apart.
        Ellipse(cr, cx + std::cos(a) * k * 4.2, cy + std::sin(a) * k * 4.0, 1.2, 1.2);
        Fill(cr, Hex("#fde3c0"));
      }
    }
  });
}

Image Coquina() {
  return Picture(36, 30, [](cairo_t* cr) {
    // A small clam shell, fan-ribbed, lying on the sand.
    double cx = 18, by = 25;
    // The arch spans 15 pixels each side of cx, and the bottom sags 3 pixels below by before
    // closing.
    cairo_move_to(cr, cx - 15, by);
    cairo_curve_to(cr, cx - 15, by - 20, cx + 15, by - 20, cx + 15, by);
    cairo_curve_to(cr, cx + 8, by + 3, cx - 8, by + 3, cx - 15, by);
    cairo_close_path(cr);
    FillVertical(cr, by - 17, by + 2, Hex("#fbe9f0"), Hex("#d98ba8"), true);
    Stroke(cr, Hex("#9b5270"), 1.2);
    for (int i = 1; i < 8; ++i) {
      // Seven ribs fan out from the hinge at angles π + π/8 to π + 7π/8, all pointing upward
      // across the shell.
      double a = M_PI + i * M_PI / 8;
      cairo_move_to(cr, cx, by + 1);
      cairo_line_to(cr, cx + std::cos(a) * 14, by + 1 + std::sin(a) * 17);
    }
    Stroke(cr, WithAlpha(Hex("#9b5270"), 0.5), 0.9);
    RoundRectPath(cr, cx - 4, by - 1, 8, 4, 2);
    Fill(cr, Hex("#c47896"));
  });
}

}  // namespace

Image PlantPicture(const std::string& name) {
  // Rows hold w, h, blades, colour, width and sway, and row i draws the file seaweed(i + 1).
  static const Weed weeds[9] = {
      {48, 110, 7, Hex("#3f9a6b"), 14, 12},  {40, 80, 6, Hex("#6aa84f"), 12, 9},
      {56, 140, 8, Hex("#2e8a74"), 15, 16}, {36, 70, 5, Hex("#8bb055"), 11, 7},
      {60, 120, 9, Hex("#4f9e50"), 13, 14}, {44, 96, 6, Hex("#b0704c"), 12, 10},
      {52, 150, 7, Hex("#358d63"), 16, 16}, {38, 64, 6, Hex("#79a95b"), 10, 7},
      {64, 104, 9, Hex("#a3615a"), 12, 13}};
  for (int i = 0; i < 9; ++i) {
    char weed[32];
    // Zero-padding to two digits makes index 0 give "seaweed01".
    std::snprintf(weed, sizeof weed, "seaweed%02d", i + 1);
    // Seeds 100 to 108 tie each seaweed to its name.
    if (name == weed) return Seaweed(weeds[i], 100 + i);
  }
  // The extra arguments are seed and depth: coral01 forks three levels deep and coral05 two.
  if (name == "coral01") return BranchCoral(92, 84, Hex("#e8735a"), 31, 3);
  if (name == "coral02") return BrainCoral(76, 46, Hex("#d9a24a"));
  if (name == "coral03") return FanCoral(96, 78, Hex("#b05aa0"));
  if (name == "coral04") return TubeCoral(64, 70, Hex("#e59a63"));
  if (name == "coral05") return BranchCoral(70, 64, Hex("#e57fa4"), 57, 2);
  if (name == "starfish01") return Starfish();
  if (name == "coquina01") return Coquina();
  // Any name not handled above throws, and the message carries that name.
  throw std::invalid_argument("no plant " + name);
}

const std::vector<std::string>& PlantNames() {
  // The order here sets the frozen copies' seeds in MakePlants as well as the output order.
  static const std::vector<std::string> names = {
      "seaweed01", "seaweed02", "seaweed03", "seaweed04", "seaweed05", "seaweed06", "seaweed07", "seaweed08",
      "seaweed09", "coral01",   "coral02",   "coral03",   "coral04",   "coral05",   "starfish01", "coquina01"};
  return names;
}

void MakePlants(Output& out) {
  unsigned seed = 200;
  for (const std::string& name : PlantNames()) {
    Image art = PlantPicture(name);
    out.WritePng(kPlants + name + ".png", art);
    // seed++ gives seaweed01 seed 200 and coquina01, the sixteenth name, seed 215.
    out.WritePng(kPlants + name + "_frozen01.png", Frozen(art, seed++));
  }
}
