#include "Skin.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "Paint.h"
#include "Style.h"
#include "Text.h"

using namespace style;

namespace {

const std::string kGui = "images/gui/";

// ---- Buttons ------------------------------------------------------------------------------

// One look of a rounded control: a bevelled rim, a vertical face gradient with a gloss on
// its upper half, a soft shadow below and, for the hover look, a glow around it.
struct ControlLook {
  Rgba rim, faceTop, faceBottom;
  double gloss = 0.35;     // extra light on the upper half
  double innerLine = 0.8;  // the thin light outline just inside the rim
  double shadow = 0.35;    // opacity of the shadow below
  double shadowY = 2;
  Rgba glow{0, 0, 0, 0};  // hover glow
  bool pressed = false;   // inset: the top inside edge is shaded
};

// The faces stay light where the captions are written (their lower half), so that the
// captions read clearly, also while a hint dims the screen.
ControlLook IceNormal() {
  return {IceDeep(), Hex("#fbfeff"), Hex("#dbeff8"), 0.35, 0.85, 0.35, 2, {0, 0, 0, 0}, false};
}
ControlLook IceOver() {
  return {SeaGreen(), Hex("#ffffff"), Hex("#eef9f5"), 0.45, 0.95, 0.35, 2, WithAlpha(SeaLight(), 0.75),
          false};
}
ControlLook IcePressed() {
  return {IceShadow(), Hex("#c4e3f2"), Hex("#f2fafd"), 0.0, 0.5, 0.2, 1, {0, 0, 0, 0}, true};
}
ControlLook IceOff() {
  return {FrostDark(), Hex("#f1f3f4"), Hex("#c8d0d5"), 0.15, 0.6, 0.2, 2, {0, 0, 0, 0}, false};
}

// Paints a control body into `image` within `box`.
void ControlBody(Image& image, const RoundBox& box, const ControlLook& look) {
  if (look.glow.a > 0) SoftBox(image, box, look.glow, 3.0);
  if (look.shadow > 0) SoftBox(image, box.Moved(0.6, look.shadowY), Shadow(look.shadow), 2.0);
  double h = box.y1 - box.y0;
  ShadeBox(image, box, [&](const BoxSample& s) {
    const double rim = 1.6;
    if (s.depth < rim) {
      Rgba c = look.rim;
      return Mix(c, s.light > 0 ? Hex("#ffffff") : Abyss(), std::abs(s.light) * 0.15);
    }
    double t = std::clamp((s.y - box.y0) / h, 0.0, 1.0);
    Rgba c = Mix(look.faceTop, look.faceBottom, t);
    c = Mix(c, Hex("#ffffff"), look.gloss * (1.0 - SmoothStep(0.38, 0.52, t)));
    double edge = 1.0 - SmoothStep(rim, rim + 1.6, s.depth);
    if (look.pressed)
      c = Mix(c, IceShadow(), std::max(0.0, s.light) * (1.0 - SmoothStep(rim, rim + 5, s.depth)) * 0.45);
    else
      c = Mix(c, Hex("#ffffff"), edge * look.innerLine * (0.45 + 0.55 * std::max(0.0, s.light)));
    return c;
  });
}

Image StandardButton(const ControlLook& look) {
  Image image(141, 48);
  ControlBody(image, {3, 3, 138, 43, 15}, look);
  return image;
}

// The bonus-animal button: a frosted tile whose left end is a sand tab for the stock count,
// which the game writes 5 pixels in from the button's left edge. The tab shares the tile's
// rim, so the count stands inside the button, clear of its edge.
Image BonusButton(const ControlLook& look, bool off) {
  Image image(96, 70);
  const RoundBox body{0.5, 3, 93, 65, 14};
  ControlBody(image, body, look);
  const RoundBox tab{0.5, 3, 30, 65, 14};
  Rgba top = off ? Hex("#f7f8f9") : Hex("#fffaf0"), bottom = off ? Frost() : SandLight();
  if (look.pressed) top = Mix(top, Sand(), 0.35), bottom = Mix(bottom, Sand(), 0.35);
  Rgba rim = off ? FrostDark() : look.rim;
  ShadeBox(image, tab, [&](const BoxSample& s) {
    if (s.depth < 1.6) return rim;
    double t = (s.y - tab.y0) / (tab.y1 - tab.y0);
    Rgba c = Mix(top, bottom, SmoothStep(0.2, 1.0, t));
    return Mix(c, Hex("#ffffff"), (1.0 - SmoothStep(1.6, 3.0, s.depth)) * std::max(0.0, s.light) * 0.9);
  });
  return image;
}

// The buy button: a round sea-green coin with a plus.
Image PlusButton(int state) {  // 0 normal, 1 over, 2 pressed, 3 off
  Image image(38, 40);
  double cx = 19, cy = 18.5 + (state == 2 ? 1 : 0), r = 15.5;
  RoundBox coin{cx - r, cy - r, cx + r, cy + r, r};
  if (state == 1) SoftBox(image, coin, WithAlpha(Gold(), 0.8), 3.0);
  SoftBox(image, coin.Moved(0.6, state == 2 ? 1.0 : 2.0), Shadow(state == 2 ? 0.2 : 0.35), 2.0);
  Rgba top = SeaLight(), bottom = SeaGreen(), rim = SeaDeep();
  if (state == 1) top = SeaFoam(), bottom = SeaLight();
  if (state == 2) top = SeaGreen(), bottom = SeaLight();
  if (state == 3) top = Frost(), bottom = Hex("#bcc6cc"), rim = FrostDark();
  ShadeBox(image, coin, [&](const BoxSample& s) {
    if (s.depth < 1.5) return rim;
    double t = (s.y - coin.y0) / (2 * r);
    Rgba c = Mix(top, bottom, t);
    c = Mix(c, Hex("#ffffff"), (state == 2 ? 0.1 : 0.3) * (1.0 - SmoothStep(0.35, 0.5, t)));
    return Mix(c, Hex("#ffffff"), (1.0 - SmoothStep(1.5, 3.0, s.depth)) * std::max(0.0, s.light) * 0.8);
  });
  cairo_t* cr = image.Draw();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  auto plus = [&](double w) {
    cairo_move_to(cr, cx - 7, cy);
    cairo_line_to(cr, cx + 7, cy);
    cairo_move_to(cr, cx, cy - 7);
    cairo_line_to(cr, cx, cy + 7);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
  };
  SetSource(cr, WithAlpha(state == 3 ? FrostDark() : SeaDeep(), 0.9));
  plus(6.5);
  SetSource(cr, state == 3 ? Hex("#f4f6f7") : Hex("#ffffff"));
  plus(4.0);
  image.EndDraw();
  return image;
}

// The next-piece button: a frosted frame around a recessed window for the coming piece.
Image SimpleButton(const ControlLook& look, bool off) {
  Image image(96, 80);
  ControlBody(image, {3, 3, 93, 75, 16}, look);
  double dy = look.pressed ? 1 : 0;
  RoundBox window{12, 8 + dy, 84, 70 + dy, 10};
  Rgba top = off ? Hex("#b9c3c9") : IceDeep(), bottom = off ? Hex("#dde2e5") : IceLight();
  ShadeBox(image, window, [&](const BoxSample& s) {
    if (s.depth < 1.2) return WithAlpha(off ? FrostDark() : IceShadow(), 0.9);
    double t = (s.y - window.y0) / (window.y1 - window.y0);
    Rgba c = Mix(top, bottom, SmoothStep(0.0, 1.0, t));
    // Recessed: shade under the top edge, a light line along the bottom edge.
    c = Mix(c, Abyss(), std::max(0.0, s.light) * (1.0 - SmoothStep(1.2, 6.0, s.depth)) * 0.35);
    return Mix(c, Hex("#ffffff"), std::max(0.0, -s.light) * (1.0 - SmoothStep(1.2, 2.6, s.depth)) * 0.8);
  });
  cairo_t* cr = image.Draw();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetSource(cr, Hex("#ffffff", off ? 0.25 : 0.35));
  cairo_set_line_width(cr, 1.4);
  SnowflakePath(cr, 48, 39 + dy, 17);
  cairo_stroke(cr);
  image.EndDraw();
  return image;
}

// ---- Check box, slider, scroll buttons ----------------------------------------------------

Image CheckBox(bool checked) {
  Image image(24, 24);
  RoundBox box{2, 2, 22, 21, 5};
  SoftBox(image, box.Moved(0.5, 1.2), Shadow(0.3), 1.5);
  ShadeBox(image, box, [&](const BoxSample& s) {
    if (s.depth < 1.5) return IceDeep();
    double t = (s.y - box.y0) / (box.y1 - box.y0);
    Rgba c = Mix(IcePale(), Hex("#ffffff"), t);
    return Mix(c, IceBlue(), std::max(0.0, s.light) * (1.0 - SmoothStep(1.5, 5.0, s.depth)) * 0.5);
  });
  if (checked) {
    cairo_t* cr = image.Draw();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto tick = [&](double w) {
      cairo_move_to(cr, 6.5, 11.5);
      cairo_line_to(cr, 10.5, 16.5);
      cairo_line_to(cr, 19.5, 5);
      cairo_set_line_width(cr, w);
      cairo_stroke(cr);
    };
    SetSource(cr, Hex("#ffffff"));
    tick(5.6);
    cairo_pattern_t* g = VerticalGradient(5, 17, SeaLight(), SeaDeep());
    cairo_set_source(cr, g);
    tick(3.2);
    cairo_pattern_destroy(g);
    image.EndDraw();
  }
  return image;
}

// The slider's track: a groove sunk into the dialog, as a three-frame strip. The thumb is
// drawn 3 pixels above the widget's middle, so the groove sits there too.
Image SliderTrack() {
  Image image(69, 32);
  RoundBox groove{5, 8, 64, 18, 5};
  ShadeBox(image, groove.Moved(0, 1), [&](const BoxSample&) { return Hex("#ffffff", 0.75); });
  ShadeBox(image, groove, [&](const BoxSample& s) {
    if (s.depth < 1.2) return WithAlpha(NightSea(), 0.85);
    double t = (s.y - groove.y0) / (groove.y1 - groove.y0);
    return Mix(IceShadow(), IceBlue(), SmoothStep(0.0, 1.0, t));
  });
  return image;
}

Image SliderThumb() {
  Image image(26, 26);
  double cx = 13, cy = 12.5, r = 10;
  RoundBox knob{cx - r, cy - r, cx + r, cy + r, r};
  SoftBox(image, knob.Moved(0.5, 1.5), Shadow(0.4), 1.8);
  ShadeBox(image, knob, [&](const BoxSample& s) {
    if (s.depth < 1.5) return IceShadow();
    double t = (s.y - knob.y0) / (2 * r);
    Rgba c = Mix(Hex("#ffffff"), IceLight(), t);
    return Mix(c, Hex("#ffffff"), (1.0 - SmoothStep(1.5, 3.0, s.depth)) * std::max(0.0, s.light));
  });
  cairo_t* cr = image.Draw();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetSource(cr, WithAlpha(IceDeep(), 0.85));
  cairo_set_line_width(cr, 1.3);
  SnowflakePath(cr, cx, cy, 5.2);
  cairo_stroke(cr);
  image.EndDraw();
  return image;
}

Image ScrollButton(const ControlLook& look) {
  Image image(375, 18);
  ControlLook slim = look;
  slim.shadowY = 1;
  slim.shadow = look.shadow * 0.6;
  slim.glow = {0, 0, 0, 0};
  if (look.glow.a > 0) slim.rim = SeaGreen();
  ControlBody(image, {1.5, 1, 373.5, 16, 7}, slim);
  return image;
}

Image ScrollArrow(bool up, int state) {  // 0 normal, 1 over, 2 pressed
  Image image(20, 12);
  cairo_t* cr = image.Draw();
  double dy = state == 2 ? 1 : 0;
  auto triangle = [&] {
    if (up) {
      cairo_move_to(cr, 10, 2.5 + dy);
      cairo_line_to(cr, 16.5, 9 + dy);
      cairo_line_to(cr, 3.5, 9 + dy);
    } else {
      cairo_move_to(cr, 10, 9.5 + dy);
      cairo_line_to(cr, 16.5, 3 + dy);
      cairo_line_to(cr, 3.5, 3 + dy);
    }
    cairo_close_path(cr);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  triangle();
  SetSource(cr, Hex("#ffffff", 0.9));
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  triangle();
  SetSource(cr, state == 1 ? SeaGreen() : state == 2 ? IceShadow() : NightSea());
  cairo_set_line_width(cr, 1.5);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  image.EndDraw();
  return image;
}

// ---- Cursors: 64 x 64, the hot spot in the middle -----------------------------------------

// The outline goes round every part of the path, then all parts are filled over it, so
// only the outer outline remains. `details` draws on top.
Image Cursor(const std::function<void(cairo_t*)>& path,
             const std::function<void(cairo_t*)>& details = nullptr) {
  Image image(64, 64);
  Image shadow(64, 64);
  {
    cairo_t* cr = shadow.Draw();
    cairo_translate(cr, 1.5, 2.5);
    path(cr);
    SetSource(cr, Shadow(0.5));
    cairo_fill(cr);
    shadow.EndDraw();
    shadow.Blur(1);
  }
  image.Composite(shadow, 0, 0);
  cairo_t* cr = image.Draw();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  path(cr);
  SetSource(cr, NightSea());
  cairo_set_line_width(cr, 3.0);
  cairo_stroke(cr);
  path(cr);
  cairo_pattern_t* g = VerticalGradient(20, 58, Hex("#ffffff"), IceLight());
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  if (details) details(cr);
  image.EndDraw();
  return image;
}

Image ArrowCursor() {
  return Cursor([](cairo_t* cr) {
    const double p[][2] = {{0, 0}, {0, 22}, {5.2, 17}, {9, 25.5}, {13, 23.7}, {9.2, 15.3}, {16, 15.3}};
    cairo_move_to(cr, 32 + p[0][0], 32 + p[0][1]);
    for (const auto& q : p) cairo_line_to(cr, 32 + q[0], 32 + q[1]);
    cairo_close_path(cr);
  });
}

Image TextCursor() {
  return Cursor([](cairo_t* cr) {
    cairo_rectangle(cr, 30.8, 22, 2.4, 20);
    RoundRectPath(cr, 26, 20, 12, 3, 1.5);
    RoundRectPath(cr, 26, 41, 12, 3, 1.5);
  });
}

Image DragCursor() {
  return Cursor([](cairo_t* cr) {
    const double p[][2] = {{-15, 0}, {-8, -7}, {-8, -3}, {8, -3}, {8, -7}, {15, 0},
                           {8, 7},   {8, 3},   {-8, 3}, {-8, 7}};
    cairo_move_to(cr, 32 + p[0][0], 32 + p[0][1]);
    for (const auto& q : p) cairo_line_to(cr, 32 + q[0], 32 + q[1]);
    cairo_close_path(cr);
  });
}

Image HandCursor() {
  // Pointing hand: the tip of the index finger on the hot spot.
  auto shapes = [](cairo_t* cr) {
    RoundRectPath(cr, 28.8, 31, 6.4, 17, 3.2);    // index finger
    RoundRectPath(cr, 34.6, 39, 5.8, 11, 2.9);    // middle finger
    RoundRectPath(cr, 39.8, 40.5, 5.6, 10, 2.8);  // ring finger
    RoundRectPath(cr, 44.8, 42.5, 5.2, 9, 2.6);   // little finger
    RoundRectPath(cr, 27.5, 44, 23, 15, 6);       // palm
    cairo_save(cr);
    cairo_translate(cr, 28.5, 51);
    cairo_rotate(cr, -0.75);
    RoundRectPath(cr, -12, -3, 14, 6, 3);  // thumb
    cairo_restore(cr);
  };
  return Cursor(shapes, [](cairo_t* cr) {
    // Creases between the folded fingers.
    SetSource(cr, WithAlpha(NightSea(), 0.7));
    cairo_set_line_width(cr, 1.0);
    for (double x : {34.9, 40.1, 45.1}) {
      cairo_move_to(cr, x, 44);
      cairo_line_to(cr, x, 49);
    }
    cairo_stroke(cr);
  });
}

// ---- Dialog frame and its decoration ------------------------------------------------------

// 3 x 3 cells of 64: corners drawn whole, edges and centre tiled. Every band runs parallel
// to the outline, so the edge cells repeat seamlessly.
// The windows' frame, cut by the game into a 3 x 3 nine-slice. The height of a cell decides
// where a message box writes its title (on the lower edge of the top cells) and its text
// (below the title): 52 leaves the title clear of the top edge and the text room above the
// buttons.
Image Frame() {
  Image image(156, 156);
  RoundBox panel{3, 2, 153, 152, 18};
  SoftBox(image, panel.Moved(0, 2), Shadow(0.35), 3.0);
  const Rgba interior = Hex("#e6f4fa");
  ShadeBox(image, panel, [&](const BoxSample& s) {
    double d = s.depth;
    if (d < 1.8) return NightSea();
    if (d < 3.0) return Mix(IceLight(), Hex("#ffffff"), 0.8);  // thin light outline
    if (d < 13.0) {
      double t = (d - 3.0) / 10.0;
      Rgba c = Mix(IceBlue(), IceLight(), SmoothStep(0.0, 1.0, t));
      double l = s.light * 0.55 * (1.0 - 0.5 * t);
      return Mix(c, l > 0 ? Hex("#ffffff") : IceShadow(), std::abs(l));
    }
    if (d < 14.2) return Mix(IceDeep(), IceShadow(), 0.3);
    if (d < 16.2) return SeaGreen();
    if (d < 17.4) return Hex("#ffffff", 0.95);
    // Interior, with a soft shade under the border.
    return Mix(interior, IceBlue(), (1.0 - SmoothStep(17.4, 27.0, d)) * 0.22);
  });
  // Pearl rivets in the four corners of the border.
  cairo_t* cr = image.Draw();
  const double inset = 11.0;
  for (double x : {panel.x0 + inset, panel.x1 - inset})
    for (double y : {panel.y0 + inset, panel.y1 - inset}) {
      cairo_arc(cr, x + 0.4, y + 0.9, 3.6, 0, 2 * M_PI);
      SetSource(cr, Shadow(0.35));
      cairo_fill(cr);
      cairo_pattern_t* g = cairo_pattern_create_radial(x - 1.2, y - 1.2, 0.5, x, y, 3.6);
      cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
      cairo_pattern_add_color_stop_rgb(g, 1, Sand().r, Sand().g, Sand().b);
      cairo_arc(cr, x, y, 3.4, 0, 2 * M_PI);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
    }
  image.EndDraw();
  return image;
}

// The plate under the campaign map's caption ("Level n: name", white): the caption reads on
// it wherever the chart behind is light.
Image CaptionPlate() {
  Image image(262, 28);
  const RoundBox plate{1, 1, 261, 27, 13};
  ShadeBox(image, plate, [&](const BoxSample& s) {
    if (s.depth < 1.3) return WithAlpha(IceLight(), 0.8);
    return WithAlpha(Mix(NightSea(), Abyss(), (s.y - plate.y0) / (plate.y1 - plate.y0)), 0.85);
  });
  return image;
}

// A crest over the dialog's top edge: a wooden plaque with an ice medallion.
Image Dekor() {
  Image image(220, 66);
  double cx = 110, cy = 33;
  // The plaque.
  RoundBox plank{14, cy - 11, 206, cy + 11, 11};
  SoftBox(image, plank.Moved(0.5, 2), Shadow(0.4), 2.5);
  ShadeBox(image, plank, [&](const BoxSample& s) {
    if (s.depth < 1.6) return WoodDark();
    double t = (s.y - plank.y0) / (plank.y1 - plank.y0);
    Rgba c = Mix(SandLight(), WoodLight(), SmoothStep(0.0, 1.0, t));
    // Fine grain: a few faint lines along the plank.
    double grain = std::sin(s.y * 1.9 + std::sin(s.x * 0.05) * 2.0) * 0.5 + 0.5;
    c = Mix(c, Wood(), grain * 0.12);
    return Mix(c, Hex("#ffffff"), (1.0 - SmoothStep(1.6, 3.2, s.depth)) * std::max(0.0, s.light) * 0.7);
  });
  cairo_t* cr = image.Draw();
  // A wave carved along the plaque on either side of the medallion.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i <= 44; ++i) {
      double x = cx + side * (33 + i), y = cy + 3.2 * std::sin(i * 2 * M_PI / 15.0);
      if (i == 0) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
    }
    SetSource(cr, WithAlpha(WoodDark(), 0.55));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
  }
  // Pearls on the ends of the plaque.
  for (double x : {26.0, 194.0}) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x - 1.5, cy - 1.5, 0.5, x, cy, 5);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, IceLight().r, IceLight().g, IceLight().b);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, cy, 4.6, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    SetSource(cr, WithAlpha(WoodDark(), 0.8));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
  }
  image.EndDraw();
  // The medallion.
  RoundBox disc{cx - 27, cy - 27, cx + 27, cy + 27, 27};
  SoftBox(image, disc.Moved(0.5, 2), Shadow(0.45), 3.0);
  ShadeBox(image, disc, [&](const BoxSample& s) {
    double d = s.depth;
    if (d < 1.8) return NightSea();
    if (d < 3.0) return Hex("#ffffff", 0.95);
    if (d < 8.0) {
      Rgba c = Mix(IceBlue(), IceDeep(), (d - 3.0) / 5.0);
      return Mix(c, s.light > 0 ? Hex("#ffffff") : IceShadow(), std::abs(s.light) * 0.5);
    }
    if (d < 9.2) return Hex("#ffffff", 0.9);
    double t = (s.y - disc.y0) / 54.0;
    return Mix(Hex("#ffffff"), IceLight(), t);
  });
  cr = image.Draw();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetSource(cr, WithAlpha(Hex("#ffffff"), 0.9));
  cairo_set_line_width(cr, 3.6);
  SnowflakePath(cr, cx, cy, 14);
  cairo_stroke(cr);
  SetSource(cr, IceDeep());
  cairo_set_line_width(cr, 1.9);
  SnowflakePath(cr, cx, cy, 14);
  cairo_stroke(cr);
  image.EndDraw();
  return image;
}

