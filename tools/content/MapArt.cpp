#include "MapArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "Landmarks.h"
#include "Style.h"
#include "Text.h"
#include "WorldPaint.h"

using namespace style;
using namespace world;

namespace {

const std::string kMap = "images/gui/map/";

// The dots of the sixty levels, where the map's layout puts them.
const double kDots[60][2] = {
    {208, 96},  {237, 109}, {265, 119}, {293, 128}, {321, 136}, {349, 143}, {378, 150}, {407, 156},
    {436, 161}, {464, 167}, {494, 171}, {524, 176}, {552, 182}, {581, 188}, {609, 195}, {639, 202},
    {666, 209}, {695, 217}, {723, 224}, {751, 230}, {780, 237}, {811, 241}, {839, 244}, {869, 248},
    {897, 257}, {911, 280}, {894, 303}, {870, 318}, {843, 330}, {816, 335}, {785, 336}, {753, 334},
    {725, 332}, {695, 329}, {666, 327}, {637, 327}, {607, 326}, {578, 324}, {548, 323}, {521, 323},
    {490, 323}, {458, 327}, {431, 332}, {403, 341}, {377, 354}, {352, 371}, {331, 391}, {313, 414},
    {297, 437}, {284, 462}, {274, 492}, {268, 524}, {268, 552}, {273, 580}, {283, 608}, {298, 633},
    {319, 652}, {344, 668}, {371, 679}, {400, 686}};

using Points = std::vector<std::pair<double, double>>;

// The six locations on the chart: each one's land drawn round its stretch of the route,
// so that its ten dots lie on it, with the waters inside it (a lagoon, the fjord). Its
// frozen cover is that land grown a little, the ice reaching over the beach.
struct Region {
  Points land;
  std::vector<Points> waters;
};
const Region kRegions[6] = {
    // Frostwater Harbour: a green shore in the north-west.
    {{{70, 92}, {150, 78}, {250, 80}, {330, 94}, {400, 120}, {455, 142}, {480, 160}, {474, 184}, {440, 196},
      {380, 202}, {300, 216}, {220, 232}, {140, 238}, {84, 226}, {66, 170}},
     {}},
    // Seal Rock Shallows: rocky ground in the north with its skerries.
    {{{488, 150}, {502, 108}, {540, 80}, {620, 72}, {700, 76}, {756, 96}, {784, 140}, {774, 190}, {766, 232},
      {752, 248}, {712, 246}, {650, 236}, {582, 222}, {522, 202}, {490, 184}},
     {}},
    // Coral Drift: an atoll in the east round its lagoon.
    {{{774, 226}, {802, 212}, {860, 212}, {920, 226}, {962, 260}, {988, 320}, {988, 400}, {958, 448}, {900, 466},
      {850, 454}, {822, 420}, {806, 372}, {802, 346}, {784, 302}, {770, 262}},
     {{{905, 350}, {935, 335}, {965, 352}, {968, 392}, {940, 412}, {908, 400}}}},
    // Lighthouse Point: a rocky island in the middle of the sea.
    {{{510, 318}, {532, 300}, {600, 294}, {680, 296}, {750, 302}, {790, 318}, {796, 345}, {782, 382}, {756, 420},
      {700, 444}, {620, 448}, {560, 430}, {522, 396}, {508, 352}},
     {}},
    // Aurora Fjord: mountains in the west round a long arm of the sea.
    {{{64, 302}, {150, 292}, {250, 296}, {330, 304}, {420, 306}, {500, 308}, {508, 326}, {494, 344}, {450, 352},
      {410, 364}, {380, 380}, {356, 402}, {338, 426}, {320, 452}, {300, 476}, {270, 480}, {200, 480}, {120, 474},
      {70, 460}, {56, 400}, {58, 340}},
     {{{54, 372}, {120, 352}, {200, 348}, {262, 362}, {276, 384}, {262, 410}, {200, 424}, {120, 426}, {54, 412}}}},
    // The Glacier Crown: an island in the south crowned by its glacier, round a bay.
    {{{252, 484}, {300, 478}, {334, 500}, {346, 556}, {380, 590}, {430, 592}, {452, 560}, {462, 500}, {500, 470},
      {580, 466}, {628, 490}, {640, 560}, {630, 640}, {580, 690}, {480, 712}, {400, 712}, {340, 702}, {300, 674},
      {268, 640}, {252, 600}, {246, 540}},
     {}}};

// The names on the chart, written on the sea beside their lands, clear of the route.
struct Name {
  const char* text;
  double cx, y;  // the middle of the lettering's top
};
const Name kNames[6] = {{"Frostwater Harbour", 190, 252}, {"Seal Rock Shallows", 632, 32},
                        {"Coral Drift", 900, 480},       {"Lighthouse Point", 640, 250},
                        {"Aurora Fjord", 150, 492},      {"The Glacier Crown", 748, 612}};

Image Lettering(const std::string& text) {
  Text font("DejaVuSans-Bold.ttf", 15);
  return font.Render(text, {Hex("#ffffff"), IcePale(), 2.0, NightSea(), 1, 1.5, 1, 0.4, 0.0, 0, {}});
}

void Land(cairo_t* cr, const Points& outline, const Rgba& top, const Rgba& bottom, double y0, double y1) {
  // A pale shallow rim, then the land with its beach.
  cairo_save(cr);
  SmoothPath(cr, outline, true);
  Stroke(cr, Hex("#bfeee4", 0.8), 14);
  SmoothPath(cr, outline, true);
  Stroke(cr, SandLight(), 5);
  SmoothPath(cr, outline, true);
  FillVertical(cr, y0, y1, top, bottom, true);
  Stroke(cr, WithAlpha(SandDark(), 0.8), 1.2);
  cairo_restore(cr);
}

void LandOf(cairo_t* cr, int location, const Rgba& top, const Rgba& bottom) {
  const Points& land = kRegions[location - 1].land;
  double y0 = land[0].second, y1 = y0;
  for (auto [x, y] : land) y0 = std::min(y0, y), y1 = std::max(y1, y);
  Land(cr, land, top, bottom, y0, y1);
}

// The waters inside a land: a lagoon, or an arm of the sea that opens through the beach
// where it meets the shore. Their sandy edge runs only along the land.
void Waters(cairo_t* cr, int location, const Rgba& top, const Rgba& bottom) {
  const Region& region = kRegions[location - 1];
  for (const Points& water : region.waters) {
    double y0 = water[0].second, y1 = y0;
    for (auto [x, y] : water) y0 = std::min(y0, y), y1 = std::max(y1, y);
    SmoothPath(cr, water, true);
    FillVertical(cr, y0, y1, top, bottom);
    cairo_save(cr);
    SmoothPath(cr, region.land, true);
    cairo_clip(cr);
    SmoothPath(cr, water, true);
    Stroke(cr, WithAlpha(SandLight(), 0.9), 2.5);
    cairo_restore(cr);
  }
}

Image MapBack() {
  Image image = Picture(1024, 768, [](cairo_t* cr) {
    // The open sea of the chart: deeper toward the edges.
    cairo_rectangle(cr, 0, 0, 1024, 768);
    FillVertical(cr, 0, 768, Hex("#5fb3cf"), Hex("#2f7fa6"));
    cairo_rectangle(cr, 0, 0, 1024, 768);
    FillRadial(cr, 512, 380, 700, Hex("#ffffff", 0.18), Hex("#0a2f4a", 0.35));
    Random rnd(77);
    for (int i = 0; i < 90; ++i) {
      double x = rnd.Uniform(0, 1024), y = rnd.Uniform(0, 768);
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + 4, y - 3, x + 8, y - 3, x + 12, y);
      cairo_curve_to(cr, x + 16, y - 3, x + 20, y - 3, x + 24, y);
    }
    Stroke(cr, Hex("#ffffff", 0.28), 1.2);

    // 1. Frostwater Harbour: its town along the southern shore, its pier and boats.
    LandOf(cr, 1, Hex("#9ccf7a"), Hex("#5fa05a"));
    for (int i = 0; i < 7; ++i)
      landmark::House(cr, 96 + i * 24, 222 - (i % 2) * 6 - i * 3, 16, 18, i % 2 ? SandLight() : Hex("#e9eef2"),
                      i % 3 ? Coral() : Hex("#4f7fb0"));
    landmark::Pier(cr, 270, 320, 206, 214);
    landmark::Boat(cr, 336, 226, 22, Coral());
    for (auto [x, y] : {std::pair{110.0, 128.0}, {160.0, 108.0}, {300.0, 108.0}, {130.0, 170.0}})
      landmark::Pine(cr, x, y, 26, false);

    // 2. Seal Rock Shallows: skerries with their seals on the northern shore.
    LandOf(cr, 2, Hex("#cfe9c4"), Hex("#9fd3c0"));
    for (auto [x, y, w] : {std::tuple{552.0, 130.0, 38.0}, {630.0, 112.0, 34.0}, {708.0, 124.0, 44.0}, {748.0, 170.0, 28.0}}) {
      landmark::Rock(cr, x, y, w, w * 0.6, static_cast<unsigned>(x));
      landmark::Seal(cr, x + w * 0.05, y - w * 0.45, w * 0.6, static_cast<int>(x) % 2 == 0);
    }

    // 3. Coral Drift: an atoll with its lagoon and palms.
    LandOf(cr, 3, Hex("#f7e8c6"), Hex("#e3c58e"));
    Waters(cr, 3, Hex("#8ff0dc"), Hex("#3fc4b8"));
    for (int i = 0; i < 6; ++i) {
      Ellipse(cr, 918 + i * 8, 372 + std::sin(i) * 12, 4, 3);
      Fill(cr, i % 2 ? Coral() : Hex("#e57fa4"));
    }
    for (auto [x, y] : {std::pair{958.0, 300.0}, {968.0, 430.0}, {850.0, 430.0}, {926.0, 262.0}})
      landmark::Palm(cr, x, y, 32, 0.4);

    // 4. Lighthouse Point: a rocky island, its lighthouse on the eastern cape.
    LandOf(cr, 4, Hex("#b9c7a0"), Hex("#8a9a78"));
    landmark::Rock(cr, 610, 420, 56, 34, 4);
    landmark::Lighthouse(cr, 752, 404, 62);
    landmark::House(cr, 706, 420, 20, 20, Hex("#ffffff"), Coral());

    // 5. Aurora Fjord: dark mountains round the arm of the sea, the aurora over them.
    LandOf(cr, 5, Hex("#7fa88a"), Hex("#4f7a66"));
    landmark::Aurora(cr, 70, 330, 290, 40, 5);
    for (auto [x, w, h] : {std::tuple{80.0, 100.0, 46.0}, {170.0, 110.0, 40.0}})
      landmark::Mountain(cr, x, 346, w, h, static_cast<unsigned>(x) + 9, true);
    Waters(cr, 5, Hex("#4fa0c4"), Hex("#2f7fa6"));
    for (auto [x, w, h] : {std::tuple{80.0, 90.0, 44.0}, {160.0, 100.0, 40.0}})
      landmark::Mountain(cr, x, 470, w, h, static_cast<unsigned>(x) + 3, true);
    for (double x : {290.0, 320.0, 350.0}) landmark::Pine(cr, x, 340, 22, false);

    // 6. The Glacier Crown: the crown on the eastern height, flowers round the bay.
    LandOf(cr, 6, Hex("#a9d48c"), Hex("#6fae68"));
    landmark::GlacierCrown(cr, 550, 620, 160, 136);
    landmark::Flowers(cr, 330, 600, 690, 66, 24);

    // The route of the campaign, dot to dot.
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int i = 0; i < 60; ++i) {
      if (i == 0) cairo_move_to(cr, kDots[i][0], kDots[i][1]);
      else cairo_line_to(cr, kDots[i][0], kDots[i][1]);
    }
    Stroke(cr, WithAlpha(NightSea(), 0.35), 6);
    const double dash[] = {6, 6};
    cairo_set_dash(cr, dash, 2, 0);
    for (int i = 0; i < 60; ++i) {
      if (i == 0) cairo_move_to(cr, kDots[i][0], kDots[i][1]);
      else cairo_line_to(cr, kDots[i][0], kDots[i][1]);
    }
    Stroke(cr, Hex("#ffffff", 0.85), 2.4);
    cairo_set_dash(cr, nullptr, 0, 0);

    // A compass rose and a soft frame round the chart.
    cairo_save(cr);
    cairo_translate(cr, 930, 580);
    for (int i = 0; i < 8; ++i) {
      double a = i * M_PI / 4, len = i % 2 ? 22 : 40;
      cairo_move_to(cr, std::cos(a - 0.3) * 8, std::sin(a - 0.3) * 8);
      cairo_line_to(cr, std::cos(a) * len, std::sin(a) * len);
      cairo_line_to(cr, std::cos(a + 0.3) * 8, std::sin(a + 0.3) * 8);
      cairo_close_path(cr);
      Fill(cr, i % 2 ? Hex("#ffffff", 0.7) : Gold(), true);
      Stroke(cr, WithAlpha(NightSea(), 0.7), 1.0);
    }
    cairo_restore(cr);
    cairo_rectangle(cr, 0, 0, 1024, 768);
    cairo_rectangle(cr, 10, 10, 1004, 748);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fill(cr, WithAlpha(NightSea(), 0.9));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_rectangle(cr, 11, 11, 1002, 746);
    Stroke(cr, Hex("#ffffff", 0.8), 2);
  });
  for (const MapLabel& label : MapLabels()) image.Composite(Lettering(label.text), label.left, label.top);
  return image;
}

