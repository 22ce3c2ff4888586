// The help window's clocks and arithmetic, without a screen: the scripted scenes of page 1
// and the clocks of page 2 advance only by the frame steps they are given. Then page 1 as
// it is drawn, with the shipped art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "ScreensWorld.h"
#include "framework/platform/Embedded.h"
#include "framework/platform/Graphics.h"
#include "game/screens/HelpWindow.h"

namespace {

class HelpClocks : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEmbeddedFiles();
    help = std::make_shared<CHelpWindow>();
  }
  void Step(float ms) { help->Update(ms); }
  std::shared_ptr<CHelpWindow> help;
};

TEST_F(HelpClocks, PongRisesAndFallsInCyclesOfTwoNMinusOne) {
  struct Case {
    int value, n, want;
  };
  for (const Case& c : {Case{0, 7, 0}, {6, 7, 6}, {7, 7, 5}, {12, 7, 0}, {13, 7, 0}, {14, 7, 1},
                        {3, 3, 1}, {4, 3, 0}, {5, 3, 0}, {0, 1, 0}, {9, 1, 0}, {503, 12, 2}, {-3, 7, -3}})
    EXPECT_EQ(help->Pong(c.value, c.n), c.want) << c.value << " " << c.n;
}

TEST_F(HelpClocks, InterpolationFollowsTheLineUnclampedAndTruncatesTowardZero) {
  EXPECT_DOUBLE_EQ(help->Interpolate(10, 20, 100, 150), 25);
  EXPECT_DOUBLE_EQ(help->Interpolate(10, 20, 100, -50), 5);
  auto p = CPoint::Create(99, 99);
  EXPECT_EQ(help->InterpolateCoords(p, 0, 0, -10, 7, 4, 3), 0);
  EXPECT_EQ(p->x, -7);
  EXPECT_EQ(p->y, 5);
}

TEST_F(HelpClocks, ALongUpdateEndsSeveralStepsAndAWrapDropsTheExcess) {
  Step(3000);  // scene 1: steps 0 (2500) and 1 (500) end in one update
  EXPECT_EQ(help->frame1Step, 2);
  EXPECT_EQ(help->frame1Time, 0);

  help->frame1Step = 7;
  help->frame1Time = 480;
  Step(40);  // the loop starts again at 0, not at 20
  EXPECT_EQ(help->frame1Step, 0);
  EXPECT_EQ(help->frame1Time, 0);
}

TEST_F(HelpClocks, EveryUpdateDropsTheFractionOfAMillisecond) {
  for (int i = 0; i < 60; ++i) Step(16.67f);
  EXPECT_EQ(help->frame2Time, 960);
  EXPECT_EQ(help->frame3Time, 960);
  EXPECT_EQ(help->waterTime, 960);
  // Scene 1 is still in its first step, 2500 ms long.
  EXPECT_EQ(help->frame1Step, 0);
  EXPECT_EQ(help->frame1Time, 960);
}

TEST_F(HelpClocks, FreeClocksLoseTheirLoopOnceAnUpdate) {
  Step(2100);
  EXPECT_EQ(help->frame3Time, 100);  // 2000 ms loop
  EXPECT_EQ(help->waterTime, 2100);  // 2200 ms loop
  Step(31000 - 2100);
  EXPECT_EQ(help->frame2Time, 31000 - 15500) << "one update takes the loop off once only";
}

TEST_F(HelpClocks, SceneFourRestartsTheSwimAsTheButtonIsHovered) {
  // Step 0 (2000) ends: the fish starts swimming from its first frame.
  help->frame4SubTime = 5000;
  Step(2010);
  EXPECT_EQ(help->frame4Step, 1);
  EXPECT_EQ(help->frame4Time, 10);
  EXPECT_EQ(help->frame4SubTime, 0);
  // Steps 1 (1200) and 2 (600): the step-3 clock keeps only what the update overran.
  Step(1790);
  EXPECT_EQ(help->frame4Step, 3);
  EXPECT_EQ(help->frame4Time, 0);
  // Whole loop: 11300 ms.
  help->frame4Step = 10;
  help->frame4Time = 790;
  Step(20);
  EXPECT_EQ(help->frame4Step, 0);
  EXPECT_EQ(help->frame4Time, 0);
}

