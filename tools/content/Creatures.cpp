/*
 * Paints the animated sprite strips of the sea creatures and birds with cairo, and writes each
 * strip to the animals or birds folder. Each creature is a figure function, and Strip calls a
 * lambda for every frame with the frame index and a phase t. Most figures read t through sin(t *
 * kTau) or sin(t * pi), treating it as a fraction of one cycle. The shared helpers build a path,
 * fill it and stroke it with Rim, then clear it, so the shape drawn last lies on top.
 * WriteWithMirror also writes a copy of each strip with every frame flipped left to right. The two
 * shark strips are written only unmirrored.
 */
#include "Creatures.h"

#include <cmath>
#include <string>

#include "Style.h"
#include "WorldPaint.h"

using namespace style;
using namespace world;

namespace {

const std::string kAnimals = "images/animals/";
const double kTau = 2 * M_PI;

// A round eye with a highlight; `look` shifts the pupil forward.
void Eye(cairo_t* cr, double x, double y, double r, double look = 0.3) {
  // The ellipse is rebuilt before each paint because a plain Fill consumes the path. look = 0
  // centres the pupil, and the crab uses that; positive values move it right, toward the nose. The
  // highlight sits up and to the left of the pupil.
  Ellipse(cr, x, y, r, r);
  Fill(cr, Hex("#ffffff"));
  Ellipse(cr, x, y, r, r);
  Stroke(cr, WithAlpha(Abyss(), 0.6), 0.8);
  Ellipse(cr, x + r * look, y, r * 0.6, r * 0.6);
  Fill(cr, Abyss());
  Ellipse(cr, x + r * look - r * 0.25, y - r * 0.3, r * 0.22, r * 0.22);
  Fill(cr, Hex("#ffffff"));
}

// The outline every creature gets: a darker shade of its own colour, softly drawn.
void Rim(cairo_t* cr, const Rgba& c, double width = 1.6) {
  // The outline is the creature's colour taken 55% toward Abyss, at 0.9 alpha. Callers fill with
  // the trailing true so that the path survives for this stroke, and call cairo_new_path
  // afterwards.
  Stroke(cr, WithAlpha(Mix(c, Abyss(), 0.55), 0.9), width, true);
}

// A tail fin at (x, y) pointing left, swung up or down by `swing` (-1..1).
void TailFin(cairo_t* cr, double x, double y, double len, double spread, double swing,
             const Rgba& c) {
  // Example: swing 1 with spread 22 lowers the tip by 13.2 px. swing 0 keeps it level with y.
  double tip = y + swing * spread * 0.6;
  // The root starts 4 px right of x, inside the body drawn later, so the body covers the seam.
  cairo_move_to(cr, x + 4, y - spread * 0.25);
  cairo_curve_to(cr, x - len * 0.4, y - spread * 0.3, x - len * 0.8, tip - spread, x - len, tip - spread * 0.95);
  cairo_curve_to(cr, x - len * 0.7, tip - spread * 0.2, x - len * 0.7, tip + spread * 0.2, x - len, tip + spread * 0.95);
  cairo_curve_to(cr, x - len * 0.8, tip + spread, x - len * 0.4, y + spread * 0.3, x + 4, y + spread * 0.25);
  cairo_close_path(cr);
  FillVertical(cr, y - spread, y + spread, Mix(c, Hex("#ffffff"), 0.25), Mix(c, Abyss(), 0.2), true);
  Rim(cr, c, 1.2);
  cairo_new_path(cr);
}

// The outline of a fish body from nose (right) to tail root (left).
void FishBodyPath(cairo_t* cr, double x0, double x1, double cy, double h, double bend) {
  double mid = (x0 + x1) / 2;
  cairo_move_to(cr, x1, cy);
  // The nose stays on cy. bend shifts the back and belly midpoints by bend, and the tail root by
  // 1.5 × bend, so a swinging fish flexes toward its tail.
  cairo_curve_to(cr, x1 - 2, cy - h * 0.7, mid + (x1 - x0) * 0.1, cy - h + bend, mid, cy - h + bend);
  cairo_curve_to(cr, x0 + (x1 - x0) * 0.2, cy - h + bend, x0, cy - h * 0.35 + bend * 1.5, x0, cy + bend * 1.5);
  cairo_curve_to(cr, x0, cy + h * 0.35 + bend * 1.5, x0 + (x1 - x0) * 0.2, cy + h + bend, mid, cy + h + bend);
  cairo_curve_to(cr, mid + (x1 - x0) * 0.1, cy + h + bend, x1 - 2, cy + h * 0.7, x1, cy);
  cairo_close_path(cr);
}

// A fish body with a lighter belly.
void FishBody(cairo_t* cr, double x0, double x1, double cy, double h, double bend,
              const Rgba& back, const Rgba& belly) {
  FishBodyPath(cr, x0, x1, cy, h, bend);
  // The gradient runs from back at the top to belly at the bottom over the body's full height.
  FillVertical(cr, cy - h, cy + h, back, belly, true);
  Rim(cr, back);
  cairo_new_path(cr);
}

// A fin standing up from the back: from its root at x0 over its tip to its root at x1.
void DorsalFin(cairo_t* cr, double x0, double y0, double tipX, double tipY, double x1, double y1,
               const Rgba& fin) {
  cairo_move_to(cr, x0, y0);
  // Control points hold the front edge low and then rise steeply to the tip; the back edge falls
  // off more gently to x1.
  cairo_curve_to(cr, x0 + (tipX - x0) * 0.3, y0 + (tipY - y0) * 0.55, tipX - (tipX - x0) * 0.3, tipY,
                 tipX, tipY);
  cairo_curve_to(cr, tipX + 2, tipY + (y1 - tipY) * 0.35, x1 - (x1 - tipX) * 0.4, y1 - 4, x1, y1);
  cairo_close_path(cr);
  FillVertical(cr, tipY, y1, Mix(fin, Hex("#ffffff"), 0.2), fin, true);
  Rim(cr, fin);
  cairo_new_path(cr);
}

// A pectoral fin hanging back and down from (x, y), paddling with `swing`.
void PectoralFin(cairo_t* cr, double x, double y, double len, double swing, const Rgba& fin) {
  cairo_move_to(cr, x, y);
  // swing moves only the tip and its control points down by up to 2 px; the root stays fixed.
  cairo_curve_to(cr, x - len * 0.25, y + len * 0.6 + swing * 2, x - len * 0.7, y + len + swing * 2,
                 x - len, y + len + swing * 2);
  cairo_curve_to(cr, x - len * 0.7, y + len * 0.6, x - len * 0.45, y + len * 0.1, x - len * 0.25, y - 2);
  cairo_close_path(cr);
  Fill(cr, fin, true);
  Rim(cr, fin);
  cairo_new_path(cr);
}

// ---- Fish ------------------------------------------------------------------------------

struct FishLook {
  Rgba back, belly, fin;
  // A fully transparent default means no stripes unless a fourth colour is given, as for goldy_2.
  Rgba stripe{0, 0, 0, 0};
};

Image Goldy(int frames, int w, int h, const FishLook& look, double tall) {
  return Strip(frames, w, h, [&](cairo_t* cr, int, double t) {
    double swing = std::sin(t * kTau);
    double cy = h / 2.0, bodyH = h * 0.3 * tall;
    // The left 30% of the frame is kept for the tail. With w 60, x0 is 18 and the tail, 0.27w
    // long, reaches back from 20 to 3.8.
    double x0 = w * 0.3, x1 = w - 3;
    // Fins above and below, then the tail, then the body over them.
    cairo_move_to(cr, x0 + 6, cy - bodyH + 2);
    cairo_curve_to(cr, x0 + 8, cy - bodyH - h * 0.22, x1 - w * 0.3, cy - bodyH - h * 0.12, x1 - w * 0.22, cy - bodyH + 3);
    cairo_close_path(cr);
    Fill(cr, WithAlpha(look.fin, 0.9), true);
    Rim(cr, look.fin, 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + 10, cy + bodyH - 2);
    cairo_curve_to(cr, x0 + 12, cy + bodyH + h * 0.15, x1 - w * 0.35, cy + bodyH + h * 0.1, x1 - w * 0.3, cy + bodyH - 3);
    cairo_close_path(cr);
    Fill(cr, WithAlpha(look.fin, 0.9), true);
    Rim(cr, look.fin, 1.0);
    cairo_new_path(cr);
    TailFin(cr, x0 + 2, cy, w * 0.27, h * 0.3, swing, look.fin);
    FishBody(cr, x0, x1, cy, bodyH, swing * 1.2, look.back, look.belly);
    // The stripes are clipped to a body outline 1.2 px smaller, so they stop short of the Rim.
    if (look.stripe.a > 0) {
      cairo_save(cr);
      FishBodyPath(cr, x0, x1, cy, bodyH - 1.2, swing * 1.2);
      cairo_clip(cr);
      for (double sx : {x0 + (x1 - x0) * 0.3, x0 + (x1 - x0) * 0.62}) {
        cairo_rectangle(cr, sx - 3, 0, 6, h);
        Fill(cr, look.stripe);
      }
      cairo_restore(cr);
    }
    // A side fin that paddles.
    double fx = x0 + (x1 - x0) * 0.55, fy = cy + bodyH * 0.25;
    cairo_move_to(cr, fx, fy);
    cairo_curve_to(cr, fx - 6, fy + 2 + swing * 2, fx - 11, fy + 6 + swing * 3, fx - 12, fy + 3 + swing * 3);
    cairo_curve_to(cr, fx - 8, fy, fx - 4, fy - 2, fx, fy);
    Fill(cr, WithAlpha(Mix(look.fin, Hex("#ffffff"), 0.3), 0.9), true);
    Rim(cr, look.fin, 0.8);
    cairo_new_path(cr);
    // The eye radius never drops below 2.6 px; with h 40 it is 3.4.
    Eye(cr, x1 - (x1 - x0) * 0.22, cy - bodyH * 0.25, std::max(2.6, h * 0.085));
    // Gloss on the back.
    Ellipse(cr, x0 + (x1 - x0) * 0.55, cy - bodyH * 0.55, (x1 - x0) * 0.22, bodyH * 0.16);
    Fill(cr, Hex("#ffffff", 0.35));
  });
}

Image Pufferfish(int frames, bool think) {
  const int w = 64, h = 56;
  return Strip(frames, w, h, [&](cairo_t* cr, int, double t) {
    double swing = std::sin(t * kTau);
    // Thinking, it puffs up and lets the air out again.
    double puff = think ? std::sin(t * M_PI) : 0.0;
    double cx = 36, cy = 28, r = 15 + puff * 8;
    Rgba back = Hex("#e9b949"), belly = Hex("#fbf0c8"), fin = Hex("#e39a3b");
    // While thinking the tail is held straight, and it shortens by up to 3 px as the body swells.
    TailFin(cr, cx - r + 3, cy, 13 - puff * 3, 9, think ? 0 : swing, fin);
    // Spines stand up as it puffs.
    if (puff > 0.05) {
      // Fourteen spines of length 5 × puff, squashed to 0.95 like the body. They are stroked
      // before the body so that its fill hides their roots.
      for (int i = 0; i < 14; ++i) {
        double a = i * kTau / 14 + 0.1;
        double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r * 0.95;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, cx + std::cos(a) * (r + 5 * puff), cy + std::sin(a) * (r + 5 * puff) * 0.95);
      }
      Stroke(cr, Mix(back, Abyss(), 0.45), 1.6);
    }
    Ellipse(cr, cx, cy, r * 1.05, r * 0.95);
    FillVertical(cr, cy - r, cy + r, back, belly, true);
    Rim(cr, back);
    cairo_new_path(cr);
    // Spots.
    for (auto [dx, dy] : {std::pair{-0.4, -0.45}, {0.05, -0.6}, {-0.1, -0.2}, {0.35, -0.35}, {-0.55, -0.05}}) {
      Ellipse(cr, cx + dx * r, cy + dy * r, r * 0.09, r * 0.08);
      Fill(cr, WithAlpha(Hex("#9c6b2a"), 0.7));
    }
    Ellipse(cr, cx - r * 0.2, cy - r * 0.55, r * 0.45, r * 0.2);
    Fill(cr, Hex("#ffffff", 0.4));
    // Side fin and the little mouth.
    double fy = cy + 2, fx = cx - 2;
    cairo_move_to(cr, fx, fy);
    cairo_curve_to(cr, fx - 5, fy + 1 + swing * 3, fx - 9, fy + 6 + swing * 3, fx - 10, fy + 2 + swing * 3);
    cairo_curve_to(cr, fx - 6, fy - 2, fx - 3, fy - 2, fx, fy);
    Fill(cr, fin, true);
    Rim(cr, fin, 0.8);
    cairo_new_path(cr);
    // The mouth opens taller by up to 1 px as it puffs.
    Ellipse(cr, cx + r + 0.5, cy + 3, 2.2, 1.8 + puff);
    Fill(cr, Hex("#b5553c"));
    Eye(cr, cx + r * 0.45, cy - r * 0.3, 4.2 + puff * 0.8, 0.35);
  });
}

