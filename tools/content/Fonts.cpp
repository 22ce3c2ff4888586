#include "Fonts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "Paint.h"
#include "Style.h"
#include "Text.h"

namespace {

// Plain fonts are white shapes (their mask alone ships); the others carry their colours
// in the glyph sheet.
struct FontRecipe {
  FontNumbers numbers;
  const char* face;  // file in the DejaVu folder
  double em;         // pixel size of the em square
  bool colourSheet;  // ships n.gif
  bool pngMask;      // the mask sheet holds PNG data under its .gif name
  bool digitsOnly;
  int tracking;  // extra advance, so outlines of neighbours do not cover each other
  TextLook look;
  // Glyph pictures are a whole line high; this moves them down (their offset y) so that
  // outlines and shadows below the base line fit. The base line stays where the text is set.
  int dropY = 0;
  bool sturdyUnderscore = false;
};

const std::vector<FontRecipe>& Recipes() {
  using namespace style;
  static const std::vector<FontRecipe> recipes = [] {
    std::vector<FontRecipe> s;
    TextLook plain{Hex("#ffffff"), Hex("#ffffff"), 0, {}, 0, 0, 0, 0, 0, 0, {}};
    s.push_back({{"16", 16, 5, 16, 95, 23}, "DejaVuSans.ttf", 16, false, true, false, 0, plain, 0, true});
    TextLook score{GoldLight(), Gold(), 2.0, WoodDark(), 1, 1, 1, 0.5, 0.5, 0, {}};
    s.push_back(
        {{"18", 21, 0, 18, 11, 26}, "DejaVuSans-Bold.ttf", 18, true, false, true, 2, score, 2});
    // 22 labels the statistics: "Total Score:" fits inside the window's frame and "Medals:"
    // ends before the first medal.
    s.push_back(
        {{"22", 21, 7, 22, 95, 31}, "DejaVuSans-Bold.ttf", 19.5, false, true, false, 0, plain});
    // Its outline is the deepest sea green, dark enough for the thin strokes of small text.
    TextLook coloured{Hex("#ffffff"), IcePale(), 2.0, Hex("#0e4a45"), 1, 1.5, 1, 0.45, 0.0, 0, {}};
    // (22_c keeps its glyphs where the table puts them: there is room above and below.) It
    // draws the main menu's link, which is as wide as its text set in 22: the link stays on
    // one line only while 22_c runs narrower than 22 by two blanks over that text.
    s.push_back({{"22_c", 24, 7, 22, 95, 37}, "DejaVuSans-Bold.ttf", 17, true, false, false, 1,
                 coloured});
    TextLook header{Hex("#ffffff"), IceLight(), 2.5, NightSea(), 1, 1.5, 1, 0.5, 0.6, 0, {}};
    s.push_back({{"34", 36, 11, 34, 95, 49}, "DejaVuSans-Bold.ttf", 32, true, false, false, 3,
                 header, 3});
    TextLook highlighted{GoldLight(), Gold(), 2.5, NightSea(), 1, 1.5, 1, 0.45, 0.7,
                         1.5, Hex("#ffffff", 0.6)};
    s.push_back({{"34_h", 36, 11, 34, 95, 49}, "DejaVuSans-Bold.ttf", 32, true, false, false, 3,
                 highlighted, 2});
    TextLook big{Hex("#ffffff"), IceBlue(), 3.0, NightSea(), 1.5, 2.5, 1, 0.55, 0.7, 0, {}};
    s.push_back({{"48", 58, 16, 48, 95, 75}, "DejaVuSans-Bold.ttf", 46, true, false, false, 3,
                 big, 7});
    return s;
  }();
  return recipes;
}

// The no-break space: as wide as the blank, but the game breaks no line there. The texts
// tie their last two words with it, so that no word stands alone on a last line.
constexpr int kNoBreakSpace = 160;

// Printable ASCII without the blank, the backslash and the vertical bar, the no-break
// space, then the paragraph sign. The semicolon goes last but one: a list line holding ";"
// ends the list.
std::vector<int> CharacterCodes(bool digitsOnly) {
  std::vector<int> codes;
  if (digitsOnly) {
    for (int c = '0'; c <= '9'; ++c) codes.push_back(c);
    codes.push_back('+');
    return codes;
  }
  for (int c = 33; c <= 126; ++c)
    if (c != '\\' && c != '|' && c != ';') codes.push_back(c);
  codes.push_back(kNoBreakSpace);
  codes.push_back(';');
  codes.push_back(167);
  return codes;
}

struct Glyph {
  int code;
  int advance;
  int offsetX, offsetY;
  Image picture;  // full cell height
  int sheetX = 0, sheetY = 0;
};

// A glyph drawn by hand instead of the typeface's: the no-break space (an empty cell as wide
// as the blank) and, in the body font, an underscore sturdy enough to serve the name box
// as its text cursor.
bool OwnGlyph(const FontRecipe& recipe, int code, Glyph& out) {
  const FontNumbers& n = recipe.numbers;
  if (code == kNoBreakSpace) {
    out = Glyph{code, n.blankWidth, 0, recipe.dropY, Image(1, n.maxHeight)};
    return true;
  }
  if (code != '_' || !recipe.sturdyUnderscore) return false;
  const int advance = static_cast<int>(std::lround(recipe.em * 0.75));
  Image cell(advance, n.maxHeight);
  cairo_t* cr = cell.Draw();
  cairo_rectangle(cr, 0.5, n.ascent - recipe.dropY + 1, advance - 1.5, 3);
  SetSource(cr, recipe.look.faceTop);
  cairo_fill(cr);
  cell.EndDraw();
  out = Glyph{code, advance + recipe.tracking, 0, recipe.dropY, cell};
  return true;
}

Glyph DrawGlyph(const Text& font, const FontRecipe& recipe, int code) {
  const FontNumbers& n = recipe.numbers;
  Glyph own{};
  if (OwnGlyph(recipe, code, own)) return own;
  unsigned index = font.Index(code);
  if (!index) throw std::runtime_error("DejaVu has no glyph for code " + std::to_string(code));
  double advance = font.Advance(index);
  const int pad = 16;
  int width = static_cast<int>(std::ceil(advance)) + 2 * pad + static_cast<int>(recipe.em);
  int height = n.maxHeight;
  int penX = pad;
  cairo_glyph_t glyph{index, static_cast<double>(penX), static_cast<double>(n.ascent - recipe.dropY)};
  Image cell = font.Draw({glyph}, width, height, recipe.look);

  int x0 = width, x1 = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (cell.AlphaAt(x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
      }
  if (x1 < 0) throw std::runtime_error("empty glyph " + std::to_string(code));
  // The drawing must fit the cell: only the faintest shadow may reach its top or bottom row.
  for (int x = 0; x < width; ++x)
    if (cell.AlphaAt(x, 0) > 24 || cell.AlphaAt(x, height - 1) > 24)
      throw std::runtime_error("font " + n.name + ": glyph " + std::to_string(code) +
                               " does not fit its cell");
  Glyph out{code, static_cast<int>(std::lround(advance)) + recipe.tracking, x0 - penX,
            recipe.dropY, cell.Crop(x0, 0, x1 - x0 + 1, height)};
  return out;
}

// Glyphs side by side in rows no wider than a texture likes.
Image PackSheet(std::vector<Glyph>& glyphs, int cellHeight) {
  const int limit = 1024, gap = 2;
  int x = 0, y = 0, width = 0;
  for (Glyph& g : glyphs) {
    if (x > 0 && x + g.picture.Width() > limit) {
      x = 0;
      y += cellHeight + gap;
    }
    g.sheetX = x;
    g.sheetY = y;
    x += g.picture.Width() + gap;
    width = std::max(width, x - gap);
  }
  Image sheet(width, y + cellHeight);
  for (const Glyph& g : glyphs)
    for (int j = 0; j < cellHeight; ++j)
      std::copy_n(g.picture.Row(j), g.picture.Width(), sheet.Row(g.sheetY + j) + g.sheetX);
  return sheet;
}

std::string Entry(int code) {
  if (code == '\'') return "\"'\"";
  return std::string("'") + static_cast<char>(code) + "'";
}

// The description, in the layout the font reader expects (CR LF line ends, Latin-1).
std::string Description(const FontRecipe& recipe, const std::vector<Glyph>& glyphs) {
  const FontNumbers& n = recipe.numbers;
  const char* nl = "\r\n";
  std::ostringstream t;
  auto list = [&](const char* name, int perLine, auto item) {
    t << "Define " << name << nl;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      bool first = i == 0, last = i + 1 == glyphs.size();
      if (i % perLine == 0) t << (first ? "( " : "  ");
      t << item(glyphs[i]);
      if (last)
        t << ");" << nl;
      else if ((i + 1) % perLine == 0)
        t << "," << nl;
      else
        t << ", ";
    }
  };
  auto pad = [](int v, int w) {
    std::string s = std::to_string(v);
    return std::string(s.size() < std::size_t(w) ? w - s.size() : 0, ' ') + s;
  };
  // The list of characters: a line may not start or end with the apostrophe entry,
  // and only the last line may hold ";".
  list("CharList", 16, [&](const Glyph& g) { return Entry(g.code); });
  if (!recipe.digitsOnly) t << nl;
  list("WidthList", 16, [&](const Glyph& g) { return pad(g.advance, 2); });
  if (!recipe.digitsOnly) t << nl;
  list("RectList", 6, [&](const Glyph& g) {
    return "(" + pad(g.sheetX, 4) + "," + pad(g.sheetY, 4) + "," + pad(g.picture.Width(), 3) +
           "," + pad(n.maxHeight, 3) + ")";
  });
  if (!recipe.digitsOnly) t << nl;
  list("OffsetList", 10, [&](const Glyph& g) {
    return "(" + pad(g.offsetX, 2) + "," + pad(g.offsetY, 2) + ")";
  });
  if (!recipe.digitsOnly) t << nl;
  t << "CreateLayer Main;" << nl;
  t << "LayerSetImage Main '" << n.name << "';" << nl;
  t << "LayerSetAscent Main " << n.ascent << ";" << nl;
  if (!recipe.digitsOnly) {
    t << "LayerSetCharWidths Main CharList WidthList;" << nl;
    t << "LayerSetCharWidths Main (' ') (" << n.blankWidth << ");" << nl;
  }
  t << "LayerSetImageMap Main CharList RectList;" << nl;
  t << "LayerSetCharOffsets Main CharList OffsetList;" << nl;
  if (recipe.digitsOnly) t << "LayerSetCharWidths Main CharList WidthList;" << nl;
  t << "LayerSetAscentPadding Main 0;" << nl;
  t << "LayerSetLineSpacingOffset Main 0;" << nl;
  t << "LayerSetPointSize Main " << n.pointSize << ";" << nl;
  if (!recipe.digitsOnly) t << nl;
  t << "SetDefaultPointSize " << n.pointSize << ";" << nl;
  return t.str();
}

// A line of text set with the glyphs as the game sets it, for the contact sheet.
Image Sample(const std::vector<Glyph>& glyphs, const FontRecipe& recipe, const std::string& text) {
  int width = 8;
  for (unsigned char c : text) {
    if (c == ' ') width += recipe.numbers.blankWidth;
    for (const Glyph& g : glyphs)
      if (g.code == c) width += g.advance;
  }
  Image line(width + 16, recipe.numbers.maxHeight + 8 + 8);
  int pen = 8;
  for (unsigned char c : text) {
    if (c == ' ') pen += recipe.numbers.blankWidth;
    for (const Glyph& g : glyphs)
      if (g.code == c) {
        line.Composite(g.picture, pen + g.offsetX, 4 + g.offsetY);
        pen += g.advance;
      }
  }
  return line;
}

}  // namespace

