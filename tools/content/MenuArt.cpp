#include "MenuArt.h"

#include <cmath>
#include <string>

#include "Landmarks.h"
#include "Style.h"
#include "Text.h"
#include "WorldPaint.h"

using namespace style;
using namespace world;

namespace {

const std::string kGui = "images/gui/";

// ---- The play button ---------------------------------------------------------------------

// 260 x 150: an ice arrow over a plaque. The game writes "Play" with its base line 58
// pixels below the middle less half the big font's height (75), so at y 96 of the picture:
// the plaque stands round that line, the arrow above it.
Image PlayButton(int state) {  // 0 normal, 1 over, 2 pressed
  const int w = 260, h = 150;
  const double dy = state == 2 ? 1.5 : 0;
  Image image(w, h);
  RoundBox plaque{12, 54 + dy, 248, 106 + dy, 22};
  if (state == 1) SoftBox(image, plaque, WithAlpha(SeaLight(), 0.8), 5.0);
  SoftBox(image, plaque.Moved(0.8, state == 2 ? 1.0 : 2.5), Shadow(0.4), 3.0);
  Rgba top = state == 1 ? SeaLight() : state == 2 ? SeaDeep() : SeaGreen();
  Rgba bottom = state == 1 ? SeaGreen() : state == 2 ? SeaGreen() : SeaDeep();
  ShadeBox(image, plaque, [&](const BoxSample& s) {
    if (s.depth < 1.8) return NightSea();
    if (s.depth < 3.0) return Hex("#ffffff", 0.85);
    double t = (s.y - plaque.y0) / (plaque.y1 - plaque.y0);
    Rgba c = Mix(top, bottom, t);
    if (state != 2) c = Mix(c, Hex("#ffffff"), 0.3 * (1.0 - SmoothStep(0.35, 0.5, t)));
    else c = Mix(c, Abyss(), std::max(0.0, s.light) * (1.0 - SmoothStep(3, 8, s.depth)) * 0.4);
    return c;
  });
  cairo_t* cr = image.Draw();
  // The arrow: a triangle of ice with rounded corners and a thin light line inside its rim,
  // its tip pointing on to the right; it rests on the plaque's upper edge.
  const double cx = 130, cy = 29 + dy, k = 0.62;
  auto arrow = [&](double grow) {
    cairo_move_to(cr, cx - 32 * k - grow * 0.5, cy - 38 * k - grow);
    cairo_line_to(cr, cx + 42 * k + grow, cy);
    cairo_line_to(cr, cx - 32 * k - grow * 0.5, cy + 38 * k + grow);
    cairo_close_path(cr);
  };
  auto rounded = [&](double grow, const Rgba& c) {
    arrow(grow);
    SetSource(cr, c);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  };
  if (state == 1) rounded(4, WithAlpha(SeaLight(), 0.5));
  cairo_save(cr);
  cairo_translate(cr, 1, state == 2 ? 1 : 3);
  rounded(1.5, Shadow(0.35));
  cairo_restore(cr);
  rounded(1.5, NightSea());
  arrow(0);
  SetSource(cr, Hex("#ffffff"));
  cairo_set_line_width(cr, 7);
  cairo_stroke_preserve(cr);
  FillVertical(cr, cy - 26, cy + 26, state == 2 ? IceLight() : Hex("#ffffff"), state == 1 ? SeaLight() : IceBlue());
  arrow(-2);
  Stroke(cr, Hex("#ffffff", 0.9), 1.2);
  // Facets, like the triangles of the play field.
  cairo_move_to(cr, cx - 20, cy - 21);
  cairo_line_to(cr, cx - 6, cy);
  cairo_line_to(cr, cx - 20, cy + 21);
  cairo_move_to(cr, cx - 6, cy);
  cairo_line_to(cr, cx + 24, cy);
  Stroke(cr, WithAlpha(IceDeep(), 0.35), 1.0);
  if (state != 2) {
    Ellipse(cr, cx - 11, cy - 11, 9, 4);
    Fill(cr, Hex("#ffffff", 0.55));
  }
  image.EndDraw();
  return image;
}

// ---- The menu's moving layer: grass at the foot of the play button, snow on the column --

// 305 x 116 at (301, 569): tufts that grow up around the plaque's lower corners and along
// the shore under it; the middle stays clear for the caption.
Image Grass() {
  Random rnd(23);
  return Picture(305, 116, [&](cairo_t* cr) {
    auto tuft = [&](double x, double base, double height, int blades) {
      for (int b = 0; b < blades; ++b) {
        double lean = rnd.Uniform(-0.5, 0.5), len = height * rnd.Uniform(0.55, 1.0);
        double bx = x + rnd.Uniform(-6, 6);
        double tx = bx + lean * len, ty = base - len;
        cairo_move_to(cr, bx - 2.2, base);
        cairo_curve_to(cr, bx - 1, base - len * 0.5, tx - lean * 4, ty + 6, tx, ty);
        cairo_curve_to(cr, tx - lean * 2 + 1, ty + 8, bx + 1, base - len * 0.4, bx + 2.2, base);
        cairo_close_path(cr);
        Rgba c = Mix(Hex("#6fae4f"), Hex("#a9c95c"), rnd.Uniform(0, 1));
        FillVertical(cr, ty, base, Mix(c, Hex("#ffffff"), 0.2), Mix(c, SeaDeep(), 0.35), true);
        Stroke(cr, WithAlpha(Hex("#2f5d33"), 0.7), 0.8);
      }
    };
    for (double x : {10.0, 30.0}) tuft(x, 104, 44, 7);
    for (double x : {60.0, 215.0}) tuft(x, 108, 16, 4);
    for (double x : {245.0, 268.0, 290.0}) tuft(x, 104, 50, 8);
    // A few flowers: the thaw has begun.
    for (auto [x, y, c] : {std::tuple{24.0, 66.0, Gold()}, {262.0, 58.0, Coral()}, {285.0, 70.0, Hex("#ffffff")}}) {
      for (int p = 0; p < 5; ++p) {
        double a = p * 2 * M_PI / 5;
        Ellipse(cr, x + std::cos(a) * 3, y + std::sin(a) * 3, 2.4, 2.4);
        Fill(cr, c);
      }
      Ellipse(cr, x, y, 1.6, 1.6);
      Fill(cr, Hex("#e39a3b"));
    }
  });
}

// 230 x 238 at (742, 380): a drift of snow lying on the top button, with a little more
// caught on the ledges between the buttons.
Image SnowOver() {
  return Picture(230, 238, [](cairo_t* cr) {
    auto drift = [&](double dy, const Rgba& c) {
      SmoothPath(cr, {{-2, 58 + dy}, {2, 40 + dy}, {30, 30 + dy}, {70, 22 + dy}, {110, 28 + dy}, {150, 18 + dy},
                      {195, 26 + dy}, {226, 34 + dy}, {232, 56 + dy}, {200, 54 + dy}, {150, 53 + dy},
                      {100, 55 + dy}, {50, 53 + dy}});
      Fill(cr, c);
    };
    drift(2.5, Shadow(0.3));
    drift(0, Hex("#ffffff"));
    SmoothPath(cr, {{2, 46}, {30, 36}, {70, 30}, {110, 34}, {150, 26}, {195, 32}, {226, 40}, {226, 56},
                    {150, 54}, {60, 55}, {2, 56}});
    FillVertical(cr, 26, 56, WithAlpha(IcePale(), 0.0), WithAlpha(IceLight(), 0.8));
    // Sparkles on the drift.
    for (auto [x, y] : {std::pair{40.0, 34.0}, {96.0, 30.0}, {150.0, 24.0}, {186.0, 30.0}}) {
      cairo_move_to(cr, x - 3, y);
      cairo_line_to(cr, x + 3, y);
      cairo_move_to(cr, x, y - 3);
      cairo_line_to(cr, x, y + 3);
    }
    Stroke(cr, Hex("#ffffff"), 1.0);
    // Icicles hanging at the ends, clear of the captions.
    for (auto [x, len] : {std::pair{6.0, 22.0}, {14.0, 14.0}, {216.0, 18.0}, {224.0, 26.0}}) {
      cairo_move_to(cr, x - 3, 54);
      cairo_line_to(cr, x, 54 + len);
      cairo_line_to(cr, x + 3, 54);
      cairo_close_path(cr);
      FillVertical(cr, 54, 54 + len, Hex("#ffffff"), WithAlpha(IceBlue(), 0.7), true);
      Stroke(cr, WithAlpha(IceDeep(), 0.6), 0.8);
    }
    // Snow caught on the ledges between the buttons, at the column's sides.
    for (double y : {97.0, 146.0, 195.0}) {
      for (double x : {0.0, 216.0}) {
        SmoothPath(cr, {{x, y + 3}, {x + 4, y - 3}, {x + 10, y - 4}, {x + 14, y + 3}});
        Fill(cr, Hex("#ffffff", 0.95));
      }
    }
  });
}

// ---- The island of the help pages -----------------------------------------------------

// 440 x 180: an island with its triangle grid, the fire's place on its left end.
Image MainIsland() {
  return Picture(440, 180, [](cairo_t* cr) {
    SmoothPath(cr, {{4, 168}, {10, 138}, {60, 118}, {220, 108}, {380, 116}, {432, 136}, {436, 168}, {300, 176}, {120, 176}});
    FillVertical(cr, 108, 176, SandDark(), WoodDark());
    SmoothPath(cr, {{8, 142}, {60, 116}, {220, 104}, {380, 112}, {430, 138}, {380, 150}, {220, 156}, {60, 152}});
    FillVertical(cr, 104, 156, SandLight(), Sand(), true);
    Stroke(cr, Hex("#ffffff", 0.6), 1.4);
    // The grid seen low over the island.
    cairo_save(cr);
    SmoothPath(cr, {{8, 142}, {60, 116}, {220, 104}, {380, 112}, {430, 138}, {380, 150}, {220, 156}, {60, 152}});
    cairo_clip(cr);
    for (int k = -10; k <= 30; ++k) {
      double x = 100 + k * 18;
      cairo_move_to(cr, x - 30, 100);
      cairo_line_to(cr, x + 30, 160);
      cairo_move_to(cr, x + 30, 100);
      cairo_line_to(cr, x - 30, 160);
    }
    for (int r = 0; r < 5; ++r) {
      cairo_move_to(cr, 0, 112 + r * 10);
      cairo_line_to(cr, 440, 112 + r * 10);
    }
    Stroke(cr, WithAlpha(SandDark(), 0.45), 0.9);
    cairo_restore(cr);
    // Snow lingering at the ends, and the fire's stone ring.
    SmoothPath(cr, {{10, 140}, {30, 124}, {70, 116}, {90, 126}, {60, 142}, {30, 146}});
    Fill(cr, Hex("#ffffff", 0.9));
    SmoothPath(cr, {{370, 114}, {410, 122}, {430, 138}, {400, 144}, {372, 130}});
    Fill(cr, Hex("#ffffff", 0.9));
  });
}

// ---- The menu picture --------------------------------------------------------------------

Image MainBackground() {
  Image image = Picture(1024, 768, [](cairo_t* cr) {
    const double horizon = 400;
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizon);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.18, 0.46, 0.70);
    cairo_pattern_add_color_stop_rgb(sky, 0.5, IceBlue().r, IceBlue().g, IceBlue().b);
    cairo_pattern_add_color_stop_rgb(sky, 0.85, IcePale().r, IcePale().g, IcePale().b);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, SandLight().r, SandLight().g, SandLight().b);
    cairo_rectangle(cr, 0, 0, 1024, horizon);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // Warm light from the sun in the upper left corner.
    Ellipse(cr, 100, 90, 420, 420);
    FillRadial(cr, 100, 90, 420, Hex("#fff3d0", 0.55), Hex("#fff3d0", 0.0));
    // Far mountains, white with snow.
    cairo_move_to(cr, 0, horizon);
    const double ridge[][2] = {{0, 330}, {70, 300}, {130, 318}, {210, 270}, {280, 312}, {350, 296}, {420, 330},
                               {560, 340}, {640, 300}, {700, 322}, {780, 280}, {860, 316}, {940, 290}, {1024, 320}};
    for (const auto& p : ridge) cairo_line_to(cr, p[0], p[1]);
    cairo_line_to(cr, 1024, horizon);
    cairo_close_path(cr);
    FillVertical(cr, 270, horizon, Hex("#e8f3f9"), Hex("#a9c9dc"));
    // The sea.
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, horizon, 0, 768);
    cairo_pattern_add_color_stop_rgb(sea, 0.0, 0.55, 0.78, 0.84);
    cairo_pattern_add_color_stop_rgb(sea, 0.4, SeaGreen().r, SeaGreen().g, SeaGreen().b);
    cairo_pattern_add_color_stop_rgb(sea, 1.0, NightSea().r, NightSea().g, NightSea().b);
    cairo_rectangle(cr, 0, horizon, 1024, 768 - horizon);
    cairo_set_source(cr, sea);
    cairo_fill(cr);
    cairo_pattern_destroy(sea);
    Random rnd(5);
    for (int i = 0; i < 220; ++i) {
      double d = rnd.Uniform(0, 1), y = horizon + 3 + d * d * 360, x = rnd.Uniform(-20, 1044);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + rnd.Uniform(8, 34) * (0.4 + d), y);
      Stroke(cr, Hex("#ffffff", 0.22 * (1 - d * 0.6)), 1 + d);
    }
    landmark::Iceberg(cr, 40, horizon + 6, 130, 48, 1);
    landmark::Iceberg(cr, 560, horizon + 4, 90, 30, 2);
    landmark::Iceberg(cr, 620, horizon + 10, 60, 18, 3);
    // The left shore: a snowy headland with pines.
    SmoothPath(cr, {{-20, 768}, {-20, 470}, {60, 452}, {150, 470}, {220, 520}, {250, 600}, {240, 700}, {200, 768}});
    FillVertical(cr, 450, 768, Hex("#ffffff"), IceLight());
    SmoothPath(cr, {{-20, 768}, {-20, 600}, {60, 590}, {150, 620}, {210, 690}, {200, 768}});
    FillVertical(cr, 590, 768, Hex("#8d9aa6"), Hex("#56626e"));
    for (auto [x, b, h] : {std::tuple{40.0, 470.0, 80.0}, {90.0, 466.0, 100.0}, {140.0, 482.0, 70.0}})
      landmark::Pine(cr, x, b, h);
    // The middle island that carries the play button.
    SmoothPath(cr, {{250, 745}, {270, 640}, {330, 560}, {420, 540}, {520, 556}, {590, 620}, {620, 745}});
    FillVertical(cr, 540, 745, Hex("#f4fbfe"), IceLight(), true);
    Stroke(cr, WithAlpha(IceDeep(), 0.5), 1.4);
    SmoothPath(cr, {{262, 745}, {290, 690}, {360, 670}, {450, 672}, {540, 676}, {600, 700}, {612, 745}});
    FillVertical(cr, 670, 745, Sand(), WoodLight());
    // The ice cliff that holds the column of buttons on the right.
    SmoothPath(cr, {{700, 768}, {712, 470}, {730, 420}, {800, 404}, {900, 400}, {975, 412}, {1000, 460}, {1010, 768}});
    FillVertical(cr, 400, 768, Hex("#ffffff"), IceBlue(), true);
    Stroke(cr, WithAlpha(IceDeep(), 0.6), 1.6);
    for (int i = 0; i < 9; ++i) {
      double x = 720 + i * 32 + rnd.Uniform(-6, 6);
      cairo_move_to(cr, x, 430 + rnd.Uniform(0, 40));
      cairo_line_to(cr, x + rnd.Uniform(-14, 14), 760);
    }
    Stroke(cr, WithAlpha(IceDeep(), 0.18), 2.0);
    // A frosted panel behind the buttons.
    RoundRectPath(cr, 730, 416, 251, 222, 24);
    Fill(cr, WithAlpha(NightSea(), 0.28), true);
    Stroke(cr, Hex("#ffffff", 0.7), 2.0);
  });
  // The title, under the greeting.
  Text title("DejaVuSans-Bold.ttf", 112);
  Image lettering = title.Render("Vantorel", {Hex("#ffffff"), IceLight(), 5.0, NightSea(), 3, 6, 4, 0.5, 0.8, 0, {}});
  image.Composite(lettering, 512 - lettering.Width() / 2, 118);
  return image;
}

}  // namespace

void MakeMenuArt(Output& out) {
  out.WritePng(kGui + "main/background.png", MainBackground());
  out.WritePng(kGui + "main/grass.png", Grass());
  out.WritePng(kGui + "main/snow_over.png", SnowOver());
  out.WritePng(kGui + "main/button_play.png", PlayButton(0));
  out.WritePng(kGui + "main/button_over_play.png", PlayButton(1));
  out.WritePng(kGui + "main/button_press_play.png", PlayButton(2));
  out.WritePng("images/main_island.png", MainIsland());
}
