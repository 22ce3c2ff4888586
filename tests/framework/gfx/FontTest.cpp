/*
 * Tests text metrics, widths and drawing of the bitmap font fixtures, and checks drawn pixels
 * against the glyph formulas that the fixtures follow. Plain() registers the fixture files before
 * loading, so every test that goes through it, or through the FontDrawing set-up, can also load
 * the other test/fonts/ files by path. FontDrawing draws to an offscreen screen. Grab() then
 * captures that screen, and GlyphAt checks that a glyph's rectangle is solid and that nothing is
 * drawn just outside it. The tests cover escape recolouring, the layer's colour rules, origin and
 * scale, mask-only fonts, missing glyphs and glyph textures that are shared or kept separate.
 */
#include "framework/gfx/Font.h"

#include <gtest/gtest.h>

#include <string>

#include "FontFixtures.h"
#include "support/OffscreenScreen.h"

namespace {

// Registration must come before LoadFont because the font is resolved among the embedded
// test/fonts/ files, and it runs again on every call.
TFontPtr Plain() {
  RegisterFontFixtures();
  return TFont::LoadFont("test/fonts/plain.txt");
}

// Sum of the advances of the characters of text in the plain font (the blank is 4).
int Width(const std::string& text) {
  int width = 0;
  // Characters are read as unsigned so that codes above 127, such as 0xA7, give positive codes to
  // the formulas. For example, "a b" gives Advance('a') = 3 + 97 % 4 + 1 = 5, then 4 for the
  // blank, then Advance('b') = 6, for 15 in total.
  for (unsigned char c : text) width += c == ' ' ? kBlank : Advance(c);
  return width;
}

class FontDrawing : public OffscreenScreenTest {
 protected:
  void SetUp() override {
    OffscreenScreenTest::SetUp();
    font = Plain();
  }

  // True when the glyph of c, drawn with pen x and base line y, covers its whole
  // rectangle in `rgb` and leaves the column after it black.
  ::testing::AssertionResult GlyphAt(int c, int x, int y, std::uint32_t rgb, int scale = 1) {
    // The pen's y is the base line, so the glyph starts one scaled ascent above it. For 'A' at y
    // 200 and scale 1 the top is 191, and the rectangle is GlyphW 4 by GlyphH 6, covering rows 191
    // to 196.
    const int top = y - kAscent * scale;
    const int w = GlyphW(c) * scale, h = GlyphH(c) * scale;
    for (int py = top; py < top + h; ++py) {
      for (int px = x; px < x + w; ++px) {
        if (Pixel(px, py) != rgb) {
          return ::testing::AssertionFailure() << std::hex << "(" << std::dec << px << ", " << py
                                               << ") is " << std::hex << Pixel(px, py);
        }
      }
    }
    // Three pixels just outside the rectangle are sampled: the column to its right on the top row,
    // and the pixels above and below its left column.
    if (Pixel(x + w, top) != 0 || Pixel(x, top - 1) != 0 || Pixel(x, top + h) != 0) {
      return ::testing::AssertionFailure() << "drawn beyond the glyph";
    }
    return ::testing::AssertionSuccess();
  }

  TFontPtr font;
};

}  // namespace

TEST(Font, MetricsComeFromTheDescription) {
  TFontPtr font = Plain();
  EXPECT_EQ(font->GetHeight(), 10);
  EXPECT_EQ(font->Height(), 10);
  EXPECT_EQ(font->GetAscent(), kAscent);
  EXPECT_EQ(font->GetDescent(), -kAscent);
  EXPECT_EQ(font->GetLineSpacing(), 0);
  EXPECT_EQ(font->CountGlyphs(), 94);
  EXPECT_EQ(font->CharWidth("A"), Advance('A'));
  // CharWidth measures only the first character, so " x" gives the blank's width of 4.
  EXPECT_EQ(font->CharWidth(" x"), kBlank);
  EXPECT_EQ(font->CharWidth(""), 0);
  // The plain font adds no kerning, so the pair measures just the first character's advance.
  EXPECT_EQ(font->CharWidthKern("b", "A"), Advance('b'));
  const struct {
    int code, glyph;
  } glyphs[] = {{'A', 'A'}, {' ', ' '}, {167, 167}, {'|', -1}, {-1, -1}, {256, -1}, {300, -1}};
  for (const auto& g : glyphs) {
    EXPECT_EQ(font->CharToGlyph(g.code), g.glyph) << g.code;
    // LoadGlyph is expected to give a glyph exactly for the codes that CharToGlyph maps.
    EXPECT_EQ(font->LoadGlyph(g.code) != nullptr, g.glyph >= 0) << g.code;
  }
}

