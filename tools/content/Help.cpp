#include "Help.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Paint.h"
#include "Previews.h"
#include "Text.h"
#include "Style.h"
#include "WorldPaint.h"

using namespace style;
using namespace world;

namespace {

const std::string kFolder = "images/gui/help/";

// A shown picture scaled to fit a width x height box, kept in proportion; `centred`
// places it in the middle, else at the top-left corner (pointers keep their tip there).
Image Fitted(const Output& out, const std::string& folder, const std::string& name, int width,
             int height, bool centred, double shrink = 1.0) {
  Image fitted(width, height);
  const Image* src = out.Find(folder, name);
  if (!src) return fitted;
  // The painted part only: pointers sit in the middle of a larger square.
  int x0 = src->Width(), y0 = src->Height(), x1 = -1, y1 = -1;
  for (int y = 0; y < src->Height(); ++y)
    for (int x = 0; x < src->Width(); ++x)
      if (src->AlphaAt(x, y) > 8) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return fitted;
  Image part = src->Crop(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
  double s = std::min(static_cast<double>(width) / part.Width(),
                      static_cast<double>(height) / part.Height()) * shrink;
  double ox = centred ? (width - part.Width() * s) / 2 : 0;
  double oy = centred ? (height - part.Height() * s) / 2 : 0;
  cairo_t* cr = fitted.Draw();
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(part.Row(0)), CAIRO_FORMAT_ARGB32, part.Width(),
      part.Height(), part.Width() * 4);
  cairo_translate(cr, ox, oy);
  cairo_scale(cr, s, s);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint(cr);
  fitted.EndDraw();
  cairo_surface_destroy(surface);
  return fitted;
}

// The path drawn by `shape` as a soft-edged shadow a little down and right of it.
void DropShadow(cairo_t* cr, const std::function<void(cairo_t*)>& shape, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, 0.8, 1.6);
  shape(cr);
  Fill(cr, Shadow(alpha));
  cairo_restore(cr);
}

// ---- the mouse ---------------------------------------------------------------------------

// The body's outline; its buttons split at x 43 and y 27, where the pressed marks fit. The
// body has no cable and draws in below its buttons: the scenes write their captions up to
// its lower left and upper left, and scene 1's second line ends 5 pixels left of x 35.
void MouseBody(cairo_t* cr) {
  cairo_move_to(cr, 29.5, 22);
  cairo_curve_to(cr, 29.5, 15, 33, 12.5, 40, 12.5);
  cairo_line_to(cr, 44, 12.5);
  cairo_curve_to(cr, 51, 12.5, 54.5, 15, 54.5, 22);
  cairo_curve_to(cr, 54.5, 36, 54, 46, 50.5, 50);
  cairo_curve_to(cr, 47.5, 53, 41.5, 53, 39.5, 50);
  cairo_curve_to(cr, 37.5, 46, 37, 38.5, 36.2, 33.5);
  cairo_curve_to(cr, 34.5, 30, 29.5, 28.5, 29.5, 22);
  cairo_close_path(cr);
}

Image Mouse() {
  return Picture(55, 53, [](cairo_t* cr) {
    DropShadow(cr, MouseBody, 0.3);
    MouseBody(cr);
    FillAcross(cr, 28, 54, IcePale(), true);
    Stroke(cr, IceDeep(), 1.4);
    // A gloss on the left button, then the seams between the buttons.
    Ellipse(cr, 35, 19.5, 2.8, 4.5);
    Fill(cr, Highlight(0.7));
    cairo_save(cr);
    MouseBody(cr);
    cairo_clip(cr);
    cairo_move_to(cr, 43, 13);
    cairo_line_to(cr, 43, 27);
    cairo_move_to(cr, 28, 27);
    cairo_line_to(cr, 55, 27);
    Stroke(cr, IceShadow(), 1.1);
    cairo_restore(cr);
  });
}

