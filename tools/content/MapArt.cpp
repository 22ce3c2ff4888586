#include "MapArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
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

// The six locations on the chart: the outline of each one's land, and the rectangle of
// its frozen cover (where the map's layout places that picture).
struct Region {
  Points land;
  int x, y, w, h;
};
const Region kHarbour{{{60, 75}, {300, 70}, {470, 80}, {485, 120}, {400, 150}, {300, 170}, {220, 190}, {140, 222}, {70, 226}, {56, 150}},
                      50, 65, 450, 170};
const Region kSealRocks{{{515, 48}, {800, 46}, {808, 120}, {790, 220}, {700, 244}, {580, 244}, {522, 200}, {514, 100}},
                        507, 38, 310, 215};
const Region kCoral{{{845, 322}, {900, 310}, {975, 322}, {1000, 375}, {985, 438}, {930, 455}, {860, 448}, {826, 400}},
                    815, 303, 195, 160};
const Region kLighthouse{{{560, 395}, {620, 374}, {700, 370}, {770, 385}, {800, 420}, {760, 452}, {660, 462}, {580, 448}},
                         297, 357, 520, 120};
const Region kFjord{{{76, 330}, {200, 326}, {280, 350}, {304, 430}, {292, 520}, {230, 570}, {80, 572}, {74, 450}},
                    69, 319, 240, 260};
const Region kGlacier{{{380, 560}, {450, 470}, {560, 450}, {650, 490}, {670, 580}, {620, 640}, {500, 655}, {400, 630}},
                      365, 420, 320, 240};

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

void LandOf(cairo_t* cr, const Region& r, const Rgba& top, const Rgba& bottom) {
  Land(cr, r.land, top, bottom, r.y, r.y + r.h);
}

void Label(Image& image, const std::string& text, double cx, double y) {
  Text font("DejaVuSans-Bold.ttf", 15);
  Image lettering = font.Render(text, {Hex("#ffffff"), IcePale(), 2.0, NightSea(), 1, 1.5, 1, 0.4, 0.0, 0, {}});
  image.Composite(lettering, static_cast<int>(cx - lettering.Width() / 2.0), static_cast<int>(y));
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

    // 1. Frostwater Harbour: a green shore in the north-west with its town and pier.
    LandOf(cr, kHarbour, Hex("#9ccf7a"), Hex("#5fa05a"));
    for (int i = 0; i < 7; ++i)
      landmark::House(cr, 90 + i * 24, 205 - (i % 2) * 8 - i * 9, 16, 18,
                      i % 2 ? SandLight() : Hex("#e9eef2"), i % 3 ? Coral() : Hex("#4f7fb0"));
    landmark::Pier(cr, 250, 310, 190, 198);
    landmark::Boat(cr, 330, 205, 22, Coral());
    landmark::Boat(cr, 440, 170, 18, Hex("#4f7fb0"));
    for (auto [x, y] : {std::pair{300.0, 100.0}, {360.0, 96.0}, {420.0, 100.0}, {120.0, 110.0}})
      landmark::Pine(cr, x, y, 26, false);

    // 2. Seal Rock Shallows: a rocky coast in the north with skerries and their seals.
    LandOf(cr, kSealRocks, Hex("#cfe9c4"), Hex("#9fd3c0"));
    for (auto [x, y, w] : {std::tuple{565.0, 135.0, 40.0}, {645.0, 125.0, 34.0}, {725.0, 150.0, 46.0},
                           {785.0, 195.0, 30.0}, {600.0, 235.0, 36.0}, {700.0, 240.0, 28.0}}) {
      landmark::Rock(cr, x, y, w, w * 0.6, static_cast<unsigned>(x));
      landmark::Seal(cr, x + w * 0.05, y - w * 0.45, w * 0.6, static_cast<int>(x) % 2 == 0);
    }

    // 3. Coral Drift: an atoll in the east with its lagoon and palms.
    LandOf(cr, kCoral, Hex("#f7e8c6"), Hex("#e3c58e"));
    SmoothPath(cr, {{865, 345}, {920, 330}, {960, 355}, {955, 410}, {910, 428}, {865, 410}, {855, 375}});
    FillVertical(cr, 330, 428, Hex("#8ff0dc"), Hex("#3fc4b8"));
    for (auto [x, y] : {std::pair{850.0, 345.0}, {985.0, 400.0}, {900.0, 448.0}, {960.0, 328.0}})
      landmark::Palm(cr, x, y, 34, 0.4);
    for (int i = 0; i < 8; ++i) {
      Ellipse(cr, 880 + i * 9, 385 + std::sin(i) * 14, 4, 3);
      Fill(cr, i % 2 ? Coral() : Hex("#e57fa4"));
    }

    // 4. Lighthouse Point: a rocky island in the middle of the sea.
    LandOf(cr, kLighthouse, Hex("#b9c7a0"), Hex("#8a9a78"));
    landmark::Rock(cr, 630, 448, 60, 36, 4);
    landmark::Lighthouse(cr, 770, 432, 70);
    landmark::House(cr, 725, 445, 20, 20, Hex("#ffffff"), Coral());

    // 5. Aurora Fjord: dark mountains in the west round a narrow arm of the sea.
    LandOf(cr, kFjord, Hex("#7fa88a"), Hex("#4f7a66"));
    landmark::Aurora(cr, 80, 300, 330, 50, 5);
    for (auto [x, w, h] : {std::tuple{80.0, 110.0, 70.0}, {170.0, 120.0, 64.0}})
      landmark::Mountain(cr, x, 400, w, h, static_cast<unsigned>(x) + 9, true);
    // The fjord's arm of the sea, open to the west, with mountains on both banks.
    SmoothPath(cr, {{40, 400}, {160, 396}, {250, 404}, {270, 418}, {240, 432}, {150, 436}, {40, 440}});
    FillVertical(cr, 396, 440, Hex("#4fa0c4"), Hex("#2f7fa6"));
    for (auto [x, w, h] : {std::tuple{84.0, 120.0, 80.0}, {180.0, 110.0, 70.0}})
      landmark::Mountain(cr, x, 520, w, h, static_cast<unsigned>(x) + 3, true);
    for (double x : {100.0, 130.0, 210.0, 250.0, 280.0}) landmark::Pine(cr, x, 556, 26, false);

    // 6. The Glacier Crown: an island in the south crowned by its glacier.
    LandOf(cr, kGlacier, Hex("#a9d48c"), Hex("#6fae68"));
    landmark::GlacierCrown(cr, 530, 600, 200, 150);
    landmark::Flowers(cr, 420, 640, 635, 66, 30);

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
    cairo_translate(cr, 930, 560);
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
  Label(image, "Frostwater Harbour", 300, 104);
  Label(image, "Seal Rock Shallows", 680, 70);
  Label(image, "Coral Drift", 912, 432);
  Label(image, "Lighthouse Point", 650, 380);
  Label(image, "Aurora Fjord", 120, 548);
  Label(image, "The Glacier Crown", 530, 660);
  return image;
}

