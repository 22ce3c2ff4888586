// The pearl after a price. The tooltips of the wood and of the four buy buttons end their
// text with a price ("... Cost: 8x") followed by a pearl. The text wraps as the game's own
// font lays it out, so the pearl has to follow the price's last glyph wherever that lands,
// on the same line, and never stand on a word. Drawn for real, with the game's font, box,
// arrow, pearl and texts; the pixels of the text and of the pearl told apart by drawing
// the balloon with only one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HintWorld.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/Pixmap.h"
#include "framework/res/ResManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/LangText.h"
#include "game/foundation/ResourceBinding.h"
#include "game/play/Bonus.h"
#include "game/play/Fire.h"
#include "support/OffscreenScreen.h"
#include "support/ResSandbox.h"

namespace {

class PriceTooltip : public HintWorld {
 protected:
  void SetUp() override {
    // Open before the world keeps the program's state: the screen stays open for the test
    // program's later tests, as every test's that draws does.
    ASSERT_TRUE(OpenOffscreenScreen());
    HintWorld::SetUp();
    res_.emplace();
    ResetDrawingState();
    // The game's own pictures and font, as the manifest declares them.
    TResManager& res = res_->manager();
    res.ResLoadFont("fonts/16.txt", "FONT_DEFAULT", "test");
    res.ResLoadImage("images/panel/hints_back.png", "IMAGE_GUI_HINTS_BACK", "test", 0, 0, 0, "images/panel/0");
    for (const std::string up : {"", "UP"}) {
      const std::string id = "IMAGE_GUI_HINTS_ARROW" + up, file = "images/panel/hints_arrow" + ResLower(up);
      res.ResLoadImage(file + ".png", id, "test", 0, 0, 0, "images/panel/0");
      res.ResLoadAnimImage(file + "_mirror.png", id + "_MIRROR", 68, 49, 1, -1, 0, "test", 0, 0, 1, "", 0);
    }
    res.ResLoadAnimImage("images/board/pearl.png", "IMAGE_PEARL", 16, 16, 5, 85, 0, "test", 0, 0, 1,
                         "6000,85,85,85,85", 0);
    res.LoadScope("test");
    IMAGE_GUI_HINTS_BACK = res.GetImage("IMAGE_GUI_HINTS_BACK");
    ASSERT_NE(IMAGE_GUI_HINTS_BACK, nullptr);
    CHint::SetTextFont("FONT_DEFAULT");
    ASSERT_NE(CHint::m_TextFont, nullptr);
    InitLang();
  }
  void TearDown() override {
    SetClsColor(0, 0, 0);
    ResetDrawingState();
    res_.reset();
    HintWorld::TearDown();
  }

  // The balloon drawn alone, fully shown, on a sea-blue ground.
  static TPixmapPtr Drawn() {
    SetClsColor(31, 84, 122);
    Cls();
    gWidgetManager->Draw();
    return GrabScreen();
  }

  // Where the price's pearl sits in a picture of the balloon, and where its text does: the
  // pixels that change when only that part is drawn.
  struct Parts {
    PixelBox pearl;
    std::vector<std::pair<int, int>> ink;  // (x, y) of every pixel of the text
    TPixmapPtr whole;
  };
  static Parts Apart(const CHintPtr& b) {
    b->state = CHint::kShown;
    Parts parts;
    parts.whole = Drawn();
    const std::string text = b->text;
    const std::vector<CImagePtr> images = b->images;
    b->text = "";
    const TPixmapPtr pearlOnly = Drawn();
    b->images.clear();
    const TPixmapPtr neither = Drawn();
    b->text = text;
    const TPixmapPtr textOnly = Drawn();
    b->images = images;
    for (int y = 0; y < neither->Height(); ++y)
      for (int x = 0; x < neither->Width(); ++x) {
        const std::uint32_t ground = neither->ReadPixel(x, y);
        if (textOnly->ReadPixel(x, y) != ground) parts.ink.emplace_back(x, y);
        if (pearlOnly->ReadPixel(x, y) != ground) {
          PixelBox& p = parts.pearl;
          p.left = std::min(p.left, x);
          p.right = std::max(p.right, x);
          p.top = std::min(p.top, y);
          p.bottom = std::max(p.bottom, y);
        }
      }
    return parts;
  }

  // The balloon and its arrow with a margin round them, at 1:1, under the folder named by
  // VANTOREL_PRICE_SHOTS, as <VANTOREL_PRICE_SHOT_NAME or "after">_<what>_1024.png.
  static void Keep(const Parts& parts, const CHint& b, const std::string& what) {
    const char* folder = std::getenv("VANTOREL_PRICE_SHOTS");
    if (!folder || !*folder || what.empty()) return;
    const char* name = std::getenv("VANTOREL_PRICE_SHOT_NAME");
    const int left = std::max(0, static_cast<int>(b.boxX) - 12), top = std::max(0, static_cast<int>(b.boxY) - 12);
    const int right = std::min(1024, static_cast<int>(b.boxX) + b.width + 12);
    const int bottom = std::min(768, static_cast<int>(b.boxY) + b.height + 12);
    const TPixmapPtr crop = TPixmap::Create(right - left, bottom - top);
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) crop->WritePixel(x - left, y - top, parts.whole->ReadPixel(x, y));
    const std::string file = std::string(folder) + "/" + (name && *name ? name : "after") + "_" + what + "_1024.png";
    EXPECT_TRUE(SavePixmapPNG(*crop, file)) << file;
  }

