#include "Locations.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Landmarks.h"
#include "Plants.h"
#include "Style.h"
#include "WorldPaint.h"

using namespace style;
using namespace world;

namespace {

const int kW = 1024, kH = 768;
const double kHorizon = 205, kWater = 615;
const int kCovers = 10;  // one cover melts at the end of each of a location's ten levels

using Points = std::vector<std::pair<double, double>>;

// Land rising behind the island's broad top: a hill, a rock, a mountain range, the glacier.
// The levels' patterns reach far up the screen, so every location's island carries one
// high enough to hold them; its lower part hides behind the island's top.
struct Massif {
  enum Kind { kMeadow, kForest, kRock, kIce };
  Kind kind;
  Points outline;   // closed, smoothed
  Points summits;   // each casts the shade of its right-hand slope
  Rgba crest, foot;  // its colour at the top of the screen and where it meets the island
  double snow;       // above this line snow lies on its ledges (0: none)
  unsigned seed;
};

// A location's look: its sea, its island and what stands around.
struct Look {
  Rgba seaFar, seaNear, deepTop, deepBottom;
  Rgba groundTop, groundBottom, cliffTop, cliffBottom;
  Rgba floorTop, floorBottom;
  int sweep;  // +1: the thaw runs from left to right; -1 the other way
  Points plateau;                // the island's broad top; its cliff falls below it
  std::vector<Massif> highland;  // behind the plateau, back to front
  // The horizon and the sky: far shores, the aurora. They run on behind the info panel.
  std::function<void(cairo_t*)> distance;
  // The landmarks, kept clear of the info panel: on the horizon, on the sea around the
  // island and on the island itself (mostly where no level's pattern lies).
  std::function<void(cairo_t*)> far;
  std::function<void(cairo_t*)> sides;
  std::function<void(cairo_t*)> ground;
};

// ---- The common scene -----------------------------------------------------------------

void Sea(cairo_t* cr, const Look& look) {
  cairo_rectangle(cr, 0, kHorizon, kW, kWater + 12 - kHorizon);
  FillVertical(cr, kHorizon, kWater + 12, look.seaFar, look.seaNear);
  Random rnd(13);
  for (int i = 0; i < 170; ++i) {
    double d = rnd.Uniform(0, 1), y = kHorizon + 4 + d * d * (kWater - kHorizon - 10), x = rnd.Uniform(-20, kW);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + rnd.Uniform(10, 36) * (0.4 + d), y);
    Stroke(cr, Hex("#ffffff", 0.2 * (1 - d * 0.5)), 1 + d);
  }
  // A pale line where sky meets sea.
  cairo_rectangle(cr, 0, kHorizon, kW, 3);
  Fill(cr, Hex("#ffffff", 0.35));
}

// The underwater band below the lane: light from above, the sandy floor along the line
// the crawling animals follow (between y 732 and 760).
// Each location's sea floor, as its `path` row in locations.xml gives it.
const double kFloors[6][7][2] = {
    {{0, 748}, {110, 742}, {250, 752}, {390, 744}, {530, 755}, {680, 747}, {877, 752}},
    {{0, 752}, {140, 744}, {280, 756}, {420, 748}, {560, 741}, {720, 752}, {877, 746}},
    {{0, 745}, {120, 755}, {260, 747}, {410, 758}, {560, 749}, {700, 756}, {877, 748}},
    {{0, 750}, {150, 743}, {300, 751}, {450, 745}, {600, 754}, {750, 746}, {877, 751}},
    {{0, 754}, {130, 747}, {270, 741}, {410, 752}, {550, 746}, {690, 755}, {877, 749}},
    {{0, 746}, {140, 753}, {290, 745}, {430, 755}, {580, 748}, {730, 742}, {877, 750}}};

double FloorY(int location, double x) {
  const auto& f = kFloors[location - 1];
  if (x <= f[0][0]) return f[0][1];
  for (int i = 1; i < 7; ++i)
    if (x < f[i][0]) return f[i - 1][1] + (f[i][1] - f[i - 1][1]) * (x - f[i - 1][0]) / (f[i][0] - f[i - 1][0]);
  return f[6][1];
}

void Underwater(cairo_t* cr, const Look& look, int location) {
  unsigned seed = 100 + location;
  cairo_rectangle(cr, 0, kWater, kW, kH - kWater);
  FillVertical(cr, kWater, kH, look.deepTop, look.deepBottom);
  Random rnd(seed);
  for (int i = 0; i < 7; ++i) {
    double x = rnd.Uniform(0, kW);
    cairo_move_to(cr, x, kWater);
    cairo_line_to(cr, x + 30, kWater);
    cairo_line_to(cr, x - 20, kH);
    cairo_line_to(cr, x - 70, kH);
    cairo_close_path(cr);
    FillVertical(cr, kWater, kH, Hex("#ffffff", 0.12), Hex("#ffffff", 0.0));
  }
  // The sand: its top a little under the line the crawlers follow (they stand on it).
  std::vector<std::pair<double, double>> sand = {{-10, kH + 10}};
  for (double x = -10; x <= kW + 10; x += 40) sand.push_back({x, FloorY(location, x) + 6});
  sand.push_back({kW + 10, kH + 10});
  SmoothPath(cr, sand, true);
  FillVertical(cr, 735, kH, look.floorTop, look.floorBottom, true);
  Stroke(cr, WithAlpha(Mix(look.floorTop, Hex("#ffffff"), 0.5), 0.8), 1.5);
  for (int i = 0; i < 40; ++i) {
    Ellipse(cr, rnd.Uniform(0, kW), rnd.Uniform(756, 768), rnd.Uniform(2, 5), rnd.Uniform(1.5, 3));
    Fill(cr, WithAlpha(Mix(look.floorBottom, Abyss(), 0.3), 0.5));
  }
}