TEST_F(HelpClocks, SceneFivesPieceFallsFromItsPressOn) {
  // Steps 0 and 1 (3000 ms): the piece waits.
  Step(3000);
  EXPECT_EQ(help->frame5Step, 2);
  EXPECT_EQ(help->frame5SubTime, 0);
  // Step 2 (200) ends: the falling clock starts, and gains this update's step at once.
  Step(200);
  EXPECT_EQ(help->frame5Step, 3);
  EXPECT_EQ(help->frame5Time, 0);
  EXPECT_EQ(help->frame5SubTime, 200);
  Step(100);
  EXPECT_EQ(help->frame5SubTime, 300);
}

TEST_F(HelpClocks, PageTwoClocksRunOnlyWhileItIsOnViewAndWrap) {
  help->FlipPage();
  ASSERT_EQ(help->page, 1);
  Step(42000);
  Step(1000);
  EXPECT_FLOAT_EQ(help->page2Time, 43000 - 42840);
  EXPECT_EQ(help->frame1Time, 0) << "page 1 stands still while page 2 shows";
  help->FlipPage();
  Step(10);
  EXPECT_FLOAT_EQ(help->page2Time, 160) << "and page 2 waits meanwhile";
  EXPECT_EQ(help->frame1Time, 10);
}

TEST_F(HelpClocks, MedalsRestOnTheirFirstFrameThenGlint) {
  struct Case {
    float time;
    int frame;
  };
  for (const Case& c : {Case{0, 0}, {2000, 0}, {2000.5f, 1}, {2040, 2}, {2439.9f, 11}, {2479, 12}})
    EXPECT_EQ(CHelpWindow::MedalFrame(c.time), c.frame) << c.time;
}

// A help window's page 1 drawn for real on the offscreen screen, read back before the
// frame is shown.
class HelpPixels : public ScreensWorld {
 protected:
  void SetUp() override {
    ScreensWorld::SetUp();
    help = std::make_shared<CHelpWindow>();
  }
  TPixmapPtr Render() {
    Cls();
    ResetDrawingState();
    help->Draw();
    return GrabScreen();
  }
  std::shared_ptr<CHelpWindow> help;
};

// A plate's white, pale and cold.
bool PlateWhite(std::uint32_t c) {
  const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  return std::min({r, g, b}) >= 0xE0 && b >= r;
}
bool Near(std::uint32_t c, std::uint32_t colour) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((c >> shift) & 0xFF), b = static_cast<int>((colour >> shift) & 0xFF);
    if (std::abs(a - b) > 30) return false;
  }
  return true;
}
// The click marks' red and the captions' blue.
constexpr std::uint32_t kRed = 0xAA0A0A, kBlue = 0x005A82;

// Where a scene writes words on a plate of their own, the plate shows just while they do:
// no empty white box stands in a scene, and no words go without their plate. The page is
// read every 50 ms through scene 2's loop, the longest, which plays scenes 1 and 3 several
// times over.
TEST_F(HelpPixels, APlateShowsOnlyWithItsWords) {
  ASSERT_EQ(help->page, 0);
  struct Place {
    const char* what;
    int x0, y0, x1, y1;  // inside the plate, its rim left out
    std::uint32_t words;  // their colour (a pointer's outline is of the captions' blue)
    int empty = 0, bare = 0, first = -1;  // moments with a plate but no words, words but no plate
  };
  Place places[] = {{"scene 1's click marks", 372, 233, 473, 254, kRed},  // on both of its plates
                    {"scene 2's click mark", 850, 250, 952, 270, kRed},
                    {"scene 3's caption", 63, 398, 296, 451, kBlue}};
  constexpr int kStep = 50;
  int marks = 0;
  for (int t = 0; t < CHelpWindow::kScene2Loop; t += kStep) {
    const TPixmapPtr page = Render();
    ASSERT_NE(page, nullptr);
    for (Place& p : places) {
      int white = 0, ink = 0;
      for (int y = p.y0; y <= p.y1; ++y)
        for (int x = p.x0; x <= p.x1; ++x) {
          const std::uint32_t c = page->ReadPixel(x, y);
          white += PlateWhite(c) ? 1 : 0;
          ink += Near(c, p.words) ? 1 : 0;
        }
      const bool plate = 2 * white > (p.x1 - p.x0 + 1) * (p.y1 - p.y0 + 1), words = ink >= 15;
      marks += words ? 1 : 0;
      if (plate == words) continue;
      (plate ? p.empty : p.bare)++;
      if (p.first < 0) p.first = t;
    }
    help->Update(kStep);
  }
  EXPECT_GT(marks, 0) << "no words were read at all";
  for (const Place& p : places) {
    EXPECT_EQ(p.empty, 0) << p.what << ": an empty plate at " << p.empty << " moments, the first at " << p.first
                          << " ms";
    EXPECT_EQ(p.bare, 0) << p.what << ": words without their plate at " << p.bare << " moments, the first at "
                         << p.first << " ms";
  }
}