// The land of a location filled, its waters too when `withWaters`, else cut out of it;
// `grow` widens the outline by that many pixels.
Image Mask(int location, bool withWaters, double grow) {
  return Picture(1024, 768, [&](cairo_t* cr) {
    SmoothPath(cr, kRegions[location - 1].land, true);
    Fill(cr, Hex("#ffffff"), true);
    if (grow > 0) Stroke(cr, Hex("#ffffff"), 2 * grow);
    cairo_new_path(cr);
    if (withWaters) return;
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (const Points& water : kRegions[location - 1].waters) {
      SmoothPath(cr, water, true);
      cairo_fill(cr);
    }
  });
}

// A location's frozen cover: the chart under its land turned to ice, reaching a little
// over the beach, cut to the land's outline.
struct CoverPicture {
  Image image;
  int x, y;
};

// The rectangle of a location's cover: its land grown by the ice's reach. Its corner
// stays where the map's layout first put the covers when the land lies close below and
// right of it (the picture then starts with a clear margin).
const int kIceReach = 6;
const int kFirstCorners[6][2] = {{50, 65}, {507, 38}, {815, 303}, {297, 357}, {69, 319}, {365, 420}};

void CoverBox(int location, const Image& mask, int& x0, int& y0, int& w, int& h) {
  int x1 = -1, y1 = -1;
  x0 = mask.Width(), y0 = mask.Height();
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = 0; x < mask.Width(); ++x)
      if (mask.AlphaAt(x, y)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  const int* first = kFirstCorners[location - 1];
  if (x0 >= first[0] && x0 - first[0] <= 40) x0 = first[0];
  if (y0 >= first[1] && y0 - first[1] <= 40) y0 = first[1];
  w = x1 - x0 + 1, h = y1 - y0 + 1;
}

