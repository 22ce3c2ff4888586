#pragma once
// Bitmap font files: a font description (a small script of list definitions and layer
// commands, such as fonts/16.txt), a glyph sheet named by it (.gif) and its mask sheet
// ("_" in front of the name). CFontData reads them into one layer of glyph records.
#include <array>
#include <memory>
#include <string>

#include "framework/core/Values.h"
#include "framework/platform/Graphics.h"

class TStream;

// One glyph: its picture, drawing offset, advance and per-pair kerning.
class CCharData : public TImageGlyph {
 public:
  TImagePtr image;  // drawn with its top-left corner at the glyph position; null = none
  CPointPtr offset = CPoint::Create(0, 0);
  std::array<int, 256> kerning{};  // extra advance before the character of that code
  int width = 0;                   // the advance in pixels

  float Advance() const override { return static_cast<float>(width); }
};
using CCharDataPtr = std::shared_ptr<CCharData>;

class CFontLayer {
 public:
  std::array<CCharDataPtr, 256> chars;  // by character code; null = no glyph
  CColorPtr colorMultiply = CColor::Create(255, 255, 255, 255);
  CColorPtr colorAdd = CColor::Create(0, 0, 0, 0);
  CPointPtr offset = CPoint::Create(0, 0);  // added to every glyph position
  int spacing = 0;                          // added to every pair's kerning
  int pointSize = 0;
  int ascent = 0;  // from the top of a glyph cell to the base line
  int height = 0;
  int lineSpacingOffset = 0;
};
using CFontLayerPtr = std::shared_ptr<CFontLayer>;

class CFontData {
 public:
  virtual ~CFontData() = default;

  int maxHeight = 0;  // the tallest glyph rectangle: the font's height
  int pointSize = 0;
  CFontLayerPtr layer = std::make_shared<CFontLayer>();

  // Reads the embedded description at path ("fonts/16.txt") and builds the glyphs. A
  // description that cannot be opened ends the program ("could not open file 16.txt").
  virtual void Load(const std::string& path);
  // The same from an open stream; sheets are looked up in the embedded folder `dir`.
  void LoadFrom(TStream& stream, const std::string& dir);
};
using CFontDataPtr = std::shared_ptr<CFontData>;
