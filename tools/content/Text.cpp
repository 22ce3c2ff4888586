/*
 * Wraps one DejaVu face, opened with FreeType and handed to cairo, for drawing lettering. Render
 * lays a string out on one base line, moving a pen by each glyph's hinted advance. Draw then
 * stacks full-size layers made by Layer onto the result in order: a blurred offset shadow, a
 * blurred glow, the outline, the gradient face and a highlight along the tops of strokes. Use is
 * applied to each cairo context before measuring or drawing, so Advance and the drawn layers share
 * size and hinting.
 */
#include "Text.h"

#include <cairo-ft.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Paint.h"
#include "Style.h"

Text::Text(const std::string& faceFile, double em) : em_(em) {
  if (FT_Init_FreeType(&library_)) throw std::runtime_error("FreeType did not start");
  std::string path = std::string(VANTOREL_DEJAVU_DIR) + "/" + faceFile;
  if (FT_New_Face(library_, path.c_str(), 0, &face_)) throw std::runtime_error("cannot open " + path);
  cairoFace_ = cairo_ft_font_face_create_for_ft_face(face_, 0);
  // cairo identifies user data by the key's address, so the key must outlive every face it is
  // attached to.
  static const cairo_user_data_key_t key{};
  // cairo may keep the face in its caches: it closes the FreeType face when done with it.
  cairo_font_face_set_user_data(cairoFace_, &key, face_,
                                [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
}

Text::~Text() {
  // The FreeType library stays open: cairo may release the face later.
  cairo_font_face_destroy(cairoFace_);
}

unsigned Text::Index(int code) const {
  return FT_Get_Char_Index(face_, static_cast<FT_ULong>(code));
}

// Metrics hinting is on, so the advances Advance measures match the hinted glyphs the layers draw.
void Text::Use(cairo_t* cr) const {
  cairo_set_font_face(cr, cairoFace_);
  cairo_set_font_size(cr, em_);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

double Text::Advance(unsigned index) const {
  // Glyph extents need a context with the same font settings, so a throwaway 4 by 4 image is
  // opened on each call.
  Image probe(4, 4);
  cairo_t* cr = probe.Draw();
  Use(cr);
  cairo_glyph_t g{index, 0, 0};
  cairo_text_extents_t ext;
  cairo_glyph_extents(cr, &g, 1, &ext);
  probe.EndDraw();
  return ext.x_advance;
}

Image Text::Layer(const std::vector<cairo_glyph_t>& glyphs, int width, int height, double grow,
                  const Rgba& colour) const {
  Image layer(width, height);
  cairo_t* cr = layer.Draw();
  Use(cr);
  cairo_glyph_path(cr, glyphs.data(), static_cast<int>(glyphs.size()));
  SetSource(cr, colour);
  // The stroke is twice grow wide and centred on the glyph edge, so it reaches grow pixels outside
  // it; with grow = 2 the line is 4 wide. stroke_preserve keeps the path for the fill.
  if (grow > 0) {
    cairo_set_line_width(cr, grow * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  cairo_fill(cr);
  layer.EndDraw();
  return layer;
}

Image Text::Draw(const std::vector<cairo_glyph_t>& glyphs, int width, int height,
                 const TextLook& look) const {
  Image out(width, height);
  if (glyphs.empty()) return out;
  if (look.shadowAlpha > 0) {
    std::vector<cairo_glyph_t> moved = glyphs;
    for (auto& g : moved) {
      g.x += look.shadowX;
      g.y += look.shadowY;
    }
    // Grown by the outline, so the shadow matches the outlined silhouette rather than the bare
    // face.
    Image shadow = Layer(moved, width, height, look.outline, style::Shadow(look.shadowAlpha));
    shadow.Blur(look.shadowBlur);
    out.Composite(shadow, 0, 0);
  }
  if (look.glow > 0) {
    Image glow = Layer(glyphs, width, height, look.outline + look.glow, look.glowColour);
    // The blur is half the glow, rounded up: glow 3 blurs by 2.
    glow.Blur(static_cast<int>(std::ceil(look.glow / 2)));
    out.Composite(glow, 0, 0);
  }
  if (look.outline > 0) out.Composite(Layer(glyphs, width, height, look.outline, look.outlineColour), 0, 0);
  // The face: a gradient from the top of the capitals down to the base line.
  Image face(width, height);
  cairo_t* cr = face.Draw();
  Use(cr);
  double base = glyphs.front().y;
  // The gradient runs from 0.73 em above the first glyph's base line down to it, and every glyph
  // shares that span; at em 32 it is 23.4 pixels tall.
  cairo_pattern_t* gradient = VerticalGradient(base - em_ * 0.73, base, look.faceTop, look.faceBottom);
  cairo_set_source(cr, gradient);
  cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
  cairo_pattern_destroy(gradient);
  face.EndDraw();
  if (look.highlight > 0) {
    // A thin light edge where the strokes face upward: the glyphs less themselves moved down.
    Image edge = Layer(glyphs, width, height, 0, style::Highlight(1.0));
    std::vector<cairo_glyph_t> down = glyphs;
    // At em 56 the copy moves down 2 pixels, and it moves at least 1 pixel at any size. DEST_OUT
    // removes the moved copy, leaving strips at the stroke tops, and ATOP keeps those strips
    // inside the face at the highlight's opacity.
    for (auto& g : down) g.y += std::max(1.0, em_ / 28);
    edge.Composite(Layer(down, width, height, 0, style::Highlight(1.0)), 0, 0, 1.0,
                   CAIRO_OPERATOR_DEST_OUT);
    face.Composite(edge, 0, 0, look.highlight, CAIRO_OPERATOR_ATOP);
  }
  out.Composite(face, 0, 0);
  return out;
}

Image Text::Render(const std::string& text, const TextLook& look) const {
  // The margin is room for the outline, glow, shadow offset and three times the shadow blur, plus
  // 2: outline 2, shadow (1, 2) and blur 2 give 11 + 2 = 13.
  int pad = static_cast<int>(std::ceil(look.outline + look.glow + std::abs(look.shadowX) +
                                       std::abs(look.shadowY) + 3 * look.shadowBlur)) + 2;
  std::vector<cairo_glyph_t> glyphs;
  double pen = pad, ascent = std::ceil(em_ * 0.95) + pad;
  // Each byte is looked up as one Latin-1 code.
  for (unsigned char c : text) {
    unsigned index = Index(c);
    glyphs.push_back({index, pen, ascent});
    pen += Advance(index);
  }
  // With em 20 and a margin of 13, the base line is at 19 + 13 = 32 and the height is int(32 + 5)
  // + 13 = 50.
  int width = static_cast<int>(std::ceil(pen)) + pad, height = static_cast<int>(ascent + em_ * 0.25) + pad;
  return Draw(glyphs, width, height, look);
}
