/*
 * Loads a PNG font from its sheet and a table of a 12-byte header (height, count, one unread int)
 * followed by 20-byte records (code, x, y, w, h). Each accepted record becomes a TPNGChar; a
 * rectangle inside the sheet gets its own image cut from it, all in one image group. Code 32
 * starts as a blank glyph a quarter of the font height wide, which a record for 32 replaces. Glyph
 * indices equal character codes.
 */
#include "framework/gfx/PNGFont.h"

#include <algorithm>
#include <cstdint>

#include "framework/core/Values.h"
#include "framework/platform/Stream.h"

namespace {

constexpr int kHeaderBytes = 12;
constexpr int kRecordBytes = 20;

bool InsideSheet(const TPixmap& sheet, int x, int y, int w, int h) {
  return w > 0 && h > 0 && x >= 0 && y >= 0 && std::int64_t{x} + w <= sheet.Width() &&
         std::int64_t{y} + h <= sheet.Height();
}

}  // namespace

bool TPNGFont::LoadPNGFont(const std::string& path) {
  sheet = LoadPixmap(path + ".png");
  TStreamPtr table = ReadStream(path + ".fnt");
  if (!sheet || !table) return false;
  fontHeight = table->ReadInt();
  std::int64_t count = table->ReadInt();
  table->ReadInt();
  // Never more records than the table holds.
  const std::int64_t available = std::max<std::int64_t>(0, table->Size() - kHeaderBytes) / kRecordBytes;
  // For a 72-byte table, available is (72 - 12) / 20 = 3, so a claimed count of 5 becomes 3 and a
  // negative count becomes 0.
  count = std::clamp<std::int64_t>(count, 0, available);

  auto blank = std::make_shared<TPNGChar>();
  blank->code = 32;
  blank->w = fontHeight / 4;
  blank->h = fontHeight;
  glyphs[32] = blank;

  const TImageGroupPtr pictures = CreateImageGroup();  // the glyphs share one texture
  for (std::int64_t k = 0; k < count; ++k) {
    const int code = table->ReadInt();
    const int x = table->ReadInt();
    const int y = table->ReadInt();
    const int w = table->ReadInt();
    const int h = table->ReadInt();
    // All five ints are read before this check, so a skipped record keeps the following records
    // aligned.
    if (code < 0 || code >= kGlyphCount) continue;
    auto glyph = std::make_shared<TPNGChar>();
    glyph->code = code;
    glyph->w = w;
    glyph->h = h;
    if (InsideSheet(*sheet, x, y, w, h)) {
      glyph->image = CreateImage(w, h, 1, IMAGE_DEFAULT_FLAGS);
      JoinImageGroup(glyph->image, pictures);
      SetImageFrame(glyph->image, 0, sheet->Window(x, y, w, h));
    }
    glyphs[static_cast<std::size_t>(code)] = glyph;
  }
  return true;
}

int TPNGFont::CountGlyphs() const {
  return static_cast<int>(std::count_if(glyphs.begin(), glyphs.end(), [](auto& g) { return g != nullptr; }));
}

int TPNGFont::CharToGlyph(int code) const {
  return code >= 0 && code < kGlyphCount && glyphs[static_cast<std::size_t>(code)] ? code : -1;
}

TImageGlyphPtr TPNGFont::LoadGlyph(int index) const {
  return CharToGlyph(index) < 0 ? nullptr : glyphs[static_cast<std::size_t>(index)];
}

void TPNGFont::Draw(const std::string& text, float x, float y, float ix, float iy, float jx,
                    float jy) {
  // (x, y) already hold the origin: draw with it set aside.
  float ox = 0, oy = 0;
  GetOrigin(ox, oy);
  SetOrigin(0, 0);
  for (unsigned char c : text) {
    // Bytes index 0..255, always inside the 300-entry array.
    const TPNGChar* glyph = glyphs[c].get();
    if (!glyph) continue;
    // The glyph offset goes through the axes: its x part scales by (ix, jx), its y part by (iy,
    // jy), truncated to whole pixels.
    const int tx = TruncInt(glyph->xOffset * static_cast<double>(ix) + glyph->yOffset * static_cast<double>(iy));
    const int ty = TruncInt(glyph->xOffset * static_cast<double>(jx) + glyph->yOffset * static_cast<double>(jy));
    if (glyph->image) DrawImage(glyph->image, x + static_cast<float>(tx), y + static_cast<float>(ty), 0);
    // The pen moves w along the transformed x axis: unrotated (ix 1, jx 0) it moves w pixels
    // right.
    x += static_cast<float>(glyph->w) * ix;
    y += static_cast<float>(glyph->w) * jx;
  }
  SetOrigin(ox, oy);
}

TPNGFontPtr LoadPNGFont(const std::string& path) {
  auto font = std::make_shared<TPNGFont>();
  return font->LoadPNGFont(path) ? font : nullptr;
}
