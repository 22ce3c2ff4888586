/*
 * Tests the lookups over the global Constants::XMLConstants document. A row is a direct child of
 * the root matched by exact group and name, and the first match wins. Typed getters read integers,
 * floats, strings, colours and vectors; the AtLeast variants replace a value below a bound; the
 * initers fill globals. The fixture swaps in its own document and collects printed lines, then
 * restores both afterwards.
 */
#include "game/foundation/Constants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/System.h"
#include "framework/xml/ParseText.h"

namespace {

class ConstantsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Constants::XMLConstants;
    // Besides ordinary rows, the document holds a duplicate, a row without group, a "$"-prefixed
    // hex value, a non-constant element, a row without value, a nested row and a zero blink time.
    Constants::XMLConstants = Parse(
        "<?xml version=\"1.0\"?><data>"
        "<constant group=\"bonus_level\" name=\"element_vel\" value=\"-80.0\"/>"
        "<constant group=\"bonus_clock\" name=\"red_zone\" value=\"0.083\"/>"
        "<constant group=\"info_panel\" name=\"font\" value=\"FONT_DEFAULT\"/>"
        "<constant group=\"statistics_window\" name=\"new_record\" value=\"$210\"/>"
        "<constant group=\"bonus_effect\" name=\"min_color\" value=\"225  225 225 255\"/>"
        "<constant group=\"spread_effect\" name=\"3\" value=\"255 0 0\"/>"
        "<constant group=\"pearl_effect\" name=\"target_pos\" value=\" 910   233 \"/>"
        "<constant group=\"dup\" name=\"x\" value=\"1\"/>"
        "<constant group=\"dup\" name=\"x\" value=\"2\"/>"
        "<constant value=\"7\" name=\"nogroup\"/>"
        "<constant group=\"hex\" name=\"h\" value=\"$1F\"/>"
        "<row group=\"other\" name=\"element\" value=\"5\"/>"
        "<constant group=\"empty\" name=\"novalue\"/>"
        "<constant group=\"nested\" name=\"outer\" value=\"1\"><constant group=\"nested\" name=\"inner\" value=\"2\"/></constant>"
        "<constant group=\"grid_blink\" name=\"blink_time\" value=\"0\"/>"
        "</data>");
    // Lines printed by the lookups are collected here, so the tests can check the "Constant not
    // found" messages.
    SetPrintHandler([this](const std::string& line) { console_.push_back(line); });
  }
  void TearDown() override {
    // The handler is cleared before the saved document is put back, so the next test starts with
    // neither.
    SetPrintHandler(nullptr);
    Constants::XMLConstants = saved_;
  }
  qxXMLnodePtr saved_;
  std::vector<std::string> console_;
};

