#include "Medals.h"

#include <cmath>
#include <functional>
#include <string>

#include "Style.h"
#include "WorldPaint.h"

using namespace style;
using namespace world;

namespace {

const std::string kGui = "images/gui/";

void StarPath(cairo_t* cr, double cx, double cy, double r, double inner, int points = 5) {
  for (int i = 0; i < points * 2; ++i) {
    double a = -M_PI / 2 + i * M_PI / points, rr = i % 2 ? r * inner : r;
    if (i == 0) cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    else cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
  }
  cairo_close_path(cr);
}

// The glint that runs over a medal: a light band sweeping across it and a twinkle.
// Frame 0 rests; frames 1 .. n-1 carry the sweep.
void Glint(cairo_t* cr, int frame, int frames, double w, double h,
           const std::function<void(cairo_t*)>& shape) {
  if (frame == 0) return;
  double u = (frame - 1) / double(frames - 2);
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  double x = -w * 0.4 + u * w * 1.6;
  cairo_move_to(cr, x, 0);
  cairo_line_to(cr, x + w * 0.22, 0);
  cairo_line_to(cr, x + w * 0.22 - h * 0.6, h);
  cairo_line_to(cr, x - h * 0.6, h);
  cairo_close_path(cr);
  Fill(cr, Hex("#ffffff", 0.55));
  cairo_restore(cr);
  double twinkle = std::sin(u * M_PI);
  if (twinkle > 0.2) {
    cairo_save(cr);
    cairo_translate(cr, w * 0.72, h * 0.26);
    cairo_rotate(cr, u * 1.2);
    StarPath(cr, 0, 0, 6 * twinkle, 0.22, 4);
    Fill(cr, Hex("#ffffff", 0.95));
    cairo_restore(cr);
  }
}

struct Coin {
  Rgba faceTop, faceBottom, rim;
  std::function<void(cairo_t*, double cx, double cy)> emblem;
};

// A medal's coin stands at the right of its frame: the statistics line the medals up by
// their right edges, from the caption "Medals:" on their left, and the high scores write each
// medal's count to the right of its picture, away from the medal before.
Image MedalStrip(const Coin& coin) {
  const int w = 35, h = 36, frames = 13;
  const double r = 12.5, cx = w - 1 - r, cy = 17.5;
  auto disc = [&](cairo_t* cr) { Ellipse(cr, cx, cy, r, r); };
  return Strip(frames, w, h, [&](cairo_t* cr, int f, double) {
    Ellipse(cr, cx + 0.6, cy + 1.4, r, r);
    Fill(cr, Shadow(0.35));
    disc(cr);
    FillVertical(cr, cy - r, cy + r, coin.faceTop, coin.faceBottom, true);
    Stroke(cr, coin.rim, 1.6);
    Ellipse(cr, cx, cy, r - 3, r - 3);
    Stroke(cr, Hex("#ffffff", 0.7), 1.0);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 0.85, 0.85);
    coin.emblem(cr, 0, 0);
    cairo_restore(cr);
    Glint(cr, f, frames, w, h, disc);
  });
}

// The crown leans to the right of its frame: the high scores draw it just after a row's
// last count.
Image Crown() {
  const int w = 45, h = 45, frames = 16;
  auto shape = [](cairo_t* cr) {
    cairo_move_to(cr, 6, 34);
    cairo_line_to(cr, 4, 14);
    cairo_line_to(cr, 14, 23);
    cairo_line_to(cr, 22.5, 8);
    cairo_line_to(cr, 31, 23);
    cairo_line_to(cr, 41, 14);
    cairo_line_to(cr, 39, 34);
    cairo_close_path(cr);
    RoundRectPath(cr, 5, 32, 35, 7, 3);
  };
  return Strip(frames, w, h, [&](cairo_t* cr, int f, double) {
    cairo_translate(cr, 3, 0);
    cairo_save(cr);
    cairo_translate(cr, 0.8, 1.6);
    shape(cr);
    Fill(cr, Shadow(0.35));
    cairo_restore(cr);
    shape(cr);
    FillVertical(cr, 8, 39, Hex("#fff2b8"), Hex("#d99a2b"), true);
    Stroke(cr, WoodDark(), 1.4);
    for (auto [x, y] : {std::pair{4.0, 14.0}, {22.5, 8.0}, {41.0, 14.0}}) {
      Ellipse(cr, x, y, 2.6, 2.6);
      Fill(cr, Hex("#ffffff"), true);
      Stroke(cr, WoodDark(), 1.0);
    }
    // Jewels on the band: an ice stone between two sea-green ones.
    const Rgba stones[3] = {SeaLight(), IceBlue(), SeaLight()};
    for (int i = 0; i < 3; ++i) {
      Ellipse(cr, 13 + i * 9.5, 35.5, 2.6, 2.2);
      Fill(cr, stones[i], true);
      Stroke(cr, WithAlpha(Abyss(), 0.6), 0.8);
    }
    Glint(cr, f, frames, w, h, shape);
  });
}