// A plate of its own fits its words: as much room on the left as on the right and above
// as below, so the words stand in its middle and no part of it stands empty beside them.
TEST_F(HelpPixels, APlateOfItsOwnHoldsItsWordsInItsMiddle) {
  const bool figures = std::getenv("VANTOREL_HELP_FIGURES") != nullptr;
  // Moments at which one plate shows, nothing passing over it; the other scenes stand at
  // their start, with no plate.
  struct Moment {
    const char* what;
    std::function<void(CHelpWindow&)> set;
  };
  const Moment moments[] = {
      {"scene 1's left click", [](CHelpWindow& h) { h.frame1Step = 1; }},
      {"scene 1's right click", [](CHelpWindow& h) { h.frame1Step = 2; }},
      {"scene 1's last left click", [](CHelpWindow& h) { h.frame1Step = 7; }},
      {"scene 2's left click", [](CHelpWindow& h) { h.frame2Time = 2300; }},
      {"scene 3's caption", [](CHelpWindow& h) { h.frame3Time = 1600; }},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    help = std::make_shared<CHelpWindow>();
    m.set(*help);
    const TPixmapPtr page = Render();
    ASSERT_NE(page, nullptr);
    // The plate: what changes when the plates are left out.
    for (TImagePtr* plate : {&help->imgPlate1, &help->imgPlate2, &help->imgPlate3}) *plate = nullptr;
    const TPixmapPtr bare = Render();
    PixelBox box;
    for (int y = 0; y < page->Height(); ++y)
      for (int x = 0; x < page->Width(); ++x)
        if (page->ReadPixel(x, y) != bare->ReadPixel(x, y)) {
          box.left = std::min(box.left, x);
          box.right = std::max(box.right, x);
          box.top = std::min(box.top, y);
          box.bottom = std::max(box.bottom, y);
        }
    ASSERT_FALSE(box.Empty()) << "no plate drawn";
    // The words: what is not the plate's white inside its rim.
    constexpr int kRim = 3;
    PixelBox words;
    for (int y = box.top + kRim; y <= box.bottom - kRim; ++y)
      for (int x = box.left + kRim; x <= box.right - kRim; ++x)
        if (!PlateWhite(page->ReadPixel(x, y))) {
          words.left = std::min(words.left, x);
          words.right = std::max(words.right, x);
          words.top = std::min(words.top, y);
          words.bottom = std::max(words.bottom, y);
        }
    ASSERT_FALSE(words.Empty()) << "no words on the plate";
    const int left = words.left - box.left, right = box.right - words.right;
    const int above = words.top - box.top, below = box.bottom - words.bottom;
    if (figures)
      std::printf("figures %s: plate x %d..%d y %d..%d, words x %d..%d y %d..%d, room left %d right %d above %d "
                  "below %d\n",
                  m.what, box.left, box.right, box.top, box.bottom, words.left, words.right, words.top, words.bottom,
                  left, right, above, below);
    EXPECT_LE(std::abs(left - right), 4) << "room left " << left << ", right " << right;
    EXPECT_LE(std::abs(above - below), 4) << "room above " << above << ", below " << below;
  }
}

}  // namespace