const std::vector<FontNumbers>& FontTable() {
  static const std::vector<FontNumbers> table = [] {
    std::vector<FontNumbers> t;
    for (const FontRecipe& s : Recipes()) t.push_back(s.numbers);
    return t;
  }();
  return table;
}

void MakeFonts(Output& out) {
  for (const FontRecipe& recipe : Recipes()) {
    Text font(recipe.face, recipe.em);
    std::vector<Glyph> glyphs;
    for (int code : CharacterCodes(recipe.digitsOnly)) glyphs.push_back(DrawGlyph(font, recipe, code));
    Image sheet = PackSheet(glyphs, recipe.numbers.maxHeight);
    const std::string& name = recipe.numbers.name;
    out.Write("fonts/" + name + ".txt", Description(recipe, glyphs));

    std::vector<std::uint8_t> mask(static_cast<std::size_t>(sheet.Width()) * sheet.Height());
    for (int y = 0; y < sheet.Height(); ++y)
      for (int x = 0; x < sheet.Width(); ++x)
        mask[static_cast<std::size_t>(y) * sheet.Width() + x] = sheet.AlphaAt(x, y);
    out.Write("fonts/_" + name + ".gif", recipe.pngMask
                                             ? EncodeGreyPng(mask, sheet.Width(), sheet.Height())
                                             : EncodeGreyGif(mask, sheet.Width(), sheet.Height()));
    if (recipe.colourSheet) out.Write("fonts/" + name + ".gif", EncodeColourGif(sheet));

    out.Show("fonts", name + " glyphs", sheet);
    std::string text = recipe.digitsOnly ? "+1250 +75 +300 9876543210"
                                       : "Frozen Pearls: \"Vantorel\" & the Ice-Crab's Quest (100%)";
    out.Show("fonts", name + " sample", Sample(glyphs, recipe, text));
  }
}