CoverPicture Cover(const Image& back, int location, unsigned seed) {
  const Image mask = Mask(location, true, kIceReach);
  int x, y, w, h;
  CoverBox(location, mask, x, y, w, h);
  return {FrozenPatch(back.Crop(x, y, w, h), mask.Crop(x, y, w, h), seed), x, y};
}

const char* const kCoverFiles[6] = {"harbour_frozen.png", "seal_rocks_frozen.png", "coral_frozen.png",
                                    "lighthouse_frozen.png", "fjord_frozen.png",  "glacier_frozen.png"};

Image Penguins(unsigned seed) {
  return Picture(90, 64, [&](cairo_t* cr) {
    Random rnd(seed);
    SmoothPath(cr, {{4, 56}, {10, 44}, {40, 40}, {76, 42}, {86, 54}, {60, 62}, {20, 62}});
    FillVertical(cr, 40, 62, Hex("#ffffff"), IceLight(), true);
    Stroke(cr, WithAlpha(IceDeep(), 0.6), 1.2);
    for (int i = 0; i < 3; ++i) landmark::Penguin(cr, 24 + i * 20 + rnd.Uniform(-3, 3), 50 - (i % 2) * 3, 22 + rnd.Uniform(-3, 3));
  });
}

Image Whales() {
  return Picture(170, 100, [](cairo_t* cr) {
    landmark::Whale(cr, 110, 80, 70);
    for (int i = 0; i < 3; ++i) {
      Ellipse(cr, 40 + i * 50, 86, 26, 3);
      Stroke(cr, Hex("#ffffff", 0.6), 1.2);
    }
  });
}