// A pressed button: the body's corner lit in the warning coral, clipped to its button.
Image PressedButton(bool left) {
  int w = left ? 14 : 11;
  return Picture(w, 14, [&](cairo_t* cr) {
    cairo_translate(cr, left ? -30 : -43, -13);
    MouseBody(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, left ? 30 : 43.6, 13, left ? 12.4 : 11, 13.4);
    FillVertical(cr, 13, 27, Hex("#ff9a7a"), Hex("#d8341f"));
    Ellipse(cr, left ? 35 : 47.5, 18, 2.5, 3.5);
    Fill(cr, Highlight(0.6));
  });
}

// ---- the scene backdrops -----------------------------------------------------------------

// Sky over sea with the horizon at `horizon`, the lane's deep water below `deep`.
void SkyAndSea(cairo_t* cr, int w, int h, double horizon, double deep) {
  cairo_rectangle(cr, 0, 0, w, horizon);
  FillVertical(cr, 0, horizon, IceLight(), IcePale());
  cairo_rectangle(cr, 0, horizon, w, h - horizon);
  FillVertical(cr, horizon, deep, SeaLight(), IceDeep());
  if (deep < h) {
    cairo_rectangle(cr, 0, deep, w, h - deep);
    FillVertical(cr, deep, h, IceDeep(), NightSea());
  }
  // Thin light ripples on the open sea.
  Random random(static_cast<std::uint64_t>(w * 131 + h));
  for (int k = 0; k < w / 12; ++k) {
    double x = random.Uniform(0, w), y = random.Uniform(horizon + 4, std::min<double>(deep, h));
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + random.Uniform(6, 16), y);
  }
  Stroke(cr, Highlight(0.35), 1);
}

// A pale plate for the scene's captions and click marks: solid, so nothing of the scene
// behind reads through the words, and 4 pixels wider than they are all round, its corners
// included.
void CaptionBand(cairo_t* cr, double x, double y, double w, double h) {
  RoundRectPath(cr, x, y, w, h, 6);
  FillVertical(cr, y, y + h, IceWhite(), Hex("#eaf6fb"), true);
  Stroke(cr, IceLight(), 1.5);
}

// A raised ice plate that the panel's buttons sit on.
void ButtonPlate(cairo_t* cr, double x, double y, double w, double h) {
  DropShadow(cr, [&](cairo_t* c) { RoundRectPath(c, x, y, w, h, 12); }, 0.3);
  RoundRectPath(cr, x, y, w, h, 12);
  FillVertical(cr, y, y + h, IcePale(), IceBlue(), true);
  Stroke(cr, IceDeep(), 2);
}

// The island's sand with a patch of the pattern's triangles.
void IslandWithPattern(Image& scene, const Output& out, double cx, double cy, int cols, int rows,
                       int left, int top) {
  cairo_t* cr = scene.Draw();
  SmoothPath(cr, {{cx - 210, cy + 10}, {cx - 150, cy - 115}, {cx + 40, cy - 130},
                  {cx + 135, cy - 40}, {cx + 105, cy + 110}, {cx - 60, cy + 140}});
  FillVertical(cr, cy - 130, cy + 140, SandLight(), Sand(), true);
  Stroke(cr, SandDark(), 2);
  scene.EndDraw();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // A rounded patch: the corners of the box stay sand.
      int inset = std::abs(2 * r - (rows - 1)) / 2;
      if (c < inset || c >= cols - inset) continue;
      PutShown(scene, out, "images/board", (c + r) % 2 == 0 ? "grid_tri_up.png" : "grid_tri_down.png",
               left + 20 * c, top + 35 * r);
    }
}

Image Frame1(const Output& out) {
  Image scene = Picture(456, 323, [](cairo_t* cr) { SkyAndSea(cr, 456, 323, 40, 330); });
  // The piece is set down about (125, 141), inside the pattern.
  IslandWithPattern(scene, out, 120, 150, 9, 3, 45, 106);
  cairo_t* cr = scene.Draw();
  // The caption's plate runs on under the mouse. The click marks, written above the mouse
  // over the sea, have a plate of their own that shows only with them (1st_plate.png).
  CaptionBand(cr, 116, 217, 317, 68);
  scene.EndDraw();
  return scene;
}

// A plate that the window draws only while its words show: a caption band on its own,
// 2 pixels of room round it for the rim's soft edge.
constexpr int kPlateMargin = 2;
Image Plate(int width, int height) {
  return Picture(width + 2 * kPlateMargin, height + 2 * kPlateMargin,
                 [&](cairo_t* cr) { CaptionBand(cr, kPlateMargin, kPlateMargin, width, height); });
}

