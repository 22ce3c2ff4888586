/*
 * Paints the sky art with cairo through the Picture and Strip helpers and writes each result as a
 * PNG under images/sky/ with Output::WritePng. MakeSky draws, in turn, the sun disc, its halo, an
 * eighteen-frame snow strip, eleven clouds in a light and a dark variant, and the calm and storm
 * backgrounds. Each cloud comes from CloudPuffs, which lays out a seeded row of circles, and
 * Cloud, which paints a rim, a body gradient and highlights from that list. Both variants of a
 * cloud get the same size and seed.
 */
#include "Sky.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Style.h"
#include "WorldPaint.h"

using namespace style;
using namespace world;

namespace {

const std::string kSky = "images/sky/";

// A 120-pixel sun centred at 60: a soft glow of radius 58 fading to clear, then a disc of radius
// 34 lit by an off-centre gradient, then a white rim.
Image Sun() {
  return Picture(120, 120, [](cairo_t* cr) {
    const double c = 60;
    Ellipse(cr, c, c, 58, 58);
    FillRadial(cr, c, c, 58, Hex("#fff6d8", 0.55), Hex("#f6c453", 0.0));
    Ellipse(cr, c, c, 34, 34);
    // The bright spot sits 10 pixels up and left of the centre, toward the style's light.
    cairo_pattern_t* g = cairo_pattern_create_radial(c - 10, c - 10, 2, c, c, 34);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 0.97);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 1, 0.93, 0.66);
    cairo_pattern_add_color_stop_rgb(g, 1, Gold().r, Gold().g, Gold().b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // cairo_fill cleared the path, so the disc is traced again for the rim stroke.
    Ellipse(cr, c, c, 34, 34);
    Stroke(cr, Hex("#ffffff", 0.8), 1.5);
  });
}

// The halo: soft light with long and short rays, turned slowly by the game.
Image SunBack() {
  return Picture(320, 320, [](cairo_t* cr) {
    const double c = 160;
    Ellipse(cr, c, c, 150, 150);
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 20, c, c, 150);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.96, 0.8, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 0.9, 0.6, 0.28);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.5, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Sixteen rays a sixteenth of a turn apart: even rays reach 150 pixels with a base half-width
    // of 0.07 radians, odd rays 100 pixels and 0.05. Each is a thin triangle from radius 30 to its
    // tip, filled with a gradient that is clear at the tip, so ray 3 points at 67.5 degrees and
    // fades out at radius 100.
    for (int i = 0; i < 16; ++i) {
      double a = i * M_PI / 8, len = i % 2 ? 100 : 150, half = i % 2 ? 0.05 : 0.07;
      cairo_move_to(cr, c + std::cos(a - half) * 30, c + std::sin(a - half) * 30);
      cairo_line_to(cr, c + std::cos(a) * len, c + std::sin(a) * len);
      cairo_line_to(cr, c + std::cos(a + half) * 30, c + std::sin(a + half) * 30);
      cairo_close_path(cr);
      cairo_pattern_t* r = cairo_pattern_create_radial(c, c, 30, c, c, len);
      cairo_pattern_add_color_stop_rgba(r, 0, 1, 0.97, 0.82, 0.55);
      cairo_pattern_add_color_stop_rgba(r, 1, 1, 0.9, 0.6, 0.0);
      cairo_set_source(cr, r);
      cairo_fill(cr);
      cairo_pattern_destroy(r);
    }
  });
}

// A snow crystal turning through a sixth of a turn over the strip, so it loops.
Image Snow() {
  // Eighteen frames of 18 by 18 pixels, each turning the crystal about its centre (9, 9) by 60/18,
  // about 3.3 degrees, more than the frame before.
  return Strip(18, 18, 18, [](cairo_t* cr, int, double t) {
    cairo_translate(cr, 9, 9);
    cairo_rotate(cr, t * M_PI / 3);
    Ellipse(cr, 0, 0, 8.5, 8.5);
    FillRadial(cr, 0, 0, 8.5, Hex("#ffffff", 0.55), Hex("#ffffff", 0.0));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetSource(cr, Hex("#ffffff", 0.95));
    cairo_set_line_width(cr, 1.5);
    SnowflakePath(cr, 0, 0, 7);
    cairo_stroke(cr);
    Ellipse(cr, 0, 0, 1.8, 1.8);
    Fill(cr, Hex("#ffffff"));
  });
}

// One circle of a cloud; both drawing loops in Cloud skip entries whose radius is not above zero.
struct Puff {
  double x, y, r;
};

// Five to eight puffs sit evenly across the middle 76% of the width, and sin(u·π) makes the middle
// ones largest. For h = 80 and n = 5 the middle puff has u = 0.5 and radius 17.6 + 19.2 times a
// factor in [0.75, 1.1], so 32 to 38.7 pixels; the outer ones get about 22 to 24.
std::vector<Puff> CloudPuffs(int w, int h, unsigned seed) {
  Random rnd(seed);
  std::vector<Puff> puffs;
  double base = h * 0.72;
  int n = 5 + static_cast<int>(rnd.Next() % 4);
  for (int i = 0; i < n; ++i) {
    double u = (i + 0.5) / n;
    double r = h * 0.22 + h * 0.24 * std::sin(u * M_PI) * rnd.Uniform(0.75, 1.1);
    double x = w * 0.12 + u * w * 0.76 + rnd.Uniform(-6, 6);
    // The centre sits 0.55 r above the base line at 72% of the height, lifted by up to 8% more of
    // the height.
    puffs.push_back({x, base - r * 0.55 - rnd.Uniform(0, h * 0.08), r});
  }
  // A flat underside.
  puffs.push_back({w * 0.5, base - 2, 0});
  return puffs;
}