// A frozen cover over a location: its land grown a little from its middle, within the
// cover's rectangle; the skerries and boats round the land freeze with it.
Image Cover(const Image& back, const Region& r, unsigned seed) {
  double cx = 0, cy = 0;
  for (auto [x, y] : r.land) cx += x, cy += y;
  cx /= r.land.size();
  cy /= r.land.size();
  Points blob;
  for (auto [x, y] : r.land)
    blob.push_back({std::clamp(cx + (x - cx) * 1.12 - r.x, 3.0, r.w - 3.0),
                    std::clamp(cy + (y - cy) * 1.15 - r.y, 3.0, r.h - 3.0)});
  return FrozenPatch(back.Crop(r.x, r.y, r.w, r.h), [&](cairo_t* cr) { SmoothPath(cr, blob, true); }, seed);
}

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

void MakeMapArt(Output& out) {
  Image back = MapBack();
  out.WritePng(kMap + "back.png", back);
  const char* states[] = {"", "_over", "_press", "_off"};
  for (int s = 0; s < 4; ++s) {
    out.WritePng(kMap + "bigdot" + std::string(states[s]) + ".png", Dot(32, s));
    out.WritePng(kMap + "smalldot" + std::string(states[s]) + ".png", Dot(20, s));
  }
  // The frozen covers, each hiding one location until its levels are won.
  const std::pair<const char*, const Region*> covers[] = {
      {"harbour_frozen.png", &kHarbour},   {"seal_rocks_frozen.png", &kSealRocks},
      {"coral_frozen.png", &kCoral},       {"lighthouse_frozen.png", &kLighthouse},
      {"fjord_frozen.png", &kFjord},       {"glacier_frozen.png", &kGlacier}};
  unsigned seed = 1;
  for (const auto& [name, region] : covers) out.WritePng(kMap + name, Cover(back, *region, seed++));
  out.WritePng(kMap + "whales.png", Whales());
  out.WritePng(kMap + "penguins1.png", Penguins(1));
  out.WritePng(kMap + "penguins2.png", Penguins(2));
}
