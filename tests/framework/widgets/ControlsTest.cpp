// Check box, hyperlink, slider and list box driven through the widget manager with
// scripted mouse input.
#include <gtest/gtest.h>

#include "FixtureFont.h"
#include "ControlFixture.h"
#include "framework/core/Values.h"
#include "framework/widgets/Checkbox.h"
#include "framework/gfx/GraphicsState.h"
#include "framework/widgets/HyperLink.h"
#include "framework/widgets/Listbox.h"
#include "framework/widgets/ScrollBarH.h"

namespace {

using ControlsTest = ControlTest;

TEST_F(ControlsTest, CheckBoxTogglesOnlyOnALeftReleaseOverIt) {
  TImagePtr on = SolidImage(20, 16, 0xFF00FF00u);
  TImagePtr off = SolidImage(20, 16, 0xFFFF0000u);
  auto box = CreateCheckBox(on, off, 0, 100, 100, 7, owner);
  EXPECT_EQ(box->width, 20);
  EXPECT_EQ(box->height, 16);
  gWidgetManager->AddWidget(box);
  struct Case {
    int button;
    int releaseX;
    int checked;
    const char* report;
  };
  const Case cases[] = {
      {1, 110, 1, "Owner.Checked(7,1)"},
      {2, 110, 1, nullptr},  // right button
      {1, 300, 1, nullptr},  // released after leaving the box
      {3, 110, 1, nullptr},
      {1, 105, 0, "Owner.Checked(7,0)"},
  };
  for (const Case& c : cases) {
    log.clear();
    Click(c.button, 110, 108, c.releaseX, 108);
    EXPECT_EQ(box->checked, c.checked) << c.button << " at " << c.releaseX;
    EXPECT_EQ(Calls(log, "Checked"), c.report ? CallLog{c.report} : CallLog{});
  }
  box->checked = 1;
  gWidgetManager->Draw();
  Grab();
  EXPECT_EQ(Pixel(100, 100), 0x00FF00u);
  EXPECT_EQ(Pixel(119, 115), 0x00FF00u);
  box->SetPosition(200, 300);
  EXPECT_EQ(box->width, 20) << "positioning keeps the size";
}

TEST_F(ControlsTest, HyperLinkColoursAndClicks) {
  auto font = std::make_shared<FixtureFont>();
  auto link = CreateHyperLink("ab", font, 12, owner);
  link->Resize(100, 300, 200, 20);
  link->relX = 100;
  link->relY = 300;
  link->textY = 25;
  gWidgetManager->AddWidget(link);
  input.MoveMouse(10, 10);
  Frame();
  gWidgetManager->Draw();
  Grab();
  ASSERT_EQ(font->drawn.size(), 2u);
  // Centred in 200 from x 100: 200 - 3.5 - 3.5, each step truncated.
  EXPECT_EQ(font->drawn[0].x, 192);
  EXPECT_EQ(font->drawn[0].y, 325);
  EXPECT_EQ(Pixel(192, 325), 0xC8C8C8u);

  input.MoveMouse(150, 310);
  Frame();
  Cls();
  gWidgetManager->Draw();
  Grab();
  EXPECT_EQ(Pixel(192, 325), 0xFEFEFEu) << "hover colour (colours stop at 254)";

  struct Case {
    int button;
    int releaseX;
    bool clicked;
  };
  const Case cases[] = {{1, 150, true}, {2, 150, true}, {1, 500, false}};
  for (const Case& c : cases) {
    log.clear();
    Click(c.button, 150, 310, c.releaseX, 310);
    EXPECT_EQ(Calls(log, "DePress"), c.clicked ? CallLog{"Owner.DePress(12)"} : CallLog{})
        << c.button << " at " << c.releaseX;
  }
}

// A slider at (100, 200) on the manager, reporting to the owner.
std::shared_ptr<TScrollBarH> AddSlider(int width, const TWidgetPtr& owner) {
  auto bar = CreateScrollBarH(SolidImage(30, 10, 0xFF404040u), nullptr,
                              SolidImage(10, 10, 0xFFFFFF00u), 20, 4, owner);
  bar->Resize(100, 200, width, 20);
  gWidgetManager->AddWidget(bar);
  return bar;
}

// A slider 246 wide: the track runs from 23 to 223.
TEST_F(ControlsTest, SliderValueFollowsTheDraggedMouse) {
  auto bar = AddSlider(246, owner);
  struct Case {
    int mouseX;  // from the slider's left edge
    float value;
  };
  const Case cases[] = {{123, 0.5f}, {23, 0.0f}, {10, 0.0f}, {-50, 0.0f},
                        {223, 1.0f}, {240, 1.0f}, {73, 0.25f}};
  for (const Case& c : cases) {
    log.clear();
    owner->values.clear();
    input.MoveMouse(200, 210);
    input.PressMouse(1);
    Frame();
    input.MoveMouse(100 + c.mouseX, 500);  // dragging goes on off the slider
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(bar->value, c.value) << c.mouseX;
    input.ReleaseMouse(1);
    Frame();
    // Every dragged frame reports, changed or not (three here, the release frame's move
    // included), and the release once more.
    ASSERT_EQ(owner->values.size(), 4u) << c.mouseX;
    EXPECT_FLOAT_EQ(owner->values.back(), c.value);
    EXPECT_EQ(bar->dragging, 0);
  }
}

TEST_F(ControlsTest, SliderSizeAndThumb) {
  auto bar = CreateScrollBarH(SolidImage(30, 30, 0xFF404040u), nullptr,
                              SolidImage(10, 40, 0xFFFFFF00u), 10, 4, owner);
  EXPECT_EQ(bar->height, 40) << "raised to the tallest of track and thumb";
  EXPECT_EQ(bar->barHeight, 40);
  bar->Resize(0, 0, 246, 12);
  bar->SetPosition(100, 200);
  EXPECT_EQ(bar->height, 40);

  auto thin = CreateScrollBarH(SolidImage(30, 6, 0xFF404040u), nullptr,
                               SolidImage(10, 10, 0xFFFFFF00u), 40, 4, owner);
  thin->Resize(100, 200, 246, 40);
  thin->SetValue(0.5f);
  gWidgetManager->AddWidget(thin);
  gWidgetManager->Draw();
  Grab();
  // The thumb's centre at (123, 17) from the corner: 3 above the middle.
  EXPECT_EQ(Pixel(100 + 118, 200 + 12), 0xFFFF00u);
  EXPECT_EQ(Pixel(100 + 127, 200 + 21), 0xFFFF00u);
  // Around it the track, whose middle is tiled over the slider's whole height.
  EXPECT_EQ(Pixel(100 + 117, 200 + 12), 0x404040u);
  EXPECT_EQ(Pixel(100 + 128, 200 + 22), 0x404040u);
  thin->SetValue(1.5f);
  EXPECT_EQ(thin->value, 1.5f) << "stored unchanged";
}

TEST_F(ControlsTest, SliderWithoutATrackChangesNothing) {
  for (int width : {46, 40, 10}) {
    gWidgetManager = std::make_shared<TWidgetmanager>();
    auto bar = AddSlider(width, owner);
    bar->SetValue(0.25f);
    owner->values.clear();
    input.MoveMouse(105, 205);
    input.PressMouse(1);
    Frame();
    input.MoveMouse(130, 205);
    Frame();
    input.ReleaseMouse(1);
    Frame();
    EXPECT_EQ(bar->value, 0.25f) << width;
    EXPECT_EQ(owner->values, std::vector<float>{0.25f}) << "only the release reports";
  }
}

TEST_F(ControlsTest, SliderDragCursor) {
  auto bar = AddSlider(246, owner);
  struct Case {
    int before, during, after;
  };
  for (const Case& c : {Case{1, 3, 1}, Case{4, 4, 4}, Case{0, 0, 0}}) {
    gMouse->SetCursor(c.before);
    input.MoveMouse(200, 210);
    input.PressMouse(1);
    Frame();
    EXPECT_EQ(gMouse->GetCursor(), c.during) << c.before;
    input.ReleaseMouse(1);
    Frame();
    EXPECT_EQ(gMouse->GetCursor(), c.after) << c.before;
  }
  // Something else changed the cursor during the drag: the release leaves it alone.
  gMouse->SetCursor(1);
  input.PressMouse(1);
  Frame();
  gMouse->SetCursor(4);
  input.ReleaseMouse(1);
  Frame();
  EXPECT_EQ(gMouse->GetCursor(), 4);
}

// A list at (100, 100), 200 x 270, measured in a font 16 high: rows of 28.8.
class ListboxTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    PushGraphicsState();
    SetImageFont(font);
    list = std::make_shared<TListbox>();
    list->Resize(100, 100, 200, 270);
    list->font = font;
    for (int i = 1; i <= 12; ++i) list->AddLine("row" + std::to_string(i));
    gWidgetManager->AddWidget(list);
  }
  void TearDown() override {
    PopGraphicsState();
    ControlsTest::TearDown();
  }
  std::shared_ptr<FixtureFont> MakeFont() {
    auto f = std::make_shared<FixtureFont>();
    f->height = 16;
    return f;
  }

  std::shared_ptr<FixtureFont> font = MakeFont();
  std::shared_ptr<TListbox> list;
};