// ---- The island -----------------------------------------------------------------------

double Lowest(const Points& p) {
  double y = p[0].second;
  for (const auto& q : p) y = std::max(y, q.second);
  return y;
}

// The cliff under the plateau's edge: deeper along the front than at the back.
Points Cliff(const Points& plateau) {
  Points low;
  for (auto [x, y] : plateau) low.push_back({x, y + (y > 400 ? 48 : 20)});
  return low;
}

// The low ledge on the left where the fire stands (its corner at 40, 480; the fireplace
// about 40 .. 230 wide, its foot near y 600).
const Points kLedge = {{0, 622}, {0, 592}, {40, 582}, {150, 578}, {240, 584}, {300, 600}, {300, 622}};

// Tree tops packed along the slope, a glade here and there.
void Canopy(cairo_t* cr, const Massif& m, double top, double bottom, Random& rnd) {
  const Rgba leaf = m.crest, dark = Mix(m.crest, Abyss(), 0.35);
  for (double y = top - 6; y < bottom; y += 13)
    for (double x = -10 + rnd.Uniform(0, 16); x < kW + 10; x += rnd.Uniform(14, 22)) {
      if (rnd.Uniform(0, 1) > 0.85) continue;
      double r = rnd.Uniform(8, 13), cx = x, cy = y + rnd.Uniform(-4, 4);
      Ellipse(cr, cx + 1.5, cy + 2.5, r, r * 0.85);
      Fill(cr, WithAlpha(dark, 0.45));
      Ellipse(cr, cx, cy, r, r * 0.85);
      FillVertical(cr, cy - r, cy + r, Mix(leaf, Hex("#ffffff"), 0.18), Mix(leaf, Abyss(), 0.18));
      Ellipse(cr, cx - r * 0.3, cy - r * 0.35, r * 0.45, r * 0.3);
      Fill(cr, Hex("#ffffff", 0.16));
    }
}

// Ledges and cracks in the rock; snow lies in a soft band above the snow line and in
// patches on the ledges below it.
void Strata(cairo_t* cr, const Massif& m, double top, double bottom, Random& rnd) {
  const Rgba edge = WithAlpha(Mix(m.foot, Abyss(), 0.55), 0.3);
  for (int i = 0; i < 90; ++i) {
    const double x = rnd.Uniform(-40, kW), y = rnd.Uniform(top, bottom), len = rnd.Uniform(30, 90);
    const double tilt = rnd.Uniform(-0.2, 0.2);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + len * 0.3, y + tilt * len * 0.3 - 3, x + len * 0.7, y + tilt * len * 0.7 + 3, x + len, y + tilt * len);
    Stroke(cr, Hex("#ffffff", 0.14), 3.0, true);
    Stroke(cr, edge, 1.2);
  }
  for (int i = 0; i < 120; ++i) {
    double x = rnd.Uniform(0, kW), y = rnd.Uniform(top, bottom);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + rnd.Uniform(-6, 6), y + rnd.Uniform(5, 14));
    cairo_line_to(cr, x + rnd.Uniform(-8, 8), y + rnd.Uniform(12, 22));
    Stroke(cr, edge, 1.0);
  }
  if (m.snow <= 0) return;
  cairo_rectangle(cr, 0, 0, kW, m.snow + 40);
  FillVertical(cr, 0, m.snow + 40, Hex("#ffffff", 0.92), Hex("#ffffff", 0.0));
  for (int i = 0; i < 160; ++i) {
    const double y = rnd.Uniform(top, m.snow + 140);
    if (rnd.Uniform(0, 1) > SmoothStep(m.snow + 150, m.snow - 30, y)) continue;
    const double x = rnd.Uniform(-20, kW), w = rnd.Uniform(10, 34);
    SmoothPath(cr, {{x, y}, {x + w * 0.4, y - 3}, {x + w, y + 1}, {x + w * 0.6, y + 4}, {x + w * 0.1, y + 3}});
    Fill(cr, WithAlpha(IceWhite(), 0.9));
  }
}

// The glacier's ice: long crevasses curving with its dome, blue in their depth, and
// glints of light.
void Crevasses(cairo_t* cr, double top, double bottom, Random& rnd) {
  for (int i = 0; i < 5; ++i) {
    const double y = top + (bottom - top) * (i + 0.5) / 6;
    cairo_rectangle(cr, 0, y - 14, kW, 28);
    FillVertical(cr, y - 14, y + 14, Hex("#ffffff", 0.0), Hex("#ffffff", 0.35));
  }
  for (int i = 0; i < 70; ++i) {
    const double x = rnd.Uniform(-40, kW), y = rnd.Uniform(top, bottom), len = rnd.Uniform(24, 90);
    const double bend = (x + len / 2 - kW / 2.0) * 0.04;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + len * 0.3, y - bend + rnd.Uniform(-3, 3), x + len * 0.7, y - bend + rnd.Uniform(-3, 3), x + len, y);
    Stroke(cr, WithAlpha(IceDeep(), 0.5), rnd.Uniform(1.5, 3.2), true);
    cairo_save(cr);
    cairo_translate(cr, 0, -2);
    Stroke(cr, Hex("#ffffff", 0.8), 1.0);
    cairo_restore(cr);
  }
  for (int i = 0; i < 40; ++i) {
    Ellipse(cr, rnd.Uniform(0, kW), rnd.Uniform(top, bottom), 1.4, 1.4);
    Fill(cr, Hex("#ffffff"));
  }
}