// A plain scene: sky and sea, a band for its captions and, for the panel's buttons, a plate.
struct SceneLook {
  int width, height;
  double horizon;
  double band[4];   // x, y, width, height
  double plate[4];  // none when its width is 0
};

Image PlainScene(const SceneLook& look) {
  return Picture(look.width, look.height, [&](cairo_t* cr) {
    SkyAndSea(cr, look.width, look.height, look.horizon, look.height);
    if (look.plate[2] > 0) ButtonPlate(cr, look.plate[0], look.plate[1], look.plate[2], look.plate[3]);
    CaptionBand(cr, look.band[0], look.band[1], look.band[2], look.band[3]);
  });
}

Image Frame3() {
  return Picture(296, 311, [](cairo_t* cr) {
    // No plate here: the caption blinks, and its plate with it (3st_plate.png).
    SkyAndSea(cr, 296, 311, 120, 311);
    // Snow over the island behind the lane: the level is about to be lost.
    Random random(7);
    for (int k = 0; k < 40; ++k) {
      double x = random.Uniform(0, 296), y = random.Uniform(100, 180);
      SnowflakePath(cr, x, y, random.Uniform(1.5, 3));
    }
    Stroke(cr, Highlight(0.6), 0.8);
  });
}

// The in-game info panel's lower edge, beside the full lane. It is drawn over the scene's
// caption, so its left part stays clear and the caption's longest line shows whole.
Image Frame3Panel(const Output& out) {
  constexpr int kClear = 34;
  Image panel(86, 316);
  if (const Image* info = out.Find("images/panel", "info_panel.png"))
    panel.Composite(info->Crop(0, info->Height() - 316, 86 - kClear, 316), kClear, 0);
  return panel;
}

// ---- the frame over page 1 ---------------------------------------------------------------

struct Window {
  int x, y, w, h;
};

}  // namespace

const std::vector<SceneWindow>& HelpSceneWindows() {
  // Where each scene shows through: inside its backdrop and round every caption it writes,
  // and far enough from the others that the rims around them keep apart.
  // Scenes 2 and 3 write their captions close to their backdrops' left edges: their
  // windows open wider there.
  static const std::vector<SceneWindow> windows = {{45, 57, 447, 307},  {532, 78, 432, 274},
                                                   {53, 388, 286, 288}, {366, 396, 284, 284},
                                                   {673, 396, 284, 284}};
  return windows;
}

namespace {

Image Page1Overlay() {
  Image overlay = Picture(1024, 768, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 1024, 768);
    FillVertical(cr, 0, 768, IceDeep(), NightSea());
    Random random(23);
    for (int k = 0; k < 90; ++k) {
      double x = random.Uniform(0, 1024), y = random.Uniform(0, 768);
      SnowflakePath(cr, x, y, random.Uniform(3, 9));
    }
    Stroke(cr, WithAlpha(IcePale(), 0.18), 1.2);
  });
  for (const SceneWindow& w : HelpSceneWindows()) {
    const double r = kHelpSceneRim;
    RoundBox rim{w.x - r, w.y - r, w.x + w.w + r, w.y + w.h + r, 16};
    SoftBox(overlay, rim.Moved(2, 3), Shadow(0.45), 6);
    ShadeBox(overlay, rim, [](const BoxSample& s) {
      return Bevel(s, IceShadow(), IceLight(), kHelpSceneRim, 0.35);
    });
  }
  cairo_t* cr = overlay.Draw();
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  for (const SceneWindow& w : HelpSceneWindows()) RoundRectPath(cr, w.x, w.y, w.w, w.h, 9);
  cairo_fill(cr);
  overlay.EndDraw();
  return overlay;
}

// ---- page 2 ------------------------------------------------------------------------------