Image Hammerfish() {
  const int w = 165, h = 65;
  // Nine frames. The draw order is dorsal fin, tail, body, side fin and then the hammer, so the
  // hammer bar covers the nose end of the body.
  return Strip(9, w, h, [&](cairo_t* cr, int, double t) {
    double swing = std::sin(t * kTau);
    Rgba back = Hex("#6d8fa6"), belly = Hex("#e4eef2"), fin = Hex("#5b7c92");
    double cy = 34;
    // Dorsal fin, then tail, body and the hammer.
    DorsalFin(cr, 70, cy - 12, 86, cy - 33, 100, cy - 11, fin);
    TailFin(cr, 34, cy + swing * 2, 32, 22, swing, fin);
    FishBody(cr, 30, 138, cy, 13, swing * 2, back, belly);
    PectoralFin(cr, 100, cy + 6, 16, swing, fin);
    // The hammer: a broad bar across the head, seen a little from above.
    RoundRectPath(cr, 128, cy - 22, 22, 44, 9);
    FillVertical(cr, cy - 22, cy + 22, Mix(back, Hex("#ffffff"), 0.25), Mix(back, belly, 0.5), true);
    Rim(cr, back);
    cairo_new_path(cr);
    // One eye sits at each end of the hammer, 17 px above and below the centre line.
    Eye(cr, 139, cy - 17, 3.2, 0.4);
    Eye(cr, 139, cy + 17, 3.2, 0.4);
    // Gill slits and a gloss along the back.
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, 112 + i * 4, cy - 6);
      cairo_curve_to(cr, 111 + i * 4, cy - 2, 111 + i * 4, cy + 2, 112 + i * 4, cy + 5);
    }
    Stroke(cr, WithAlpha(Abyss(), 0.35), 1.0);
    Ellipse(cr, 88, cy - 8, 30, 2.6);
    Fill(cr, Hex("#ffffff", 0.35));
  });
}