void PaintMassif(cairo_t* cr, const Massif& m) {
  double top = m.outline[0].second;
  for (const auto& q : m.outline) top = std::min(top, q.second);
  top = std::max(0.0, top);
  const double bottom = Lowest(m.outline);
  Random rnd(m.seed);
  cairo_save(cr);
  SmoothPath(cr, m.outline, true);
  FillVertical(cr, top, bottom, m.crest, m.foot, true);
  cairo_clip(cr);
  switch (m.kind) {
    case Massif::kMeadow:
      for (int i = 0; i < 320; ++i) {
        Ellipse(cr, rnd.Uniform(0, kW), rnd.Uniform(top, bottom), rnd.Uniform(2, 6), rnd.Uniform(1, 2.5));
        Fill(cr, WithAlpha(i % 2 ? Mix(m.crest, Hex("#ffffff"), 0.4) : Mix(m.foot, Abyss(), 0.25), 0.35));
      }
      break;
    case Massif::kForest: Canopy(cr, m, top, bottom, rnd); break;
    case Massif::kRock: Strata(cr, m, top, bottom, rnd); break;
    case Massif::kIce: Crevasses(cr, top, bottom, rnd); break;
  }
  // Light from the top left: each summit's right-hand slope lies in shade, down a
  // wandering ridge.
  for (auto [sx, sy] : m.summits) {
    Points ridge = {{sx, sy}};
    double x = sx, drop = bottom - sy;
    for (int k = 1; k <= 6; ++k) {
      x += drop / 6 * rnd.Uniform(0.25, 0.6);
      ridge.push_back({x, sy + drop * k / 6});
    }
    cairo_move_to(cr, ridge[0].first, ridge[0].second);
    for (const auto& p : ridge) cairo_line_to(cr, p.first, p.second);
    cairo_line_to(cr, sx + 900, bottom);
    cairo_line_to(cr, sx + 900, sy);
    cairo_close_path(cr);
    Fill(cr, WithAlpha(Abyss(), m.kind == Massif::kIce ? 0.08 : 0.13));
    cairo_move_to(cr, ridge[0].first, ridge[0].second);
    for (const auto& p : ridge) cairo_line_to(cr, p.first, p.second);
    Stroke(cr, Hex("#ffffff", 0.3), 1.6);
  }
  cairo_restore(cr);
  SmoothPath(cr, m.outline, true);
  Stroke(cr, Hex("#ffffff", 0.6), 2.0);
}

// The island the grid lies on: the land rising behind, the broad top with its cliff and
// surf where it meets the sea, and the ledge of the fire.
void Island(cairo_t* cr, const Look& look) {
  for (const Massif& m : look.highland) PaintMassif(cr, m);
  const Points& top = look.plateau;
  SmoothPath(cr, Cliff(top), true);
  FillVertical(cr, 300, kWater, look.cliffTop, look.cliffBottom, true);
  Stroke(cr, WithAlpha(Mix(look.cliffBottom, Abyss(), 0.5), 0.8), 1.5);
  // Surf at the foot of the cliff, from one end of the island to the other.
  double left = kW, right = 0;
  for (auto [x, y] : top) left = std::min(left, x), right = std::max(right, x);
  SmoothPath(cr, {{left - 10, 600}, {300, 610}, {600, 612}, {right + 20, 600}, {right + 30, 618}, {600, 622},
                  {300, 622}, {left - 10, 616}});
  Fill(cr, Hex("#ffffff", 0.55));
  SmoothPath(cr, kLedge, true);
  FillVertical(cr, 578, 622, look.cliffTop, look.cliffBottom, true);
  Stroke(cr, WithAlpha(Mix(look.cliffBottom, Abyss(), 0.5), 0.8), 1.5);
  SmoothPath(cr, {{0, 600}, {10, 590}, {60, 584}, {150, 580}, {230, 586}, {280, 598}, {220, 604}, {120, 606}, {30, 606}});
  FillVertical(cr, 580, 606, Mix(look.groundTop, Sand(), 0.5), Mix(look.groundBottom, SandDark(), 0.5));
  SmoothPath(cr, top, true);
  FillVertical(cr, 224, Lowest(top), look.groundTop, look.groundBottom, true);
  Stroke(cr, Hex("#ffffff", 0.6), 2.0);
  // Texture of the ground.
  cairo_save(cr);
  SmoothPath(cr, top, true);
  cairo_clip(cr);
  Random rnd(29);
  for (int i = 0; i < 300; ++i) {
    double x = rnd.Uniform(40, 880), y = rnd.Uniform(220, 600);
    Ellipse(cr, x, y, rnd.Uniform(2, 7), rnd.Uniform(1, 3));
    Fill(cr, WithAlpha(i % 2 ? Mix(look.groundTop, Hex("#ffffff"), 0.4) : Mix(look.groundBottom, Abyss(), 0.2), 0.35));
  }
  cairo_restore(cr);
}

// The island's land alone, every part of it filled.
void IslandShape(cairo_t* cr, const Look& look) {
  for (const Massif& m : look.highland) SmoothPath(cr, m.outline, true);
  SmoothPath(cr, Cliff(look.plateau), true);
  SmoothPath(cr, kLedge, true);
  SmoothPath(cr, look.plateau, true);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  Fill(cr, Hex("#ffffff"));
}

// ---- The six characters -----------------------------------------------------------------