// One line of the game's body text with its base line at (x, y), as the game sets it;
// returns where the next character would go.
int Write(Image& screen, const std::string& text, int x, int y, const Rgba& colour) {
  static const Text font("DejaVuSans.ttf", 16);
  const TextLook plain{colour, colour, 0, {}, 0, 0, 0, 0, 0, 0, {}};
  const Image line = font.Render(text, plain);
  const int pad = 2, ascent = static_cast<int>(std::ceil(16 * 0.95)) + pad;
  screen.Composite(line, x - pad, y - ascent);
  double pen = x;
  for (unsigned char c : text) pen += font.Advance(font.Index(c));
  return static_cast<int>(std::lround(pen));
}

// Frame 0 of a shown strip drawn `width` pixels wide (in proportion), turned to face left.
void PutIcon(Image& screen, const Output& out, const std::string& folder, const std::string& name,
             int frames, double cx, double cy, double width) {
  const Image* strip = out.Find(folder, name);
  if (!strip) return;
  Image frame = strip->Crop(0, 0, strip->Width() / frames, strip->Height());
  cairo_t* cr = screen.Draw();
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(frame.Row(0)), CAIRO_FORMAT_ARGB32, frame.Width(),
      frame.Height(), frame.Width() * 4);
  const double s = width / frame.Width();
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, -s, s);
  cairo_set_source_surface(cr, surface, -frame.Width() / 2.0, -frame.Height() / 2.0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint(cr);
  screen.EndDraw();
  cairo_surface_destroy(surface);
}

// The info panel as a level in play shows it: its buttons, the counters' captions and
// figures, the animals in stock.
void PanelInPlay(Image& screen, const Output& out) {
  if (const Image* panel = out.Find("images/panel", "info_panel.png"))
    screen.Composite(*panel, 1024 - panel->Width(), 0);
  PutShown(screen, out, "images/panel", "close.png", 1002, 2);
  PutShown(screen, out, "images/gui", "simplebutton.png", 885, 36);
  PutShown(screen, out, "images/panel", "nextice.png", 903, 51);
  const Rgba white = Hex("#ffffff"), dim = Rgba{110 / 255.0, 153 / 255.0, 195 / 255.0, 1};
  Write(screen, "Score:", 900, 136, white);
  Write(screen, "870", Write(screen, "000000", 900, 156, dim), 156, white);
  Write(screen, "Level:", 900, 180, white);
  Write(screen, "04", 943, 200, white);
  Write(screen, "Pearls:", 900, 218, white);
  PutShown(screen, out, "images/panel", "pearl_x.png", 900, 223);
  Write(screen, "03", 943, 241, white);
  const char* animals[] = {"pufferfish.png", "snail.png", "hammerfish.png", "octopus.png"};
  const char* stock[] = {"01", "00", "02", "01"};
  for (int i = 0; i < 4; ++i) {
    const int y = 274 + 75 * i;
    PutShown(screen, out, "images/gui", "button.png", 885, y);
    PutIcon(screen, out, "images/panel", animals[i], 8, 885 + 48, y + 35, 48);
    Write(screen, stock[i], 890, y + 37, Rgba{10 / 255.0, 79 / 255.0, 130 / 255.0, 1});
    PutShown(screen, out, "images/gui", "plus.png", 983, y + 15);
  }
  for (const auto& [y, caption] : {std::pair{606, "Menu"}, {657, "Help"}}) {
    PutShown(screen, out, "images/gui", "standardbutton.png", 881, y);
    Write(screen, caption, 881 + 70 - (caption[0] == 'M' ? 20 : 16), y + 30,
          Rgba{0, 97 / 255.0, 146 / 255.0, 1});
  }
}