// The shark: swimming (mouth shut) or eating (the jaw opens and snaps over the strip).
Image Shark(int frames, bool eat) {
  const int w = 200, h = 80;
  return Strip(frames, w, h, [&](cairo_t* cr, int, double t) {
    // Eating damps the body swing to 40% so the jaw movement reads clearly.
    double swing = std::sin(t * kTau) * (eat ? 0.4 : 1.0);
    double open = eat ? std::sin(t * M_PI) : 0.0;
    Rgba back = Hex("#5f7f96"), belly = Hex("#edf4f7"), fin = Hex("#4f6e84");
    double cy = 42;
    DorsalFin(cr, 84, cy - 14, 108, cy - 41, 124, cy - 13, fin);
    TailFin(cr, 40, cy - 2 + swing * 2, 38, 27, swing, fin);
    // Body with the lower jaw cut away as it opens.
    double jaw = open * 12;
    cairo_move_to(cr, 194, cy - 2);
    cairo_curve_to(cr, 188, cy - 16, 150, cy - 20, 110, cy - 17 + swing);
    cairo_curve_to(cr, 75, cy - 15, 45, cy - 9, 36, cy - 2 + swing * 3);
    cairo_curve_to(cr, 45, cy + 7, 80, cy + 15, 120, cy + 16 + swing);
    // jaw drops the lower jaw's tip by up to 15.6 px; the line back to 160 makes the cut-away
    // notch.
    cairo_curve_to(cr, 150, cy + 16, 168, cy + 10 + jaw, 184, cy + 4 + jaw * 1.3);
    cairo_line_to(cr, 160, cy + 4 + jaw * 0.3);
    cairo_close_path(cr);
    FillVertical(cr, cy - 20, cy + 16, back, belly, true);
    Rim(cr, back);
    cairo_new_path(cr);
    // Below 0.05 the mouth counts as shut, and a mouth line is drawn instead of the open triangle.
    if (open > 0.05) {
      // The open mouth with its teeth.
      cairo_move_to(cr, 186, cy + 2);
      cairo_line_to(cr, 160, cy + 4 + jaw * 0.3);
      cairo_line_to(cr, 182, cy + 4 + jaw * 1.3);
      cairo_close_path(cr);
      Fill(cr, Hex("#8c3b45"));
      cairo_set_line_width(cr, 1.0);
      // Five teeth are built as subpaths and filled in one call. Their roots follow the jaw less
      // toward the back of the mouth.
      for (int i = 0; i < 5; ++i) {
        double x = 166 + i * 4.5;
        cairo_move_to(cr, x, cy + 3 + jaw * 0.3 * (1 - i * 0.1));
        cairo_line_to(cr, x + 2, cy + 6 + jaw * 0.5);
        cairo_line_to(cr, x + 4, cy + 3 + jaw * 0.3 * (1 - i * 0.1));
      }
      Fill(cr, Hex("#ffffff"));
    } else {
      cairo_move_to(cr, 162, cy + 5);
      cairo_curve_to(cr, 172, cy + 8, 182, cy + 6, 188, cy + 3);
      Stroke(cr, WithAlpha(Abyss(), 0.5), 1.2);
    }
    PectoralFin(cr, 118, cy + 8, 24, swing, fin);
    for (int i = 0; i < 4; ++i) {
      cairo_move_to(cr, 140 + i * 4, cy - 6);
      cairo_curve_to(cr, 139 + i * 4, cy - 2, 139 + i * 4, cy + 3, 140 + i * 4, cy + 6);
    }
    Stroke(cr, WithAlpha(Abyss(), 0.35), 1.0);
    Eye(cr, 172, cy - 7, 3.4, 0.45);
    Ellipse(cr, 120, cy - 12, 40, 3);
    Fill(cr, Hex("#ffffff", 0.3));
  });
}

