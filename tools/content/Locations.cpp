#include "Locations.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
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

// A location's look: its sea, its island's ground and cliff, and what stands around.
struct Look {
  Rgba seaFar, seaNear, deepTop, deepBottom;
  Rgba groundTop, groundBottom, cliffTop, cliffBottom;
  Rgba floorTop, floorBottom;
  int sweep;  // +1: the thaw runs from left to right; -1 the other way
  std::function<void(cairo_t*)> far;     // on the horizon
  std::function<void(cairo_t*)> sides;   // around the island, on the sea
  std::function<void(cairo_t*)> ground;  // on the island's edges (clear of the grid)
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

// The island the grid lies on: a broad top, its cliff, and surf where it meets the sea.
void Island(cairo_t* cr, const Look& look) {
  const std::vector<std::pair<double, double>> top = {
      {120, 330}, {170, 262}, {300, 232}, {460, 224}, {620, 230}, {760, 256}, {820, 320},
      {830, 430}, {800, 520}, {700, 560}, {470, 570}, {250, 560}, {140, 520}, {110, 430}};
  std::vector<std::pair<double, double>> low;
  for (auto [x, y] : top) low.push_back({x, y + (y > 400 ? 48 : 20)});
  SmoothPath(cr, low, true);
  FillVertical(cr, 300, kWater, look.cliffTop, look.cliffBottom, true);
  Stroke(cr, WithAlpha(Mix(look.cliffBottom, Abyss(), 0.5), 0.8), 1.5);
  // Surf at the foot of the cliff.
  SmoothPath(cr, {{100, 600}, {300, 610}, {600, 612}, {850, 600}, {860, 618}, {600, 622}, {300, 622}, {100, 616}});
  Fill(cr, Hex("#ffffff", 0.55));
  // The low ledge on the left where the fire stands (its corner at 40, 480; the
  // fireplace about 40 .. 230 wide, its foot near y 600).
  SmoothPath(cr, {{0, 622}, {0, 592}, {40, 582}, {150, 578}, {240, 584}, {300, 600}, {300, 622}});
  FillVertical(cr, 578, 622, look.cliffTop, look.cliffBottom, true);
  Stroke(cr, WithAlpha(Mix(look.cliffBottom, Abyss(), 0.5), 0.8), 1.5);
  SmoothPath(cr, {{0, 600}, {10, 590}, {60, 584}, {150, 580}, {230, 586}, {280, 598}, {220, 604}, {120, 606}, {30, 606}});
  FillVertical(cr, 580, 606, Mix(look.groundTop, Sand(), 0.5), Mix(look.groundBottom, SandDark(), 0.5));
  SmoothPath(cr, top, true);
  FillVertical(cr, 224, 570, look.groundTop, look.groundBottom, true);
  Stroke(cr, Hex("#ffffff", 0.6), 2.0);
  // Texture of the ground.
  cairo_save(cr);
  SmoothPath(cr, top, true);
  cairo_clip(cr);
  Random rnd(29);
  for (int i = 0; i < 260; ++i) {
    double x = rnd.Uniform(100, 840), y = rnd.Uniform(220, 580);
    Ellipse(cr, x, y, rnd.Uniform(2, 7), rnd.Uniform(1, 3));
    Fill(cr, WithAlpha(i % 2 ? Mix(look.groundTop, Hex("#ffffff"), 0.4) : Mix(look.groundBottom, Abyss(), 0.2), 0.35));
  }
  cairo_restore(cr);
}

// ---- The six characters -----------------------------------------------------------------

Look Harbour() {
  Look l{Hex("#a9d6e0"), Hex("#2f8fa6"), Hex("#2a8c98"), Hex("#0f4c75"),
         Hex("#b5d98a"), Hex("#7fb066"), Hex("#9a8a72"), Hex("#5e5446"),
         Sand(), SandDark(), +1, nullptr, nullptr, nullptr};
  l.far = [](cairo_t* cr) {
    // The town across the water: hills, houses, a church.
    SmoothPath(cr, {{-20, 212}, {60, 170}, {200, 160}, {340, 178}, {480, 168}, {620, 150}, {780, 170}, {900, 160}, {1040, 180}, {1040, 212}});
    FillVertical(cr, 150, 212, Hex("#9cc58a"), Hex("#6f9a72"));
    Random rnd(4);
    for (int i = 0; i < 26; ++i) {
      double x = 30 + i * 38 + rnd.Uniform(-8, 8), base = 204 - rnd.Uniform(0, 20);
      const Rgba roofs[3] = {Coral(), Hex("#4f7fb0"), Hex("#b0603a")};
      landmark::House(cr, x, base, rnd.Uniform(14, 22), rnd.Uniform(16, 26), i % 2 ? SandLight() : Hex("#eef2f4"), roofs[i % 3]);
    }
    cairo_rectangle(cr, 515, 130, 12, 60);
    Fill(cr, Hex("#eef2f4"), true);
    Stroke(cr, WithAlpha(Abyss(), 0.5), 1);
    cairo_move_to(cr, 510, 131);
    cairo_line_to(cr, 521, 108);
    cairo_line_to(cr, 532, 131);
    cairo_close_path(cr);
    Fill(cr, Hex("#4f7fb0"));
  };
  l.sides = [](cairo_t* cr) {
    // A long pier on the left with its boats, another boat on the right.
    landmark::Pier(cr, 800, 1040, 470, 600);
    landmark::Boat(cr, 930, 560, 90, Coral());
    landmark::Boat(cr, 60, 420, 70, Hex("#4f7fb0"));
    landmark::Boat(cr, 880, 400, 60, Hex("#e9d34a"));
    for (double x : {850.0, 902.0, 954.0}) {
      cairo_rectangle(cr, x - 5, 446, 10, 24);
      FillVertical(cr, 446, 470, WoodLight(), WoodDark());
    }
  };
  l.ground = [](cairo_t* cr) {
    landmark::House(cr, 190, 300, 56, 60, SandLight(), Coral());
    landmark::House(cr, 760, 312, 50, 56, Hex("#eef2f4"), Hex("#4f7fb0"));
    for (auto [x, y] : {std::pair{150.0, 380.0}, {800.0, 420.0}, {230.0, 268.0}}) landmark::Pine(cr, x, y, 50, false);
    landmark::Flowers(cr, 300, 420, 545, 5, 14);
  };
  return l;
}

Look SealRocks() {
  Look l{Hex("#b5e3df"), Hex("#3fa7a8"), Hex("#2f9c98"), Hex("#12586a"),
         SandLight(), Sand(), Hex("#c6ab7c"), Hex("#8a6f4c"),
         SandLight(), Sand(), -1, nullptr, nullptr, nullptr};
  l.far = [](cairo_t* cr) {
    SmoothPath(cr, {{-20, 212}, {100, 190}, {260, 196}, {420, 182}, {600, 192}, {760, 178}, {900, 190}, {1040, 186}, {1040, 212}});
    FillVertical(cr, 178, 212, Hex("#b3bfc6"), Hex("#8796a0"));
    Random rnd(8);
    for (int i = 0; i < 9; ++i) {
      double w = rnd.Uniform(24, 70);
      landmark::Rock(cr, 40 + i * 120 + rnd.Uniform(-30, 30), 210, w, w * rnd.Uniform(0.35, 0.6), 50 + i);
    }
  };
  l.sides = [](cairo_t* cr) {
    // Skerries with seals basking on them.
    landmark::Rock(cr, 50, 420, 110, 90, 1);
    landmark::Seal(cr, 50, 346, 80, true);
    landmark::Rock(cr, 50, 300, 70, 40, 2);
    landmark::Rock(cr, 880, 590, 170, 150, 3);
    landmark::Seal(cr, 880, 470, 100, false);
    landmark::Rock(cr, 900, 330, 100, 70, 4);
    landmark::Seal(cr, 905, 290, 60, true);
    // Sandbars in the shallows.
    for (auto [x, y] : {std::pair{280.0, 240.0}, {690.0, 246.0}}) {
      Ellipse(cr, x, y, 70, 6);
      Fill(cr, WithAlpha(SandLight(), 0.8));
    }
  };
  l.ground = [](cairo_t* cr) {
    landmark::Rock(cr, 170, 330, 60, 40, 7);
    landmark::Rock(cr, 780, 360, 70, 50, 8);
    landmark::Seal(cr, 330, 548, 70, true);
    for (int i = 0; i < 12; ++i) {
      Ellipse(cr, 150 + i * 55, 548 + std::sin(i) * 8, 4, 2.5);
      Fill(cr, Hex("#fbe9f0"));
    }
  };
  return l;
}

Look CoralDrift() {
  Look l{Hex("#bff3ea"), Hex("#2fc0b8"), Hex("#3fc4c0"), Hex("#13708a"),
         Hex("#fbeed0"), Hex("#ecd3a0"), Hex("#e3c58e"), Hex("#b48c52"),
         Hex("#fbeed0"), Hex("#e3c58e"), +1, nullptr, nullptr, nullptr};
  l.far = [](cairo_t* cr) {
    for (auto [x, w] : {std::pair{120.0, 160.0}, {520.0, 120.0}, {830.0, 180.0}}) {
      Ellipse(cr, x, 206, w / 2, 9);
      Fill(cr, SandLight());
      landmark::Palm(cr, x - w * 0.15, 204, 44, 0.3);
      landmark::Palm(cr, x + w * 0.2, 204, 36, -0.3);
    }
  };
  l.sides = [](cairo_t* cr) {
    // Reef flats in the lagoon, pale under the surface.
    for (auto [x, y, w] : {std::tuple{60.0, 400.0, 120.0}, {900.0, 380.0, 140.0}, {60.0, 300.0, 90.0}, {930.0, 560.0, 120.0}}) {
      Ellipse(cr, x, y, w / 2, w / 7);
      Fill(cr, Hex("#8ff0dc", 0.6));
      for (int i = 0; i < 6; ++i) {
        Ellipse(cr, x - w * 0.35 + i * w * 0.14, y + std::sin(i * 2.0) * 4, 5, 3);
        Fill(cr, i % 2 ? Hex("#e8735a", 0.8) : Hex("#e57fa4", 0.8));
      }
    }
    landmark::Boat(cr, 120, 300, 60, Hex("#2fc0b8"));
  };
  l.ground = [](cairo_t* cr) {
    landmark::Palm(cr, 150, 420, 150, 0.4);
    landmark::Palm(cr, 190, 300, 110, 0.2);
    landmark::Palm(cr, 800, 440, 160, -0.45);
    landmark::Palm(cr, 770, 300, 100, -0.2);
    landmark::Flowers(cr, 300, 640, 560, 9, 16);
  };
  return l;
}

Look Lighthouse() {
  Look l{Hex("#a9cde0"), Hex("#2f7fa6"), Hex("#2a7a98"), Hex("#0a2f4a"),
         Hex("#c3d3a0"), Hex("#93a878"), Hex("#8d9aa6"), Hex("#56626e"),
         Hex("#c6bfa8"), Hex("#8a8270"), +1, nullptr, nullptr, nullptr};
  l.far = [](cairo_t* cr) {
    SmoothPath(cr, {{-20, 212}, {-20, 150}, {80, 140}, {180, 168}, {260, 180}, {330, 206}, {-20, 212}});
    FillVertical(cr, 140, 212, Hex("#8d9aa6"), Hex("#56626e"));
    landmark::Iceberg(cr, 560, 208, 90, 24, 6);
  };
  l.sides = [](cairo_t* cr) {
    // The point: a high rock on the right carrying the lighthouse.
    SmoothPath(cr, {{760, 620}, {790, 420}, {850, 370}, {930, 362}, {1000, 400}, {1030, 620}});
    FillVertical(cr, 362, 620, Hex("#9aa6ae"), Hex("#4d5862"), true);
    Stroke(cr, WithAlpha(Abyss(), 0.6), 1.4);
    SmoothPath(cr, {{800, 400}, {850, 372}, {930, 366}, {990, 396}, {930, 386}, {850, 390}});
    Fill(cr, Hex("#93a878"));
    landmark::Lighthouse(cr, 900, 380, 290, false);
    landmark::Rock(cr, 50, 440, 100, 80, 9);
    landmark::Rock(cr, 40, 330, 70, 40, 10);
  };
  l.ground = [](cairo_t* cr) {
    landmark::House(cr, 180, 300, 60, 58, Hex("#eef2f4"), Coral());
    landmark::Rock(cr, 160, 440, 60, 40, 11);
    landmark::Flowers(cr, 260, 380, 548, 12, 10);
  };
  return l;
}

Look Fjord() {
  Look l{Hex("#7fa9c4"), Hex("#1f5f86"), Hex("#1f6f8a"), Hex("#0a2f4a"),
         Hex("#9cc08a"), Hex("#5f8a66"), Hex("#6d7b8a"), Hex("#3d4a5e"),
         Hex("#9a9a8a"), Hex("#5e5a50"), -1, nullptr, nullptr, nullptr};
  l.far = [](cairo_t* cr) {
    landmark::Aurora(cr, 0, 1024, 20, 120, 5);
    landmark::Mountain(cr, 300, 212, 200, 90, 31, true);
    landmark::Mountain(cr, 520, 212, 240, 110, 32, true);
  };
  l.sides = [](cairo_t* cr) {
    // The fjord's walls: steep dark mountains with pines on their feet.
    landmark::Mountain(cr, -140, 560, 330, 440, 33, true);
    landmark::Mountain(cr, 700, 640, 420, 540, 34, true);
    for (auto [x, y, h] : {std::tuple{20.0, 470.0, 70.0}, {70.0, 500.0, 60.0}, {900.0, 560.0, 80.0}, {960.0, 600.0, 60.0}, {850.0, 600.0, 50.0}})
      landmark::Pine(cr, x, y, h, false);
  };
  l.ground = [](cairo_t* cr) {
    for (auto [x, y, h] : {std::tuple{150.0, 330.0, 70.0}, {180.0, 460.0, 80.0}, {790.0, 340.0, 70.0}, {780.0, 480.0, 80.0}, {230.0, 270.0, 50.0}})
      landmark::Pine(cr, x, y, h, false);
    landmark::House(cr, 720, 290, 48, 50, Hex("#b0603a"), Hex("#5e3a22"));
  };
  return l;
}

Look GlacierCrown() {
  Look l{Hex("#cfe8f2"), Hex("#4a9cc0"), Hex("#3f9cc0"), Hex("#0f4c75"),
         Hex("#b9df8c"), Hex("#7fbf68"), Hex("#a9b7c2"), Hex("#6a7a88"),
         Hex("#d8d2bc"), Hex("#a09878"), -1, nullptr, nullptr, nullptr};
  l.far = [](cairo_t* cr) {
    // The crown itself, towering behind the island.
    landmark::GlacierCrown(cr, 470, 214, 560, 190);
    landmark::Mountain(cr, -60, 212, 260, 80, 41, true);
    landmark::Mountain(cr, 820, 212, 260, 90, 42, true);
  };
  l.sides = [](cairo_t* cr) {
    landmark::Iceberg(cr, -10, 460, 120, 100, 43);
    landmark::Iceberg(cr, 860, 600, 170, 150, 44);
    landmark::Iceberg(cr, 900, 330, 90, 50, 45);
  };
  l.ground = [](cairo_t* cr) {
    landmark::Flowers(cr, 260, 420, 552, 61, 30);
    landmark::Flowers(cr, 640, 810, 540, 62, 30);
    landmark::Flowers(cr, 200, 740, 250, 63, 30);
    landmark::Rock(cr, 170, 330, 60, 44, 46);
    landmark::Rock(cr, 790, 360, 50, 40, 47);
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

Image Backdrop(const Look& look, int location) {
  return Picture(kW, kH, [&](cairo_t* cr) {
    Sea(cr, look);
    look.far(cr);
    look.sides(cr);
    Island(cr, look);
    look.ground(cr);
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
              {"seaweed04", 470, 100, 6}, {"coquina01", 600, 100, 7}, {"seaweed09", 760, 100, 8},
              {"coral05", 860, 158, 10}, {"seaweed08", 130, 158, 2}};
    case 3:
      return {{"coral01", 10, 100, 1}, {"coral03", 130, 100, 2}, {"coral04", 260, 100, 3},
              {"coral02", 360, 100, 4}, {"coral05", 460, 100, 5}, {"starfish01", 560, 100, 6},
              {"coral01", 640, 100, 7}, {"coral03", 760, 100, 8}, {"seaweed04", 880, 158, 9},
              {"coral04", 910, 158, 10}};
    case 4:
      return {{"seaweed07", 30, 100, 1}, {"seaweed09", 200, 100, 3}, {"coral02", 360, 100, 4},
              {"seaweed01", 520, 100, 6}, {"coquina01", 640, 100, 7}, {"seaweed03", 760, 100, 9},
              {"seaweed06", 880, 158, 10}};
    case 5:
      return {{"seaweed05", 20, 100, 2}, {"seaweed03", 150, 100, 3}, {"starfish01", 320, 100, 5},
              {"seaweed02", 450, 100, 6}, {"seaweed07", 600, 100, 8}, {"seaweed01", 780, 100, 9},
              {"seaweed08", 900, 158, 10}};
    default:
      return {{"seaweed08", 30, 100, 1}, {"coral04", 150, 100, 3}, {"seaweed06", 300, 100, 4},
              {"starfish01", 430, 100, 5}, {"coral05", 530, 100, 6}, {"seaweed09", 660, 100, 8},
              {"coquina01", 800, 100, 9}, {"seaweed05", 880, 158, 10}};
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

struct Built {
  Image back;
  std::vector<Cover> covers;
};

// Drawing a location takes a while: each is drawn once per run.
const Built& Build(int location) {
  static std::map<int, Built> built;
  auto it = built.find(location);
  if (it != built.end()) return it->second;
  Look look = LookOf(location);
  Built b;
  b.back = Backdrop(look, location);
  b.covers = Covers(b.back, look, location);
  return built.emplace(location, std::move(b)).first->second;
}

}  // namespace

std::vector<std::pair<double, double>> LocationFloor(int location) {
  std::vector<std::pair<double, double>> points;
  for (const auto& p : kFloors[location - 1]) points.push_back({p[0], p[1]});
  return points;
}

std::vector<LocationRow> LocationRows(int location) {
  const int first = 10 * (location - 1);
  std::vector<LocationRow> rows;
  rows.push_back({Id(location, "BACK"), 0, 0, 70, 0});
  const Built& b = Build(location);
  for (std::size_t k = 0; k < b.covers.size(); ++k)
    rows.push_back({Id(location, CoverWord(static_cast<int>(k)).c_str()), b.covers[k].x, b.covers[k].y,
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
    const Built& b = Build(n);
    std::string dir = "images/locations/" + std::to_string(n) + "/";
    out.WritePng(dir + "back.png", b.back);
    for (std::size_t k = 0; k < b.covers.size(); ++k) {
      std::string word = CoverWord(static_cast<int>(k));
      std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
      out.WritePng(dir + word + ".png", b.covers[k].image);
    }
  }
}