// ---- Loading screen ------------------------------------------------------------------------

// The filled progress bar; the loading picture has the empty trough at the same place.
const RoundBox kBarBox{6, 10, 336, 49, 19.5};
const int kBarX = 331, kBarY = 671;  // where the game draws the bar

Image LoadingProgress() {
  Image image(342, 59);
  SoftBox(image, kBarBox, WithAlpha(SeaFoam(), 0.55), 4.0);
  double w = kBarBox.x1 - kBarBox.x0, h = kBarBox.y1 - kBarBox.y0;
  ShadeBox(image, kBarBox, [&](const BoxSample& s) {
    if (s.depth < 1.6) return NightSea();
    if (s.depth < 2.8) return Hex("#ffffff", 0.9);
    // Thaws from ice blue on the left through sea green to warm sand on the right.
    double u = (s.x - kBarBox.x0) / w;
    Rgba c = u < 0.55 ? Mix(IceBlue(), SeaLight(), u / 0.55) : Mix(SeaLight(), Sand(), (u - 0.55) / 0.45);
    double t = (s.y - kBarBox.y0) / h;
    c = Mix(c, Hex("#ffffff"), 0.45 * (1.0 - SmoothStep(0.3, 0.5, t)));
    c = Mix(c, Abyss(), 0.2 * SmoothStep(0.6, 1.0, t));
    // Faint diagonal facets, like light in ice.
    double facet = std::fmod(s.x + s.y * 0.6, 26.0);
    c = Mix(c, Hex("#ffffff"), facet < 6 ? 0.12 : 0.0);
    return c;
  });
  return image;
}