TEST_F(ListboxTest, ReleaseReportsTheRowLevelWithTheMouse) {
  list->listener = owner;
  struct Case {
    int scroll;
    int releaseX, releaseY;
    int row;  // 0: none reported
  };
  const Case cases[] = {
      {1, 150, 160, 3},           // 60 / 28.8 + 1 = 3.08
      {4, 150, 160, 6},
      {4, 150, 90, 3},            // above the list: a row scrolled out of view
      {1, 150, 90, 0},            // above the first row
      {1, 150, 40, 0},
      {1, 150, 100 + 331, 12},    // the last row
      {1, 150, 100 + 352, 0},     // below it
      {1, 600, 100 + 40, 2},      // to the right: only the mouse's y decides
  };
  for (const Case& c : cases) {
    log.clear();
    list->scroll = c.scroll;
    Click(1, 150, 110, c.releaseX, c.releaseY);
    EXPECT_EQ(Calls(log, "List"),
              c.row ? CallLog{"Owner.List(0," + std::to_string(c.row) + ")"} : CallLog{})
        << c.scroll << " / " << c.releaseY;
  }
  EXPECT_EQ(list->selected, 0) << "with a listener the list selects nothing itself";
  log.clear();
  Click(2, 150, 160, 150, 160);
  EXPECT_TRUE(Calls(log, "List").empty()) << "only the left button";

  list->listener.reset();
  list->scroll = 1;
  Click(1, 150, 160, 150, 160);
  EXPECT_EQ(list->selected, 3);
  Click(1, 150, 160, 150, 90);
  EXPECT_EQ(list->selected, 3) << "no row, no selection";
}