// ---- Records window ----------------------------------------------------------------------

// A frosted band with a light rim, as the dialogs' controls are drawn.
Image Band(int w, int h, double radius, const Rgba& top, const Rgba& bottom, const Rgba& rim,
           double alpha) {
  Image image(w, h);
  RoundBox box{1.5, 1.5, w - 1.5, h - 2.5, radius};
  SoftBox(image, box.Moved(0.5, 1.5), Shadow(0.25 * alpha), 1.5);
  ShadeBox(image, box, [&](const BoxSample& s) {
    if (s.depth < 1.4) return WithAlpha(rim, alpha);
    double t = (s.y - box.y0) / (box.y1 - box.y0);
    Rgba c = Mix(top, bottom, t);
    c = Mix(c, Hex("#ffffff"), (1.0 - SmoothStep(1.4, 2.8, s.depth)) * std::max(0.0, s.light) * 0.8);
    return WithAlpha(c, alpha * c.a);
  });
  return image;
}

// The high scores' board: drawn at the window's (80, 127), the first thing on the window's
// pale face, it frames the table on the screen (the window itself is larger than the
// screen, its frame beyond the edges). The heading band runs along its top.
Image RecordsBoard() {
  Image image(940, 596);
  const RoundBox board{1.5, 1.5, 938.5, 592, 20};
  SoftBox(image, board.Moved(0.5, 2), Shadow(0.3), 3);
  ShadeBox(image, board, [&](const BoxSample& s) {
    if (s.depth < 1.8) return NightSea();
    if (s.depth < 3.0) return Mix(IceLight(), Hex("#ffffff"), 0.8);
    if (s.depth < 9.0) {
      const double l = s.light * 0.5;
      return Mix(Mix(IceBlue(), IceLight(), (s.depth - 3) / 6), l > 0 ? Hex("#ffffff") : IceShadow(), std::abs(l));
    }
    if (s.depth < 10.2) return Mix(IceDeep(), IceShadow(), 0.3);
    return Mix(Hex("#d3eaf5"), IceBlue(), (1.0 - SmoothStep(10.2, 18, s.depth)) * 0.25);
  });
  image.Composite(Band(916, 52, 18, SandLight(), WoodLight(), WoodDark(), 1.0), 12, 6);
  return image;
}

// Where a row's pictures and figures stand, in the row's own pixels (the constants of the
// high scores, less the row's place at x 80): each medal's coin, then its count.
struct MedalSlot {
  double coinLeft, countRight;
};
const MedalSlot kRowMedals[] = {{594.5, 670}, {681.5, 755}, {764.5, 838}};

// One row of the high scores: a frosted band inside the board's border, and a plate for each medal
// with its count, so that a count reads as its own medal's and not the next one's.
Image RecordsRow() {
  Image image(940, 48);
  image.Composite(Band(916, 48, 14, Hex("#ffffff", 0.8), IcePale(), IceDeep(), 0.55), 12, 0);
  for (const MedalSlot& m : kRowMedals) {
    const RoundBox plate{m.coinLeft - 3, 5, m.countRight + 2, 42, 12};
    ShadeBox(image, plate, [&](const BoxSample& s) {
      if (s.depth < 1.2) return WithAlpha(IceDeep(), 0.6);
      const double t = (s.y - plate.y0) / (plate.y1 - plate.y0);
      return Mix(IceLight(), IcePale(), t);
    });
  }
  return image;
}

