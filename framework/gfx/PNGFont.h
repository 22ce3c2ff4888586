#pragma once
// PNG fonts: a glyph sheet (path + ".png") and a big-endian table of glyph rectangles
// (path + ".fnt"). Set as the current image font, it serves draw-text and text measuring.
#include <array>
#include <memory>
#include <string>

#include "framework/platform/Graphics.h"

class TPNGChar : public TImageGlyph {
 public:
  int code = 0;
  TImagePtr image;  // null = nothing to draw
  int xOffset = 0, yOffset = 0;
  int w = 0, h = 0;

  float Advance() const override { return static_cast<float>(w); }
};
using TPNGCharPtr = std::shared_ptr<TPNGChar>;

class TPNGFont;
using TPNGFontPtr = std::shared_ptr<TPNGFont>;

class TPNGFont : public TImageFont {
 public:
  static constexpr int kGlyphCount = 300;

  std::array<TPNGCharPtr, kGlyphCount> glyphs;  // by character code; null = none
  int fontHeight = 0;
  TPixmapPtr sheet;

  // Reads path + ".png" and path + ".fnt", used as given. False when either cannot be read.
  // Records with a code outside 0..299 are skipped; a rectangle that does not lie inside
  // the sheet gives a glyph without a picture.
  bool LoadPNGFont(const std::string& path);

  int Height() const override { return fontHeight; }
  int CountGlyphs() const override;
  int CharToGlyph(int code) const override;
  TImageGlyphPtr LoadGlyph(int index) const override;
  // In the current colour and alpha; the pen follows the transformed x axis.
  void Draw(const std::string& text, float x, float y, float ix, float iy, float jx,
            float jy) override;
};

// A new PNG font, null when its sheet or table cannot be read.
TPNGFontPtr LoadPNGFont(const std::string& path);
