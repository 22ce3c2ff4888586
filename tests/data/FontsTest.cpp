// The eight font ids load through the font reader with the numbers the layouts are built
// on, and draw readable text on the real screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Manifest.h"
#include "Screenshots.h"
#include "framework/gfx/Font.h"
#include "framework/gfx/GifLoader.h"
#include "support/OffscreenScreen.h"

namespace {

struct FontCase {
  const char* id;
  const char* table;  // the description the id must name
  int ascent, blank, pointSize, characters, maxHeight;  // blank 0: none
  bool colourSheet;  // false: white glyphs, tinted by the text colour
};

// 16 and 22 are tinted by the screens' text colours; the others carry their own colours
// so that they read on any background.
const FontCase kFonts[] = {
    {"FONT_DEFAULT", "fonts/16.txt", 16, 5, 16, 95, 23, false},
    {"FONT_TEXT", "fonts/22.txt", 21, 7, 22, 95, 31, false},
    {"FONT_MAINMENU", "fonts/22_c.txt", 24, 7, 22, 95, 37, true},
    {"FONT_HYPERLINK", "fonts/22_c.txt", 24, 7, 22, 95, 37, true},
    {"FONT_HEADER", "fonts/34.txt", 36, 11, 34, 95, 49, true},
    {"FONT_GREET", "fonts/34_h.txt", 36, 11, 34, 95, 49, true},
    {"FONT_SCORE", "fonts/18.txt", 21, 0, 18, 11, 26, true},
    {"FONT_BIG", "fonts/48.txt", 58, 16, 48, 95, 75, true},
};

const char kPangram[] = "Sphinx of black quartz, judge my vow! (\"12%\" & 3/4 ice; \247 5-7?)";

std::string SampleText(const FontCase& f) {
  if (f.characters == 11) return "+1234567890";
  return f.pointSize >= 34 ? "Judge my vow: 12% \247 ice!" : kPangram;
}

class Fonts : public OffscreenScreenTest {
 protected:
  void SetUp() override {
    OffscreenScreenTest::SetUp();
    InitGIFLoader();
    records = ReadManifest();
  }
  TFontPtr Load(const FontCase& f) {
    const ManifestRecord* r = FindRecord(records, f.id);
    if (!r) return nullptr;
    EXPECT_EQ(r->kind, "font") << f.id;
    EXPECT_EQ(Lower(r->path), f.table) << f.id;
    return TFont::LoadFont(r->path);
  }
  // Rows and columns with bright pixels (the faces, not the faint shadows).
  PixelBox BrightBox() const {
    PixelBox box;
    for (int y = 0; y < shot->Height(); ++y)
      for (int x = 0; x < shot->Width(); ++x) {
        std::uint32_t p = Pixel(x, y);
        if (std::max({(p >> 16) & 255, (p >> 8) & 255, p & 255}) < 128) continue;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
    return box;
  }
  std::vector<ManifestRecord> records;
};

}  // namespace

TEST_F(Fonts, EachIdLoadsItsTableWithTheLayoutNumbers) {
  for (const FontCase& f : kFonts) {
    SCOPED_TRACE(f.id);
    TFontPtr font = Load(f);
    ASSERT_NE(font, nullptr);
    const CFontData& data = *font->fontData;
    EXPECT_EQ(font->GetAscent(), f.ascent);
    EXPECT_EQ(font->GetHeight(), f.maxHeight);
    EXPECT_EQ(data.pointSize, f.pointSize);
    EXPECT_EQ(data.layer->pointSize, f.pointSize);
    int count = 0;
    for (const CCharDataPtr& glyph : data.layer->chars) count += glyph != nullptr;
    EXPECT_EQ(count, f.characters);
    const CCharDataPtr& blank = data.layer->chars[' '];
    if (f.blank) {
      ASSERT_NE(blank, nullptr);
      EXPECT_EQ(blank->width, f.blank);
    } else {
      EXPECT_EQ(blank, nullptr);
    }
    // Every listed character has a picture; the full fonts list the paragraph sign.
    for (int c = 0; c < 256; ++c) {
      const CCharDataPtr& g = data.layer->chars[static_cast<std::size_t>(c)];
      if (g && c != ' ') {
        EXPECT_NE(g->image, nullptr) << "code " << c;
      }
    }
    if (f.characters == 95) {
      EXPECT_NE(data.layer->chars[167], nullptr);
      // The no-break space: the blank's width, nothing to see.
      const CCharDataPtr& tie = data.layer->chars[160];
      ASSERT_NE(tie, nullptr);
      EXPECT_EQ(tie->width, f.blank);
    }
  }
}

TEST_F(Fonts, TextSitsOnItsBaseLineInItsColours) {
  for (const FontCase& f : kFonts) {
    SCOPED_TRACE(f.id);
    TFontPtr font = Load(f);
    ASSERT_NE(font, nullptr);
    Cls();
    const int x = 40, baseline = 300;
    // Plain fonts in a pure red-orange: every pixel must be a shade of that colour.
    font->DrawStringEx(x, baseline, f.characters == 11 ? "8888" : "HHHH",
                       f.colourSheet ? CColor::Create(255, 255, 255, 255) : CColor::Create(255, 96, 0, 255));
    Grab();
    PixelBox faces = BrightBox();
    ASSERT_FALSE(faces.Empty());
    // Capitals stand on the base line (outlines reach a little below) and below the ascent.
    EXPECT_GE(faces.top, baseline - f.ascent);
    EXPECT_LE(faces.bottom, baseline + 3);
    EXPECT_GE(faces.bottom, baseline - 3);
    EXPECT_NEAR(faces.left, x, 4);

    bool coloured = false, tinted = true;
    for (int yy = faces.top; yy <= faces.bottom; ++yy)
      for (int xx = faces.left; xx <= faces.right; ++xx) {
        std::uint32_t p = Pixel(xx, yy);
        int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        if (std::abs(r - b) > 40 || std::abs(g - b) > 40) coloured = true;
        if (b > 2 || g * 255 > r * 96 + 255 * 2) tinted = false;
      }
    if (f.colourSheet) {
      EXPECT_TRUE(coloured) << "drawn in white, the glyphs show no colour of their own";
    } else {
      EXPECT_TRUE(tinted) << "plain glyphs are not purely tinted by the text colour";
    }
  }
}

// Every font on one screen, for a person to look at (VANTOREL_SCREENSHOTS).
TEST_F(Fonts, PangramsOnTheScreen) {
  SetClsColor(58, 118, 160);
  Cls();
  int y = 20;
  for (const FontCase& f : kFonts) {
    TFontPtr font = Load(f);
    ASSERT_NE(font, nullptr) << f.id;
    y += font->GetAscent() + 6;
    font->DrawStringEx(12, y, SampleText(f), CColor::Create(255, 255, 255, 255));
    y += font->GetHeight() - font->GetAscent();
    if (!f.colourSheet) {
      y += font->GetAscent();
      font->DrawStringEx(12, y, SampleText(f), CColor::Create(0, 40, 70, 255));
      y += font->GetHeight() - font->GetAscent();
    }
  }
  Grab();
  EXPECT_LE(y, 768);
  EXPECT_FALSE(LitBox().Empty());
  SaveScreenshot(shot, "fonts");
}