void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
  bool first = true;
  for (auto [x, y] : points) {
    if (first) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
    first = false;
  }
  cairo_close_path(cr);
}

// An ice piece made of equilateral triangles (side s), given as (column, row, up) cells.
void IcePiece(Image& image, double x, double y, double s,
              std::initializer_list<std::tuple<int, int, bool>> cells, double tilt) {
  const double h = s * std::sqrt(3.0) / 2;
  auto path = [&](cairo_t* cr, double dx, double dy) {
    for (auto [c, r, up] : cells) {
      double bx = x + dx + c * s / 2, by = y + dy + r * h;
      if (up) Polygon(cr, {{bx, by + h}, {bx + s / 2, by}, {bx + s, by + h}});
      else Polygon(cr, {{bx, by}, {bx + s, by}, {bx + s / 2, by + h}});
    }
  };
  cairo_t* cr = image.Draw();
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, tilt);
  cairo_translate(cr, -x, -y);
  // Reflection and shadow in the water, then the side of the floe, then its top.
  path(cr, 2, 9);
  SetSource(cr, WithAlpha(Abyss(), 0.3));
  cairo_fill(cr);
  path(cr, 0, 5);
  SetSource(cr, IceDeep());
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  path(cr, 0, 0);
  cairo_pattern_t* g = VerticalGradient(y, y + 3 * h, Hex("#ffffff"), IceBlue());
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetSource(cr, Hex("#ffffff", 0.9));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_restore(cr);
  image.EndDraw();
}