TEST(Font, TextWidthIsTheSumOfEachCharactersOwnAdvance) {
  TFontPtr font = Plain();
  SetImageFont(font);
  const char* texts[] = {
      "", "A", "AA", "Ab", "a b", "\xA7;'\"",
      "^255000000Red",  // the ten escape characters count as well
      "A|A",            // a character without a glyph adds nothing
  };
  for (const char* text : texts) {
    std::string expected = text;
    // '|' is removed from the expected text because a character without a glyph adds no width.
    std::erase(expected, '|');
    EXPECT_EQ(font->StringWidth(text), Width(expected)) << text;
    EXPECT_EQ(TextWidth(text), static_cast<float>(Width(expected))) << text;  // the layer agrees
  }
  EXPECT_EQ(TextHeight("A"), 10.0f);
  // This clears the layer's font, so that later tests do not start with this one set.
  SetImageFont(nullptr);
}

TEST_F(FontDrawing, DrawsGlyphsOnTheBaseLineWithTheirAdvances) {
  font->DrawNonColoredString(100, 200, "AB j g");
  Grab();
  int pen = 100;
  EXPECT_TRUE(GlyphAt('A', pen, 200, 0xFFFFFF));
  pen += Advance('A');
  EXPECT_TRUE(GlyphAt('B', pen, 200, 0xFFFFFF));
  // The blank between 'B' and 'j' moves the pen by kBlank without drawing.
  pen += Advance('B') + kBlank;
  // 'j' sits one pixel left of the pen, yet the pen still moves by its full advance.
  EXPECT_TRUE(GlyphAt('j', pen - 1, 200, 0xFFFFFF));  // its offset (-1, 0)
  pen += Advance('j') + kBlank;
  EXPECT_TRUE(GlyphAt('g', pen, 201, 0xFFFFFF));  // its offset (0, 1)
}

TEST_F(FontDrawing, ColourEscapesRecolourTheRestAndTakeNoRoom) {
  CColorPtr colour = CColor::Create(0, 255, 0, 255);
  font->DrawString(100, 200, "AAAAAAA^255000000AAA", colour);
  Grab();
  // The escape takes no room, so all ten 'A's follow at equal advances. The first seven are green
  // and the last three red.
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(GlyphAt('A', 100 + i * Advance('A'), 200, i < 7 ? 0x00FF00u : 0xFF0000u)) << i;
  }
  // The escape changed the caller's colour, so the next call starts in red.
  EXPECT_EQ(colour->r, 255);
  EXPECT_EQ(colour->g, 0);
  EXPECT_EQ(colour->b, 0);
  EXPECT_EQ(colour->a, 255);
  // Because the colour was changed in place, a plain "A" now draws red.
  font->DrawString(100, 300, "A", colour);
  Grab();
  EXPECT_TRUE(GlyphAt('A', 100, 300, 0xFF0000));
}

TEST_F(FontDrawing, TextColourGoesThroughTheLayerAndTheStateIsRestored) {
  SetColor(10, 20, 30);
  SetAlpha(0.25f);
  // The layer's additive colour raises the red of every glyph by 200.
  font->fontData->layer->colorAdd = CColor::Create(200, 0, 0, 0);
  // Red 100 + 200 stops at 255; the escape goes through the same rule.
  font->DrawString(100, 200, "A^000050000A", CColor::Create(100, 0, 0, 255));
  // colorAdd is put back to zero before the next draw, so that the blue test is not shifted too.
  font->fontData->layer->colorAdd = CColor::Create(0, 0, 0, 0);
  // Half alpha over black.
  font->DrawString(100, 300, "A", CColor::Create(0, 0, 255, 128));
  Grab();
  EXPECT_TRUE(GlyphAt('A', 100, 200, 0xFF0000));
  EXPECT_TRUE(GlyphAt('A', 100 + Advance('A'), 200, 0xC83200));
  EXPECT_NEAR(static_cast<int>(Pixel(101, 295) & 0xFF), 128, 2);
  int r, g, b;
  // The drawing state set before the draws must be unchanged, even though DrawString set its own
  // colours.
  GetColor(r, g, b);
  EXPECT_EQ(r, 10);
  EXPECT_EQ(g, 20);
  EXPECT_EQ(b, 30);
  EXPECT_FLOAT_EQ(GetAlpha(), 0.25f);
}

