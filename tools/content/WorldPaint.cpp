/*
 * Holds the painting helpers the world's art shares. Picture and Strip open a cairo context on a
 * new Image, run a callback and close it; the fill and stroke helpers set a source on the current
 * path and destroy any pattern they make. The pixel filters read pixels through Get, which undoes
 * premultiplied alpha, work in straight colour and write back with Pack. Frozen recolours a
 * picture as ice inside its shape grown by Grow; IceSheet adds cracks and specks, and the two
 * FrozenPatch forms cut that sheet to a path or a mask.
 */
#include "WorldPaint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Style.h"

namespace world {

namespace {

struct Px {
  double r, g, b, a;  // straight
};

Px Get(const Image& im, int x, int y) {
  std::uint32_t p = im.At(x, y);
  double a = (p >> 24) / 255.0;
  if (a <= 0) return {0, 0, 0, 0};
  // Alpha is the top byte and the colour bytes are premultiplied, so each is divided by alpha;
  // 0x80400000 gives a = 0.502 and r = 0.5. A clear pixel returns zeros before any division.
  return {((p >> 16) & 255) / 255.0 / a, ((p >> 8) & 255) / 255.0 / a, (p & 255) / 255.0 / a, a};
}

std::uint32_t Pack(double r, double g, double b, double a) {
  auto byte = [](double v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
  };
  a = std::clamp(a, 0.0, 1.0);
  // The inverse of Get: clamps, premultiplies and rounds each channel to a byte.
  return (byte(a) << 24) | (byte(r * a) << 16) | (byte(g * a) << 8) | byte(b * a);
}

// Alpha grown by `radius` pixels (a square max filter, run across then down).
std::vector<double> Grow(const std::vector<double>& alpha, int w, int h, int radius) {
  // A max over rows followed by a max over columns equals the max over the (2·radius + 1) square,
  // at 2·radius + 1 reads per pixel in each pass rather than its square; radius 2 gives a 5 by 5
  // window.
  std::vector<double> across(alpha.size()), out(alpha.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double m = 0;
      for (int k = std::max(0, x - radius); k <= std::min(w - 1, x + radius); ++k)
        m = std::max(m, alpha[y * w + k]);
      across[y * w + x] = m;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double m = 0;
      for (int k = std::max(0, y - radius); k <= std::min(h - 1, y + radius); ++k)
        m = std::max(m, across[k * w + x]);
      out[y * w + x] = m;
    }
  return out;
}

}  // namespace

Image Strip(int frames, int width, int height,
            const std::function<void(cairo_t*, int, double)>& draw) {
  Image strip(frames * width, height);
  cairo_t* cr = strip.Draw();
  for (int f = 0; f < frames; ++f) {
    // The clip keeps each frame inside its own cell, new_path drops any leftover path, and
    // save/restore undoes the translation, the clip and whatever the callback set.
    cairo_save(cr);
    cairo_rectangle(cr, f * width, 0, width, height);
    cairo_clip(cr);
    cairo_translate(cr, f * width, 0);
    cairo_new_path(cr);
    // t never reaches 1: 18 frames give 0, 1/18 up to 17/18, so the last frame does not repeat the
    // first.
    draw(cr, f, static_cast<double>(f) / frames);
    cairo_restore(cr);
  }
  strip.EndDraw();
  return strip;
}

Image Picture(int width, int height, const std::function<void(cairo_t*)>& draw) {
  Image image(width, height);
  cairo_t* cr = image.Draw();
  draw(cr);
  image.EndDraw();
  return image;
}

void FillVertical(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom,
                  bool preserve) {
  cairo_pattern_t* g = VerticalGradient(y0, y1, top, bottom);
  cairo_set_source(cr, g);
  if (preserve) cairo_fill_preserve(cr);
  else cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void FillAcross(cairo_t* cr, double x0, double x1, const Rgba& c, bool preserve) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
  // The lit side is 30% toward white and the shaded side 28% toward Abyss; the stops are opaque,
  // so c's alpha is not used.
  Rgba l = Mix(c, Hex("#ffffff"), 0.3), d = Mix(c, style::Abyss(), 0.28);
  cairo_pattern_add_color_stop_rgb(g, 0, l.r, l.g, l.b);
  cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
  cairo_set_source(cr, g);
  if (preserve) cairo_fill_preserve(cr);
  else cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void FillRadial(cairo_t* cr, double cx, double cy, double r, const Rgba& centre, const Rgba& rim,
                bool preserve) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, centre.r, centre.g, centre.b, centre.a);
  cairo_pattern_add_color_stop_rgba(g, 1, rim.r, rim.g, rim.b, rim.a);
  cairo_set_source(cr, g);
  if (preserve) cairo_fill_preserve(cr);
  else cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Fill(cairo_t* cr, const Rgba& c, bool preserve) {
  SetSource(cr, c);
  if (preserve) cairo_fill_preserve(cr);
  else cairo_fill(cr);
}

void Stroke(cairo_t* cr, const Rgba& c, double width, bool preserve) {
  SetSource(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (preserve) cairo_stroke_preserve(cr);
  else cairo_stroke(cr);
}

void SmoothPath(cairo_t* cr, const std::vector<std::pair<double, double>>& p, bool closed) {
  const std::size_t n = p.size();
  if (n < 2) return;
  auto at = [&](long i) -> const std::pair<double, double>& {
    // Closed paths wrap the index, so at(-1) is the last point; open paths clamp it, so each end
    // point stands in as its own missing neighbour.
    if (closed) return p[static_cast<std::size_t>((i % long(n) + long(n)) % long(n))];
    return p[static_cast<std::size_t>(std::clamp(i, 0L, long(n) - 1))];
  };
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0].first, p[0].second);
  // A closed path has one more segment, from the last point back to the first.
  long segments = closed ? long(n) : long(n) - 1;
  for (long i = 0; i < segments; ++i) {
    const auto &p0 = at(i - 1), &p1 = at(i), &p2 = at(i + 1), &p3 = at(i + 2);
    // Each Catmull-Rom span from p1 to p2 becomes a Bézier curve with control points p1 + (p2 −
    // p0)/6 and p2 − (p3 − p1)/6.
    cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6, p1.second + (p2.second - p0.second) / 6,
                   p2.first - (p3.first - p1.first) / 6, p2.second - (p3.second - p1.second) / 6,
                   p2.first, p2.second);
  }
  if (closed) cairo_close_path(cr);
}

void SmoothPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
  SmoothPath(cr, std::vector<std::pair<double, double>>(points), true);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The unit circle traced under this scale is the ellipse, and the path keeps that shape after
  // restore. A zero radius makes the matrix singular, which cairo reports as an error.
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

Image WithShadow(const Image& art, double dx, double dy, int blur, double alpha) {
  Image shadow(art.Width(), art.Height());
  for (int y = 0; y < art.Height(); ++y)
    for (int x = 0; x < art.Width(); ++x) {
      // Each shadow pixel takes the alpha of the art pixel the rounded offset back, so the
      // silhouette moves by dx, dy; anything moved past the right or bottom edge is lost because
      // the size is kept.
      int sx = x - static_cast<int>(std::lround(dx)), sy = y - static_cast<int>(std::lround(dy));
      if (sx < 0 || sy < 0 || sx >= art.Width() || sy >= art.Height()) continue;
      double a = art.AlphaAt(sx, sy) / 255.0;
      if (a > 0) shadow.Blend(x, y, style::Shadow(alpha), a);
    }
  shadow.Blur(blur);
  shadow.Composite(art, 0, 0);
  return shadow;
}

void Outline(Image& art, const Rgba& colour, int width) {
  const int w = art.Width(), h = art.Height();
  std::vector<double> alpha(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) alpha[y * w + x] = art.AlphaAt(x, y) / 255.0;
  // The shape grown by width pixels is painted in colour, blurred by one and put under the art.
  // The picture keeps its size, so any outline beyond its edges is cut.
  std::vector<double> grown = Grow(alpha, w, h, width);
  Image ring(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double a = grown[y * w + x];
      if (a > 0) ring.Blend(x, y, colour, a);
    }
  ring.Blur(1);
  ring.Composite(art, 0, 0);
  art = ring;
}

Image Frozen(const Image& warm, unsigned seed, double snow) {
  const int w = warm.Width(), h = warm.Height();
  std::vector<double> alpha(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) alpha[y * w + x] = warm.AlphaAt(x, y) / 255.0;
  // The shape grown by 2 pixels; pixels outside it stay clear.
  std::vector<double> shell = Grow(alpha, w, h, 2);
  Random rnd(seed);
  const double phase = rnd.Uniform(0, 6.28);
  Image out(w, h);
  const Rgba deep = style::IceShadow(), light = style::IceWhite(), pale = style::IcePale();
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = out.Row(y);
    for (int x = 0; x < w; ++x) {
      double s = shell[y * w + x];
      if (s <= 0) continue;
      Px p = Get(warm, x, y);
      double lum = 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
      // The picture itself turned to ice: its light and shade kept, its colour drained.
      double t = std::pow(std::clamp(lum * 1.25 + 0.1, 0.0, 1.0), 0.8);
      Rgba ice = Mix(deep, light, t);
      ice = Mix(ice, Rgba{p.r, p.g, p.b, 1}, 0.12);
      // Frost settles on upper edges: little or no cover just above the pixel.
      double above = 1.0;
      // above is the least cover among the four pixels above, with rows above the picture counted
      // as empty; on a shape's top row it is 0, so frost equals snow.
      for (int d = 1; d <= 4; ++d) above = std::min(above, y - d >= 0 ? alpha[(y - d) * w + x] : 0.0);
      double frost = (1.0 - above) * snow;
      // Faint glassy streaks across the ice.
      double streak = std::sin((x + y * 0.7) * 0.09 + phase) * 0.5 + 0.5;
      ice = Mix(ice, light, 0.12 * streak * streak);
      ice = Mix(ice, Hex("#ffffff"), std::clamp(frost, 0.0, 1.0) * 0.9);
      // Inside the grown shell but outside the shape: a translucent rim of pale ice.
      double a = p.a;
      Rgba c = ice;
      // For partly or wholly clear pixels inside the shell, the colour shifts toward pale as alpha
      // falls and alpha is raised to at least 0.8 of the shell; a clear pixel with full shell
      // becomes pale ice at 0.8.
      if (a < 1.0) {
        double rim = s * 0.8;
        c = Mix(pale, ice, a);
        a = std::max(a, rim);
      }
      row[x] = Pack(c.r, c.g, c.b, a);
    }
  }
  return out;
}