// The level dots: an ice gem in a ring (big for the first level of a location).
Image Dot(int size, int state) {  // 0 normal, 1 over, 2 pressed (the level chosen), 3 off
  Image image(size, size);
  double c = size / 2.0, r = size / 2.0 - 3;
  RoundBox disc{c - r, c - r, c + r, c + r, r};
  if (state == 1) SoftBox(image, disc, WithAlpha(SeaLight(), 0.9), 2.5);
  if (state == 2) SoftBox(image, disc, WithAlpha(Gold(), 0.9), 2.5);
  SoftBox(image, disc.Moved(0.5, 1.2), Shadow(state == 3 ? 0.2 : 0.4), 1.5);
  Rgba top = Hex("#ffffff"), bottom = IceBlue(), rim = NightSea();
  if (state == 1) bottom = SeaLight(), rim = SeaDeep();
  if (state == 2) top = GoldLight(), bottom = Gold(), rim = WoodDark();
  if (state == 3) top = Frost(), bottom = FrostDark(), rim = Hex("#7d8a92");
  ShadeBox(image, disc, [&](const BoxSample& s) {
    if (s.depth < 1.5) return rim;
    if (s.depth < 2.6) return Hex("#ffffff", 0.9);
    double t = (s.y - disc.y0) / (2 * r);
    Rgba col = Mix(top, bottom, t);
    return Mix(col, Hex("#ffffff"), 0.45 * (1.0 - SmoothStep(0.3, 0.5, t)));
  });
  cairo_t* cr = image.Draw();
  SetSource(cr, WithAlpha(state == 3 ? Hex("#7d8a92") : rim, 0.55));
  cairo_set_line_width(cr, size > 24 ? 1.6 : 1.1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SnowflakePath(cr, c, c, r * 0.55);
  cairo_stroke(cr);
  image.EndDraw();
  return image;
}

}  // namespace