TEST_F(ListboxTest, ScrollingLimits) {
  for (int i = 0; i < 6; ++i) list->ScrollDown();
  EXPECT_EQ(list->scroll, 4) << "count - 8";
  for (int i = 0; i < 6; ++i) list->ScrollUp();
  EXPECT_EQ(list->scroll, 1);
  TListbox shortList;
  for (int i = 0; i < 9; ++i) shortList.AddLine("x");
  shortList.ScrollDown();
  EXPECT_EQ(shortList.scroll, 1);
}

TEST_F(ListboxTest, RowsByNumber) {
  TListbox rows;
  for (const char* text : {"a", "b", "a"}) rows.AddLine(text);
  EXPECT_EQ(rows.GetStringAt(2), "b");
  EXPECT_EQ(rows.GetStringAt(0), "");
  EXPECT_EQ(rows.GetStringAt(4), "");
  EXPECT_EQ(rows.GetStringAt(-3), "");
  rows.SetLine(3, "c");  // the first row holding the same text is the one replaced
  EXPECT_EQ(rows.lines, (std::vector<std::string>{"c", "b", "a"}));
  rows.SetLine(2, "d");
  rows.SetLine(0, "x");
  rows.SetLine(4, "x");
  EXPECT_EQ(rows.lines, (std::vector<std::string>{"c", "d", "a"}));
  rows.AddLine("c");
  rows.RemoveLine(4);
  EXPECT_EQ(rows.lines, (std::vector<std::string>{"d", "a", "c"}));
  rows.RemoveLine(9);
  rows.RemoveLine(0);
  EXPECT_EQ(rows.lines.size(), 3u);
}

TEST_F(ListboxTest, HoveredRowAndHandCursor) {
  list->backColor = ColorRGB(0, 0, 100);
  list->textColor = ColorRGB(0, 150, 0);
  list->selected = 1;
  input.MoveMouse(150, 100 + 40);  // level with row 2
  input.Poll();
  gWidgetManager->Draw();
  Grab();
  EXPECT_EQ(gMouse->GetCursor(), 4);
  // Row texts sit at y + rowY + 14.4 - 8 + 18 (row 2: 153.2), centred on x + 100.
  EXPECT_EQ(Pixel(200 - 14, 155), 0xFFFFFFu) << "the hovered row is white";
  EXPECT_EQ(Pixel(200 - 14, 126), 0x009600u);
  // The selected row's band: white at 0.2 over the background.
  const std::uint32_t band = Pixel(101, 101);
  EXPECT_NEAR(static_cast<int>(band >> 16), 51, 2);
  EXPECT_NEAR(static_cast<int>(band & 0xFF), 131, 2);

  input.MoveMouse(600, 100 + 40);  // outside, level with the same row
  input.Poll();
  Cls();
  gWidgetManager->Draw();
  Grab();
  EXPECT_EQ(Pixel(200 - 14, 155), 0xFFFFFFu) << "still white: only y counts";
  EXPECT_EQ(gMouse->GetCursor(), 1) << "but the hand goes outside the list";

  gMouse->SetCursor(3);
  input.MoveMouse(150, 140);
  input.Poll();
  gWidgetManager->Draw();
  EXPECT_EQ(gMouse->GetCursor(), 3) << "another cursor is left alone";
}

}  // namespace
