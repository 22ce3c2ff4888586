// The main menu and the help window drawn for real on the offscreen screen after the
// whole start-up, read back before the frame is presented.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "framework/core/FrameSync.h"
#include "framework/platform/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/ResourceBinding.h"
#include "game/foundation/StandIns_Screens.h"
#include "game/screens/HelpWindow.h"

namespace {

std::uint32_t Rgb(const TPixmapPtr& shot, int x, int y) { return shot->ReadPixel(x, y) & 0xFFFFFFu; }

// The first pixel of the image's frame, scanning from (x0, y0), that is fully opaque.
bool OpaquePixel(const TImagePtr& image, int x0, int y0, int& px, int& py, std::uint32_t& rgb,
                 int frame = 0) {
  TPixmapPtr pixels = LockImage(image, frame);
  if (!pixels) return false;
  bool found = false;
  for (int y = y0; y < pixels->Height() && !found; ++y)
    for (int x = x0; x < pixels->Width() && !found; ++x) {
      const std::uint32_t argb = pixels->ReadPixel(x, y);
      if ((argb >> 24) == 0xFF) {
        px = x;
        py = y;
        rgb = argb & 0xFFFFFFu;
        found = true;
      }
    }
  UnlockImage(image, frame);
  return found;
}

// The box around every pixel that differs between two grabs.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Box Differences(const TPixmapPtr& a, const TPixmapPtr& b, int left, int top, int right,
                int bottom) {
  Box box;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (Rgb(a, x, y) != Rgb(b, x, y)) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

class MenuPixels : public MenuWorld {
 protected:
  // A frame of step 0: the moving layer stands still between two pictures.
  TPixmapPtr Render() {
    gFrameSync->step = 0;
    Cls();
    ResetDrawingState();
    gWidgetManager->Draw();
    return GrabScreen();
  }
};

TEST_F(MenuPixels, HelpPageOneShowsItsScenesThroughThePagePicture) {
  gMainMenu->SetHided(1);  // the help window covers the screen anyway
  gHelpWindow->SetHided(0);
  const TPixmapPtr start = Render();
  // The page's frame picture lies over everything.
  int px = 0, py = 0;
  std::uint32_t rgb = 0;
  ASSERT_TRUE(OpaquePixel(gHelpWindow->imgPage1Overlay, 0, 0, px, py, rgb));
  EXPECT_EQ(Rgb(start, px, py), rgb);
  // Scene 3: one more piece falls into the full lane over 1.5 s.
  gHelpWindow->Update(1000);
  const TPixmapPtr later = Render();
  const Box moved = Differences(start, later, 0, 398, 349, 560);
  ASSERT_GE(moved.right, 0);
  EXPECT_GE(moved.left, 51);
  EXPECT_LE(moved.right, 51 + 296);
  // Scene 1's pointer has left its start.
  const Box scene1 = Differences(start, later, 0, 49, 520, 360);
  ASSERT_GE(scene1.right, 0);
  EXPECT_GE(scene1.left, 37);
  EXPECT_LE(scene1.right, 37 + 456);
  // Page 2 is the still picture of the game.
  gHelpWindow->FlipPage();
  const TPixmapPtr page2 = Render();
  ASSERT_TRUE(OpaquePixel(gHelpWindow->imgPage2Screen, 0, 0, px, py, rgb));
  EXPECT_EQ(Rgb(page2, px, py), rgb);
}

}  // namespace