Look Harbour() {
  Look l{Hex("#a9d6e0"), Hex("#2f8fa6"), Hex("#2a8c98"), Hex("#0f4c75"),
         Hex("#b5d98a"), Hex("#7fb066"), Hex("#9a8a72"), Hex("#5e5446"),
         Sand(), SandDark(), +1, {}, {}, nullptr, nullptr, nullptr, nullptr};
  l.plateau = {{120, 330}, {170, 262}, {300, 232}, {460, 224}, {620, 230}, {760, 256}, {820, 320},
               {830, 430}, {800, 520}, {700, 560}, {470, 572}, {250, 560}, {140, 520}, {110, 430}};
  // The harbour's hill, its crag high above the town.
  l.highland = {{Massif::kMeadow,
                 {{150, 330}, {158, 238}, {186, 166}, {232, 138}, {288, 104}, {338, 90}, {385, 56}, {412, 26},
                  {440, 16}, {468, 24}, {494, 58}, {522, 110}, {580, 120}, {660, 122}, {730, 150}, {780, 215},
                  {805, 300}, {790, 380}, {500, 400}, {200, 390}},
                 {{440, 16}, {338, 90}, {660, 122}},
                 Hex("#a6cf8a"), Hex("#6f9f5e"), 0, 11}};
  l.distance = [](cairo_t* cr) {
    // The far shore across the water.
    SmoothPath(cr, {{-20, 212}, {60, 170}, {200, 160}, {340, 178}, {480, 168}, {620, 150}, {780, 170}, {900, 160}, {1040, 180}, {1040, 212}});
    FillVertical(cr, 150, 212, Hex("#9cc58a"), Hex("#6f9a72"));
  };
  l.far = [](cairo_t* cr) {
    // The other end of the town, on the far shore at both sides of the hill.
    Random rnd(4);
    const Rgba roofs[3] = {Coral(), Hex("#4f7fb0"), Hex("#b0603a")};
    for (double x : {20.0, 52.0, 86.0, 120.0, 812.0, 842.0}) {
      double base = 204 - rnd.Uniform(0, 16);
      landmark::House(cr, x, base, rnd.Uniform(14, 20), rnd.Uniform(16, 24), x < 100 ? SandLight() : Hex("#eef2f4"),
                      roofs[static_cast<int>(x) % 3]);
    }
  };
  l.sides = [](cairo_t* cr) {
    // The pier on the left with its boats.
    landmark::Pier(cr, 0, 118, 404, 424);
    landmark::Boat(cr, 42, 470, 64, Hex("#4f7fb0"));
    landmark::Boat(cr, 60, 360, 48, Coral());
    landmark::Boat(cr, 850, 300, 30, Hex("#e9d34a"));
  };
  l.ground = [](cairo_t* cr) {
    // The town climbs the hill on the right, beside the harbour; the church stands above it.
    const Rgba walls[3] = {SandLight(), Hex("#eef2f4"), Hex("#f3d9c0")};
    const Rgba roofs[3] = {Coral(), Hex("#4f7fb0"), Hex("#b0603a")};
    struct Home {
      double x, base, w, h;
    };
    const Home homes[] = {{716, 196, 30, 34}, {752, 214, 34, 38}, {728, 252, 38, 40}, {788, 262, 36, 40},
                          {752, 306, 46, 48}, {806, 336, 38, 44}, {728, 372, 44, 46}, {790, 420, 46, 48},
                          {744, 470, 50, 52}, {150, 318, 40, 42}, {138, 392, 44, 46}};
    int i = 0;
    for (const Home& h : homes) {
      landmark::House(cr, h.x, h.base, h.w, h.h, walls[i % 3], roofs[(i + 1) % 3]);
      ++i;
    }
    cairo_rectangle(cr, 774, 118, 12, 50);
    Fill(cr, Hex("#eef2f4"), true);
    Stroke(cr, WithAlpha(Abyss(), 0.5), 1);
    cairo_move_to(cr, 769, 119);
    cairo_line_to(cr, 780, 96);
    cairo_line_to(cr, 791, 119);
    cairo_close_path(cr);
    Fill(cr, Hex("#4f7fb0"));
    landmark::House(cr, 760, 168, 34, 30, Hex("#eef2f4"), Hex("#4f7fb0"));
    for (auto [x, y] : {std::pair{176.0, 262.0}, {198.0, 226.0}, {128.0, 452.0}, {812.0, 470.0}, {694.0, 170.0}})
      landmark::Pine(cr, x, y, 46, false);
    landmark::Flowers(cr, 300, 420, 545, 5, 14);
  };
  return l;
}

Look SealRocks() {
  Look l{Hex("#b5e3df"), Hex("#3fa7a8"), Hex("#2f9c98"), Hex("#12586a"),
         SandLight(), Sand(), Hex("#c6ab7c"), Hex("#8a6f4c"),
         SandLight(), Sand(), -1, {}, {}, nullptr, nullptr, nullptr, nullptr};
  l.plateau = {{70, 300}, {110, 258}, {170, 240}, {300, 232}, {460, 224}, {620, 230}, {760, 256}, {820, 320},
               {838, 430}, {858, 490}, {820, 540}, {700, 565}, {470, 572}, {250, 560}, {140, 520}, {80, 430}, {62, 340}};
  // The seals' rock: a great grey hump in the middle of the sands.
  l.highland = {{Massif::kRock,
                 {{60, 330}, {64, 258}, {98, 230}, {138, 174}, {200, 168}, {238, 140}, {282, 98}, {328, 70}, {352, 38},
                  {385, 24}, {440, 22}, {470, 30}, {500, 54}, {540, 42}, {566, 42}, {590, 98}, {630, 128}, {688, 158},
                  {740, 168}, {775, 158}, {800, 168}, {822, 230}, {832, 330}, {600, 420}, {200, 420}},
                 {{410, 22}, {553, 40}, {775, 158}},
                 Hex("#b9bec2"), Hex("#c9b48a"), 0, 12}};
  l.distance = [](cairo_t* cr) {
    SmoothPath(cr, {{-20, 212}, {100, 190}, {260, 196}, {420, 182}, {600, 192}, {760, 178}, {900, 190}, {1040, 186}, {1040, 212}});
    FillVertical(cr, 178, 212, Hex("#b3bfc6"), Hex("#8796a0"));
  };
  l.far = [](cairo_t* cr) {
    landmark::Rock(cr, 30, 210, 50, 22, 50);
    landmark::Rock(cr, 846, 210, 36, 16, 51);
  };
  l.sides = [](cairo_t* cr) {
    // A skerry with a seal basking on it, and a sandbar in the shallows.
    landmark::Rock(cr, 30, 470, 58, 60, 1);
    landmark::Seal(cr, 30, 420, 46, true);
    Ellipse(cr, 40, 250, 36, 5);
    Fill(cr, WithAlpha(SandLight(), 0.8));
  };
  l.ground = [](cairo_t* cr) {
    // Seals on the rock's high shoulders and on the beach, shells along the shore.
    landmark::Seal(cr, 98, 232, 44, true);
    landmark::Seal(cr, 808, 226, 48, false);
    landmark::Seal(cr, 808, 462, 60, false);
    landmark::Rock(cr, 96, 330, 44, 30, 7);
    landmark::Rock(cr, 96, 420, 50, 34, 8);
    for (int i = 0; i < 12; ++i) {
      Ellipse(cr, 150 + i * 55, 552 + std::sin(i) * 6, 4, 2.5);
      Fill(cr, Hex("#fbe9f0"));
    }
  };
  return l;
}