TEST_F(ConstantsTest, IntegersFollowThePlatformRule) {
  const struct {
    const char* group;
    const char* name;
    std::int32_t value;
  } cases[] = {
      {"bonus_level", "element_vel", -80},
      {"bonus_clock", "red_zone", 0},  // "0.083": the digits stop at the point
      {"info_panel", "font", 0},
      {"hex", "h", 31},
      {"dup", "x", 1},             // the first of two rows wins
      {"", "nogroup", 7},          // a row without group is found by the empty group
      {"other", "element", 5},     // the element's name does not matter
      {"Bonus_level", "element_vel", 0},  // group and name compare case and all
      {"bonus_level", "Element_vel", 0},
      {"empty", "novalue", 0},
      {"nested", "inner", 0},      // only direct children of the root are rows
      {"missing", "row", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(GetConstantInt(c.group, c.name), c.value) << c.group << "/" << c.name;
}

TEST_F(ConstantsTest, FloatsStringsAndTheirDefaults) {
  EXPECT_FLOAT_EQ(GetConstantFloat("bonus_clock", "red_zone"), 0.083f);
  EXPECT_FLOAT_EQ(GetConstantFloat("bonus_level", "element_vel"), -80.0f);
  EXPECT_FLOAT_EQ(GetConstantFloat("missing", "row"), 0.0f);
  EXPECT_EQ(GetConstantString("info_panel", "font"), "FONT_DEFAULT");
  EXPECT_EQ(GetConstantString("statistics_window", "new_record"), "$210");  // left unresolved
  EXPECT_EQ(GetConstantString("missing", "row"), "");
}

TEST_F(ConstantsTest, ColoursRepeatTheirFirstFieldsAndVectorsAreNewEachTime) {
  const CColorPtr c = GetConstantColor("bonus_effect", "min_color");
  ASSERT_NE(c, nullptr);
  // Four fields fill r, g, b and a in order; the three-field row still ends with an alpha of 255.
  EXPECT_EQ((std::vector<int>{c->r, c->g, c->b, c->a}), (std::vector<int>{225, 225, 225, 255}));
  const CColorPtr three = GetConstantColor("spread_effect", "3");
  EXPECT_EQ((std::vector<int>{three->r, three->g, three->b, three->a}), (std::vector<int>{255, 0, 0, 255}));

  const TVector2Ptr a = GetConstantVector2("pearl_effect", "target_pos");
  const TVector2Ptr b = GetConstantVector2("pearl_effect", "target_pos");
  ASSERT_NE(a, nullptr);
  // Each call builds a new vector, so two reads of one row are different objects with equal
  // fields.
  EXPECT_NE(a, b);
  EXPECT_EQ(a->x, 910);
  EXPECT_EQ(b->y, 233);
}

TEST_F(ConstantsTest, AMissingRowGivesASafeValueAndAConsoleLine) {
  const CColorPtr c = GetConstantColor("missing", "colour");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->a, 255);
  const TVector2Ptr v = GetConstantVector2("missing", "pos");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->x, 0);
  // Each missing lookup prints one line naming its group and name.
  EXPECT_EQ(console_, (std::vector<std::string>{"Constant not found: missing/colour",
                                                "Constant not found: missing/pos"}));
}

TEST_F(ConstantsTest, LowerBoundsReplaceValuesThatCannotBeUsed) {
  // Worked example: the arguments after the name are a lower bound and a replacement. 1 meets the
  // bound 1 and is kept, 0 is below it and becomes 600, and a missing row also gives the
  // replacement 5. A float of -80 below 0 becomes 1.0.
  EXPECT_EQ(GetConstantIntAtLeast("dup", "x", 1, 9), 1);
  EXPECT_EQ(GetConstantIntAtLeast("grid_blink", "blink_time", 1, 600), 600);
  EXPECT_EQ(GetConstantIntAtLeast("missing", "row", 1, 5), 5);
  EXPECT_FLOAT_EQ(GetConstantFloatAtLeast("bonus_clock", "red_zone", 0.0f, 1.0f), 0.083f);
  EXPECT_FLOAT_EQ(GetConstantFloatAtLeast("bonus_level", "element_vel", 0.0f, 1.0f), 1.0f);
  EXPECT_FALSE(console_.empty());
}

// blink_time is 0 in the document and is replaced by 600. The missing pause time becomes 12000,
// and the missing maximum colour is still a non-null object.
TEST_F(ConstantsTest, InitersFillTheirGlobalsWithSafeValues) {
  GridConstantIniter();
  EXPECT_EQ(g_BlinkTime, 600);            // 0 in the document
  EXPECT_EQ(g_MaxBlinkPauseTime, 12000);  // missing
  BonusEffectConstantIniter();
  ASSERT_NE(BonusEffectConstants::m_MinColor, nullptr);
  EXPECT_EQ(BonusEffectConstants::m_MinColor->r, 225);
  ASSERT_NE(BonusEffectConstants::m_MaxColor, nullptr);
  EXPECT_FLOAT_EQ(BonusEffectConstants::m_FlashTime, 800.0f);
}

}  // namespace
