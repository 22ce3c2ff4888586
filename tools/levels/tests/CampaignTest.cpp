/*
 * Unit tests for the helpers that turn the campaign into shipped files. They cover base64 text,
 * plain level names, short number formatting and replacing a marked block inside an XML file. They
 * also check which drop table a level uses, the play-field limits on where a pattern may lie, and
 * how layOut centres the sampled triangles or refuses them.
 */
#include <gtest/gtest.h>

#include "Campaign.h"

namespace levels {
namespace {

TEST(CampaignFiles, Base64IsStandard) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="},
  };
  // The inputs have one to six bytes, so each count of padding '=' characters (none, one or two)
  // appears.
  for (const auto& [plain, coded] : cases) EXPECT_EQ(base64(plain), coded) << plain;
}

TEST(CampaignFiles, NamesArePlainText) {
  const std::pair<const char*, bool> cases[] = {
      {"Ship's Wheel", true}, {"The Glacier Crown", true}, {"", false},      {"Fish -- Large", false},
      {"Fish <big>", false},  {"Salt & Pepper", false},   {"\"Q\"", false}, {"Caf\xe9", false},
  };
  // Apostrophes pass; empty names, double hyphens, angle brackets, ampersands, quotes and bytes
  // above 127 are all refused.
  for (const auto& [name, plain] : cases) EXPECT_EQ(isPlainName(name), plain) << name;
}

TEST(CampaignFiles, NumbersAreWrittenShort) {
  const std::tuple<double, int, const char*> cases[] = {
      {70, 2, "70"}, {71.0169, 2, "71.02"}, {7.5, 3, "7.5"}, {-12, 2, "-12"}, {-0.001, 2, "0"}, {3473.22, 0, "3473"},
  };
  // Trailing zeros are dropped, 0 decimals rounds to a whole number, and -0.001 at two places
  // comes out as "0", not "-0".
  for (const auto& [value, decimals, text] : cases) EXPECT_EQ(formatNumber(value, decimals), text) << value;
}

TEST(CampaignFiles, BlockReplacesItsOldRowsAndKeepsTheOthers) {
  // The first two fields are the opening and closing comment rows of the block; the third is the
  // row the 'new file' case shows written right after <data>.
  const FileBlock block{"  <!-- mine -->", "  <!-- end of mine -->", "  <base64/>\n"};
  struct Case {
    const char* name;
    std::string file;
    std::string expected;
  };
  const Case cases[] = {
      {"new file", "", "<?xml version=\"1.0\"?>\n<data>\n  <base64/>\n  <!-- mine -->\n  <b/>\n  <!-- end of mine -->\n</data>\n"},
      {"file without the block",
       "<data>\n  <element a=\"1\"/>\n</data>\n",
       "<data>\n  <element a=\"1\"/>\n  <!-- mine -->\n  <b/>\n  <!-- end of mine -->\n</data>\n"},
      {"file with an old block",
       "<data>\n  <x/>\n  <!-- mine -->\n  <old/>\n  <old/>\n  <!-- end of mine -->\n  <y/>\n</data>\n",
       "<data>\n  <x/>\n  <!-- mine -->\n  <b/>\n  <!-- end of mine -->\n  <y/>\n</data>\n"},
  };
  // The rows outside an old block stay as they are and only its inner rows are replaced; a file
  // without the block gets it just before </data>.
  for (const Case& c : cases) EXPECT_EQ(withBlock(c.file, block, "  <b/>\n"), c.expected) << c.name;
  // The file has no closing </data> to insert before, so it is refused.
  EXPECT_THROW(withBlock("<data>\n", block, "  <b/>\n"), std::runtime_error);
}