Image Octopus() {
  const int w = 112, h = 100;
  return Strip(7, w, h, [&](cairo_t* cr, int, double t) {
    // One jet per cycle: the arms draw together, then spread and trail.
    double pull = std::sin(t * kTau) * 0.5 + 0.5;
    Rgba body = Hex("#c86a8f"), light = Hex("#f1b3c6"), deep = Hex("#8f3f62");
    double hx = 76, hy = 42;
    for (int i = 0; i < 6; ++i) {
      // i - 2.5 runs from -2.5 to 2.5, fanning the six arms symmetrically. The fan opens from 7 to
      // 13 px per step as pull rises.
      double spread = (i - 2.5) * (7 + 6 * pull);
      double wave = std::sin(t * kTau + i * 1.1) * 5;
      cairo_move_to(cr, hx - 8, hy + 8 + spread * 0.3);
      cairo_curve_to(cr, hx - 25, hy + 14 + spread * 0.6 + wave, hx - 45 + pull * 8, hy + 20 + spread + wave,
                     hx - 68 + pull * 14, hy + 26 + spread * 1.1 - wave);
      SetSource(cr, Mix(deep, Abyss(), 0.2));
      // Each arm is stroked twice: first wider and darker as its outline, then narrower and
      // lighter. stroke_preserve keeps the path for the second stroke. The middle arms are 9.1 px
      // wide and the outer ones 7.5.
      cairo_set_line_width(cr, 9.5 - std::abs(i - 2.5) * 0.8);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke_preserve(cr);
      SetSource(cr, Mix(body, light, 0.2 + 0.1 * (i % 2)));
      cairo_set_line_width(cr, 7.0 - std::abs(i - 2.5) * 0.8);
      cairo_stroke(cr);
    }
    // Suckers along the nearest arm.
    for (int k = 1; k < 6; ++k) {
      double x = hx - 8 - k * 10 + pull * k * 2, y = hy + 9 + k * 3.2;
      Ellipse(cr, x, y, 1.6, 1.2);
      Fill(cr, WithAlpha(light, 0.9));
    }
    // The mantle, leaning forward.
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, -0.35);
    SmoothPath(cr, {{0, -28 - pull * 2}, {18, -18}, {20, 2}, {10, 14}, {-12, 14}, {-22, 2}, {-18, -18}});
    // Restoring the transform does not move the already rotated path, because cairo stores paths
    // in device space. The gradient that follows is therefore laid out upright.
    cairo_restore(cr);
    FillVertical(cr, hy - 32, hy + 16, light, body, true);
    Rim(cr, body);
    cairo_new_path(cr);
    for (auto [dx, dy] : {std::pair{-6.0, -16.0}, {6.0, -20.0}, {-10.0, -4.0}, {10.0, -8.0}}) {
      Ellipse(cr, hx + dx, hy + dy, 2.4, 2.0);
      Fill(cr, WithAlpha(deep, 0.45));
    }
    Ellipse(cr, hx - 2, hy - 18, 7, 4);
    Fill(cr, Hex("#ffffff", 0.35));
    Eye(cr, hx + 11, hy + 2, 4.2, 0.45);
    Eye(cr, hx + 1, hy + 5, 3.6, 0.45);
  });
}