Image LoadingBack() {
  Image image(1024, 768);
  const int horizon = 430;
  cairo_t* cr = image.Draw();
  // Dawn sky over a frozen sea: deep blue above, thawing to warm sand at the horizon.
  {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizon);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.07, 0.25, 0.40);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, IceDeep().r, IceDeep().g, IceDeep().b);
    cairo_pattern_add_color_stop_rgb(sky, 0.85, IceLight().r, IceLight().g, IceLight().b);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, SandLight().r, SandLight().g, SandLight().b);
    cairo_rectangle(cr, 0, 0, 1024, horizon);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    cairo_pattern_t* sun = cairo_pattern_create_radial(760, horizon - 10, 10, 760, horizon - 10, 330);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1, 0.97, 0.86, 0.9);
    cairo_pattern_add_color_stop_rgba(sun, 0.25, Gold().r, Gold().g, Gold().b, 0.35);
    cairo_pattern_add_color_stop_rgba(sun, 1, Gold().r, Gold().g, Gold().b, 0);
    cairo_rectangle(cr, 0, 0, 1024, horizon);
    cairo_set_source(cr, sun);
    cairo_fill(cr);
    cairo_pattern_destroy(sun);
  }
  // Icebergs on the horizon.
  {
    Random rnd(7);
    struct Berg {
      double x, w, h;
    };
    const Berg bergs[] = {{40, 150, 52}, {170, 110, 30}, {430, 90, 22}, {540, 180, 64},
                          {850, 140, 40}, {960, 110, 28}};
    for (const Berg& b : bergs) {
      double y = horizon;
      cairo_move_to(cr, b.x, y);
      double peak = b.x + b.w * rnd.Uniform(0.35, 0.6);
      cairo_line_to(cr, b.x + b.w * 0.18, y - b.h * 0.45);
      cairo_line_to(cr, peak - b.w * 0.08, y - b.h * 0.92);
      cairo_line_to(cr, peak, y - b.h);
      cairo_line_to(cr, peak + b.w * 0.12, y - b.h * 0.7);
      cairo_line_to(cr, b.x + b.w * 0.82, y - b.h * 0.4);
      cairo_line_to(cr, b.x + b.w, y);
      cairo_close_path(cr);
      cairo_pattern_t* g = VerticalGradient(y - b.h, y, Hex("#ffffff", 0.95), WithAlpha(IceLight(), 0.9));
      cairo_set_source(cr, g);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(g);
      SetSource(cr, WithAlpha(IceDeep(), 0.5));
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
  }
  // The sea.
  {
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, horizon, 0, 768);
    cairo_pattern_add_color_stop_rgb(sea, 0.0, 0.45, 0.72, 0.80);
    cairo_pattern_add_color_stop_rgb(sea, 0.35, SeaGreen().r, SeaGreen().g, SeaGreen().b);
    cairo_pattern_add_color_stop_rgb(sea, 1.0, NightSea().r, NightSea().g, NightSea().b);
    cairo_rectangle(cr, 0, horizon, 1024, 768 - horizon);
    cairo_set_source(cr, sea);
    cairo_fill(cr);
    cairo_pattern_destroy(sea);
    // Light on the water: short streaks, thicker and golden under the sun.
    Random rnd(11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 260; ++i) {
      double depth = rnd.Uniform(0, 1);
      double y = horizon + 4 + depth * depth * 330;
      double x = rnd.Uniform(-20, 1044);
      double len = rnd.Uniform(10, 40) * (0.4 + depth);
      double nearSun = std::exp(-std::pow((x - 760) / 110.0, 2));
      Rgba c = Mix(Hex("#ffffff"), GoldLight(), nearSun);
      SetSource(cr, WithAlpha(c, (0.18 + 0.4 * nearSun) * (1.0 - depth * 0.6)));
      cairo_set_line_width(cr, 1.0 + depth * 1.5);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + len, y);
      cairo_stroke(cr);
    }
  }
  // The island: warm sand with the triangle grid on top.
  {
    double ix = 250, iy = 488, rx = 190, ry = 34;
    cairo_save(cr);
    cairo_translate(cr, ix + 4, iy + 10);
    cairo_scale(cr, rx * 1.05, ry * 1.1);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetSource(cr, WithAlpha(Abyss(), 0.3));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, ix, iy + 6);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetSource(cr, SandDark());
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, ix, iy);
    cairo_scale(cr, rx * 0.97, ry * 0.85);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_pattern_t* g = VerticalGradient(iy - ry, iy + ry, SandLight(), Sand());
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_clip(cr);
    SetSource(cr, WithAlpha(SandDark(), 0.45));
    cairo_set_line_width(cr, 1.0);
    // The triangle grid, seen from low over the water: built flat, squashed by the view.
    const double side = 34, rows = side * std::sqrt(3.0) / 2, squash = 0.3;
    cairo_save(cr);
    cairo_translate(cr, ix, iy);
    cairo_scale(cr, 1.0, squash);
    for (int k = -12; k <= 12; ++k) {
      cairo_move_to(cr, -rx, k * rows);
      cairo_line_to(cr, rx, k * rows);
      for (int dir = -1; dir <= 1; dir += 2) {
        double x0 = k * side, reach = 12 * rows;
        cairo_move_to(cr, x0 - dir * reach / std::sqrt(3.0), -reach);
        cairo_line_to(cr, x0 + dir * reach / std::sqrt(3.0), reach);
      }
    }
    cairo_restore(cr);
    cairo_stroke(cr);
    // A few cells already filled with ice.
    cairo_save(cr);
    cairo_translate(cr, ix, iy);
    cairo_scale(cr, 1.0, squash);
    const int cells[][3] = {{-1, -1, 1}, {-1, -1, 0}, {0, -1, 1}, {-2, 0, 0}, {-1, 0, 1},
                            {-1, 0, 0}, {0, 0, 1}, {1, -1, 1}, {2, 0, 1}};
    for (const auto& c : cells) {
      double u = (c[0] + c[1] / 2.0) * side, v = c[1] * rows;
      if (c[2]) Polygon(cr, {{u, v + rows}, {u + side, v + rows}, {u + side / 2, v}});
      else Polygon(cr, {{u + side / 2, v}, {u + side * 1.5, v}, {u + side, v + rows}});
    }
    cairo_restore(cr);
    cairo_pattern_t* ice = VerticalGradient(iy - 12, iy + 12, Hex("#ffffff"), IceLight());
    cairo_set_source(cr, ice);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(ice);
    SetSource(cr, WithAlpha(IceDeep(), 0.8));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The thin light edge of the island's top.
    cairo_save(cr);
    cairo_translate(cr, ix, iy);
    cairo_scale(cr, rx * 0.97, ry * 0.85);
    cairo_arc(cr, 0, 0, 1, M_PI * 1.05, M_PI * 1.95);
    cairo_restore(cr);
    SetSource(cr, Hex("#ffffff", 0.7));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  image.EndDraw();
  // Ice pieces floating near the front.
  IcePiece(image, 96, 590, 46, {{0, 0, true}, {1, 0, false}, {2, 0, true}}, -0.08);
  IcePiece(image, 300, 620, 40, {{0, 0, true}, {1, 0, false}}, 0.12);
  IcePiece(image, 640, 560, 44, {{0, 0, true}, {1, 0, false}, {2, 0, true}, {0, 1, false},
                                 {1, 1, true}, {2, 1, false}}, 0.05);
  IcePiece(image, 850, 600, 42, {{0, 0, true}}, -0.15);
  IcePiece(image, 470, 520, 30, {{0, 0, true}, {1, 0, false}, {2, 0, true}, {3, 0, false}}, 0.02);

  // The title.
  {
    Text title("DejaVuSans-Bold.ttf", 124);
    Image lettering = title.Render("Vantorel", {Hex("#ffffff"), IceLight(), 5.0, NightSea(), 3, 6, 4, 0.5, 0.8, 0, {}});
    image.Composite(lettering, 512 - lettering.Width() / 2, 70);
    Text small("DejaVuSans-Bold.ttf", 17);
    Image loading = small.Render("L O A D I N G", {Hex("#ffffff"), IcePale(), 2.0, NightSea(), 1, 1.5, 1, 0.45, 0.0, 0, {}});
    image.Composite(loading, 512 - 10 - loading.Width() / 2, kBarY - 26);
  }
  // The empty trough of the progress bar.
  {
    RoundBox trough = kBarBox.Moved(kBarX, kBarY);
    SoftBox(image, trough.Moved(0, 1.5), Hex("#ffffff", 0.45), 2.0);
    ShadeBox(image, trough, [&](const BoxSample& s) {
      if (s.depth < 1.6) return WithAlpha(NightSea(), 0.95);
      Rgba c = WithAlpha(Abyss(), 0.55);
      return Mix(c, WithAlpha(Abyss(), 0.8), std::max(0.0, s.light) * (1.0 - SmoothStep(1.6, 8, s.depth)));
    });
  }
  // Snow.
  {
    Random rnd(3);
    for (int i = 0; i < 170; ++i) {
      double x = rnd.Uniform(0, 1024), y = rnd.Uniform(0, 768), r = rnd.Uniform(0.8, 2.6);
      double a = rnd.Uniform(0.35, 0.85);
      RoundBox flake{x - r, y - r, x + r, y + r, r};
      SoftBox(image, flake, Hex("#ffffff", a), r * 0.8);
    }
  }
  return image;
}

}  // namespace