namespace {

// The scene turned to ice and snow and cracked, not yet cut to its shape.
Image IceSheet(const Image& under, unsigned seed) {
  // With snow 0 there is no frost on upper edges; the white comes only from the cracks and specks.
  Image ice = Frozen(under, seed, 0.0);
  const int w = ice.Width(), h = ice.Height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Px p = Get(ice, x, y);
      if (p.a <= 0) continue;
      Rgba c = Mix(Rgba{p.r, p.g, p.b, 1}, style::IceWhite(), 0.15);
      ice.Row(y)[x] = Pack(c.r, c.g, c.b, p.a);
    }
  // Uses a seed different from Frozen's. Cracks and specks land anywhere in the rectangle and the
  // later cut decides which remain; a 300 by 200 sheet gets 6 cracks of four random steps and 85
  // specks.
  Random rnd(seed * 7 + 3);
  cairo_t* cr = ice.Draw();
  for (int i = 0; i < std::max(2, w * h / 9000); ++i) {
    double x = rnd.Uniform(0, w), y = rnd.Uniform(0, h);
    cairo_move_to(cr, x, y);
    for (int k = 0; k < 4; ++k) {
      x += rnd.Uniform(-18, 18);
      y += rnd.Uniform(-10, 10);
      cairo_line_to(cr, x, y);
    }
    Stroke(cr, Hex("#ffffff", 0.55), 1.0);
  }
  for (int i = 0; i < w * h / 700; ++i) {
    Ellipse(cr, rnd.Uniform(0, w), rnd.Uniform(0, h), 0.9, 0.9);
    Fill(cr, Hex("#ffffff", rnd.Uniform(0.4, 0.9)));
  }
  ice.EndDraw();
  return ice;
}

// Multiplies the ice's alpha by the mask's.
void Cut(Image& ice, const Image& mask) {
  for (int y = 0; y < ice.Height(); ++y)
    for (int x = 0; x < ice.Width(); ++x) {
      double a = mask.AlphaAt(x, y) / 255.0;
      Px p = Get(ice, x, y);
      // Colour is kept and alpha is multiplied, so a mask pixel at half alpha halves the ice
      // there.
      ice.Row(y)[x] = Pack(p.r, p.g, p.b, p.a * a);
    }
}

}  // namespace

Image FrozenPatch(const Image& under, const std::function<void(cairo_t*)>& blob, unsigned seed) {
  Image ice = IceSheet(under, seed);
  // blob is called twice, for the mask and then for the edge stroke, so it must trace the same
  // path both times.
  Image mask = Picture(ice.Width(), ice.Height(), [&](cairo_t* m) {
    blob(m);
    Fill(m, Hex("#ffffff"));
  });
  Cut(ice, mask);
  cairo_t* cr = ice.Draw();
  blob(cr);
  // The 2-pixel stroke is centred on the path, so half of it falls outside the cut ice.
  Stroke(cr, Hex("#ffffff", 0.85), 2.0);
  ice.EndDraw();
  return ice;
}

Image FrozenPatch(const Image& under, const Image& mask, unsigned seed) {
  Image ice = IceSheet(under, seed);
  Cut(ice, mask);
  // Frost along the edge: where the mask is neither full nor empty.
  for (int y = 0; y < ice.Height(); ++y)
    for (int x = 0; x < ice.Width(); ++x) {
      double m = mask.AlphaAt(x, y) / 255.0;
      // Only the mask's soft band, between 2% and 98% alpha, gets the white edge, and only where
      // ice is left.
      if (m <= 0.02 || m >= 0.98 || ice.AlphaAt(x, y) == 0) continue;
      ice.Blend(x, y, Hex("#ffffff"), 0.7);
    }
  return ice;
}

void Tint(Image& art, const Rgba& tint, double amount) {
  for (int y = 0; y < art.Height(); ++y)
    for (int x = 0; x < art.Width(); ++x) {
      Px p = Get(art, x, y);
      if (p.a <= 0) continue;
      // amount mixes from the original toward its product with the tint: red 0.8, tint 0.5 and
      // amount 0.5 give 0.6.
      Rgba c = Mix(Rgba{p.r, p.g, p.b, 1}, Rgba{p.r * tint.r, p.g * tint.g, p.b * tint.b, 1}, amount);
      art.Row(y)[x] = Pack(c.r, c.g, c.b, p.a);
    }
}

}  // namespace world
