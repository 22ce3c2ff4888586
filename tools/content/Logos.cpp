/*
 * Draws the maker's and publisher's logos and the game's own mark with cairo, then writes them as
 * PNGs along with the loading screen's logo layout file. MakeLogos is the entry point: it calls
 * TarnwickLogo, OmbriskLogo and GameMark at fixed sizes. Each logo starts from a blank image,
 * paints a badge (PeakBadge or WaveBadge, which shade a rounded box and then draw a picture
 * clipped inside it) and composites lettering beside or under the badge. FittedWord shrinks that
 * lettering until it fits the room the badge leaves. Cairo drawing on an image is always bracketed
 * by Draw and EndDraw.
 */
#include "Logos.h"

#include <algorithm>
#include <cmath>

#include "Paint.h"
#include "Style.h"
#include "Text.h"

using namespace style;

namespace {

const std::string kFolder = "images/logos/";

// Light lettering with a night-sea outline, readable on any ground.
TextLook Lettering(double outline) {
  return {Hex("#ffffff"), IceLight(), outline, NightSea(), 0.6, 1.5, 1, 0.4, 0.6, 0, {}};
}

// Pastes `lettering` centred horizontally at the given top.
void PlaceCentred(Image& image, const Image& lettering, double cx, int top) {
  // Rounds rather than truncates: a 101-pixel word centred at 160 starts at lround(109.5) = 110.
  image.Composite(lettering, static_cast<int>(std::lround(cx - lettering.Width() / 2.0)), top);
}

// The Ombrisk mark: a round badge with a breaking wave.
void WaveBadge(Image& image, double cx, double cy, double r) {
  RoundBox disc{cx - r, cy - r, cx + r, cy + r, r};
  SoftBox(image, disc.Moved(0.6, 2), Shadow(0.35), 2.5);
  ShadeBox(image, disc, [&](const BoxSample& s) {
    // The outer band, shallower than 9% of the radius, is the outline. Inside it, t runs from 0 at
    // the top to 1 at the bottom for the sea gradient, and a white highlight on the lit side fades
    // out between 9% and 20% depth.
    if (s.depth < r * 0.09) return NightSea();
    double t = (s.y - disc.y0) / (2 * r);
    Rgba c = Mix(SeaLight(), SeaDeep(), t);
    return Mix(c, Hex("#ffffff"), (1 - SmoothStep(r * 0.09, r * 0.2, s.depth)) * std::max(0.0, s.light) * 0.8);
  });
  cairo_t* cr = image.Draw();
  cairo_save(cr);
  // The clip at 0.9 r keeps the wave inside the outline ring.
  cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * M_PI);
  cairo_clip(cr);
  // The wave: a curling crest of foam over deep water.
  cairo_move_to(cr, cx - r, cy + r * 0.25);
  cairo_curve_to(cr, cx - r * 0.5, cy + r * 0.1, cx - r * 0.2, cy - r * 0.55, cx + r * 0.25, cy - r * 0.5);
  cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.45, cx + r * 0.65, cy - r * 0.05, cx + r * 0.35, cy - r * 0.02);
  cairo_curve_to(cr, cx + r * 0.15, cy, cx + r * 0.15, cy - r * 0.25, cx + r * 0.3, cy - r * 0.25);
  cairo_curve_to(cr, cx, cy - r * 0.3, cx - r * 0.1, cy + r * 0.1, cx + r * 0.2, cy + r * 0.2);
  cairo_curve_to(cr, cx + r * 0.5, cy + r * 0.3, cx + r * 0.8, cy + r * 0.2, cx + r, cy + r * 0.15);
  // The path closes along the bottom of the badge's square, and the clip trims it to the disc.
  cairo_line_to(cr, cx + r, cy + r);
  cairo_line_to(cr, cx - r, cy + r);
  cairo_close_path(cr);
  cairo_pattern_t* g = VerticalGradient(cy - r * 0.5, cy + r, Hex("#ffffff"), IceLight());
  cairo_set_source(cr, g);
  // Preserving the path lets the same crest be stroked after the gradient is freed.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetSource(cr, NightSea());
  // At least one pixel wide, so small badges still get a visible edge.
  cairo_set_line_width(cr, std::max(1.0, r * 0.05));
  cairo_stroke(cr);
  cairo_restore(cr);
  image.EndDraw();
}

