#include "framework/widgets/WordWrap.h"

#include <gtest/gtest.h>

#include "FixtureFont.h"
#include "framework/gfx/GraphicsState.h"

namespace {

using Lines = std::vector<std::string>;

class WordWrapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PushGraphicsState();
    SetImageFont(font);
  }
  void TearDown() override { PopGraphicsState(); }

  std::shared_ptr<FixtureFont> font = std::make_shared<FixtureFont>();
};

TEST_F(WordWrapTest, BreaksAtBlanksAsTheLayoutRulesSay) {
  struct Case {
    const char* text;
    int width;
    int height;
    Lines lines;
  };
  const Case cases[] = {
      {"", 100, 10, {}},
      {"A\\nB", 100, 20, {"A", "B"}},
      {"A\rB", 100, 20, {"A", "B"}},
      {"ABC\\n", 100, 20, {"ABC"}},  // the empty last line still counts
      {"hello big world of wrap", 60, 40, {"hello", "big", "world of", "wrap"}},
      {"hello big world of wrap", 100, 20, {"hello big", "world of wrap"}},
      // A word is never split; the break before it needs a complete word on the line.
      {"abcdefghijkl", 30, 10, {"abcdefghijkl"}},
      {"hi abcdefghijkl", 30, 20, {"hi", "abcdefghijkl"}},
      {"a b c", 0, 30, {"a", "b", "c"}},
      {"a b c", -5, 30, {"a", "b", "c"}},
      // A line ended by a carriage return keeps the blank before it.
      {"ab \\ncd", 100, 20, {"ab ", "cd"}},
      // The second of two blanks starts the next word and begins the new line.
      {"hello  big", 45, 20, {"hello", " big"}},
      // A tab adds nothing to the line but its width counts in the break test.
      {"ab \tc", 35, 20, {"ab", "c"}},
      {"ab \tc", 100, 10, {"ab c"}},
      // A line feed breaks nothing and is not drawn.
      {"a\nb", 100, 10, {"ab"}},
  };
  for (const Case& c : cases) {
    font->drawn.clear();
    EXPECT_EQ(WriteWordWrapped(c.width, c.text, 0, 0, 0, 1), c.height) << c.text << " / " << c.width;
    EXPECT_EQ(font->Lines(), c.lines) << c.text << " / " << c.width;
  }
}

TEST_F(WordWrapTest, MeasuringDrawsNothingAndGivesTheSameHeight) {
  const char* texts[] = {"", "hello big world of wrap", "A\\nB\\n", "hello  big"};
  for (const char* text : texts) {
    for (int width : {0, 45, 60, 500}) {
      font->drawn.clear();
      const int drawn = WriteWordWrapped(width, text, 5, 5, 1, 1);
      const int measured = WriteWordWrapped(width, text, 5, 5, 1, 0);
      EXPECT_EQ(measured, drawn) << text << " / " << width;
    }
  }
  font->drawn.clear();
  WriteWordWrapped(60, "hello big world of wrap", 0, 0, 0, 0);
  EXPECT_TRUE(font->drawn.empty());
}

TEST_F(WordWrapTest, LinesStartWhereTheRulesPlaceThem) {
  struct Case {
    const char* text;
    int width;
    float x, y;
    int center;
    float firstX;  // where the first character of the first line is drawn
  };
  const Case cases[] = {
      {"hello", 100, 10.7f, 20.9f, 0, 10},
      // 25 characters of width 8 = 200 pixels, centred in 300 from 100.
      {"WWWWWWWWWWWWWWWWWWWWWWWWW", 300, 100, 0, 1, 150},
      // Odd widths: every character moves the start left by half its width, rounded up.
      {"a", 300, 100, 0, 1, 246},
      {"ab", 300, 100, 0, 1, 242},
  };
  for (const Case& c : cases) {
    font->drawn.clear();
    WriteWordWrapped(c.width, c.text, c.x, c.y, c.center, 1);
    ASSERT_FALSE(font->drawn.empty());
    EXPECT_EQ(font->drawn[0].x, c.firstX) << c.text;
    EXPECT_EQ(font->drawn[0].y, static_cast<float>(static_cast<int>(c.y))) << c.text;
  }
  // Lines are one font height apart; characters follow each other by their widths.
  font->drawn.clear();
  WriteWordWrapped(60, "hello big", 0, 0, 0, 1);
  ASSERT_EQ(font->drawn.size(), 8u);
  EXPECT_EQ(font->drawn[4].x, 28);
  EXPECT_EQ(font->drawn[5].x, 0);
  EXPECT_EQ(font->drawn[5].y, 10);
}

}  // namespace