  // The balloon's one picture stands a little after the text's last glyph, on that glyph's
  // line and centred on the glyphs just before it, on no glyph of the text, inside the box.
  static void ExpectAfterTheText(const CHintPtr& b, const std::string& shot) {
    const Parts parts = Apart(b);
    Keep(parts, *b, shot);
    const PixelBox& pearl = parts.pearl;
    ASSERT_FALSE(pearl.Empty()) << b->text << ": no pearl drawn";
    ASSERT_FALSE(parts.ink.empty()) << b->text << ": no text drawn";

    int onPearl = 0;
    for (const auto& [x, y] : parts.ink)
      onPearl += x >= pearl.left - 1 && x <= pearl.right + 1 && y >= pearl.top && y <= pearl.bottom ? 1 : 0;
    EXPECT_EQ(onPearl, 0) << b->text << ": text pixels under the pearl " << pearl;

    // The lines are bands of rows with ink; the last band is the text's last line.
    std::vector<bool> inked(static_cast<std::size_t>(parts.whole->Height()), false);
    int lowest = 0;
    for (const auto& [x, y] : parts.ink) {
      inked[static_cast<std::size_t>(y)] = true;
      lowest = std::max(lowest, y);
    }
    int lastLineTop = lowest;
    while (lastLineTop > 0 && inked[static_cast<std::size_t>(lastLineTop - 1)]) --lastLineTop;
    int lineEnd = -1, priceTop = 1 << 30, priceBottom = -1;
    for (const auto& [x, y] : parts.ink) {
      if (y < lastLineTop) continue;
      lineEnd = std::max(lineEnd, x);
      if (x >= pearl.left - 30 && x < pearl.left) {  // the price's last glyphs
        priceTop = std::min(priceTop, y);
        priceBottom = std::max(priceBottom, y);
      }
    }
    EXPECT_GE(pearl.bottom, lastLineTop) << b->text << ": the pearl is above the text's last line";
    EXPECT_LE(pearl.top, lowest) << b->text << ": the pearl is below the text's last line";
    EXPECT_LT(lineEnd, pearl.left) << b->text << ": the last line goes on past the pearl";
    EXPECT_GE(lineEnd, pearl.left - 8) << b->text << ": the pearl stands away from the price";
    EXPECT_LE(priceTop, priceBottom) << b->text << ": nothing just before the pearl";
    if (priceTop <= priceBottom) {
      EXPECT_LE(std::abs((pearl.top + pearl.bottom) - (priceTop + priceBottom)), 4)
          << b->text << ": pearl rows " << pearl.top << ".." << pearl.bottom << ", price rows " << priceTop << ".."
          << priceBottom;
    }

    const int boxLeft = static_cast<int>(b->boxX), boxTop = static_cast<int>(b->boxY) + b->boxOffsetY;
    EXPECT_GE(pearl.left, boxLeft + 4) << b->text;
    EXPECT_LE(pearl.right, boxLeft + b->BoxWidth() - 5) << b->text;
    EXPECT_GE(pearl.top, boxTop + 4) << b->text;
    EXPECT_LE(pearl.bottom, boxTop + b->BoxHeight() - 5) << b->text;
  }