// A level in play with the spots the captions explain: the animals' column on the left,
// the fish, the bird, the pearl and the medals on the right, each on a lit spot.
Image Page2Screen(const Output& out) {
  Image screen = LocationScreen(out, 1, 4);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 15; ++c) {
      int inset = std::abs(2 * r - 5) / 2 * 2;
      if (c < inset || c >= 15 - inset) continue;
      PutShown(screen, out, "images/board", (c + r) % 2 == 0 ? "grid_tri_up.png" : "grid_tri_down.png",
               300 + 20 * c, 250 + 35 * r);
    }
  PutShown(screen, out, "images/board", "fireplace.png", 40, 572);
  PutShown(screen, out, "images/board", "fire.png", 40, 470, 8);
  PutShown(screen, out, "images/board", "water_alfa.png", -300, 622);
  for (int x = 0; x < 877; x += 300) PutShown(screen, out, "images/board", "water_anim.png", x, 610, 22);
  const struct {
    const char* piece;
    int x, y;
  } floating[] = {{"ice03.png", 150, 606}, {"ice05.png", 330, 612}, {"ice09.png", 520, 598},
                  {"ice01.png", 700, 616}};
  for (const auto& p : floating) PutShown(screen, out, "images/ice", p.piece, p.x, p.y);
  PanelInPlay(screen, out);

  cairo_t* cr = screen.Draw();
  // Two dark cards for the captions, the game's white text reads on them; solid, so nothing
  // of the level behind them (the panel, the pattern) reads through beside the words.
  // Side by side, their tops and bottoms in line.
  for (const Window& w : {Window{50, 80, 458, 592}, Window{526, 80, 436, 592}}) {
    RoundRectPath(cr, w.x, w.y, w.w, w.h, 18);
    FillVertical(cr, w.y, w.y + w.h, Mix(Abyss(), NightSea(), 0.25), Abyss(), true);
    Stroke(cr, WithAlpha(IceLight(), 0.8), 2);
  }
  // A lit spot behind each picture the captions name, and a rule between the rows. The
  // pearl and the medals lie in the middle of theirs: the pearl is drawn at (581, 314), 16
  // pixels wide, and each medal at x 571 with its coin's middle 21.5 and 17.5 pixels in.
  const struct {
    double x, y, r;
  } spots[] = {{140, 135, 40},    {138, 240, 38},    {140, 320, 44},   {140, 408, 42},
               {140, 515, 46},    {140, 612, 38},    {600, 132, 42},   {590, 210, 40},
               {589, 322, 34},    {592.5, 411.5, 28}, {592.5, 506.5, 28}, {592.5, 601.5, 28}};
  for (const auto& s : spots) {
    Ellipse(cr, s.x, s.y, s.r, s.r * 0.8);
    FillRadial(cr, s.x, s.y, s.r, WithAlpha(IceBlue(), 0.45), WithAlpha(IceBlue(), 0.0));
  }
  for (double y : {192.0, 282.0, 366.0, 466.0, 570.0}) {
    cairo_move_to(cr, 70, y);
    cairo_line_to(cr, 488, y);
  }
  for (double y : {270.0, 376.0, 472.0, 566.0}) {
    cairo_move_to(cr, 546, y);
    cairo_line_to(cr, 942, y);
  }
  Stroke(cr, WithAlpha(IceLight(), 0.35), 1);
  screen.EndDraw();
  return screen;
}

// Page 1 with every scene at a still moment, put together as the window draws it (for the
// contact sheets only).
Image Page1Preview(const Output& out) {
  Image page(1024, 768);
  const std::string help = "images/gui/help", board = "images/board", gui = "images/gui";
  struct Placed {
    std::string folder, name;
    int x, y, frames;
  };
  const Placed placed[] = {
      {help, "3st_frame.png", 51, 372, 1},     {help, "3st_plate.png", 58, 393, 1},
      {board, "water_anim.png", 59, 577, 22},
      {"images/ice", "ice05.png", 66, 568, 1}, {"images/ice", "ice02.png", 153, 562, 1},
      {"images/ice", "3.png", 202, 568, 1},    {"images/ice", "ice04.png", 187, 470, 1},
      {board, "water_anim.png", 0, 592, 22},   {help, "3st_frame_panel.png", 270, 369, 1},
      {help, "5st_frame.png", 665, 388, 1},    {gui, "simplebutton_over.png", 826, 424, 1},
      {"images/gui/infopanel", "nextice_ico.png", 856, 434, 1},
      {help, "hand_cursor.png", 889, 456, 1},  {help, "mouse.png", 880, 585, 1},
      {help, "2st_frame.png", 532, 70, 1},     {"images", "main_island.png", 532, 110, 1},
      {help, "2st_plate.png", 845, 245, 1},
      {board, "fireplace.png", 570, 244, 1},   {board, "wood.png", 660, 232, 1},
      {board, "fire.png", 612 - 42, 220 - 60, 8},
      {board, "water_anim.png", 382, 275, 22}, {"images/ice", "3.png", 870, 175, 1},
      {board, "water_anim.png", 500, 291, 22}, {help, "arrow.png", 897, 203, 1},
      {help, "mouse.png", 886, 290, 1},        {help, "mouse_left.png", 916, 303, 1},
      {help, "1st_frame.png", 37, 49, 1},      {help, "2st_plate.png", 367, 228, 1},
      {help, "mouse.png", 410, 260, 1},
      {"images/ice", "ice02.png", 300, 190, 1}, {help, "arrow.png", 319, 223, 1},
      {help, "mouse_left.png", 440, 273, 1},   {help, "4st_frame.png", 350, 388, 1},
      {help, "mouse.png", 565, 600, 1},        {gui, "button_press.png", 511, 462, 1},
      {gui, "plus.png", 609, 475, 1},          {help, "hand_cursor.png", 573, 493, 1},
      {help, "mouse_left.png", 595, 613, 1},   {help, "screen.png", 0, 0, 1},
  };
  for (const Placed& p : placed) PutShown(page, out, p.folder, p.name, p.x, p.y, p.frames);
  return page;
}

}  // namespace