Look CoralDrift() {
  Look l{Hex("#bff3ea"), Hex("#2fc0b8"), Hex("#3fc4c0"), Hex("#13708a"),
         Hex("#fbeed0"), Hex("#ecd3a0"), Hex("#e3c58e"), Hex("#b48c52"),
         Hex("#fbeed0"), Hex("#e3c58e"), +1, {}, {}, nullptr, nullptr, nullptr, nullptr};
  l.plateau = {{120, 330}, {170, 262}, {300, 232}, {460, 224}, {620, 230}, {760, 256}, {830, 320}, {850, 430},
               {810, 525}, {700, 566}, {470, 580}, {300, 574}, {150, 525}, {110, 430}};
  // A green island of the south seas: its wooded height and a dune on the left.
  l.highland = {{Massif::kForest,
                 {{95, 330}, {90, 170}, {100, 60}, {116, 0}, {150, -30}, {260, -30}, {300, 10}, {330, 22}, {370, 10},
                  {400, -30}, {480, -30}, {510, 26}, {545, 38}, {580, 68}, {640, 72}, {690, 40}, {720, 36}, {755, 45},
                  {772, 140}, {800, 240}, {838, 300}, {854, 420}, {500, 440}},
                 {{200, -20}, {440, -20}, {705, 36}},
                 Hex("#6fbf6a"), Hex("#c9dc98"), 0, 13},
                {Massif::kMeadow,
                 {{18, 380}, {22, 300}, {60, 278}, {110, 286}, {160, 330}, {100, 410}},
                 {{60, 278}},
                 Hex("#fbeed0"), Hex("#e3c58e"), 0, 14}};
  l.distance = [](cairo_t* cr) {
    for (auto [x, w] : {std::pair{40.0, 120.0}, {820.0, 110.0}}) {
      Ellipse(cr, x, 206, w / 2, 8);
      Fill(cr, SandLight());
    }
  };
  l.far = [](cairo_t* cr) {
    landmark::Palm(cr, 22, 204, 36, 0.3);
    landmark::Palm(cr, 58, 204, 30, -0.3);
    landmark::Palm(cr, 812, 204, 34, 0.3);
  };
  l.sides = [](cairo_t* cr) {
    // A reef flat in the lagoon, pale under the surface, and a boat.
    Ellipse(cr, 44, 250, 40, 10);
    Fill(cr, Hex("#8ff0dc", 0.6));
    for (int i = 0; i < 5; ++i) {
      Ellipse(cr, 18 + i * 13, 250 + std::sin(i * 2.0) * 3, 4, 2.5);
      Fill(cr, i % 2 ? Hex("#e8735a", 0.8) : Hex("#e57fa4", 0.8));
    }
    landmark::Boat(cr, 46, 470, 52, Hex("#2fc0b8"));
  };
  l.ground = [](cairo_t* cr) {
    // Palms on the height's free slope and along the beach.
    landmark::Palm(cr, 788, 172, 96, -0.3);
    landmark::Palm(cr, 820, 262, 110, -0.4);
    landmark::Palm(cr, 128, 330, 90, 0.3);
    landmark::Palm(cr, 800, 520, 100, -0.45);
    landmark::Palm(cr, 700, 540, 70, -0.2);
    landmark::Flowers(cr, 640, 800, 556, 9, 16);
  };
  return l;
}

Look Lighthouse() {
  Look l{Hex("#a9cde0"), Hex("#2f7fa6"), Hex("#2a7a98"), Hex("#0a2f4a"),
         Hex("#c3d3a0"), Hex("#93a878"), Hex("#8d9aa6"), Hex("#56626e"),
         Hex("#c6bfa8"), Hex("#8a8270"), +1, {}, {}, nullptr, nullptr, nullptr, nullptr};
  l.plateau = {{100, 330}, {150, 262}, {300, 232}, {460, 224}, {620, 230}, {760, 256}, {815, 320}, {825, 430},
               {800, 520}, {700, 560}, {470, 572}, {250, 560}, {140, 520}, {90, 430}};
  // The headland: a high moor of rock that steps down to the point where the lighthouse stands.
  l.highland = {{Massif::kRock,
                 {{76, 340}, {80, 200}, {90, 40}, {106, 6}, {140, -20}, {620, -20}, {640, 38}, {660, 58}, {682, 104},
                  {716, 124}, {732, 150}, {745, 228}, {790, 236}, {806, 280}, {814, 340}, {700, 440}, {200, 440}},
                 {{300, -10}, {640, 38}, {716, 124}},
                 Hex("#a9b4a0"), Hex("#93a878"), 0, 15}};
  l.distance = [](cairo_t* cr) {
    SmoothPath(cr, {{-20, 212}, {-20, 150}, {80, 140}, {180, 168}, {260, 180}, {330, 206}, {-20, 212}});
    FillVertical(cr, 140, 212, Hex("#8d9aa6"), Hex("#56626e"));
  };
  l.far = [](cairo_t* cr) { landmark::Iceberg(cr, 792, 208, 50, 16, 6); };
  l.sides = [](cairo_t* cr) {
    landmark::Rock(cr, 36, 460, 60, 70, 9);
    landmark::Rock(cr, 38, 350, 54, 36, 10);
  };
  l.ground = [](cairo_t* cr) {
    // The lighthouse on the point and its keeper's cottage.
    landmark::Lighthouse(cr, 800, 240, 226, false);
    landmark::House(cr, 756, 238, 34, 32, Hex("#eef2f4"), Coral());
    landmark::Flowers(cr, 650, 800, 548, 12, 10);
  };
  return l;
}