TEST_F(FontDrawing, TheLayersDrawTextUsesTheCurrentColourAndCountsTheOriginTwice) {
  SetImageFont(font);
  SetColor(0, 0, 255);
  SetOrigin(10, 20);
  DrawText("A", 100, 200);
  SetOrigin(0, 0);
  Grab();
  // The origin is added twice: 100 + 2 * 10 = 120 and 200 + 2 * 20 = 240.
  EXPECT_TRUE(GlyphAt('A', 120, 240, 0x0000FF));
  EXPECT_EQ(Pixel(110, 225), 0u);  // not where a single origin would put it
}

TEST_F(FontDrawing, TheHorizontalScaleScalesPlacementAndAdvance) {
  SetScale(2, 2);
  font->DrawNonColoredString(100, 200, "AB");
  SetScale(1, 1);
  Grab();
  EXPECT_TRUE(GlyphAt('A', 100, 200, 0xFFFFFF, 2));
  // At scale 2 the advance doubles, so 'B' begins 2 * 5 = 10 pixels after 'A'.
  EXPECT_TRUE(GlyphAt('B', 100 + 2 * Advance('A'), 200, 0xFFFFFF, 2));
}

TEST_F(FontDrawing, AMaskOnlyFontDrawsInTheTextColourWithTheMaskAsAlpha) {
  TFontPtr masked = TFont::LoadFont("test/fonts/maskonly.txt");
  masked->DrawString(100, 200, "A", CColor::Create(0, 255, 0, 255));
  Grab();
  // This pixel is inside the glyph rectangle, whose top is 200 - 9 = 191.
  const std::uint32_t p = Pixel(101, 193);
  // Green is full in the text colour, so the green channel comes out as the mask's value of 200
  // blended over black.
  EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 200, 2);  // mask 200 over black
  EXPECT_EQ(p & 0xFF00FFu, 0u);
}

TEST_F(FontDrawing, ACharacterWithoutAGlyphDrawsNothingAndDoesNotAdvance) {
  TFontPtr digits = TFont::LoadFont("test/fonts/digits.txt");
  // The digits font draws the blank as nothing and does not advance, so '2' follows right after
  // '1'.
  digits->DrawNonColoredString(100, 200, "1 2");
  Grab();
  EXPECT_TRUE(GlyphAt('1', 100, 200, 0xFFFFFF));
  EXPECT_TRUE(GlyphAt('2', 100 + Advance('1'), 200, 0xFFFFFF));
}

// A font's glyphs share one texture: the game's text drawn from it is the text its glyphs
// draw each from a texture of its own, as drawn, scaled and turned.
TEST_F(FontDrawing, TextFromTheSharedGlyphTextureDrawsAsFromTexturesOfTheirOwn) {
  TFontPtr game = TFont::LoadFont("fonts/22.txt");
  const std::string text = "Frostwater Harbour: 1234 pearls, ^255200100Gold!";
  const struct {
    const char* name;
    float scale, rotation;
    bool exact;
  } placings[] = {{"at scale one", 1, 0, true}, {"scaled up", 1.5f, 0, false},
                  {"scaled down", 0.7f, 0, false}, {"turned", 1, 20, false}};
  const auto drawn = [&] {
    Cls();
    game->DrawString(100, 200, text, CColor::Create(230, 240, 255, 255));
    return GrabScreen();
  };
  // The glyph list is indexed by character code, as the lookups of 'F' and '!' show.
  const auto& glyphs = game->fontData->layer->chars;
  for (const auto& placing : placings) {
    SCOPED_TRACE(placing.name);
    SetScale(placing.scale, placing.scale);
    SetRotation(placing.rotation);
    // Joining every glyph image to one group is what makes them share a texture, as the check
    // after the draw confirms.
    const TImageGroupPtr shared = CreateImageGroup();
    for (const CCharDataPtr& glyph : glyphs)
      if (glyph && glyph->image) JoinImageGroup(glyph->image, shared);
    const TPixmapPtr fromShared = drawn();
    ASSERT_EQ(ImageFrameTexture(glyphs['F']->image, 0), ImageFrameTexture(glyphs['!']->image, 0));
    for (const CCharDataPtr& glyph : glyphs)
      if (glyph && glyph->image) JoinImageGroup(glyph->image, nullptr);
    const TPixmapPtr fromOwn = drawn();
    ASSERT_NE(ImageFrameTexture(glyphs['F']->image, 0), ImageFrameTexture(glyphs['!']->image, 0));
    // Only the unscaled, unturned placing needs an exact match; the others pass exact as false.
    EXPECT_TRUE(DrawnAlike(*fromShared, *fromOwn, placing.exact));
  }
}