// The Tarnwick mark: a snowy peak over a still lake, in a rounded frame.
void PeakBadge(Image& image, double x, double y, double size) {
  RoundBox frame{x, y, x + size, y + size, size * 0.28};
  SoftBox(image, frame.Moved(0.6, 2), Shadow(0.35), 2.5);
  ShadeBox(image, frame, [&](const BoxSample& s) {
    if (s.depth < size * 0.06) return NightSea();
    double t = (s.y - frame.y0) / size;
    Rgba c = Mix(Hex("#ffe7a6"), Coral(), SmoothStep(0.0, 0.7, t));
    return Mix(c, Hex("#ffffff"), (1 - SmoothStep(size * 0.06, size * 0.13, s.depth)) * std::max(0.0, s.light) * 0.8);
  });
  cairo_t* cr = image.Draw();
  cairo_save(cr);
  // Clipped 7% in from each side, just inside the 6% outline band, so mountain, snow and lake
  // never cover the frame.
  RoundRectPath(cr, x + size * 0.07, y + size * 0.07, size * 0.86, size * 0.86, size * 0.22);
  cairo_clip(cr);
  double base = y + size * 0.68;
  // The mountain spans the full width from the shoreline at 68% height; the clip trims its ends.
  cairo_move_to(cr, x, base);
  cairo_line_to(cr, x + size * 0.38, y + size * 0.22);
  cairo_line_to(cr, x + size * 0.55, y + size * 0.42);
  cairo_line_to(cr, x + size * 0.68, y + size * 0.3);
  cairo_line_to(cr, x + size, base);
  cairo_close_path(cr);
  SetSource(cr, IceDeep());
  cairo_fill(cr);
  // The snow cap shares the peak point at (0.38, 0.22) and has a jagged lower edge.
  cairo_move_to(cr, x + size * 0.27, y + size * 0.36);
  cairo_line_to(cr, x + size * 0.38, y + size * 0.22);
  cairo_line_to(cr, x + size * 0.5, y + size * 0.37);
  cairo_line_to(cr, x + size * 0.43, y + size * 0.34);
  cairo_line_to(cr, x + size * 0.37, y + size * 0.4);
  cairo_close_path(cr);
  SetSource(cr, Hex("#ffffff"));
  cairo_fill(cr);
  cairo_rectangle(cr, x, base, size, size);
  cairo_pattern_t* lake = VerticalGradient(base, y + size, IceBlue(), NightSea());
  cairo_set_source(cr, lake);
  cairo_fill(cr);
  cairo_pattern_destroy(lake);
  // Three ripples, each lower and shifted right, are collected into one path and stroked together
  // below.
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, x + size * (0.2 + i * 0.12), base + size * (0.07 + i * 0.07));
    cairo_line_to(cr, x + size * (0.55 + i * 0.1), base + size * (0.07 + i * 0.07));
  }
  SetSource(cr, Hex("#ffffff", 0.6));
  cairo_set_line_width(cr, std::max(1.0, size * 0.025));
  cairo_stroke(cr);
  cairo_restore(cr);
  image.EndDraw();
}

// The word at the largest size up to `em` that is at most `room` pixels wide.
Image FittedWord(const std::string& text, double em, double room) {
  // Each pass shrinks the size by 6%, and the outline width scales with it but stays at least 1.5.
  for (;; em *= 0.94) {
    Text face("DejaVuSans-Bold.ttf", em);
    Image word = face.Render(text, Lettering(std::max(1.5, em / 10)));
    // The em < 6 floor ends the loop even when nothing fits, so the word returned can then be
    // wider than room.
    if (word.Width() <= room || em < 6) return word;
  }
}