Look Fjord() {
  Look l{Hex("#7fa9c4"), Hex("#1f5f86"), Hex("#1f6f8a"), Hex("#0a2f4a"),
         Hex("#9cc08a"), Hex("#5f8a66"), Hex("#6d7b8a"), Hex("#3d4a5e"),
         Hex("#9a9a8a"), Hex("#5e5a50"), -1, {}, {}, nullptr, nullptr, nullptr, nullptr};
  l.plateau = {{80, 330}, {140, 262}, {300, 232}, {460, 224}, {620, 230}, {760, 256}, {850, 320}, {880, 430},
               {820, 535}, {720, 580}, {470, 586}, {250, 576}, {140, 530}, {70, 430}};
  // The fjord's mountains, snow on their heads, and the pass between them.
  l.highland = {{Massif::kRock,
                 {{26, 360}, {28, 120}, {40, 40}, {70, -30}, {300, -30}, {320, 24}, {345, 0}, {360, -30}, {500, -30},
                  {520, 20}, {560, 32}, {600, 66}, {628, 100}, {648, 128}, {668, 100}, {690, 40}, {720, 0}, {740, -30},
                  {800, -30}, {830, 30}, {852, 86}, {860, 200}, {880, 400}, {500, 440}},
                 {{150, -30}, {430, -30}, {770, -30}},
                 Hex("#7d8ca0"), Hex("#4f6a66"), 90, 16}};
  l.distance = [](cairo_t* cr) { landmark::Aurora(cr, 0, 1024, 20, 120, 5); };
  l.far = nullptr;
  l.sides = [](cairo_t* cr) {
    for (auto [x, y, h] : {std::tuple{14.0, 470.0, 50.0}, {12.0, 540.0, 40.0}}) landmark::Pine(cr, x, y, h, false);
  };
  l.ground = [](cairo_t* cr) {
    // Pines on the mountains' feet, a cabin among them.
    for (auto [x, y, h] : {std::tuple{44.0, 250.0, 50.0}, {74.0, 280.0, 60.0}, {40.0, 330.0, 56.0}, {100.0, 320.0, 54.0},
                           {846.0, 190.0, 40.0}, {844.0, 290.0, 44.0}, {848.0, 520.0, 36.0}})
      landmark::Pine(cr, x, y, h, false);
    landmark::House(cr, 80, 360, 40, 40, Hex("#b0603a"), Hex("#5e3a22"));
  };
  return l;
}

Look GlacierCrown() {
  Look l{Hex("#cfe8f2"), Hex("#4a9cc0"), Hex("#3f9cc0"), Hex("#0f4c75"),
         Hex("#b9df8c"), Hex("#7fbf68"), Hex("#a9b7c2"), Hex("#6a7a88"),
         Hex("#d8d2bc"), Hex("#a09878"), -1, {}, {}, nullptr, nullptr, nullptr, nullptr};
  l.plateau = {{80, 330}, {140, 262}, {300, 232}, {460, 224}, {620, 230}, {760, 256}, {850, 320}, {880, 430},
               {820, 535}, {720, 580}, {470, 586}, {250, 576}, {140, 530}, {70, 430}};
  // The glacier that crowns the island, its ice spires rising at both ends.
  l.highland = {{Massif::kIce,
                 {{26, 360}, {28, 200}, {42, 118}, {62, 104}, {120, 106}, {172, 104}, {190, 58}, {212, 18}, {232, -30},
                  {652, -30}, {668, 22}, {690, 36}, {720, 28}, {748, 46}, {788, 60}, {820, 78}, {842, 112}, {858, 150},
                  {862, 300}, {880, 400}, {500, 440}},
                 {{440, -30}, {720, 28}},
                 Hex("#ffffff"), Hex("#bfe3f2"), 0, 17}};
  l.distance = [](cairo_t* cr) {
    landmark::Mountain(cr, -60, 212, 200, 70, 41, true);
    landmark::Mountain(cr, 860, 212, 220, 80, 42, true);
  };
  l.far = nullptr;
  l.sides = [](cairo_t* cr) {
    landmark::Iceberg(cr, -10, 480, 40, 36, 43);
    landmark::Boat(cr, 20, 380, 34, Coral());
  };
  l.ground = [](cairo_t* cr) {
    // The crown's spires on the glacier's shoulders, glinting.
    for (auto [x, base, w, h] : {std::tuple{84.0, 112.0, 26.0, 70.0}, {120.0, 110.0, 34.0, 100.0},
                                 {158.0, 108.0, 24.0, 60.0}, {708.0, 40.0, 26.0, 46.0}, {760.0, 56.0, 32.0, 54.0},
                                 {806.0, 72.0, 26.0, 40.0}, {836.0, 104.0, 20.0, 30.0}})
      landmark::IceSpire(cr, x, base, w, h);
    // Meltwater from the glacier's foot runs across the meadow and falls into the sea.
    landmark::Stream(cr, {{300, 246}, {270, 320}, {330, 400}, {282, 480}, {318, 560}, {300, 590}}, 7, 24);
    landmark::Stream(cr, {{640, 244}, {700, 320}, {650, 400}, {730, 470}, {700, 540}, {760, 576}}, 6, 34);
    landmark::Stream(cr, {{470, 236}, {450, 300}, {500, 360}}, 4, 0);
    // The meadow in flower, the village by the shore, its pines and its sheep.
    const unsigned seeds[6] = {61, 62, 63, 64, 65, 66};
    for (int row = 0; row < 6; ++row)
      landmark::Flowers(cr, 100 + row * 10, 840 - row * 20, 270 + row * 55, seeds[row], 40);
    for (auto [x, base, w, h, roof] : {std::tuple{100.0, 452.0, 34.0, 34.0, 0}, {146.0, 462.0, 30.0, 30.0, 1},
                                       {832.0, 528.0, 34.0, 36.0, 1}, {846.0, 470.0, 28.0, 30.0, 0}}) {
      const Rgba roofs[2] = {Coral(), Hex("#4f7fb0")};
      landmark::House(cr, x, base, w, h, roof ? Hex("#eef2f4") : SandLight(), roofs[roof]);
    }
    for (auto [x, y, h] : {std::tuple{72.0, 430.0, 40.0}, {184.0, 440.0, 36.0}, {820.0, 440.0, 40.0}, {850.0, 560.0, 30.0}})
      landmark::Pine(cr, x, y, h, false);
    for (auto [x, y, right] : {std::tuple{380.0, 520.0, true}, {420.0, 540.0, false}, {560.0, 300.0, true},
                               {600.0, 520.0, true}, {210.0, 360.0, false}})
      landmark::Sheep(cr, x, y, 26, right);
  };
  return l;
}

