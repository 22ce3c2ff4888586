/*
 * Checks CFontData, which reads a text description of a font and cuts each glyph from a masked
 * sheet image. CharList, WidthList, RectList and OffsetList are matched up by position to build
 * one CCharData per character, and Layer commands set the ascent, the sheet and the blank width.
 * Descriptions come from embedded fixture files or from a text the test writes itself. Glyphs
 * turns the result into a short string for comparison.
 */
#include "framework/gfx/FontData.h"

#include <gtest/gtest.h>

#include <string>

#include "FontFixtures.h"
#include "framework/gfx/Font.h"
#include "framework/gfx/MaskedImage.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/Pixmap.h"
#include "support/EndCapture.h"
#include "support/FakeNotice.h"

namespace {

class FontData : public ::testing::Test {
 protected:
  void SetUp() override { RegisterFontFixtures(); }

  // Loads into a fresh CFontData each time, so no state is carried over from an earlier load.
  static CFontDataPtr Load(const std::string& path) {
    auto data = std::make_shared<CFontData>();
    data->Load(path);
    return data;
  }

  // A description of our own, read from the embedded folder of the fixtures.
  static CFontDataPtr LoadText(const std::string& text) {
    RegisterEmbeddedFile("test/fonts/inline.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
    return Load("test/fonts/inline.txt");
  }
};

// The glyphs in code order: character, "=", advance, and "!" for a glyph without a picture.
std::string Glyphs(const CFontData& data) {
  std::string out;
  for (int c = 0; c < 256; ++c) {
    const CCharDataPtr& glyph = data.layer->chars[static_cast<std::size_t>(c)];
    if (!glyph) continue;
    if (!out.empty()) out += " ";
    out += static_cast<char>(c) + std::string("=") + std::to_string(glyph->width) + (glyph->image ? "" : "!");
  }
  return out;
}

// Three rectangles and offsets on the 'plain' sheet. Enough for up to three glyphs in the rule
// cases that append them.
const std::string kLists =
    "Define RectList\r\n( (0, 0, 4, 9), (5, 0, 5, 10), (11, 0, 6, 6));\r\n"
    "Define OffsetList\r\n( (0, 0), (0, 0), (0, 0));\r\n"
    "LayerSetImage Main 'plain';\r\n";

}  // namespace

TEST_F(FontData, ReadsADescriptionInTheGameLayout) {
  CFontDataPtr data = Load("Test/Fonts/Plain.TXT");  // the path is lower-cased
  const CFontLayer& layer = *data->layer;
  EXPECT_EQ(data->maxHeight, 10);
  EXPECT_EQ(layer.ascent, kAscent);
  EXPECT_EQ(data->pointSize, 12);
  EXPECT_EQ(layer.pointSize, 12);

  // The fixture lists 93 characters; the blank comes from the blank width, not from the list.
  int count = 0;
  for (const auto& glyph : layer.chars) count += glyph != nullptr;
  EXPECT_EQ(count, 94);  // 93 listed characters and the blank
  for (int c : std::initializer_list<int>{'\\', '|', 0, 127, 255}) {
    EXPECT_EQ(layer.chars[static_cast<std::size_t>(c)], nullptr) << c;
  }

  // The blank has a width but no picture, and its offset is (0, 0).
  const CCharDataPtr& blank = layer.chars[' '];
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->width, kBlank);
  EXPECT_EQ(blank->image, nullptr);
  EXPECT_EQ(blank->offset->x, 0);
  EXPECT_EQ(blank->offset->y, 0);

  // Every listed character, the apostrophe, double quote, semicolon and 167 among them,
  // pairs with its own width, rectangle and offset.
  for (int c : std::initializer_list<int>{'!', '\'', '"', 'A', 'b', 'g', 'j', '~', ';', 167}) {
    const CCharDataPtr& glyph = layer.chars[static_cast<std::size_t>(c)];
    ASSERT_NE(glyph, nullptr) << c;
    EXPECT_EQ(glyph->width, Advance(c)) << c;
    EXPECT_EQ(glyph->Advance(), static_cast<float>(Advance(c))) << c;
    ASSERT_NE(glyph->image, nullptr) << c;
    EXPECT_EQ(ImageWidth(glyph->image), GlyphW(c)) << c;
    EXPECT_EQ(ImageHeight(glyph->image), GlyphH(c)) << c;
  }
  EXPECT_EQ(layer.chars['g']->offset->y, 1);
  EXPECT_EQ(layer.chars['j']->offset->x, -1);
  EXPECT_EQ(layer.chars['A']->offset->x, 0);
}

TEST_F(FontData, TheSheetIsMaskedAndAMaskOnlySheetGivesWhiteGlyphs) {
  const struct {
    const char* name;
    std::uint32_t inside, outside;
  } cases[] = {
      // Opaque colour sheet: its colour with the mask as alpha.
      {"plain", 0xFFFFFFFF, 0x000000A0},
      // No colour sheet; the mask holds PNG data under a .gif name.
      {"maskonly", 0xC8FFFFFF, 0x00FFFFFF},
  };
  // For 'plain' the pixel is the sheet's colour with the mask as alpha. For 'maskonly' it is
  // white, with the mask's value as alpha.
  for (const auto& c : cases) {
    const std::string dir = "test/fonts/";
    CFontDataPtr data = Load(dir + c.name + ".txt");
    // The glyph's picture is cut from the masked sheet ...
    const TImagePtr mark = data->layer->chars['!']->image;
    ASSERT_NE(mark, nullptr) << c.name;
    const TPixmapPtr pixels = LockImage(mark, 0);
    ASSERT_NE(pixels, nullptr) << c.name;
    EXPECT_EQ(pixels->ReadPixel(0, 0), c.inside) << c.name;
    UnlockImage(mark, 0);
    // ... which is the colour sheet under its mask (the gap after "!" is outside).
    const TPixmapPtr sheet = LoadMaskedPixmap("incbin::" + dir + c.name + ".gif",
                                              "incbin::" + dir + "_" + c.name + ".gif");
    ASSERT_NE(sheet, nullptr) << c.name;
    EXPECT_EQ(sheet->ReadPixel(0, 0), c.inside) << c.name;
    EXPECT_EQ(sheet->ReadPixel(4, 0), c.outside) << c.name;
    EXPECT_NE(data->layer->chars['A']->image, nullptr) << c.name;
  }
}

