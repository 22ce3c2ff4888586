#pragma once
// Lettering from the DejaVu faces: glyph runs drawn in layers (shadow, glow, outline,
// gradient face, a thin light edge on top), for the bitmap fonts and for titles in art.
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "Image.h"

struct TextLook {
  Rgba faceTop, faceBottom;  // vertical gradient over the capitals
  double outline = 0;        // outline half-width in pixels
  Rgba outlineColour;
  double shadowX = 0, shadowY = 0;
  int shadowBlur = 0;
  double shadowAlpha = 0;
  double highlight = 0;  // opacity of the thin light edge along the tops of the strokes
  double glow = 0;       // soft light beyond the outline
  Rgba glowColour;
};

class Text {
 public:
  Text(const std::string& faceFile, double em);
  ~Text();
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;

  double Em() const { return em_; }
  // Glyph index of a Latin-1 code; 0 when the face has none.
  unsigned Index(int code) const;
  // Hinted advance in pixels.
  double Advance(unsigned index) const;
  // Draws the glyphs (positions are base-line points) into a picture of that size.
  Image Draw(const std::vector<cairo_glyph_t>& glyphs, int width, int height,
             const TextLook& look) const;
  // One line, framed tightly with room around for outline and shadow.
  Image Render(const std::string& text, const TextLook& look) const;

 private:
  void Use(cairo_t* cr) const;
  Image Layer(const std::vector<cairo_glyph_t>& glyphs, int width, int height, double grow,
              const Rgba& colour) const;

  double em_;
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  cairo_font_face_t* cairoFace_ = nullptr;
};