Look LookOf(int location) {
  switch (location) {
    case 1: return Harbour();
    case 2: return SealRocks();
    case 3: return CoralDrift();
    case 4: return Lighthouse();
    case 5: return Fjord();
    default: return GlacierCrown();
  }
}

void Draw(cairo_t* cr, const std::function<void(cairo_t*)>& part) {
  if (part) part(cr);
}

Image Backdrop(const Look& look, int location) {
  return Picture(kW, kH, [&](cairo_t* cr) {
    Sea(cr, look);
    Draw(cr, look.distance);
    Draw(cr, look.far);
    Draw(cr, look.sides);
    Island(cr, look);
    Draw(cr, look.ground);
    Underwater(cr, look, location);
  });
}

// ---- The covers: the scene above the water split into ten patches of ice ------------------

struct Cover {
  Image image;
  int x, y;
};

std::vector<Cover> Covers(const Image& back, const Look& look, int location) {
  // Ten centres in two rows, ordered in the direction of the thaw; the borders between
  // patches wander a little so they read as cracks in the ice, not as straight lines.
  Random rnd(500 + location);
  std::vector<std::pair<double, double>> seeds;
  for (int i = 0; i < kCovers; ++i) {
    int column = i / 2;
    double x = 100 + column * 200 + rnd.Uniform(-40, 40);
    double y = (i % 2 ? 470 : 220) + rnd.Uniform(-40, 40);
    if (look.sweep < 0) x = kW - x;
    seeds.push_back({x, y});
  }
  const int water = static_cast<int>(kWater) + 14;
  std::vector<int> label(static_cast<std::size_t>(kW) * water);
  const double phase = location * 1.7;
  for (int y = 0; y < water; ++y)
    for (int x = 0; x < kW; ++x) {
      double wobble = 22 * std::sin(x * 0.031 + y * 0.017 + phase) + 14 * std::sin(x * 0.011 - y * 0.043);
      int best = 0;
      double bestD = 1e18;
      for (int k = 0; k < kCovers; ++k) {
        double dx = x - seeds[k].first, dy = (y - seeds[k].second) * 1.2;
        double d = std::sqrt(dx * dx + dy * dy) + wobble * (k % 3 - 1);
        if (d < bestD) bestD = d, best = k;
      }
      label[y * kW + x] = best;
    }
  // Each pixel belongs to its own patch and to those of its neighbours, so that
  // neighbouring patches overlap by a pixel and leave no gap.
  std::vector<std::uint16_t> near(label.size(), 0);
  for (int y = 0; y < water; ++y)
    for (int x = 0; x < kW; ++x) {
      std::uint16_t bits = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          int sx = std::clamp(x + dx, 0, kW - 1), sy = std::clamp(y + dy, 0, water - 1);
          bits |= static_cast<std::uint16_t>(1u << label[sy * kW + sx]);
        }
      near[y * kW + x] = back.AlphaAt(x, y) ? bits : 0;
    }
  std::vector<Cover> covers;
  for (int k = 0; k < kCovers; ++k) {
    int x0 = kW, y0 = water, x1 = -1, y1 = -1;
    for (int y = 0; y < water; ++y)
      for (int x = 0; x < kW; ++x)
        if (near[y * kW + x] >> k & 1) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    if (x1 < 0) continue;
    x0 = std::max(0, x0 - 3), y0 = std::max(0, y0 - 3);
    x1 = std::min(kW - 1, x1 + 3), y1 = std::min(water - 1, y1 + 3);
    Image cut(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (near[y * kW + x] >> k & 1) cut.Row(y - y0)[x - x0] = 0xffffffffu;
    cut.Blur(1);
    covers.push_back({FrozenPatch(back.Crop(x0, y0, x1 - x0 + 1, y1 - y0 + 1), cut, 700 + location * 10 + k), x0, y0});
  }
  return covers;
}