void MakeSkin(Output& out) {
  out.WritePng(kGui + "loading_back.png", LoadingBack());
  out.WritePng(kGui + "loading_progress.png", LoadingProgress());

  out.WritePng(kGui + "frame.png", Frame(), 1);
  out.WritePng(kGui + "dekor.png", Dekor());
  out.WritePng(kGui + "caption_plate.png", CaptionPlate());

  out.WritePng(kGui + "standardbutton.png", StandardButton(IceNormal()), 3);
  out.WritePng(kGui + "standardbutton_over.png", StandardButton(IceOver()), 3);
  out.WritePng(kGui + "standardbutton_press.png", StandardButton(IcePressed()), 3);
  out.WritePng(kGui + "standardbutton_off.png", StandardButton(IceOff()), 3);

  out.WritePng(kGui + "button.png", BonusButton(IceNormal(), false));
  out.WritePng(kGui + "button_over.png", BonusButton(IceOver(), false));
  out.WritePng(kGui + "button_press.png", BonusButton(IcePressed(), false));
  out.WritePng(kGui + "button_off.png", BonusButton(IceOff(), true));

  out.WritePng(kGui + "plus.png", PlusButton(0));
  out.WritePng(kGui + "plus_over.png", PlusButton(1));
  out.WritePng(kGui + "plus_press.png", PlusButton(2));
  out.WritePng(kGui + "plus_off.png", PlusButton(3));

  out.WritePng(kGui + "simplebutton.png", SimpleButton(IceNormal(), false));
  out.WritePng(kGui + "simplebutton_over.png", SimpleButton(IceOver(), false));
  out.WritePng(kGui + "simplebutton_press.png", SimpleButton(IcePressed(), false));
  out.WritePng(kGui + "simplebutton_off.png", SimpleButton(IceOff(), true));

  out.WritePng(kGui + "checkbox.png", CheckBox(false));
  out.WritePng(kGui + "checkbox_checked.png", CheckBox(true));
  out.WritePng(kGui + "slider.png", SliderTrack(), 3);
  out.WritePng(kGui + "sliderer.png", SliderThumb());

  out.WritePng(kGui + "cursor_normal.png", ArrowCursor());
  out.WritePng(kGui + "cursor_text.png", TextCursor());
  out.WritePng(kGui + "cursor_drag.png", DragCursor());
  out.WritePng(kGui + "cursor_hand.png", HandCursor());

  out.WritePng(kGui + "scroll_button.png", ScrollButton(IceNormal()), 3);
  out.WritePng(kGui + "scroll_button_over.png", ScrollButton(IceOver()), 3);
  out.WritePng(kGui + "scroll_button_press.png", ScrollButton(IcePressed()), 3);
  const char* states[] = {"", "_over", "_press"};
  for (int s = 0; s < 3; ++s) {
    out.WritePng(kGui + "scroll_arrowup" + states[s] + ".png", ScrollArrow(true, s));
    out.WritePng(kGui + "scroll_arrowdown" + states[s] + ".png", ScrollArrow(false, s));
  }
}
