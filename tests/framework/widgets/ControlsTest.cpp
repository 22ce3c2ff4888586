// Check box, hyperlink, slider and list box driven through the widget manager with
// scripted mouse input.
#include <gtest/gtest.h>

#include "FixtureFont.h"
#include "Probe.h"
#include "framework/core/Values.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/HyperLink.h"
#include "framework/widgets/WidgetManager.h"
#include "support/FakeInput.h"
#include "support/OffscreenScreen.h"

namespace {

class ControlsTest : public OffscreenScreenTest {
 protected:
  void SetUp() override {
    OffscreenScreenTest::SetUp();
    gWidgetManager = std::make_shared<TWidgetmanager>();
    owner = Probe::Make("Owner", log);
  }
  void TearDown() override { gWidgetManager.reset(); }

  void Frame() {
    input.Poll();
    gWidgetManager->Update(1.0f);
  }
  // Presses `button` at (x, y), moves to (toX, toY) and releases there.
  void Click(int button, int x, int y, int toX, int toY) {
    input.MoveMouse(x, y);
    input.PressMouse(button);
    Frame();
    input.MoveMouse(toX, toY);
    Frame();
    input.ReleaseMouse(button);
    Frame();
  }

  FakeInput input;
  CallLog log;
  std::shared_ptr<Probe> owner;
};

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

}  // namespace