// ---- Creepers ---------------------------------------------------------------------------

// The snail; `facing` 1 shows it side on, toward 0 it turns to look at the viewer.
void SnailFigure(cairo_t* cr, double stretch, double eyes, double facing) {
  Rgba skin = Hex("#b8c98f"), skinDark = Hex("#7f9462");
  double f = facing;
  double baseY = 44, cx = 36;
  // Foot along the floor.
  double len = 52 * (0.4 + 0.6 * f) + stretch * 3 * f;
  double headX = cx + len * 0.5;
  cairo_move_to(cr, cx - len * 0.5, baseY);
  cairo_curve_to(cr, cx - len * 0.3, baseY - 8, headX - 8, baseY - 10, headX - 4, baseY - 18);
  cairo_curve_to(cr, headX, baseY - 24, headX + 7, baseY - 22, headX + 7, baseY - 12);
  cairo_curve_to(cr, headX + 7, baseY - 4, headX + 2, baseY, headX - 4, baseY + 1);
  cairo_line_to(cr, cx - len * 0.5 + 4, baseY + 1);
  cairo_close_path(cr);
  FillVertical(cr, baseY - 24, baseY + 1, Mix(skin, Hex("#ffffff"), 0.2), skinDark, true);
  Rim(cr, skin);
  cairo_new_path(cr);
  // Eye stalks.
  for (int s = 0; s < 2; ++s) {
    // As facing falls toward 0, the stalk bases part by ±4 px and the tips by ±6 px, so both eyes
    // show from the front.
    double bx = headX + (s ? 3 : -1) * f + (s ? 4 : -4) * (1 - f), by = baseY - 20;
    double tx = bx + (3 + eyes * 2) * f + (s ? 6 : -6) * (1 - f), ty = by - 12 - eyes * 2 + s * 2;
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, tx, ty);
    Stroke(cr, skinDark, 3.2);
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, tx, ty);
    Stroke(cr, skin, 1.8);
    Ellipse(cr, tx, ty, 3.2, 3.2);
    Fill(cr, Hex("#ffffff"), true);
    Stroke(cr, skinDark, 0.8);
    Ellipse(cr, tx + 0.8 * f, ty, 1.7, 1.7);
    Fill(cr, Abyss());
  }
  // The shell: a spiral of sand and coral, drawn over the back of the foot.
  double sx = cx - 6 * f, sy = baseY - 19, r = 16;
  // The shell narrows to 75% of its width at facing 0.
  Ellipse(cr, sx, sy, r * (0.75 + 0.25 * f), r);
  FillRadial(cr, sx - 4, sy - 6, r * 1.3, Hex("#f7dfb4"), Hex("#c9774f"), true);
  Rim(cr, Hex("#c9774f"));
  cairo_new_path(cr);
  // Sixty points 0.2 rad apart make about 1.9 turns, while the radius shrinks from 0.9r to about
  // 0.14r.
  for (int i = 0; i < 60; ++i) {
    double a = i * 0.2, rr = r * 0.9 * (1 - i / 70.0);
    double x = sx + std::cos(a) * rr * (0.75 + 0.25 * f), y = sy + std::sin(a) * rr;
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  Stroke(cr, WithAlpha(Hex("#8a4a32"), 0.7), 1.4);
  Ellipse(cr, sx - 5, sy - 8, 5, 3);
  Fill(cr, Hex("#ffffff", 0.5));
}