Image Arrow(bool up, int state) {  // 0 normal, 1 over, 2 pressed
  Image image = Band(24, 24, 7, state == 2 ? IceLight() : Hex("#ffffff"),
                     state == 1 ? SeaFoam() : IceLight(), state == 1 ? SeaGreen() : IceDeep(), 1.0);
  cairo_t* cr = image.Draw();
  double dy = state == 2 ? 1 : 0;
  if (up) {
    cairo_move_to(cr, 12, 7 + dy);
    cairo_line_to(cr, 17.5, 14 + dy);
    cairo_line_to(cr, 6.5, 14 + dy);
  } else {
    cairo_move_to(cr, 12, 15 + dy);
    cairo_line_to(cr, 17.5, 8 + dy);
    cairo_line_to(cr, 6.5, 8 + dy);
  }
  cairo_close_path(cr);
  Fill(cr, state == 1 ? SeaDeep() : NightSea());
  image.EndDraw();
  return image;
}

}  // namespace

void MakeMedals(Output& out) {
  const std::string medals = kGui + "medals/";
  out.WritePng(medals + "fish.png",
               MedalStrip({SeaFoam(), SeaGreen(), SeaDeep(), [](cairo_t* cr, double cx, double cy) {
                             // A little fish.
                             cairo_move_to(cr, cx + 8, cy);
                             cairo_curve_to(cr, cx + 4, cy - 6, cx - 4, cy - 6, cx - 6, cy);
                             cairo_line_to(cr, cx - 10, cy - 5);
                             cairo_line_to(cr, cx - 10, cy + 5);
                             cairo_line_to(cr, cx - 6, cy);
                             cairo_curve_to(cr, cx - 4, cy + 6, cx + 4, cy + 6, cx + 8, cy);
                             cairo_close_path(cr);
                             FillVertical(cr, cy - 6, cy + 6, GoldLight(), Gold(), true);
                             Stroke(cr, WoodDark(), 1.0);
                             Ellipse(cr, cx + 3.5, cy - 1.2, 1.2, 1.2);
                             Fill(cr, Abyss());
                           }}),
               13);
  out.WritePng(medals + "star.png",
               MedalStrip({IcePale(), IceBlue(), IceShadow(), [](cairo_t* cr, double cx, double cy) {
                             StarPath(cr, cx, cy + 0.5, 10, 0.45);
                             FillVertical(cr, cy - 10, cy + 9, GoldLight(), Gold(), true);
                             Stroke(cr, WoodDark(), 1.0);
                           }}),
               13);
  out.WritePng(medals + "sun.png",
               MedalStrip({GoldLight(), Hex("#f0a845"), WoodDark(), [](cairo_t* cr, double cx, double cy) {
                             StarPath(cr, cx, cy, 11, 0.62, 10);
                             Fill(cr, Hex("#ffffff", 0.75));
                             Ellipse(cr, cx, cy, 6, 6);
                             FillVertical(cr, cy - 6, cy + 6, Hex("#ffffff"), Gold(), true);
                             Stroke(cr, Hex("#d07a2e"), 1.0);
                           }}),
               13);
  out.WritePng(medals + "crown.png", Crown(), 16);

  const std::string records = kGui + "records/";
  out.WritePng(records + "title.png", RecordsBoard());
  out.WritePng(records + "row.png", RecordsRow());
  out.WritePng(records + "bookmark_normal.png", Band(150, 40, 12, IcePale(), IceLight(), IceDeep(), 1.0));
  out.WritePng(records + "bookmark_over.png", Band(150, 40, 12, Hex("#ffffff"), SeaFoam(), SeaGreen(), 1.0));
  out.WritePng(records + "bookmark_active.png", Band(150, 40, 12, SandLight(), Sand(), WoodDark(), 1.0));
  out.WritePng(records + "scroll_base.png", Band(24, 400, 10, IceShadow(), IceBlue(), NightSea(), 0.8));
  out.WritePng(records + "scroll_thumb.png", Band(24, 60, 10, Hex("#ffffff"), IceLight(), IceDeep(), 1.0));
  const char* states[] = {"", "_over", "_press"};
  const int order[] = {0, 2, 1};  // the manifest's order: normal, pressed, over
  for (int s : order) {
    out.WritePng(records + "scroll_up" + states[s] + ".png", Arrow(true, s));
  }
  for (int s : order) {
    out.WritePng(records + "scroll_down" + states[s] + ".png", Arrow(false, s));
  }
}