Image Cloud(int w, int h, unsigned seed, bool dark) {
  std::vector<Puff> puffs = CloudPuffs(w, h, seed);
  Rgba top = dark ? Hex("#8a96a6") : Hex("#ffffff");
  Rgba bottom = dark ? Hex("#4b5668") : Hex("#c7dcea");
  Rgba rim = dark ? Hex("#3a4456") : Hex("#9cbcd2");
  Image image = Picture(w, h, [&](cairo_t* cr) {
    double base = h * 0.72;
    auto shape = [&](double dy) {
      for (const Puff& p : puffs)
        if (p.r > 0) Ellipse(cr, p.x, p.y + dy, p.r, p.r * 0.92);
      RoundRectPath(cr, w * 0.1, base - h * 0.22 + dy, w * 0.8, h * 0.22, h * 0.11);
    };
    // Every puff ellipse is traced in the same direction, so under the winding rule overlapping
    // puffs fill as one body.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The shape shifted 2.5 pixels down in the rim colour, with the body drawn over it, leaves a
    // darker lip along the underside.
    shape(2.5);
    Fill(cr, WithAlpha(rim, 0.6));
    shape(0);
    FillVertical(cr, h * 0.05, base, top, bottom);
    // Light on the upper side of every puff.
    for (const Puff& p : puffs) {
      if (p.r <= 0) continue;
      Ellipse(cr, p.x - p.r * 0.2, p.y - p.r * 0.25, p.r * 0.7, p.r * 0.55);
      FillRadial(cr, p.x - p.r * 0.25, p.y - p.r * 0.35, p.r * 0.7,
                 WithAlpha(dark ? Hex("#b3bdc9") : Hex("#ffffff"), dark ? 0.5 : 0.9),
                 WithAlpha(top, 0.0));
    }
  });
  image.Blur(1);
  return image;
}

// The sky behind every level: deep blue above, thawing to a warm pale glow at the
// horizon, with high thin veils of cloud. Opaque; the locations cover it from below.
Image StandardBack(bool dark) {
  return Picture(1024, 768, [&](cairo_t* cr) {
    // The gradient spans only the top 420 rows; cairo pads linear gradients, so the rows below
    // keep the last stop's colour.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 420);
    if (!dark) {
      cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.16, 0.44, 0.68);
      cairo_pattern_add_color_stop_rgb(sky, 0.45, IceBlue().r, IceBlue().g, IceBlue().b);
      cairo_pattern_add_color_stop_rgb(sky, 0.8, IcePale().r, IcePale().g, IcePale().b);
      cairo_pattern_add_color_stop_rgb(sky, 1.0, SandLight().r, SandLight().g, SandLight().b);
    } else {
      cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.13, 0.16, 0.24);
      cairo_pattern_add_color_stop_rgb(sky, 0.5, 0.28, 0.33, 0.43);
      cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.55, 0.58, 0.63);
    }
    cairo_rectangle(cr, 0, 0, 1024, 768);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // The calm and storm skies use different seeds, so their veils differ; the storm's cloud banks
    // continue the same sequence.
    Random rnd(dark ? 91 : 19);
    for (int i = 0; i < 14; ++i) {
      double x = rnd.Uniform(-100, 1000), y = rnd.Uniform(40, 300), len = rnd.Uniform(120, 300);
      // Each veil is a flat ellipse spanning x to x + len, with a vertical radius of 3 to 8
      // pixels.
      Ellipse(cr, x + len / 2, y, len / 2, rnd.Uniform(3, 8));
      Fill(cr, dark ? Hex("#1d2230", 0.18) : Hex("#ffffff", 0.16));
    }
    if (dark) {
      // Heavy cloud banks low over the sea.
      for (int i = 0; i < 9; ++i) {
        double x = i * 130 + rnd.Uniform(-30, 30), y = rnd.Uniform(200, 330);
        double rx = rnd.Uniform(90, 160), ry = rnd.Uniform(30, 60);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // FillRadial only makes circles, so the axes are stretched first: rx = 150, ry = 50 scales
        // x by 3 and turns the circle of radius 50 into a 150 by 50 ellipse.
        cairo_scale(cr, rx / ry, 1);
        Ellipse(cr, 0, 0, ry, ry);
        FillRadial(cr, 0, 0, ry, Hex("#2c3444", 0.45), Hex("#2c3444", 0.0));
        cairo_restore(cr);
      }
    }
  });
}

}  // namespace

void MakeSky(Output& out) {
  out.WritePng(kSky + "sun.png", Sun());
  out.WritePng(kSky + "sun_back.png", SunBack());
  out.WritePng(kSky + "snow.png", Snow(), 18);
  const int sizes[11][2] = {{180, 80}, {240, 100}, {140, 64}, {300, 120}, {200, 90}, {120, 56},
                            {260, 110}, {160, 76}, {320, 130}, {220, 84}, {190, 100}};
  for (int i = 0; i < 11; ++i) {
    char name[32];
    // Names run cloud01 to cloud11; cloud i + 1 uses seed 40 + i.
    std::snprintf(name, sizeof name, "cloud%02d", i + 1);
    out.WritePng(kSky + name + ".png", Cloud(sizes[i][0], sizes[i][1], 40 + i, false));
    out.WritePng(kSky + name + "_dark.png", Cloud(sizes[i][0], sizes[i][1], 40 + i, true));
  }
  out.WritePng(kSky + "standard_back.png", StandardBack(false));
  out.WritePng(kSky + "standard_back_dark.png", StandardBack(true));
}