double MapDotX(int level) { return kDots[level][0]; }
double MapDotY(int level) { return kDots[level][1]; }

Image MapIsland(int location, bool withWaters) { return Mask(location, withWaters, 0); }

std::vector<MapLabel> MapLabels() {
  std::vector<MapLabel> labels;
  for (const Name& name : kNames) {
    const Image lettering = Lettering(name.text);
    const int left = static_cast<int>(name.cx - lettering.Width() / 2.0), top = static_cast<int>(name.y);
    // The lettering's ink, without the picture's clear margin.
    int x0 = lettering.Width(), y0 = lettering.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < lettering.Height(); ++y)
      for (int x = 0; x < lettering.Width(); ++x)
        if (lettering.AlphaAt(x, y) > 16) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    labels.push_back({name.text, left, top, left + x0, top + y0, x1 - x0 + 1, y1 - y0 + 1});
  }
  return labels;
}

std::vector<MapCover> MapCovers() {
  std::vector<MapCover> covers;
  for (int n = 1; n <= 6; ++n) {
    MapCover c{kCoverFiles[n - 1], n, 0, 0};
    int w, h;
    CoverBox(n, Mask(n, true, kIceReach), c.x, c.y, w, h);
    covers.push_back(c);
  }
  return covers;
}

void MakeMapArt(Output& out) {
  Image back = MapBack();
  out.WritePng(kMap + "back.png", back);
  const char* states[] = {"", "_over", "_press", "_off"};
  for (int s = 0; s < 4; ++s) {
    out.WritePng(kMap + "bigdot" + std::string(states[s]) + ".png", Dot(32, s));
    out.WritePng(kMap + "smalldot" + std::string(states[s]) + ".png", Dot(20, s));
  }
  // The frozen covers, each hiding one location until its levels are won.
  for (int n = 1; n <= 6; ++n) out.WritePng(kMap + kCoverFiles[n - 1], Cover(back, n, static_cast<unsigned>(n)).image);
  out.WritePng(kMap + "whales.png", Whales());
  out.WritePng(kMap + "penguins1.png", Penguins(1));
  out.WritePng(kMap + "penguins2.png", Penguins(2));
}
