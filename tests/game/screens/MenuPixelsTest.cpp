// The main menu and the help window drawn for real on the offscreen screen after the
// whole start-up, read back before the frame is presented.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "MenuWorld.h"
#include "framework/core/FrameSync.h"
#include "framework/platform/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/ResourceBinding.h"
#include "game/screens/MainMenu.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Profiles.h"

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

TEST_F(MenuPixels, TheMenuGreetsThePlayerInTheMiddleUnderItsMovingLayer) {
  // No snow, so the pictures can be compared pixel for pixel.
  gMainMenu->back->snowParticles->Clear();
  ProfileManager->CreateProfile("Ann", 1);
  CProfilePtr profile = ProfileManager->GetCurrentProfile();
  const TPixmapPtr ann = Render();
  profile->name = "Bartholomew Quill";
  const TPixmapPtr bart = Render();

  // Above the water, whose waves move with the frame clock, only the greeting changes,
  // and it stays centred on the screen.
  const int top = static_cast<int>(gMainMenu->greetingPos->y);
  const Box all = Differences(ann, bart, 0, 0, 1023, 700);
  ASSERT_GE(all.right, 0);
  // (The font draws its base line at the greeting's y.)
  EXPECT_GE(all.top, top - FONT_GREET->GetHeight());
  EXPECT_LE(all.bottom, top + FONT_GREET->GetHeight());
  EXPECT_NEAR((all.left + all.right) / 2.0, 512, 12);

  // The snow cap lies over the column of buttons: drawn after them.
  int px = 0, py = 0;
  std::uint32_t rgb = 0;
  ASSERT_TRUE(OpaquePixel(IMAGE_GUI_MAIN_SNOW_OVER, 0, 48, px, py, rgb));
  ASSERT_GE(380 + py, 428) << "the pixel lies on the High Scores button";
  EXPECT_EQ(Rgb(bart, 742 + px, 380 + py), rgb);
  // The grass likewise, and the menu picture wherever nothing lies on it.
  ASSERT_TRUE(OpaquePixel(IMAGE_GUI_MAIN_GRASS, 100, 40, px, py, rgb));
  EXPECT_EQ(Rgb(bart, 301 + px, 569 + py), rgb);
  ASSERT_TRUE(OpaquePixel(IMAGE_GUI_MAIN_BACKGROUND, 600, 300, px, py, rgb));
  EXPECT_EQ(Rgb(bart, px, py), rgb);
}

TEST_F(MenuPixels, HelpPageOneShowsItsScenesThroughThePagePicture) {
  gMainMenu->SetHided(1);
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

// Both pages set their pictures by their top-left corners, whatever handle a level or
// another screen left on the shared ones (a piece in play centres its picture's, the high
// scores the medals', a level's pearls the pearl's), and leave the handles as they found
// them. The fire is the one picture the help centres itself.
TEST_F(MenuPixels, HelpPagesSetSharedPicturesByTheirCorners) {
  gMainMenu->SetHided(1);
  gHelpWindow->SetHided(0);
  const struct {
    int page;
    std::vector<TImagePtr> shared;
  } pages[] = {
      {0,
       {IMAGE_ICE02, IMAGE_ICE04, IMAGE_ICE05, IMAGE_MAIN_ISLAND, IMAGE_FIREPLACE, IMAGE_WOOD, IMAGE_WATER_ANIM,
        IMAGE_WATER_ALFA, IMAGE_GUI_BUTTON, IMAGE_GUI_PLUS, IMAGE_ANIMAL_HAMMERFISH_MOVE, IMAGE_GUI_SIMPLEBUTTON}},
      {1,
       {IMAGE_PEARL, IMAGE_GUI_MEDALS_FISH, IMAGE_GUI_MEDALS_STAR, IMAGE_GUI_MEDALS_SUN,
        IMAGE_ANIMAL_PUFFERFISH_MOVE, IMAGE_ANIMAL_SNAIL_MOVE, IMAGE_ANIMAL_HAMMERFISH_MOVE,
        IMAGE_ANIMAL_OCTOPUS_MOVE, IMAGE_ANIMAL_SHARK_MOVE, IMAGE_ANIMAL_CRAB_MOVE, IMAGE_ANIMAL_GOLDY_1_MOVE,
        IMAGE_ANIMAL_GOLDY_3_MOVE, IMAGE_BIRD01}},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    if (gHelpWindow->page != p.page) gHelpWindow->FlipPage();
    std::vector<std::pair<float, float>> before;
    for (const TImagePtr& image : p.shared) {
      ASSERT_NE(image, nullptr);
      before.emplace_back(image->handleX, image->handleY);
      SetImageHandle(image, 0, 0);
    }
    const TPixmapPtr atCorners = Render();
    for (const TImagePtr& image : p.shared) MidHandleImage(image);
    const TPixmapPtr centred = Render();
    const Box moved = Differences(atCorners, centred, 0, 0, 1023, 767);
    EXPECT_LT(moved.right, 0) << "pictures moved within " << moved.left << "," << moved.top << " to " << moved.right
                              << "," << moved.bottom;
    for (std::size_t k = 0; k < p.shared.size(); ++k) {
      EXPECT_FLOAT_EQ(p.shared[k]->handleX, p.shared[k]->width * 0.5f) << k;
      EXPECT_FLOAT_EQ(p.shared[k]->handleY, p.shared[k]->height * 0.5f) << k;
      SetImageHandle(p.shared[k], before[k].first, before[k].second);
    }
  }
}

}  // namespace