Image SnailMove() {
  return Strip(6, 72, 52, [](cairo_t* cr, int, double t) {
    // Stretch follows sine and the eyes follow cosine, so the stalks peak a quarter cycle after
    // the foot.
    SnailFigure(cr, std::sin(t * kTau), std::cos(t * kTau), 1.0);
  });
}

Image SnailRotate() {
  return Strip(6, 72, 52, [](cairo_t* cr, int f, double) {
    // This uses the frame index rather than t. facing goes from 1 at frame 0 to cos(0.45π), about
    // 0.16, at frame 5, so the snail never turns fully front on.
    SnailFigure(cr, 0, 0, std::cos(f / 5.0 * M_PI / 2 * 0.9));
  });
}

void CrabFigure(cairo_t* cr, double step, double clawLift, double snap) {
  Rgba shell = Hex("#e0694f"), light = Hex("#f7a98a"), dark = Hex("#9e3b2c");
  double cx = 36, cy = 30;
  // Legs, four a side, stepping in turn.
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 3; ++i) {
      // Three legs a side. Each leg is 2.1 rad out of step with the next, and the two sides move
      // in opposite phase. The feet rest on y = 47.
      double phase = std::sin(step * kTau + i * 2.1 + (side > 0 ? M_PI : 0));
      double bx = cx + side * (8 + i * 3), by = cy + 6;
      double kx = bx + side * (10 + i * 2), ky = by - 4 + phase * 2;
      double fx = kx + side * (5 + phase * 2), fy = 47;
      cairo_move_to(cr, bx, by);
      cairo_line_to(cr, kx, ky);
      cairo_line_to(cr, fx, fy);
      Stroke(cr, dark, 3.6);
      cairo_move_to(cr, bx, by);
      cairo_line_to(cr, kx, ky);
      cairo_line_to(cr, fx, fy);
      Stroke(cr, shell, 2.2);
    }
  // Claws on arms.
  for (int side = -1; side <= 1; side += 2) {
    double ax = cx + side * 14, ay = cy - 2;
    double hx = cx + side * 24, hy = cy - 12 - clawLift * 10;
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, hx, hy + 6);
    Stroke(cr, dark, 4.2);
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, hx, hy + 6);
    Stroke(cr, shell, 2.8);
    // snap 0 leaves the pincer gap at 0.35 and snap 1 opens it to 0.75. The gap lifts the upper
    // tip and lowers the lower one by 4 × gap.
    double gap = 0.35 + 0.4 * snap;
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    // Scaling x by side mirrors the same claw path for the left arm. The path is kept after
    // restore, and the gradient is laid out in unscaled coordinates.
    cairo_scale(cr, side, 1);
    cairo_move_to(cr, -4, 6);
    cairo_curve_to(cr, -8, -4, 0, -11, 8, -8 - gap * 4);
    cairo_curve_to(cr, 3, -5, 2, -2, 4, 0);
    cairo_curve_to(cr, 8, 1 + gap * 4, 8, 4, 4, 7);
    cairo_close_path(cr);
    cairo_restore(cr);
    FillVertical(cr, hy - 11, hy + 7, light, shell, true);
    Rim(cr, shell, 1.2);
    cairo_new_path(cr);
  }
  // Shell.
  cairo_move_to(cr, cx - 17, cy + 6);
  cairo_curve_to(cr, cx - 19, cy - 10, cx + 19, cy - 10, cx + 17, cy + 6);
  cairo_curve_to(cr, cx + 10, cy + 12, cx - 10, cy + 12, cx - 17, cy + 6);
  cairo_close_path(cr);
  FillVertical(cr, cy - 10, cy + 11, light, shell, true);
  Rim(cr, shell);
  cairo_new_path(cr);
  Ellipse(cr, cx - 4, cy - 3, 7, 2.5);
  Fill(cr, Hex("#ffffff", 0.45));
  // Eyes on short stalks.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, cx + side * 5, cy - 5);
    cairo_line_to(cr, cx + side * 6, cy - 11);
    Stroke(cr, dark, 2.0);
    Eye(cr, cx + side * 6, cy - 12, 2.8, 0.0);
  }
  cairo_move_to(cr, cx - 4, cy + 3);
  cairo_curve_to(cr, cx - 2, cy + 5, cx + 2, cy + 5, cx + 4, cy + 3);
  Stroke(cr, WithAlpha(dark, 0.8), 1.0);
}