TEST_F(FontData, ADigitsFontHasNoBlank) {
  CFontDataPtr data = Load("test/fonts/digits.txt");
  // No blank width is set here, so the only glyphs are the ten digits and '+'.
  EXPECT_EQ(Glyphs(*data), "+=7 0=4 1=5 2=6 3=7 4=4 5=5 6=6 7=7 8=4 9=5");
  EXPECT_EQ(data->maxHeight, 10);
}

// Each description is loaded on its own, and the glyph string, ascent and tallest glyph height are
// compared. With the lists cut short, or lines lost to another list name, glyphs and ascent change
// as each case's title says.
TEST_F(FontData, FollowsTheDescriptionRulesToTheLetter) {
  const struct {
    const char* what;
    std::string text;
    const char* glyphs;
    int ascent;
    int maxHeight;
  } cases[] = {
      {"apostrophe in double quotes, double quote in apostrophes",
       "Define CharList\r\n( 'a', \"'\", '\"');\r\nDefine WidthList\r\n(1, 2, 3);\r\n" + kLists,
       "\"=3 '=2 a=1", 0, 10},
      {"a semicolon entry ends the list on its line",
       "Define CharList\r\n( 'a', ';', 'b');\r\n'c', 'd'\r\nDefine WidthList\r\n(1, 2, 3);\r\n" + kLists,
       ";=2 a=1 b=3", 0, 10},
      {"a second definition appends",
       "Define CharList\r\n( 'a');\r\nDefine CharList\r\n('b');\r\n"
       "Define WidthList\r\n(1,\r\n2);\r\nDefine WidthList\r\n(3);\r\n" + kLists,
       "a=1 b=2", 0, 10},
      {"another list name swallows lines up to a semicolon",
       "Define Junk\r\nLayerSetAscent Main 5;\r\nLayerSetAscent Main 7;\r\n"
       "Define CharList\r\n('a');\r\nDefine WidthList\r\n(1);\r\n" + kLists,
       "a=1", 7, 9},
      {"commands are case-sensitive",
       "layersetascent Main 5;\r\nDefine CharList\r\n('a');\r\nDefine WidthList\r\n(1);\r\n" + kLists,
       "a=1", 0, 9},
      {"a character lacking a width gets no glyph",
       "Define CharList\r\n('a', 'b', 'c');\r\nDefine WidthList\r\n(1, 2);\r\n" + kLists,
       "a=1 b=2", 0, 10},
      {"a listed blank replaces the one of LayerSetCharWidths; the last definition wins",
       "LayerSetCharWidths Main (' ', (9));\r\nDefine CharList\r\n(' ', 'a', 'a');\r\n"
       "Define WidthList\r\n($A, 2, %11);\r\n" + kLists,
       " =10 a=3", 0, 10},
      {"a rectangle outside the sheet gives no picture; its height still counts",
       "Define CharList\r\n('a', 'b');\r\nDefine WidthList\r\n(1, 2);\r\n"
       "Define RectList\r\n( (-1, 0, 4, 9), (2000, 0, 5, -40));\r\n"
       "Define OffsetList\r\n( (0, 0), (0, 0));\r\nLayerSetImage Main 'plain';\r\n",
       "a=1! b=2!", 0, 40},
      {"no sheet: no pictures",
       "Define CharList\r\n('a');\r\nDefine WidthList\r\n(1);\r\n"
       "Define RectList\r\n( (0, 0, 4, 9));\r\nDefine OffsetList\r\n( (0, 0));\r\n",
       "a=1!", 0, 9},
      {"a sheet that is not there",
       "Define CharList\r\n('a');\r\nDefine WidthList\r\n(1);\r\n"
       "Define RectList\r\n( (0, 0, 4, 9));\r\nDefine OffsetList\r\n( (0, 0));\r\n"
       "LayerSetImage Main 'nothere';\r\n",
       "a=1!", 0, 9},
      {"a list that never ends",
       "LayerSetAscent Main;3\r\nDefine CharList\r\n('a', 'b'", "", 3, 0},
  };
  for (const auto& c : cases) {
    CFontDataPtr data = LoadText(c.text);
    EXPECT_EQ(Glyphs(*data), c.glyphs) << c.what;
    EXPECT_EQ(data->layer->ascent, c.ascent) << c.what;
    EXPECT_EQ(data->maxHeight, c.maxHeight) << c.what;
  }
}

// EndCapture catches the end of the program that the failed load triggers, and the notice names
// only the file, not its folder.
TEST_F(FontData, AMissingDescriptionEndsTheProgram) {
  FakeNotice notice;
  EndCapture capture;
  EXPECT_TRUE(capture.Run([] { TFont::LoadFont("test/fonts/nothere.txt"); }).has_value());
  ASSERT_EQ(notice.notices.size(), 1u);
  EXPECT_EQ(notice.notices[0].text, "could not open file nothere.txt");
}
