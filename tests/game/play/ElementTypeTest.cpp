/*
 * Covers element types. ReadElementMask fills a five-column mask from text, and CalcElementSize
 * derives a size from direction 0. CElementType::LoadFrom reads type rows and offset rows from
 * parsed XML into the static m_Elements table, which GetElementType indexes. The fixture empties
 * the framework so no pictures are looked up, and TearDown clears the table and the print handler
 * so neither leaks into later tests.
 */
#include "game/play/ElementType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/System.h"
#include "framework/xml/ParseText.h"
#include "MaskText.h"
#include "support/ProgramState.h"

namespace {

// Only digits count, five to a row and 25 in all, filled in reading order whatever the line
// breaks, spaces or other characters. MaskText joins rows with slashes and leaves out trailing
// rows that have no set cell.
TEST(ElementMask, FillsCellsInReadingOrderWhateverTheLines) {
  const struct {
    const char* text;
    const char* mask;
  } cases[] = {
      {"10000\n10000\n00000\n00000", "10000/10000"},
      {"  11100  \n\t 10100", "11100/10100"},
      {"100001\n0000", "10000/10000"},  // a sixth digit in a line starts the next row
      {"0000000000000000000000000111", ""},  // digits after the 25th are ignored
      {"1x1y0z1", "11010"},
  };
  for (const auto& c : cases) {
    GridT g;
    ReadElementMask(g.cells, c.text);
    EXPECT_EQ(MaskText(g), c.mask) << c.text;
  }
}

class ElementTypeTest : public ::testing::Test {
 protected:
  // No resource manager: a type's pictures are not looked up, so the console has only the
  // type's own lines.
  void SetUp() override { state_.EmptyFramework(); }
  // The static type table outlives each test, so it is cleared here; later GetElementType calls
  // then see no leftover types.
  void TearDown() override {
    SetPrintHandler(nullptr);
    CElementType::m_Elements.clear();
  }

 private:
  SavedProgramState state_;
};

// The size is one more than the span from the leftmost to the rightmost set column across all
// rows. "10001" spans five columns, giving 6, and "00100/01110" spans three, giving 4. A mask with
// no set cell gives 1.
TEST_F(ElementTypeTest, ElementSizeIsOnePlusTheWidestRunOfDirectionZero) {
  const struct {
    const char* mask;
    std::int32_t size;
  } cases[] = {
      {"10000", 2}, {"11000", 3}, {"11100/11100", 4}, {"00100/01110", 4},
      {"10100/11100/11100", 4}, {"10001", 6}, {"", 1},
  };
  for (const auto& c : cases) {
    CElementType t;
    ReadElementMask(t.grids[0], c.mask);
    t.CalcElementSize();
    EXPECT_EQ(t.GetElementSize(), c.size) << c.mask;
  }
}

// Type rows are the children named element, in any letter case, taken in document order; other
// children such as sun are skipped. Offsets go by position instead: the n-th child of the offsets
// document serves type n whatever its name, and offsetK fills direction K − 1.
TEST_F(ElementTypeTest, ReadsTypesByElementNameAndOffsetsByPlace) {
  const qxXMLnodePtr config = Parse(
      "<data>"
      "<element grid1=\"10000\" grid2=\"01000\" center1=\"20 24\" center2=\"40 12\" image=\"IMAGE_ICE01\""
      " image_center=\"20 24\" positions=\"2\" score=\"10\" sink_depth=\"2\"/>"
      "<sun intensity=\"0.9\"/>"
      "<Element grid1=\"11100 11100\" center1=\"40 36\" image_center=\"40 36\" positions=\"1\" score=\"60\"/>"
      "<ELEMENT grid1=\"10000\" center1=\"20 24\" image_center=\"20 24\" positions=\"2\"/>"
      "</data>");
  const qxXMLnodePtr offsets = Parse(
      "<data><element_offset offset1=\" -1   1\" offset2=\"-1 -1\"/>"
      "<anything offset6=\"1 1\"/><x offset1=\"0 -2\"/><extra offset1=\"9 9\"/></data>");
  CElementType::LoadFrom(config, offsets);
  ASSERT_EQ(CElementType::m_Elements.size(), 3u);
  const CElementTypePtr single = CElementType::GetElementType(0);
  EXPECT_EQ(single->GetMaxAngle(), 2);
  EXPECT_EQ(single->GetScore(), 10);
  EXPECT_EQ(single->GetSinkDepth(), 2);
  EXPECT_EQ(MaskText(*single->GetGrid(1)), "01000");
  EXPECT_EQ(single->GetGridCenter(1)->x, 40);
  EXPECT_EQ(single->GetGridCenter(2), nullptr);  // a direction the row does not describe
  EXPECT_EQ(single->GetImageCenter()->y, 24);
  EXPECT_EQ(single->GetOffset(0)->x, -1);
  EXPECT_EQ(single->GetOffset(0)->y, 1);
  EXPECT_EQ(single->GetOffset(1)->y, -1);
  EXPECT_EQ(single->GetImage(), nullptr);  // no resource manager here
  EXPECT_EQ(CElementType::GetElementType(1)->GetOffset(5)->x, 1);
  EXPECT_EQ(CElementType::GetElementType(2)->GetOffset(0)->y, -2);
  EXPECT_EQ(CElementType::GetElementType(2)->GetSinkDepth(), 0);  // no sink_depth
  EXPECT_EQ(CElementType::GetElementType(2)->GetScore(), 0);
  EXPECT_EQ(CElementType::GetElementType(3), nullptr);
  EXPECT_EQ(CElementType::GetElementType(-1), nullptr);
}

TEST_F(ElementTypeTest, GetGridHandsOutACopy) {
  CElementType t;
  ReadElementMask(t.grids[0], "11000");
  const GridTPtr g = t.GetGrid(0);
  g->cells[0][0] = 0;
  EXPECT_EQ(t.grids[0][0][0], 1);
  EXPECT_NE(t.GetGrid(0), t.GetGrid(0));
}

// A row with only a mask gets one direction, a grid centre, an image centre and six offsets as
// defaults. Each of the four missing items prints one console line.
TEST_F(ElementTypeTest, MissingNumbersGetSafeValuesAndAConsoleLine) {
  std::vector<std::string> console;
  SetPrintHandler([&](const std::string& line) { console.push_back(line); });
  CElementType::LoadFrom(Parse("<data><element grid1=\"10000\"/></data>"), Parse("<data/>"));
  const CElementTypePtr t = CElementType::GetElementType(0);
  EXPECT_EQ(t->GetMaxAngle(), 1);  // the direction is the rotation modulo this
  ASSERT_NE(t->GetGridCenter(0), nullptr);
  ASSERT_NE(t->GetImageCenter(), nullptr);
  for (int r = 0; r < 6; ++r) ASSERT_NE(t->GetOffset(r), nullptr);
  EXPECT_EQ(console.size(), 4u);  // directions, centre, image centre, offsets row
}

}  // namespace