// ---- Plants on the sea floor ---------------------------------------------------------------

struct Plant {
  const char* name;  // file name of the plant (Game scope)
  int x;             // left edge; it stands on the location's sea floor
  int z;
  int melt;          // the level (1..10 of the location) whose end melts its ice
};

std::vector<Plant> PlantsOf(int location) {
  switch (location) {
    case 1:
      return {{"seaweed03", 20, 100, 2}, {"seaweed01", 180, 100, 4}, {"starfish01", 300, 100, 5},
              {"seaweed05", 430, 100, 6}, {"coquina01", 560, 100, 7}, {"seaweed07", 700, 100, 9},
              {"seaweed02", 820, 158, 10}, {"seaweed08", 90, 158, 3}};
    case 2:
      return {{"seaweed06", 40, 100, 1}, {"coral02", 200, 100, 3}, {"starfish01", 330, 100, 4},
              {"seaweed04", 470, 100, 6}, {"coquina01", 600, 100, 7}, {"seaweed09", 700, 100, 8},
              {"coral05", 790, 158, 10}, {"seaweed08", 130, 158, 2}};
    case 3:
      return {{"coral01", 10, 100, 1}, {"coral03", 130, 100, 2}, {"coral04", 260, 100, 3},
              {"coral02", 360, 100, 4}, {"coral05", 460, 100, 5}, {"starfish01", 560, 100, 6},
              {"coral01", 620, 100, 7}, {"coral03", 680, 100, 8}, {"seaweed04", 770, 158, 9},
              {"coral04", 800, 158, 10}};
    case 4:
      return {{"seaweed07", 30, 100, 1}, {"seaweed09", 200, 100, 3}, {"coral02", 360, 100, 4},
              {"seaweed01", 520, 100, 6}, {"coquina01", 640, 100, 7}, {"seaweed03", 760, 100, 9},
              {"seaweed06", 816, 158, 10}};
    case 5:
      return {{"seaweed05", 20, 100, 2}, {"seaweed03", 150, 100, 3}, {"starfish01", 320, 100, 5},
              {"seaweed02", 450, 100, 6}, {"seaweed07", 600, 100, 8}, {"seaweed01", 740, 100, 9},
              {"seaweed08", 820, 158, 10}};
    default:
      return {{"seaweed08", 30, 100, 1}, {"coral04", 150, 100, 3}, {"seaweed06", 300, 100, 4},
              {"starfish01", 430, 100, 5}, {"coral05", 530, 100, 6}, {"seaweed09", 660, 100, 8},
              {"coquina01", 735, 100, 9}, {"seaweed05", 800, 158, 10}};
  }
}

std::string Id(int location, const char* word) {
  char id[64];
  std::snprintf(id, sizeof id, "IMAGE_LOC%d_%s", location, word);
  return id;
}

std::string CoverWord(int k) {
  char word[16];
  std::snprintf(word, sizeof word, "ICE%02d", k + 1);
  return word;
}

// Drawing a location takes a while: each backdrop and its covers are drawn once per run.
const Image& BackOf(int location) {
  static std::map<int, Image> drawn;
  auto it = drawn.find(location);
  if (it == drawn.end()) it = drawn.emplace(location, Backdrop(LookOf(location), location)).first;
  return it->second;
}

const std::vector<Cover>& CoversOf(int location) {
  static std::map<int, std::vector<Cover>> cut;
  auto it = cut.find(location);
  if (it == cut.end()) it = cut.emplace(location, Covers(BackOf(location), LookOf(location), location)).first;
  return it->second;
}

}  // namespace

std::vector<std::pair<double, double>> LocationFloor(int location) {
  std::vector<std::pair<double, double>> points;
  for (const auto& p : kFloors[location - 1]) points.push_back({p[0], p[1]});
  return points;
}

Image LocationBackdrop(int location) { return BackOf(location); }

Image LocationIsland(int location) {
  const Look look = LookOf(location);
  return Picture(kW, kH, [&](cairo_t* cr) { IslandShape(cr, look); });
}

Image LocationLandmarks(int location) {
  const Look look = LookOf(location);
  return Picture(kW, kH, [&](cairo_t* cr) {
    Draw(cr, look.far);
    Draw(cr, look.sides);
    Draw(cr, look.ground);
  });
}

std::vector<LocationRow> LocationRows(int location) {
  const int first = 10 * (location - 1);
  std::vector<LocationRow> rows;
  rows.push_back({Id(location, "BACK"), 0, 0, 70, 0});
  const std::vector<Cover>& covers = CoversOf(location);
  for (std::size_t k = 0; k < covers.size(); ++k)
    rows.push_back({Id(location, CoverWord(static_cast<int>(k)).c_str()), covers[k].x, covers[k].y,
                    71 + static_cast<int>(k), first + static_cast<int>(k) + 1});
  for (const Plant& p : PlantsOf(location)) {
    std::string id = std::string("IMAGE_PLANT_") + p.name;
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::toupper(c); });
    Image art = PlantPicture(p.name);
    int y = static_cast<int>(FloorY(location, p.x + art.Width() / 2.0)) + 5 - art.Height();
    rows.push_back({id, p.x, y, p.z, 0});
    rows.push_back({id + "_FROZEN01", p.x, y, p.z, first + p.melt});
  }
  return rows;
}

void MakeLocations(Output& out) {
  for (int n = 1; n <= 6; ++n) {
    std::string dir = "images/locations/" + std::to_string(n) + "/";
    out.WritePng(dir + "back.png", BackOf(n));
    const std::vector<Cover>& covers = CoversOf(n);
    for (std::size_t k = 0; k < covers.size(); ++k) {
      std::string word = CoverWord(static_cast<int>(k));
      std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
      out.WritePng(dir + word + ".png", covers[k].image);
    }
  }
}
