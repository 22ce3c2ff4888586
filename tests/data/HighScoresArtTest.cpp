// The high scores' pictures against the places the window gives them (the records_window
// constants and the window's own: the board at (80, 127), the rows at x 80 from y 191, 52
// apart): each row puts every medal's count on one plate with its medal, apart from the
// next medal's plate, so that a count reads as its own medal's; and the board frames the
// whole table on the screen, though the window's own frame lies beyond the screen's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Manifest.h"
#include "framework/core/NumberScan.h"
#include "framework/gfx/Font.h"
#include "framework/gfx/GifLoader.h"
#include "framework/platform/Pixmap.h"
#include "framework/xml/XMLNode.h"
#include "framework/xml/XMLReader.h"

namespace {

constexpr int kPictureX = 80, kBoardY = 127, kFirstRowY = 191, kRows = 10, kRowStep = 52;
// The window, 1100 x 820, centred on the 1024 x 768 screen.
constexpr int kWindowX = -38, kWindowY = -26;

class HighScoresArt : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGIFLoader();
    records = ReadManifest();
    constants = qxReadXML("properties/constants.xml", 1);
    ASSERT_NE(constants, nullptr);
  }
  // A pair of the records_window group.
  std::pair<int, int> Pos(const std::string& name) const {
    for (qxXMLnodePtr n = constants->firstChild; n; n = n->nextSibling)
      if (qxXMLAttrValueStr(n, "group", "") == "records_window" && qxXMLAttrValueStr(n, "name", "") == name) {
        const TVector2Ptr v = qxXMLAttrValueVector2(n, "value", nullptr);
        if (v) return {static_cast<int>(v->x), static_cast<int>(v->y)};
      }
    ADD_FAILURE() << "no constant " << name;
    return {0, 0};
  }
  TPixmapPtr Picture(const std::string& id) const {
    const ManifestRecord* r = FindRecord(records, id);
    return r ? LoadPixmap("incbin::" + r->path) : nullptr;
  }
  static bool Opaque(const TPixmapPtr& p, int x, int y) { return (p->ReadPixel(x, y) >> 24) == 255; }

  std::vector<ManifestRecord> records;
  qxXMLnodePtr constants;
};

TEST_F(HighScoresArt, EachCountSharesAPlateWithItsMedalAndNoneWithTheNext) {
  const TPixmapPtr row = Picture("IMAGE_GUI_RECORDS_ROW");
  ASSERT_NE(row, nullptr);
  const ManifestRecord* fontRecord = FindRecord(records, "FONT_HYPERLINK");  // the rows' font
  ASSERT_NE(fontRecord, nullptr);
  const TFontPtr font = TFont::LoadFont(fontRecord->path);
  const int countWidth = font->StringWidth("00");
  struct Medal {
    const char* picture;
    const char* centre;
    const char* count;
  };
  const Medal medals[] = {{"IMAGE_GUI_MEDALS_STAR", "star_start_pos", "star_count_pos"},
                          {"IMAGE_GUI_MEDALS_FISH", "fish_start_pos", "fish_count_pos"},
                          {"IMAGE_GUI_MEDALS_SUN", "sun_start_pos", "sun_count_pos"}};
  // Each medal's coin (its painted part, centred on its place) and its count, in the row's
  // pixels, along the row's middle.
  struct Span {
    int left, right;
  };
  std::vector<Span> spans;
  int middle = 0;
  for (const Medal& m : medals) {
    const ManifestRecord* r = FindRecord(records, m.picture);
    const TPixmapPtr strip = Picture(m.picture);
    ASSERT_TRUE(r && strip) << m.picture;
    int coin = r->width;
    for (int x = 0; x < r->width && coin == r->width; ++x)
      for (int y = 0; y < r->height; ++y)
        if ((strip->ReadPixel(x, y) >> 24) > 0) {
          coin = x;
          break;
        }
    const auto [cx, cy] = Pos(m.centre);
    spans.push_back({cx - r->width / 2 + coin - kPictureX, Pos(m.count).first + countWidth - kPictureX});
    middle = cy - kFirstRowY;
  }
  for (std::size_t k = 0; k < spans.size(); ++k) {
    SCOPED_TRACE(medals[k].picture);
    for (int x = spans[k].left; x <= spans[k].right; ++x)
      ASSERT_TRUE(Opaque(row, x, middle)) << "the plate under the medal and its count breaks at x " << x;
    if (k + 1 == spans.size()) continue;
    bool parted = false;
    for (int x = spans[k].right + 1; x < spans[k + 1].left; ++x) parted = parted || !Opaque(row, x, middle);
    EXPECT_TRUE(parted) << "the count's plate runs on to the next medal";
  }
}

TEST_F(HighScoresArt, TheBoardFramesTheTableOnTheScreen) {
  const TPixmapPtr board = Picture("IMAGE_GUI_RECORDS_TITLE"), row = Picture("IMAGE_GUI_RECORDS_ROW");
  ASSERT_TRUE(board && row);
  // The board's painted edge, on the screen with a margin all round.
  int left = board->Width(), right = -1, top = board->Height(), bottom = -1;
  for (int y = 0; y < board->Height(); ++y)
    for (int x = 0; x < board->Width(); ++x)
      if (Opaque(board, x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0) << "the board paints nothing";
  const int screenX = kWindowX + kPictureX, screenY = kWindowY + kBoardY;
  EXPECT_GE(screenX + left, 8);
  EXPECT_LE(screenX + right, 1024 - 8);
  EXPECT_GE(screenY + top, 8);
  EXPECT_LE(screenY + bottom, 768 - 8);
  // Every row's painted part lies inside the board's border.
  constexpr int kBorder = 8;
  for (int y = 0; y < row->Height(); ++y)
    for (int x = 0; x < row->Width(); ++x) {
      if ((row->ReadPixel(x, y) >> 24) == 0) continue;
      for (int k : {0, kRows - 1}) {
        const int by = kFirstRowY + kRowStep * k + y - kBoardY;
        ASSERT_TRUE(x >= left + kBorder && x <= right - kBorder && by >= top + kBorder && by <= bottom - kBorder)
            << "row " << k + 1 << " reaches the board's border at " << x << ", " << by;
      }
    }
}

}  // namespace