  // The text's lines as its ink shows them: the bands of rows with ink, each with its
  // bounds.
  static std::vector<PixelBox> InkLines(const Parts& parts) {
    std::vector<PixelBox> lines;
    std::vector<std::pair<int, int>> ink = parts.ink;
    std::sort(ink.begin(), ink.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    int previous = -2;
    for (const auto& [x, y] : ink) {
      if (y > previous + 1) lines.push_back(PixelBox{});
      PixelBox& line = lines.back();
      line.left = std::min(line.left, x);
      line.right = std::max(line.right, x);
      line.top = std::min(line.top, y);
      line.bottom = std::max(line.bottom, y);
      previous = y;
    }
    return lines;
  }

  std::optional<ResSandbox> res_;  // inside the world's kept state
};

TEST_F(PriceTooltip, ThePearlFollowsThePriceOnItsLineWhereverTheTextWraps) {
  const struct {
    const char* what;
    std::int32_t control;
    bool bonus;
    std::function<void()> prices;  // other prices than the shipped ones
    const char* shot;              // the picture's name
  } cases[] = {
      {"the wood", 15, false, nullptr, "15"},
      {"the wood on a bonus level", 15, true, nullptr, "15_bonus"},
      {"the pufferfish", 5, false, nullptr, "5"},
      {"the snail", 7, false, nullptr, "7"},
      {"the hammerfish", 9, false, nullptr, "9"},
      {"the octopus", 11, false, nullptr, "11"},
      {"the wood at a two-digit price", 15, false, [] { CFire::m_FireInfo.cost = {12, 14, 16}; }, "15_12x"},
      {"the hammerfish at a two-digit price", 9, false, [] { CBonus::m_Info[2]->cost = 10; }, "9_10x"},
      {"the octopus at a two-digit price", 11, false, [] { CBonus::m_Info[4]->cost = 99; }, "11_99x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    BonusLevel(c.bonus);
    if (c.prices) c.prices();
    TLuaHint::hint_on_mouse_hold(c.control, 600, 400, 0);
    const CHintPtr b = Newest();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->images.size(), 1u);
    ExpectAfterTheText(b, c.shot);
  }
}

// The same for texts with breaks of their own and lines that end short of the width.
TEST_F(PriceTooltip, APictureAfterTheTextFollowsItsLastCharacterOnAnyLine) {
  const struct {
    const char* text;
    int width;
  } cases[] = {
      {"A first line\\nthen the price 25x", 200},
      {"One line\\nand a long second one that wraps twice before its price of 25x", 220},
      {"Just 25x", 150},
      {"Wide enough for everything at 25x", 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Fresh();
    const CHintPtr b = CHint::Create(600, 400, c.width, 70, c.text, 0, 150, 5000, 0);
    b->AddImageAfterText("IMAGE_PEARL");
    ExpectAfterTheText(b, "");
  }
}

// An animal's price, in the tooltip of its buy button and in the tutorial of its first
// purchase: the name on the first line, "Cost: Nx" and the pearl on the second, and the
// pearl where the other one has it, so it does not jump when the tutorial replaces the
// tooltip.
TEST_F(PriceTooltip, AnAnimalsPriceReadsNameThenCostWithThePearlAsInItsTooltip) {
  const bool figures = std::getenv("VANTOREL_PRICE_FIGURES") != nullptr;
  const struct {
    const char* animal;
    std::int32_t control;
  } buttons[] = {{"pufferfish", 5}, {"snail", 7}, {"hammerfish", 9}, {"octopus", 11}};
  std::optional<int> costWidth;  // the pufferfish's "Cost: 3x", to which the others' compare
  for (const auto& button : buttons) {
    std::optional<std::pair<float, float>> tooltipPearl;  // from the box's top-left corner
    for (const bool first : {false, true}) {
      const std::string what = std::string(button.animal) + (first ? " first purchase" : " tooltip");
      SCOPED_TRACE(what);
      Fresh();
      if (first) {
        Player->SetPoints(99);
        TLuaHint::hint_on_mouse_click(button.control, 600, 400, Cursor.get(), 0);
      } else {
        TLuaHint::hint_on_mouse_hold(button.control, 600, 400, 0);
      }
      const CHintPtr b = Newest();
      ASSERT_NE(b, nullptr);
      ASSERT_EQ(b->pause, first ? 1 : 0);
      ASSERT_EQ(b->images.size(), 1u);
      const std::string shot = std::to_string(button.control) + (first ? "_first" : "");
      ExpectAfterTheText(b, shot);

      const Parts parts = Apart(b);
      const std::vector<PixelBox> lines = InkLines(parts);
      const int boxLeft = static_cast<int>(b->boxX), boxRight = boxLeft + b->BoxWidth() - 1;
      if (figures) {
        std::printf("figures %s: text \"%s\", %zu lines", what.c_str(), b->text.c_str(), lines.size());
        for (const PixelBox& l : lines)
          std::printf(", line x %d..%d y %d..%d (margins %d | %d)", l.left, l.right, l.top, l.bottom,
                      l.left - boxLeft, boxRight - l.right);
        if (!lines.empty())
          std::printf(", pearl x %d..%d y %d..%d, gap after the price %d px", parts.pearl.left, parts.pearl.right,
                      parts.pearl.top, parts.pearl.bottom, parts.pearl.left - lines.back().right - 1);
        std::printf(", pearl at (%g, %g) in the box\n", b->images[0]->GetPos()->x,
                    b->images[0]->GetPos()->y - static_cast<float>(b->boxOffsetY));
      }
      ASSERT_EQ(lines.size(), 2u) << b->text;
      // Each line is centred in whole pixels, character by character, and glyphs have
      // bearings of their own: a few pixels either way.
      const int leftMargin = lines[0].left - boxLeft, rightMargin = boxRight - lines[0].right;
      EXPECT_LE(std::abs(leftMargin - rightMargin), 6) << b->text << ": the name stands off the middle";
      const int width = lines[1].right - lines[1].left;
      if (!costWidth) costWidth = width;
      EXPECT_LE(std::abs(width - *costWidth), 3) << b->text << ": the second line is not \"Cost: Nx\"";

      const std::pair<float, float> pearl{b->images[0]->GetPos()->x,
                                          b->images[0]->GetPos()->y - static_cast<float>(b->boxOffsetY)};
      if (!tooltipPearl) tooltipPearl = pearl;
      else EXPECT_EQ(pearl, *tooltipPearl) << "the pearl stands elsewhere in the tutorial than in the tooltip";
    }
  }
}

}  // namespace
