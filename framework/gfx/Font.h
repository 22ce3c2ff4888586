#pragma once
// TFont: the game's bitmap font, loaded from a font description. Set as the current image
// font, it serves the drawing layer's draw-text and text measuring; it also draws text with
// colour escapes: "^" and three 3-digit channels (red, green, blue) recolour the rest.
#include <memory>
#include <string>

#include "framework/core/Values.h"
#include "framework/gfx/FontData.h"
#include "framework/platform/Graphics.h"

class TFont;
using TFontPtr = std::shared_ptr<TFont>;

class TFont : public TImageFont {
 public:
  // Never null: a description that cannot be opened ends the program.
  static TFontPtr LoadFont(const std::string& path);

  CFontDataPtr fontData;

  // ---- The drawing layer's hooks -------------------------------------------------------
  int Height() const override;  // the tallest glyph
  int CountGlyphs() const override;
  int CharToGlyph(int code) const override;  // code when it has a glyph, else -1
  TImageGlyphPtr LoadGlyph(int index) const override;
  // The layer's draw-text: the current colour and alpha. (x, y) already hold the origin,
  // and the glyphs are drawn as images, which add it again: text drawn this way lands at
  // twice the origin, and callers allow for that.
  void Draw(const std::string& text, float x, float y, float ix, float iy, float jx,
            float jy) override;

  // ---- Own measuring and drawing ---------------------------------------------------------
  int GetAscent() const;
  int GetDescent() const;      // layer height minus ascent
  int GetLineSpacing() const;  // layer height plus line spacing offset
  int GetHeight() const;
  // The advance of the glyph of s's first character; 0 without one.
  int CharWidth(const std::string& s) const;
  int CharWidthKern(const std::string& s, const std::string& previous) const;
  // The sum of every character's own advance; escape characters count too.
  int StringWidth(const std::string& text) const;
  // Draws text with its base line at y. An escape stores its channels into `color`, so the
  // caller's colour object changes.
  void DrawStringEx(int x, int y, const std::string& text, const CColorPtr& color);
  void DrawString(int x, int y, const std::string& text, const CColorPtr& color);
  void DrawNonColoredString(int x, int y, const std::string& text);

 private:
  const CCharData* Glyph(int code) const;
};