void MakeHelp(Output& out) {
  out.WritePng(kFolder + "mouse.png", Mouse());
  out.WritePng(kFolder + "mouse_left.png", PressedButton(true));
  out.WritePng(kFolder + "mouse_right.png", PressedButton(false));
  out.WritePng(kFolder + "arrow.png", Fitted(out, "images/gui", "cursor_normal.png", 12, 20, false));
  out.WritePng(kFolder + "hand_cursor.png", Fitted(out, "images/gui", "cursor_hand.png", 17, 22, false));
  out.WritePng(kFolder + "screen.png", Page1Overlay());
  out.WritePng(kFolder + "1st_frame.png", Frame1(out));
  // Scene 1's click marks, scene 2's (on the island's edge) and scene 3's blinking caption
  // stand on plates of their own, drawn only while the words show: scene 1's two-line
  // RIGHT-CLICK! (or SPACE) on the first, the one-line LEFT-CLICK! of scenes 1 and 2 on the
  // second.
  out.WritePng(kFolder + "1st_plate.png", Plate(120, 48));
  out.WritePng(kFolder + "2st_plate.png", Plate(109, 27));
  out.WritePng(kFolder + "3st_plate.png", Plate(240, 60));
  // Scene 2's island picture is laid over the lower part, its captions in the sky above.
  out.WritePng(kFolder + "2st_frame.png", PlainScene({440, 290, 170, {3, 18, 265, 77}, {}}));
  out.WritePng(kFolder + "3st_frame.png", Frame3());
  out.WritePng(kFolder + "3st_frame_panel.png", Frame3Panel(out));
  // Scenes 4 and 5 write their captions and their click marks on one plate, the mouse on
  // it too; the buttons' plates end inside their windows.
  out.WritePng(kFolder + "4st_frame.png", PlainScene({300, 300, 40, {26, 162, 267, 110}, {150, 62, 147, 90}}));
  out.WritePng(kFolder + "5st_frame.png", PlainScene({300, 300, 150, {20, 167, 263, 91}, {150, 24, 135, 108}}));
  if (const Image* glow = out.Find("images/board", "pearl_glow.png"))
    out.WritePng(kFolder + "pearl_glow.png", *glow);
  // The scenes' own piece and next-ice icon, in the sizes the window draws them at.
  out.WritePng("images/ice/3.png", Fitted(out, "images/ice", "ice03.png", 61, 69, true));
  Image icon(68, 44);
  icon.Composite(Fitted(out, "images/panel", "nextice.png", 46, 40, true), 0, 2);
  out.WritePng("images/gui/infopanel/nextice_ico.png", icon);
  Image page2 = Page2Screen(out);
  out.Write(kFolder + "screen01.jpg", EncodeJpeg(page2, 90));
  out.Show(FolderOf(kFolder + "screen01.jpg"), "screen01.jpg", page2);
  if (out.ShowsOnly()) out.Show("preview/help", "help page 1", Page1Preview(out));
}
