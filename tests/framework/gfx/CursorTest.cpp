/*
 * Checks TMouse, the software cursor: SetCursor picks one of the slots image0 to image4,
 * SetMouseCustom switches drawing on and hides the system pointer, and Draw puts the chosen image
 * centred on the mouse position. PointerInput counts the hide and show calls, and DrawAt runs one
 * input-update-draw cycle and grabs the screen for checking pixels.
 */
#include "framework/gfx/Cursor.h"

#include <gtest/gtest.h>

#include "framework/gfx/AnimImage.h"
#include "framework/platform/Embedded.h"
#include "framework/platform/Stream.h"
#include "framework/res/ResManager.h"
#include "support/FakeInput.h"
#include "support/OffscreenScreen.h"
#include "support/TempDir.h"

namespace {

// Counts the pointer switches the cursor makes.
class PointerInput : public FakeInput {
 public:
  void HidePointer() override {
    ++hides;
    FakeInput::HidePointer();
  }
  void ShowPointer() override {
    ++shows;
    FakeInput::ShowPointer();
  }
  int hides = 0, shows = 0;
};

// A 10×10 still animation in one solid colour, made without the resource manager.
std::shared_ptr<TAnimImage> StillAnim(std::uint32_t argb) {
  auto anim = std::make_shared<TAnimImage>();
  anim->image = SolidImage(10, 10, argb);
  anim->isStatic = 1;
  anim->width = anim->height = 10;
  return anim;
}

class CursorTest : public OffscreenScreenTest {
 protected:
  // The order matters: the input poll has to see the move before mouse.Update reads the position,
  // and the screen is cleared so pixels from the previous draw do not remain.
  void DrawAt(int x, int y) {
    input.MoveMouse(x, y);
    input.Poll();
    mouse.Update();
    Cls();
    mouse.Draw();
    Grab();
  }

  PointerInput input;
  TMouse mouse;
};

// A 10-pixel image centred on (100, 200) covers 95..104 on each axis, so 94 and 105 must stay
// black.
TEST_F(CursorTest, DrawsTheChosenImageCentredOnTheMouse) {
  mouse.image1 = StillAnim(0xFFFF0000u);
  mouse.image4 = StillAnim(0xFF00FF00u);
  mouse.SetMouseCustom(1);
  DrawAt(100, 200);
  EXPECT_EQ(mouse.x, 100);
  EXPECT_EQ(mouse.y, 200);
  EXPECT_EQ(Pixel(95, 195), 0xFF0000u);
  EXPECT_EQ(Pixel(104, 204), 0xFF0000u);
  EXPECT_EQ(Pixel(94, 195), 0u);
  EXPECT_EQ(Pixel(105, 204), 0u);
  mouse.SetCursor(4);
  DrawAt(300, 40);
  EXPECT_EQ(Pixel(300, 40), 0x00FF00u);
  EXPECT_EQ(mouse.GetCursor(), 4);
}

// Nothing is drawn with drawing off, with cursor 0 or 2 because their slots are empty, or with 5
// and -1, which are outside the five slots.
TEST_F(CursorTest, DrawsNothingWithoutAnImageOrWhenOff) {
  mouse.image1 = StillAnim(0xFFFF0000u);
  struct Case {
    int custom, cursor;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{1, 2}, Case{1, 5}, Case{1, -1}}) {
    mouse.SetMouseCustom(c.custom);
    mouse.SetCursor(c.cursor);
    DrawAt(100, 200);
    EXPECT_EQ(Pixel(100, 200), 0u) << c.custom << " / " << c.cursor;
  }
}

// Hiding happens only when the flag changes from off: setting 1 twice hides once. 0 shows the
// pointer again, and 2 is stored as given and hides it again.
TEST_F(CursorTest, CustomFlagHidesThePointerOnce) {
  mouse.SetMouseCustom(1);
  mouse.SetMouseCustom(1);
  EXPECT_EQ(input.hides, 1);
  EXPECT_TRUE(input.PointerHidden());
  EXPECT_EQ(mouse.GetMouseCustom(), 1);
  mouse.SetMouseCustom(0);
  EXPECT_EQ(input.shows, 1);
  EXPECT_FALSE(input.PointerHidden());
  mouse.SetMouseCustom(2);
  EXPECT_EQ(mouse.GetMouseCustom(), 2);
  EXPECT_EQ(input.hides, 2);
}

TEST_F(CursorTest, ImagesComeFromTheResources) {
  // A 10 x 10 picture declared and loaded like the game's cursor images.
  TempDir dir;
  TPixmapPtr pixels = TPixmap::Create(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) pixels->WritePixel(x, y, 0xFF0000FFu);
  ASSERT_TRUE(SavePixmapPNG(*pixels, dir.File("cursor.png")));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(LoadBytes(dir.File("cursor.png"), bytes));
  RegisterEmbeddedFile("images/test_cursor.png", bytes);
  // A fresh global manager, so only this test's resource is known. It is reset at the end, so
  // later tests do not see it.
  ResManager = std::make_shared<TResManager>();
  ResManager->ResLoadImage("images/test_cursor.png", "IMAGE_TEST_CURSOR", "CursorTest", 0, 0,
                           0, "");
  ResManager->LoadScope("CursorTest");

  mouse.SetCursorImage(1, "IMAGE_TEST_CURSOR");
  ASSERT_TRUE(mouse.image1);
  mouse.SetCursorImage(5, "IMAGE_TEST_CURSOR");  // no such index: nothing changes
  EXPECT_FALSE(mouse.image0);
  EXPECT_FALSE(mouse.image4);
  mouse.SetMouseCustom(1);
  DrawAt(500, 300);
  EXPECT_EQ(Pixel(495, 295), 0x0000FFu);
  EXPECT_EQ(Pixel(504, 304), 0x0000FFu);
  EXPECT_EQ(Pixel(505, 305), 0u);

  // Asking for an id that was never loaded clears a slot that held an image before.
  mouse.SetCursorImage(1, "IMAGE_NOT_LOADED");
  EXPECT_FALSE(mouse.image1) << "an id of no loaded resource leaves the index empty";
  ResManager.reset();
}

}  // namespace