Image TarnwickLogo(int width, int height, double badge, double em) {
  Image image(width, height);
  // The room is the width minus the badge and a 6-pixel gap. Badge and word are then centred as
  // one group: at width 320 with an 84 badge and a 200-wide word, total is 290, the badge starts
  // at 15 and the word at 105.
  Image word = FittedWord("Tarnwick", em, width - badge - 6);
  double total = badge + 6 + word.Width();
  double x = (width - total) / 2;
  PeakBadge(image, x, (height - badge) / 2, badge);
  image.Composite(word, static_cast<int>(x + badge + 6), static_cast<int>((height - word.Height()) / 2));
  return image;
}

Image OmbriskLogo(int width, int height, double em, bool stacked) {
  Image image(width, height);
  // Side by side, the room leaves space for the badge's diameter of 0.72 times the height (2 ×
  // 0.36) plus the gap.
  Image word = FittedWord("OMBRISK", em, stacked ? width : width - height * 0.72 - 6);
  if (stacked) {
    // The badge fills the height above the word with a 3-pixel top margin, and its bottom reaches
    // one pixel into the word. At height 85 with a 30-high word, r = 26.5, the centre is at 29.5,
    // the bottom at 56 and the word's top at 55.
    double r = (height - word.Height() + 4) / 2.0 - 3;
    WaveBadge(image, width / 2.0, r + 3, r);
    PlaceCentred(image, word, width / 2.0, height - word.Height());
  } else {
    double r = height * 0.36;
    double total = 2 * r + 6 + word.Width();
    double x = (width - total) / 2;
    WaveBadge(image, x + r, height / 2.0, r);
    image.Composite(word, static_cast<int>(x + 2 * r + 6), static_cast<int>((height - word.Height()) / 2));
  }
  return image;
}

// The game's own mark for the distributor slot: a crystal over its name.
Image GameMark(int width, int height) {
  Image image(width, height);
  cairo_t* cr = image.Draw();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  double cx = width / 2.0, cy = height * 0.32, r = height * 0.22;
  SetSource(cr, NightSea());
  // The crystal is stroked twice, first wide in night sea and then narrower in white, which leaves
  // a 1.75-pixel outline on each side.
  cairo_set_line_width(cr, 7);
  SnowflakePath(cr, cx, cy, r);
  cairo_stroke(cr);
  SetSource(cr, Hex("#ffffff"));
  cairo_set_line_width(cr, 3.5);
  SnowflakePath(cr, cx, cy, r);
  cairo_stroke(cr);
  image.EndDraw();
  // The crystal spans about 10% to 54% of the height, so the name, sized at 26% of the height,
  // starts at 58%, just below it.
  Text face("DejaVuSans-Bold.ttf", height * 0.26);
  Image word = face.Render("Vantorel", Lettering(3));
  PlaceCentred(image, word, cx, static_cast<int>(height * 0.58));
  return image;
}

}  // namespace

void MakeLogos(Output& out) {
  out.WritePng(kFolder + "logo_tarnwick.png", TarnwickLogo(320, 120, 84, 46));
  out.WritePng(kFolder + "logo_ombrisk.png", OmbriskLogo(320, 120, 44, false));
  out.WritePng(kFolder + "logo_branch.png", GameMark(320, 160));
  out.WritePng(kFolder + "gui_logo_ombrisk.png", OmbriskLogo(188, 85, 24, true));

  // The loading screen's logo slots: the maker, the publisher, two empty slots.
  out.WritePng("branches/logo_1.png", TarnwickLogo(136, 61, 40, 21));
  out.WritePng("branches/logo_2.png", OmbriskLogo(65, 65, 11, true));
  // A 1×1 image fills each logo slot that has no logo.
  Image empty(1, 1);
  out.WritePng("branches/logo_3.png", empty);
  out.WritePng("branches/logo_4.png", empty);
  out.Write("branches/branches.xml",
            "<?xml version=\"1.0\"?>\n"
            "<!-- Where the loading screen puts the logos (top-left corners, screen pixels). -->\n"
            "<data>\n"
            "  <constant group=\"branches\" name=\"branch1\" value=\"16 670\"/>\n"
            "  <constant group=\"branches\" name=\"branch2\" value=\"941 662\"/>\n"
            "  <constant group=\"branches\" name=\"branch3\" value=\"0 0\"/>\n"
            "  <constant group=\"branches\" name=\"branch4\" value=\"0 0\"/>\n"
            "</data>\n");
}