TEST(CampaignFiles, LevelsTakeTheLastTableThatHasBegun) {
  const std::vector<DropTable> tables{{1, {1}, {1}}, {2, {2}, {1}}, {7, {3}, {1}}};
  // Index k is level k+1: index 5 is level 6, and the last table begun by then starts at 2; index
  // 6 is level 7, so the table from 7 applies.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {5, 2}, {6, 7}, {59, 7}};
  for (const auto& [index, from] : cases) EXPECT_EQ(tableFor(tables, index)->fromLevel, from) << index;
  const std::vector<DropTable> late{{5, {1}, {1}}, {9, {2}, {1}}};
  EXPECT_EQ(tableFor(late, 0)->fromLevel, 5);  // before any table begins, the first one
  // With no tables at all there is nothing to return but nullptr.
  EXPECT_EQ(tableFor({}, 0), nullptr);
}

TEST(CampaignFiles, PlayFieldKeepsPatternsOnDryLandClearOfFireAndPanel) {
  TriangleMask one;
  one.set(10, 4, true);  // grid box x 200..240, y 140..175
  struct Case {
    const char* name;
    double x, y;
    bool fine;
  };
  const Case cases[] = {
      {"middle", 200, 100, true},
      {"off the left", -201, 100, false},
      {"off the top", 200, -141, false},
      {"under the panel", 638, 100, false},
      {"touching the panel", 637, 100, true},
      {"in the water", 200, 436, false},
      {"touching the water", 200, 435, true},
      {"on the fire", -100, 300, false},
      {"right of the fire", 40, 300, true},
      {"above the fire", -100, 265, true},
  };
  // Each limit is tried one pixel on either side, so a box that only touches the panel or the
  // water is still accepted.
  for (const Case& c : cases) EXPECT_EQ(playFieldProblems(one, c.x, c.y).empty(), c.fine) << c.name;
  // An empty pattern counts as a problem in itself.
  EXPECT_FALSE(playFieldProblems(TriangleMask{}, 0, 0).empty());
}

TEST(CampaignFiles, LayOutCentresAndKeepsTheDirectionOfEveryTriangle) {
  const std::vector<Cell> sampled{{-7, -3}, {-6, -3}, {-7, -2}};  // an up cell, then two down
  const Layout l = layOut(sampled);
  const TriangleMask& pattern = l.pattern;
  const double x = l.offsetX, y = l.offsetY;
  EXPECT_EQ(pattern.count(), 3u);
  const Bounds b = pattern.bounds();
  EXPECT_TRUE(pointsUp(b.minColumn, b.minRow));  // the corner cell still points up
  EXPECT_NEAR(b.minColumn, 19, 1);
  EXPECT_NEAR(b.minRow, 9, 1);
  // Shifting a sampled cell by shiftColumns and shiftRows must give a set cell of the pattern.
  EXPECT_TRUE(pattern.at(-7 + l.shiftColumns, -3 + l.shiftRows));
  EXPECT_TRUE(playFieldProblems(pattern, x, y).empty());
  EXPECT_NEAR(x + 20 * b.minColumn + 30, PlayField::kRight / 2, 1);  // the 60 px wide box, centred
}

TEST(CampaignFiles, LayOutRefusesWhatTheFieldCannotHold) {
  std::vector<Cell> wide, tall, everywhere;
  // 41 columns or 21 rows is one more than layOut accepts, while the 40 by 20 'everywhere' case
  // fits the lattice and is still refused.
  for (int c = 0; c < 41; ++c) wide.push_back({c, 0});
  for (int r = 0; r < 21; ++r) tall.push_back({0, r});
  for (int r = 0; r < 20; ++r) everywhere.push_back({0, r}), everywhere.push_back({39, r});
  EXPECT_THROW(layOut(wide), std::runtime_error);
  EXPECT_THROW(layOut(tall), std::runtime_error);
  EXPECT_THROW(layOut(everywhere), std::runtime_error);  // fits the lattice, not above the water
  // An empty picture is refused too.
  EXPECT_THROW(layOut({}), std::runtime_error);
}

}  // namespace
}  // namespace levels
