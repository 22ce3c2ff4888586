/*
 * Tests LoadPNGFont, which takes a base path and reads a ".png" glyph sheet and a ".fnt" table
 * next to it, both written by MakeFont. The checks cover how codes map to glyph indices, each
 * glyph's advance, which glyphs get a picture, and the blank glyph made from the font height. An
 * offscreen fixture then draws text with the font to check that origin and scale are applied.
 */
#include "framework/gfx/PNGFont.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/platform/Stream.h"
#include "support/OffscreenScreen.h"
#include "support/TempDir.h"

namespace {

// One table record: a character code and its rectangle on the sheet.
struct Record {
  int code, x, y, w, h;
};

// A PNG font in dir: a 40 x 20 white sheet and a table with the given height and records;
// `count` is what the table claims (the records written when negative).
std::string MakeFont(const TempDir& dir, int height, const std::vector<Record>& records,
                     int count = -1) {
  const std::string path = dir.File("font");
  TPixmapPtr sheet = TPixmap::Create(40, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) sheet->WritePixel(x, y, 0xFFFFFFFF);
  EXPECT_TRUE(SavePixmapPNG(*sheet, path + ".png"));
  TStreamPtr table = WriteStream(path + ".fnt");
  // Table layout: height, record count, a zero int, then five ints per record.
  table->WriteInt(height);
  table->WriteInt(count < 0 ? static_cast<int>(records.size()) : count);
  table->WriteInt(0);
  for (const Record& r : records) {
    for (int v : {r.code, r.x, r.y, r.w, r.h}) table->WriteInt(v);
  }
  table->Close();
  return path;
}

}  // namespace

TEST(PNGFont, ReadsTheGlyphTable) {
  TempDir dir;
  // The table claims 100 records but holds six; the load still succeeds and reads the six.
  TPNGFontPtr font = LoadPNGFont(MakeFont(dir, 18,
                                          {{'A', 0, 0, 5, 8},
                                           {299, 5, 0, 3, 8},
                                           {300, 0, 0, 1, 1},    // no such code
                                           {-1, 0, 0, 1, 1},
                                           {'B', 38, 0, 5, 8},   // sticks out of the sheet
                                           {'C', 0, 0, 0, 8}},
                                          100));                 // the table holds 6 records
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Height(), 18);
  const struct {
    int code;
    int index;
    int advance;
    bool picture;
  } cases[] = {
      {' ', ' ', 4, false},  // 18 / 4, truncated
      {'A', 'A', 5, true},  {299, 299, 3, true}, {'B', 'B', 5, false},
      {'C', 'C', 0, false}, {300, -1, 0, false}, {-1, -1, 0, false}, {'D', -1, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(font->CharToGlyph(c.code), c.index) << c.code;
    TImageGlyphPtr glyph = font->LoadGlyph(c.code);
    // A glyph exists exactly when its index is non-negative.
    ASSERT_EQ(glyph != nullptr, c.index >= 0) << c.code;
    if (!glyph) continue;
    EXPECT_EQ(glyph->Advance(), static_cast<float>(c.advance)) << c.code;
    // The cast is needed to reach the `image` member of the concrete glyph.
    EXPECT_EQ(static_cast<TPNGChar&>(*glyph).image != nullptr, c.picture) << c.code;
  }
  // The blank made by the loader takes the font height as its own.
  EXPECT_EQ(font->glyphs[' ']->h, 18);
}

TEST(PNGFont, ARecordForTheBlankReplacesTheMadeOne) {
  TempDir dir;
  // The table's width of 7 replaces the made blank's advance of 18 / 4 = 4.
  TPNGFontPtr font = LoadPNGFont(MakeFont(dir, 18, {{' ', 0, 0, 7, 8}}));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->LoadGlyph(' ')->Advance(), 7.0f);
}

TEST(PNGFont, NothingWithoutBothFiles) {
  TempDir dir;
  EXPECT_EQ(LoadPNGFont(dir.File("none")), nullptr);
  const std::string path = MakeFont(dir, 10, {});
  // Removing only the table is enough to make loading fail.
  std::remove((path + ".fnt").c_str());
  EXPECT_EQ(LoadPNGFont(path), nullptr);
}

class PNGFontDrawing : public OffscreenScreenTest {};

// The glyph is 4 x 8. With origin (10, 20) the two glyphs cover x 110 to 117 and y 120 to 127. At
// scale 2 each glyph is 8 wide, so they span x 100 to 115. The pixel at 109 stays dark, so the
// origin is not added again per glyph.
TEST_F(PNGFontDrawing, DrawsAlongTheTransformedAxisWithTheOriginOnce) {
  TempDir dir;
  TPNGFontPtr font = LoadPNGFont(MakeFont(dir, 8, {{'A', 0, 0, 4, 8}}));
  ASSERT_NE(font, nullptr);
  SetImageFont(font);
  SetColor(255, 0, 0);
  SetOrigin(10, 20);
  DrawText("AA", 100, 100);  // at (110, 120), one glyph after the other
  SetOrigin(0, 0);
  SetScale(2, 1);
  DrawText("AA", 100, 300);  // twice as wide, the second one 8 further
  SetScale(1, 1);
  // The font is reset so that later drawing uses the default font again.
  SetImageFont(nullptr);
  Grab();
  const struct {
    int x, y;
    std::uint32_t rgb;
  } pixels[] = {
      {110, 120, 0xFF0000}, {117, 127, 0xFF0000}, {118, 120, 0}, {109, 120, 0}, {120, 140, 0},
      {100, 300, 0xFF0000}, {115, 307, 0xFF0000}, {116, 300, 0}, {99, 300, 0},
  };
  for (const auto& p : pixels) EXPECT_EQ(Pixel(p.x, p.y), p.rgb) << p.x << ", " << p.y;
}
