// The help window opens its pictures by path and draws them at fixed places: each must be
// shipped, decode, and have the size the scenes are laid out for; the frame over page 1
// shows the scenes through its windows and hides what they draw outside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/platform/Pixmap.h"

namespace {

TPixmapPtr Load(const std::string& path) { return LoadPixmap("incbin::" + path); }

std::uint32_t AlphaAt(const TPixmapPtr& p, int x, int y) { return p->ReadPixel(x, y) >> 24; }

}  // namespace

TEST(HelpArt, EveryPictureDecodesInTheSizeTheWindowUses) {
  struct Picture {
    const char* path;
    int width, height;
  };
  const Picture pictures[] = {
      {"images/gui/help/mouse.png", 55, 53},
      {"images/gui/help/mouse_left.png", 14, 14},   // laid on the mouse at (30, 13)
      {"images/gui/help/mouse_right.png", 11, 14},  // laid on the mouse at (43, 13)
      {"images/gui/help/arrow.png", 12, 20},
      {"images/gui/help/hand_cursor.png", 17, 22},
      {"images/gui/help/screen.png", 1024, 768},
      {"images/gui/help/1st_frame.png", 456, 323},
      {"images/gui/help/2st_frame.png", 440, 290},
      {"images/gui/help/3st_frame.png", 296, 311},
      {"images/gui/help/3st_frame_panel.png", 86, 316},
      {"images/gui/help/4st_frame.png", 300, 300},
      {"images/gui/help/5st_frame.png", 300, 300},
      // The plates round scene 1's and 2's click marks and scene 3's caption, with a rim's
      // soft edge of 2 pixels all round.
      {"images/gui/help/1st_plate.png", 124, 52},
      {"images/gui/help/2st_plate.png", 113, 31},
      {"images/gui/help/3st_plate.png", 244, 64},
      {"images/ice/3.png", 61, 69},
      {"images/gui/infopanel/nextice_ico.png", 68, 44},
      {"images/gui/help/screen01.jpg", 1024, 768},  // JPEG: the JPEG loader reads it
      {"images/gui/help/pearl_glow.png", 56, 56},   // centred on the 16 x 16 pearl
  };
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.path);
    TPixmapPtr image = Load(p.path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), p.width);
    EXPECT_EQ(image->Height(), p.height);
  }
}

TEST(HelpArt, FrameOverPageOneShowsEachSceneAndHidesItsOverflow) {
  TPixmapPtr overlay = Load("images/gui/help/screen.png");
  ASSERT_NE(overlay, nullptr);
  struct Spot {
    const char* what;
    int x, y;
    bool seen;
  };
  const Spot spots[] = {
      {"scene 1: the piece set on the grid", 162, 190, true},
      {"scene 1: the caption", 160, 320, true},
      {"scene 2: the fire", 612, 220, true},
      {"scene 2: the piece falling in", 900, 90, true},
      {"scene 3: the full lane", 153, 562, true},
      {"scene 3: the info panel strip", 300, 500, true},
      {"scene 4: the bonus button", 559, 497, true},
      {"scene 4: the plus button", 630, 500, true},
      {"scene 4: the plus button's right edge", 645, 495, true},
      {"scene 5: the next-ice button", 874, 464, true},
      {"scene 5: the falling piece", 780, 500, true},
      {"scene 2's water left of its frame", 512, 285, false},
      {"scene 3's water left of its frame", 20, 600, false},
      {"the buttons' row", 512, 735, false},
  };
  for (const Spot& s : spots) {
    SCOPED_TRACE(s.what);
    if (s.seen) {
      EXPECT_EQ(AlphaAt(overlay, s.x, s.y), 0u);
    } else {
      EXPECT_EQ(AlphaAt(overlay, s.x, s.y), 255u);
    }
  }
}

// Page 2's two cards of captions stand side by side: their tops in line, and their bottoms.
TEST(HelpArt, PageTwosCardsStandInLine) {
  TPixmapPtr page = Load("images/gui/help/screen01.jpg");
  ASSERT_NE(page, nullptr);
  // A card is dark; the level round it and the card's own light rim are not.
  const auto dark = [&](int x, int y) {
    const std::uint32_t c = page->ReadPixel(x, y);
    return std::max({(c >> 16) & 0xFFu, (c >> 8) & 0xFFu, c & 0xFFu}) < 0x70u;
  };
  struct Edges {
    int top = -1, bottom = -1;
  };
  // Down a column through a card's middle: its first dark row and its last.
  const auto card = [&](int x) {
    Edges e;
    for (int y = 0; y < page->Height() && e.top < 0; ++y)
      if (dark(x, y)) e.top = y;
    for (int y = page->Height() - 1; y >= 0 && e.bottom < 0; --y)
      if (dark(x, y)) e.bottom = y;
    return e;
  };
  const Edges left = card(279), right = card(744);
  ASSERT_GE(left.top, 0);
  ASSERT_GE(right.top, 0);
  EXPECT_LE(std::abs(left.top - right.top), 1) << "tops at y " << left.top << " and " << right.top;
  EXPECT_LE(std::abs(left.bottom - right.bottom), 1) << "bottoms at y " << left.bottom << " and " << right.bottom;
}