Image CrabMove() {
  // Walking keeps the claws lowered and half open.
  return Strip(8, 72, 50, [](cairo_t* cr, int, double t) { CrabFigure(cr, t, 0, 0.5); });
}

Image CrabThink() {
  return Strip(6, 72, 50, [](cairo_t* cr, int, double t) {
    // step 0 holds the legs still. The claws rise by up to 10 px and return, while cos(t × 2 ×
    // kTau) snaps them twice per cycle.
    double lift = std::sin(t * M_PI);
    CrabFigure(cr, 0, lift, 0.5 + 0.5 * std::cos(t * 2 * kTau));
  });
}

// ---- Birds ------------------------------------------------------------------------------

// A gull flying right; `wing` from -1 (down) to 1 (up).
void Gull(cairo_t* cr, double w, double h, double wing, double span, const Rgba& back,
          const Rgba& tip) {
  double cx = w * 0.5, cy = h * 0.52;
  // far is used as a flag. The far wing has 80% of the reach and lift and its tip is set 8 px
  // back. It is drawn first, darkened, so the body covers it. The near wing is drawn last, over
  // everything.
  auto wingPath = [&](double far) {
    double reach = span * (far ? 0.8 : 1.0);
    // The tip's lift is wing × 0.42 × h; with h 60 and wing 1 the tip rises 25.2 px, and wing -1
    // lowers it by the same amount.
    double lift = wing * h * 0.42 * (far ? 0.8 : 1.0);
    double elbowX = cx - reach * 0.15, elbowY = cy - lift * 0.6 - 2;
    double tipX = cx - reach * 0.05 + (far ? 8 : -4), tipY = cy - lift - (far ? 3 : 0);
    cairo_move_to(cr, cx - 8, cy - 1);
    cairo_curve_to(cr, elbowX - 6, elbowY - 4, tipX - 10, tipY - 2, tipX, tipY);
    cairo_curve_to(cr, tipX + 6, tipY + 4, elbowX + 10, elbowY + 6, cx + 8, cy);
    cairo_close_path(cr);
  };
  wingPath(1);
  Fill(cr, Mix(back, Abyss(), 0.15), true);
  Rim(cr, back, 1.0);
  cairo_new_path(cr);
  // Body and head.
  cairo_move_to(cr, cx - w * 0.3, cy + 1);
  cairo_curve_to(cr, cx - w * 0.1, cy - 6, cx + w * 0.18, cy - 7, cx + w * 0.24, cy - 4);
  cairo_curve_to(cr, cx + w * 0.3, cy - 2, cx + w * 0.28, cy + 5, cx + w * 0.12, cy + 6);
  cairo_curve_to(cr, cx - w * 0.05, cy + 7, cx - w * 0.25, cy + 5, cx - w * 0.3, cy + 1);
  cairo_close_path(cr);
  FillVertical(cr, cy - 7, cy + 7, Hex("#ffffff"), Hex("#dfe8ee"), true);
  Rim(cr, Hex("#c7d3db"), 1.0);
  cairo_new_path(cr);
  // Tail.
  cairo_move_to(cr, cx - w * 0.28, cy);
  cairo_line_to(cr, cx - w * 0.42, cy - 3);
  cairo_line_to(cr, cx - w * 0.4, cy + 4);
  cairo_close_path(cr);
  Fill(cr, Hex("#e9eff3"), true);
  Rim(cr, Hex("#c7d3db"), 1.0);
  cairo_new_path(cr);
  // Beak and eye.
  cairo_move_to(cr, cx + w * 0.28, cy - 2);
  cairo_line_to(cr, cx + w * 0.36, cy);
  cairo_line_to(cr, cx + w * 0.28, cy + 1.5);
  cairo_close_path(cr);
  Fill(cr, Gold());
  Ellipse(cr, cx + w * 0.23, cy - 2.5, 1.5, 1.5);
  Fill(cr, Abyss());
  wingPath(0);
  // The near wing shades from the back colour at the top of the frame to the tip colour at about
  // the wing tip's height.
  cairo_pattern_t* g = cairo_pattern_create_linear(cx, 0, cx - span * 0.1, cy - wing * h * 0.45);
  cairo_pattern_add_color_stop_rgba(g, 0, back.r, back.g, back.b, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, tip.r, tip.g, tip.b, 1);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Rim(cr, back, 1.0);
  cairo_new_path(cr);
}

