/*
 * Reads text metrics from a TFont's loaded data and draws text glyph by glyph. Glyphs are looked
 * up by byte code 0..255 in the data's single layer. DrawStringEx moves a pen, turns escapes into
 * colour changes passed through the layer's multiply and add, and brackets its work in a
 * graphics-state push and pop. The other draw entries only choose a colour and call it.
 */
#include "framework/gfx/Font.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/core/NumberScan.h"
#include "framework/gfx/GraphicsState.h"

namespace {

// One channel through the layer's multiply and add; above 255 stops at 255.
int EffectiveChannel(int value, int multiply, int add) {
  // The arithmetic is 64-bit so the product cannot overflow, and only the top is clamped. Example:
  // value 200, multiply 128, add 10: 200 * 128 / 255 = 100, plus 10 gives 110.
  const std::int64_t v = std::int64_t{value} * multiply / 255 + add;
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), 255));
}

// Sets the drawing colour and alpha from a text colour.
void ApplyColour(const CColor& color, const CFontLayer& layer) {
  const CColor c{EffectiveChannel(color.r, layer.colorMultiply->r, layer.colorAdd->r),
               EffectiveChannel(color.g, layer.colorMultiply->g, layer.colorAdd->g),
               EffectiveChannel(color.b, layer.colorMultiply->b, layer.colorAdd->b),
               EffectiveChannel(color.a, layer.colorMultiply->a, layer.colorAdd->a)};
  SetColor(c.r, c.g, c.b);
  SetAlpha(static_cast<float>(c.a) / 255.0f);
}

}  // namespace

TFontPtr TFont::LoadFont(const std::string& path) {
  auto font = std::make_shared<TFont>();
  font->fontData = std::make_shared<CFontData>();
  font->fontData->Load(path);
  return font;
}

// Codes outside 0..255 and a font without data have no glyph, and a code whose entry was never
// loaded gives null too.
const CCharData* TFont::Glyph(int code) const {
  if (!fontData || code < 0 || code > 255) return nullptr;
  return fontData->layer->chars[static_cast<std::size_t>(code)].get();
}

int TFont::Height() const { return fontData ? fontData->maxHeight : 0; }

int TFont::GetHeight() const { return Height(); }

int TFont::CountGlyphs() const {
  if (!fontData) return 0;
  const auto& chars = fontData->layer->chars;
  return static_cast<int>(std::count_if(chars.begin(), chars.end(), [](auto& c) { return c != nullptr; }));
}

int TFont::CharToGlyph(int code) const { return Glyph(code) ? code : -1; }

TImageGlyphPtr TFont::LoadGlyph(int index) const {
  if (!Glyph(index)) return nullptr;
  return fontData->layer->chars[static_cast<std::size_t>(index)];
}

int TFont::GetAscent() const { return fontData ? fontData->layer->ascent : 0; }

int TFont::GetDescent() const {
  return fontData ? fontData->layer->height - fontData->layer->ascent : 0;
}

int TFont::GetLineSpacing() const {
  return fontData ? fontData->layer->height + fontData->layer->lineSpacingOffset : 0;
}

int TFont::CharWidth(const std::string& s) const {
  if (s.empty()) return 0;
  // The cast through unsigned char makes bytes above 127 look up codes 128..255 instead of going
  // negative.
  const CCharData* glyph = Glyph(static_cast<unsigned char>(s[0]));
  return glyph ? glyph->width : 0;
}

int TFont::CharWidthKern(const std::string& s, const std::string& /*previous*/) const {
  return CharWidth(s);
}

// Adds neither the layer spacing nor the kerning that DrawStringEx adds, so drawn text can be
// wider than this result.
int TFont::StringWidth(const std::string& text) const {
  std::int64_t width = 0;
  std::string previous(1, '\0');
  for (char c : text) {
    const std::string current(1, c);
    width += CharWidthKern(current, previous);
    previous = current;
  }
  return static_cast<int>(std::clamp<std::int64_t>(width, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

void TFont::DrawStringEx(int x, int y, const std::string& text, const CColorPtr& color) {
  if (!fontData) return;
  const CFontLayer& layer = *fontData->layer;
  // A null colour draws in a fresh white object.
  const CColorPtr own = color ? color : CColor::Create(255, 255, 255, 255);
  CColor& colour = *own;
  // The push here and the pop at the end keep the colour and alpha set in this call from
  // outlasting it.
  PushGraphicsState();
  ApplyColour(colour, layer);
  std::int64_t pen = x;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    if (ch == '^') {
      // "^RRRGGGBBB": the escape is not drawn and does not move the pen.
      auto piece = [&](std::size_t at) { return at < n ? ScanInt(text.substr(at, 3)) : 0; };
      colour.r = piece(i + 1);
      colour.g = piece(i + 4);
      colour.b = piece(i + 7);
      ApplyColour(colour, layer);
      i += 9;
      continue;
    }
    // The next byte picks the kerning; the last character gets neither kerning nor spacing.
    const unsigned char next = i + 1 < n ? static_cast<unsigned char>(text[i + 1]) : 0;
    const CCharData* glyph = Glyph(ch);
    // Bytes without a glyph draw nothing and do not move the pen.
    if (!glyph) continue;
    float sx = 1, sy = 1;
    GetScale(sx, sy);
    const std::int64_t dx = std::int64_t{layer.offset->x} + glyph->offset->x;
    // y is the base line: with ascent 20 and zero offsets, the glyph is placed at y - 20.
    const std::int64_t dy = std::int64_t{layer.ascent} - layer.offset->y - glyph->offset->y;
    const std::int64_t kern = next ? std::int64_t{layer.spacing} + glyph->kerning[next] : 0;
    std::int64_t gx, gy, advance, kerning;
    // At a horizontal scale of exactly 1 the values stay whole; any other scale truncates each
    // scaled part.
    if (sx == 1.0f) {
      gx = pen + dx;
      gy = y - dy;
      advance = glyph->width;
      kerning = kern;
    } else {
      // The vertical placement follows the horizontal scale too.
      gx = TruncInt(static_cast<double>(pen) + static_cast<double>(dx) * sx);
      gy = TruncInt(y - static_cast<double>(dy) * sx);
      advance = TruncInt(glyph->width * static_cast<double>(sx));
      kerning = TruncInt(static_cast<double>(kern) * sx);
    }
    if (glyph->image) DrawImage(glyph->image, static_cast<float>(gx), static_cast<float>(gy), 0);
    pen = std::max(pen, pen + advance + kerning);  // the pen never moves left
  }
  PopGraphicsState();
}

void TFont::DrawString(int x, int y, const std::string& text, const CColorPtr& color) {
  DrawStringEx(x, y, text, color);
}

// Escapes still recolour, but they change only this fresh white object.
void TFont::DrawNonColoredString(int x, int y, const std::string& text) {
  DrawStringEx(x, y, text, CColor::Create(255, 255, 255, 255));
}

void TFont::Draw(const std::string& text, float x, float y, float /*ix*/, float /*iy*/,
                 float /*jx*/, float /*jy*/) {
  // The current drawing colour and alpha become the text colour; an alpha of 0.5 gives 127 after
  // truncation.
  int r = 0, g = 0, b = 0;
  GetColor(r, g, b);
  DrawStringEx(TruncInt(x), TruncInt(y), text, CColor::Create(r, g, b, TruncInt(GetAlpha() * 255.0)));
}
