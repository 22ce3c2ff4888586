// Push buttons and dialog buttons: clicks, hover, hand cursor, looks, captions and blinking.
#include <gtest/gtest.h>

#include "FixtureFont.h"
#include "ControlFixture.h"
#include "SliceImages.h"
#include "framework/core/FrameSync.h"
#include "framework/core/Values.h"
#include "framework/gfx/AnimImage.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/DialogButton.h"

namespace {

class ButtonTest : public ControlTest {
 protected:
  // Clears the screen, draws every widget, and grabs the result so Pixel reads this frame.
  void Draw() {
    Cls();
    gWidgetManager->Draw();
    Grab();
  }
};

// Each case holds a mouse button over the button for two frames, checks pressed, moves to releaseX
// and releases. The owner hears DePress with id 5 only for a release over an enabled button.
TEST_F(ButtonTest, ClicksReachTheListener) {
  auto button = CreateButton(100, 100, SolidImage(60, 30, 0xFFFF0000u), "", 5, owner, 0, 0);
  EXPECT_EQ(button->width, 60) << "the size of its image";
  EXPECT_EQ(button->height, 30);
  gWidgetManager->AddWidget(button);
  struct Case {
    int button;
    int releaseX;
    bool disabled;
    bool clicked;
    int pressedWhileHeld;
  };
  const Case cases[] = {
      {1, 120, false, true, 1},
      {2, 120, false, true, 0},   // any button clicks, only the left one presses
      {1, 400, false, false, 1},  // released off the button
      {1, 120, true, false, 0},   // disabled buttons are not hit
  };
  for (const Case& c : cases) {
    log.clear();
    // Disabled is set per case, so the last case leaves the button disabled.
    button->SetDisabled(c.disabled ? 1 : 0);
    input.MoveMouse(120, 110);
    input.PressMouse(c.button);
    Frame();
    Frame();
    EXPECT_EQ(button->pressed, c.pressedWhileHeld) << c.button << " / " << c.releaseX;
    input.MoveMouse(c.releaseX, 110);
    Frame();
    input.ReleaseMouse(c.button);
    Frame();
    EXPECT_EQ(Calls(log, "DePress"), c.clicked ? CallLog{"Owner.DePress(5)"} : CallLog{})
        << c.button << " / " << c.releaseX;
    EXPECT_EQ(button->pressed, 0);
  }
  EXPECT_EQ(button->enabled, 0) << "kept opposite to the disabled flag";
}

// Hover alpha rises to 1 over exactly ten one-unit frames and falls back to 0 over ten, so each
// frame moves it by about 0.1.
TEST_F(ButtonTest, HoverFadesInAndOutInTenFrames) {
  auto button = CreateButton(100, 100, nullptr, "", 5, owner, 0, 0);
  button->Resize(100, 100, 60, 30);
  gWidgetManager->AddWidget(button);
  input.MoveMouse(120, 110);
  for (int i = 0; i < 9; ++i) Frame();
  EXPECT_LT(button->hoverAlpha, 1.0f);
  Frame();
  EXPECT_EQ(button->hoverAlpha, 1.0f);
  EXPECT_EQ(Calls(log, "EventOver").size(), 10u) << "the listener hears of every hovered update";
  input.MoveMouse(400, 400);
  for (int i = 0; i < 9; ++i) Frame();
  EXPECT_GT(button->hoverAlpha, 0.0f);
  Frame();
  EXPECT_EQ(button->hoverAlpha, 0.0f);
  // Moving onto it enters it twice in that frame (the resting-mouse check, then the
  // hover tracking); leaving once.
  EXPECT_EQ(Calls(log, "EventEnter"), CallLog(2, "Owner.EventEnter(5)"));
  EXPECT_EQ(Calls(log, "EventLeave"), CallLog{"Owner.EventLeave(5)"});
}

// With handCursor set, cursor 1 becomes 4 while the mouse is over the button and goes back to 1 on
// leaving. Cursors 3 and 0 are left unchanged.
TEST_F(ButtonTest, HandCursorOnlyFromTheNormalCursor) {
  struct Case {
    int before, inside, after;
  };
  const Case cases[] = {{1, 4, 1}, {3, 3, 3}, {0, 0, 0}};
  auto button = CreateButton(100, 100, nullptr, "", 5, owner, 0, 0);
  button->Resize(100, 100, 60, 30);
  button->handCursor = 1;
  gWidgetManager->AddWidget(button);
  for (const Case& c : cases) {
    log.clear();
    gMouse->SetCursor(c.before);
    input.MoveMouse(120, 110);
    Frame();
    EXPECT_EQ(gMouse->GetCursor(), c.inside) << c.before;
    input.MoveMouse(400, 110);
    Frame();
    EXPECT_EQ(gMouse->GetCursor(), c.after) << c.before;
    // The entering frame records two enters, as in the hover test.
    EXPECT_EQ(Calls(log, "EventEnter").size(), 2u);
    EXPECT_EQ(Calls(log, "EventLeave"), CallLog{"Owner.EventLeave(5)"});
  }
}

// Pressing shifts the drawn looks by the offset (3, 2), and the pressed image is stretched to the
// 100 x 40 button. The caption is drawn in the same place either way.
TEST_F(ButtonTest, LooksMoveWithThePressedOffsetAndTheCaptionDoesNot) {
  auto font = std::make_shared<FixtureFont>();
  auto button = CreateButton(100, 100, SolidImage(100, 40, 0xFFFF0000u), "ab", 5, owner, 3, 2);
  button->imagePressed = SolidImage(10, 10, 0xFF0000FFu);  // stretched to the button
  button->font = font;
  gWidgetManager->AddWidget(button);
  Draw();
  EXPECT_EQ(Pixel(100, 100), 0xFF0000u);
  EXPECT_EQ(Pixel(199, 139), 0xFF0000u);
  ASSERT_EQ(font->drawn.size(), 1u);
  // Centred: left edge 100, plus half the width 50, minus 7, half the caption width the fixture
  // font gives "ab".
  EXPECT_EQ(font->drawn[0].x, 100 + 50 - 7);
  // Top 100, plus half the height 20, minus 5, plus 15, which gives 130.
  EXPECT_EQ(font->drawn[0].y, 100 + 20 - 5 + 15);

  input.MoveMouse(150, 120);
  input.PressMouse(1);
  Frame();
  Frame();
  font->drawn.clear();
  Draw();
  EXPECT_EQ(Pixel(100, 100), kBlack) << "the looks are shifted by (3, 2)";
  EXPECT_EQ(Pixel(103, 102), 0x0000FFu);
  EXPECT_EQ(Pixel(202, 141), 0x0000FFu);
  // Identical to the unpressed caption position, 143 and 130.
  EXPECT_EQ(font->drawn[0].x, 143);
  EXPECT_EQ(font->drawn[0].y, 130);
  input.ReleaseMouse(1);
  Frame();
}

// Align 1 puts the caption at the left edge (100), 2 centres it (100 + 50 - 7 = 143) and 3 puts it
// at the right (100 + 100 - 14 = 186). Values 0 and 4 fall back to the left edge.
TEST_F(ButtonTest, CaptionAlignment) {
  auto font = std::make_shared<FixtureFont>();
  auto button = CreateButton(100, 100, nullptr, "ab", 5, owner, 0, 0);
  button->Resize(100, 100, 100, 40);
  button->font = font;
  gWidgetManager->AddWidget(button);
  const std::pair<int, float> cases[] = {{1, 100}, {2, 143}, {3, 186}, {0, 100}, {4, 100}};
  for (const auto& [align, x] : cases) {
    font->drawn.clear();
    button->align = align;
    gWidgetManager->Draw();
    ASSERT_EQ(font->drawn.size(), 1u);
    EXPECT_EQ(font->drawn[0].x, x) << align;
  }
}

// SetDisabled clears pressed and mouseOver, and the draw ignores hoverAlpha. It shows
// imageDisabled and draws the caption in disabledColor, 200, 200, 0, which is 0xC8C800.
TEST_F(ButtonTest, DisabledButtonDrawsItsDisabledLookAndColour) {
  auto font = std::make_shared<FixtureFont>();
  auto button = CreateButton(100, 100, SolidImage(100, 40, 0xFFFF0000u), "ab", 5, owner, 0, 0);
  button->imageOver = SolidImage(100, 40, 0xFF00FF00u);
  button->imageDisabled = SolidImage(100, 40, 0xFF808080u);
  button->textColor = ColorRGB(0, 0, 200);
  button->disabledColor = ColorRGB(200, 200, 0);
  button->font = font;
  button->hoverAlpha = 1;
  button->mouseOver = 1;
  button->pressed = 1;
  button->SetDisabled(1);
  gWidgetManager->AddWidget(button);
  Draw();
  EXPECT_EQ(Pixel(101, 101), 0x808080u) << "no hover and no pressed look";
  EXPECT_EQ(Pixel(143, 130), 0xC8C800u);
  EXPECT_EQ(button->pressed, 0);
  EXPECT_EQ(button->mouseOver, 0);
  button->imageDisabled = nullptr;
  Draw();
  EXPECT_EQ(Pixel(101, 101), kBlack) << "a disabled button without a disabled look shows none";
}

TEST_F(ButtonTest, OverlayIsCentredAndStopsWhileDisabled) {
  // A looping strip of three 10 x 10 frames: red, green, blue, 100 ms each.
  TImagePtr strip = CreateImage(10, 10, 3);
  const std::uint32_t colors[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
  for (int k = 0; k < 3; ++k) {
    TPixmapPtr pixels = TPixmap::Create(10, 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) pixels->WritePixel(x, y, colors[k]);
    SetImageFrame(strip, k, pixels);
  }
  // GameTime drives the overlay's frame, and it is set back to 0 at the end so later tests start
  // from 0.
  GameTime = 0;
  auto anim = std::make_shared<TAnimImage>();
  anim->image = strip;
  anim->frames = 3;
  anim->speed = 100;
  anim->width = anim->height = 10;
  anim->animated = 1;
  auto button = CreateButton(100, 100, nullptr, "", 5, owner, 0, 0);
  button->Resize(100, 100, 60, 40);
  button->overlay = anim;
  gWidgetManager->AddWidget(button);

  // 150 ms is one 100 ms step in, so frame 1 (green) shows. Centred in the 60 x 40 button, the 10
  // x 10 frame covers (125, 115) to (134, 124).
  GameTime = 150;
  Draw();
  EXPECT_EQ(Pixel(125, 115), 0x00FF00u) << "centred on the button, one step on";
  EXPECT_EQ(Pixel(134, 124), 0x00FF00u);
  EXPECT_EQ(Pixel(124, 115), kBlack);
  button->SetDisabled(1);
  Draw();
  EXPECT_EQ(Pixel(125, 115), 0xFF0000u) << "stopped on its first frame";
  button->SetDisabled(0);
  GameTime = 1000;
  Draw();
  EXPECT_EQ(Pixel(125, 115), 0xFF0000u) << "enabling does not restart it";
  GameTime = 0;
}

// Dialog buttons: three-frame strips across any width.
TEST_F(ButtonTest, StripLooksAcrossWideAndNarrowButtons) {
  // The 50-wide image becomes a three-frame strip used as left cap, middle and right cap. The
  // button stays 0 wide until it is resized.
  auto button = CreateDialogButton(EncodedSlices(3, 1, 50, 40), "", 1, owner, nullptr);
  ASSERT_TRUE(button->normalImage);
  EXPECT_EQ(ImageWidth(button->normalImage), 50);
  EXPECT_EQ(button->normalImage->FrameCount(), 3);
  EXPECT_EQ(button->width, 0);
  gWidgetManager->AddWidget(button);
  struct Case {
    int width;
    std::vector<PixelProbe> probes;
  };
  // At 300 wide, the left cap covers 100 to 149 and the right cap 350 to 399. The middle frame is
  // tiled over 150 to 349, restarting every 50 columns.
  const Case cases[] = {
      {300,
       {{100, 100, SliceColor(0, 0, 0)},
        {149, 139, SliceColor(0, 49, 39)},
        {150, 100, SliceColor(1, 0, 0)},
        {199, 100, SliceColor(1, 49, 0)},
        {200, 100, SliceColor(1, 0, 0)},
        {349, 120, SliceColor(1, 49, 20)},
        {350, 100, SliceColor(2, 0, 0)},
        {399, 139, SliceColor(2, 49, 39)},
        {400, 100, kBlack}}},
      // The middle shows its first 20 columns; the caps keep their size.
      {120,
       {{149, 100, SliceColor(0, 49, 0)},
        {150, 100, SliceColor(1, 0, 0)},
        {169, 100, SliceColor(1, 19, 0)},
        {170, 100, SliceColor(2, 0, 0)},
        {219, 139, SliceColor(2, 49, 39)},
        {220, 100, kBlack}}},
  };
  for (const Case& c : cases) {
    button->Resize(100, 100, c.width, 40);
    Draw();
    for (const PixelProbe& p : c.probes) {
      EXPECT_EQ(Pixel(p.x, p.y), p.color) << c.width << " at " << p.x;
    }
  }
}

// A null image given to SetImage leaves the earlier look in place. In the cases, pressed with
// hover shows the pressed look, hover alone or blinkOn shows the hover look, and pressed without
// hover shows the normal look.
TEST_F(ButtonTest, DialogButtonLooks) {
  auto button = CreateDialogButton(SolidImage(30, 20, 0xFFFF0000u), "", 1, owner, nullptr);
  button->SetImage(SolidImage(30, 20, 0xFF00FF00u), button->imageOver);
  button->SetImage(SolidImage(30, 20, 0xFF0000FFu), button->imagePressed);
  button->SetImage(nullptr, button->imagePressed);  // no strip: the look stays
  button->Resize(100, 100, 90, 20);
  gWidgetManager->AddWidget(button);
  struct Case {
    int mouseOver, pressed, disabled, blinkOn;
    std::uint32_t color;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0xFF0000u}, {1, 0, 0, 0, 0x00FF00u}, {1, 1, 0, 0, 0x0000FFu},
      {0, 1, 0, 0, 0xFF0000u}, {0, 0, 0, 1, 0x00FF00u}, {1, 1, 0, 1, 0x0000FFu},
      // Disabled without a disabled look: the normal look, and a blink still shows.
      {1, 1, 1, 0, 0xFF0000u}, {0, 0, 1, 1, 0x00FF00u},
  };
  // The state fields are written directly rather than through input, so each combination is drawn
  // in isolation.
  for (const Case& c : cases) {
    button->mouseOver = c.mouseOver;
    button->pressed = c.pressed;
    button->disabled = c.disabled;
    button->blinkOn = c.blinkOn;
    Draw();
    EXPECT_EQ(Pixel(140, 110), c.color)
        << c.mouseOver << c.pressed << c.disabled << c.blinkOn;
  }
}

// blinkTime becomes time - step / 2 truncated toward zero, so 0 with step 15 gives -7.5, then -7.
// A negative result wraps by adding 1000, giving 993. blinkOn is 1 while the result is below 500,
// so 499 is lit and 500 is dark. Hover or press holds the time at 1000 and keeps blinkOn as it
// was.
TEST_F(ButtonTest, BlinkCounter) {
  struct Case {
    int time, on, mouseOver, pressed;
    float step;
    int timeAfter, onAfter;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 15, 993, 0},      // -7.5 truncated to -7, wrapped
      {3, 0, 0, 0, 15, 996, 0},
      {510, 0, 0, 0, 20, 500, 0},
      {510, 0, 0, 0, 22, 499, 1},
      {200, 1, 0, 0, 1, 199, 1},
      {5, 1, 0, 0, 20, 995, 0},      // wraps: the highlight goes off
      {200, 1, 1, 0, 15, 1000, 1},   // hovered: held at 1000, the highlight kept
      {200, 0, 0, 1, 15, 1000, 0},   // pressed likewise
  };
  for (const Case& c : cases) {
    TDialogButton button;
    button.blink = 1;
    button.blinkTime = c.time;
    button.blinkOn = c.on;
    button.mouseOver = c.mouseOver;
    button.pressed = c.pressed;
    button.Update(c.step);
    EXPECT_EQ(button.blinkTime, c.timeAfter) << c.time << " / " << c.step;
    EXPECT_EQ(button.blinkOn, c.onAfter) << c.time << " / " << c.step;
  }
  // Steps of 10 ms: 200 updates (two seconds) a cycle, half of them lit.
  TDialogButton button;
  button.blink = 1;
  int lit = 0;
  for (int i = 0; i < 2000; ++i) {
    button.Update(10);
    lit += button.blinkOn;
  }
  // Each update takes 5 off the time, so a cycle lasts 200 updates, 100 of them below 500. Ten
  // cycles give about 1000 lit updates.
  EXPECT_NEAR(lit, 1000, 2);
  TDialogButton still;
  still.Update(15);
  EXPECT_EQ(still.blinkTime, 0) << "no blink, no counting";
}

}  // namespace