Image Bird01() {
  return Strip(4, 98, 60, [](cairo_t* cr, int f, double) {
    // The table is indexed by frame, so this strip must not exceed four frames.
    const double wings[] = {1.0, 0.3, -0.7, 0.1};
    Gull(cr, 98, 60, wings[f], 60, Hex("#f2f6f8"), Hex("#6b7f8e"));
  });
}

Image Bird02() {
  return Strip(6, 103, 40, [](cairo_t* cr, int f, double) {
    // A tern gliding with slow, shallow beats (played back and forth).
    Gull(cr, 103, 40, 0.9 - f * 0.32, 56, Hex("#dfe9ef"), Hex("#2f4a5c"));
  });
}

}  // namespace

// Flips each frame on its own and keeps the frame order, so frame f of the copy is frame f
// mirrored. Example: with frames 72 px wide, column 0 takes column 71.
Image MirroredStrip(const Image& strip, int frames) {
  Image out(strip.Width(), strip.Height());
  // Columns beyond frames × w, left over by integer division, are not copied.
  const int w = strip.Width() / frames;
  for (int y = 0; y < strip.Height(); ++y)
    for (int f = 0; f < frames; ++f)
      for (int x = 0; x < w; ++x) out.Row(y)[f * w + x] = strip.Row(y)[f * w + w - 1 - x];
  return out;
}

void WriteWithMirror(Output& out, const std::string& path, const Image& strip, int frames) {
  out.WritePng(path, strip, frames);
  // The last four characters are replaced, so the path must end in a four-character extension:
  // "a.png" yields "a_mirror.png".
  out.WritePng(path.substr(0, path.size() - 4) + "_mirror.png", MirroredStrip(strip, frames), frames);
}

void MakeCreatures(Output& out) {
  // The creatures turn round as they swim, each by its own prepared strip; the shark's are
  // made by the manifest from its pictures.
  WriteWithMirror(out, kAnimals + "snail_move.png", SnailMove(), 6);
  WriteWithMirror(out, kAnimals + "snail_rotate.png", SnailRotate(), 6);
  WriteWithMirror(out, kAnimals + "crab_move.png", CrabMove(), 8);
  WriteWithMirror(out, kAnimals + "crab_think.png", CrabThink(), 6);
  WriteWithMirror(out, kAnimals + "pufferfish_move.png", Pufferfish(7, false), 7);
  WriteWithMirror(out, kAnimals + "pufferfish_think.png", Pufferfish(8, true), 8);
  WriteWithMirror(out, kAnimals + "hammerfish_move.png", Hammerfish(), 9);
  out.WritePng(kAnimals + "shark_move.png", Shark(12, false), 12);
  out.WritePng(kAnimals + "shark_eat.png", Shark(8, true), 8);
  WriteWithMirror(out, kAnimals + "octopus_move.png", Octopus(), 7);
  WriteWithMirror(out, kAnimals + "goldy_1_move.png",
                  Goldy(6, 60, 40, {Hex("#f2a62e"), Hex("#fde7a8"), Hex("#ef7d2a")}, 1.0), 6);
  WriteWithMirror(out, kAnimals + "goldy_2_move.png",
                  Goldy(6, 56, 40, {Hex("#f07b3f"), Hex("#ffd9bd"), Hex("#e05a2b"), Hex("#ffffff", 0.9)}, 1.1), 6);
  WriteWithMirror(out, kAnimals + "goldy_3_move.png",
                  Goldy(8, 66, 44, {Hex("#3f7fd0"), Hex("#b9e0f5"), Hex("#f2c230")}, 1.25), 8);
  WriteWithMirror(out, kAnimals + "goldy_4_move.png",
                  Goldy(8, 58, 42, {Hex("#5fb86a"), Hex("#eaf6c8"), Hex("#e9d34a")}, 1.05), 8);
  WriteWithMirror(out, "images/birds/bird01.png", Bird01(), 4);
  WriteWithMirror(out, "images/birds/bird02.png", Bird02(), 6);
}
