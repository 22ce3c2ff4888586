#include "game/foundation/Splash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "framework/platform/Embedded.h"
#include "framework/platform/GlLayer.h"
#include "framework/platform/System.h"
#include "framework/res/Manifest.h"
#include "framework/res/ResManager.h"
#include "support/EmbeddedSandbox.h"
#include "support/FakeAudio.h"
#include "support/FakeClock.h"
#include "game/foundation/ResourceBinding.h"
#include "support/OffscreenScreen.h"
#include "support/ProgramState.h"
#include "support/ResSandbox.h"
#include "support/TempDir.h"

namespace {

constexpr std::uint32_t kBack = 0xFF203040, kBar = 0xFFE02010, kLogo = 0xFF30D050;

class LoadingScreen : public OffscreenScreenTest {
 protected:
  void SetUp() override {
    OffscreenScreenTest::SetUp();
    IMAGE_GUI_LOADING_BACK = SolidImage(1024, 768, kBack);
    IMAGE_GUI_LOADING_PROGRESS = SolidImage(342, 59, kBar);
    branch_image = {};
    branch_pos = {};
  }
  SavedProgramState state;  // the pictures and logos as the test found them
  // The first column of the bar's row that shows the background, from the bar's left end.
  int BarEnd() {
    int x = 331;
    while (x < 1024 && Pixel(x, 700) == (kBar & 0xFFFFFF)) ++x;
    return x;
  }
};

TEST_F(LoadingScreen, TheBarShowsItsLeftPartUpToTheProgress) {
  struct Case {
    float percent;
    int end;  // first background column
  };
  // 342 x p, truncated; the sum of 100/total steps may pass 100 by a rounding step.
  const Case cases[] = {{0.0f, 331}, {50.0f, 331 + 171}, {100.0f / 303, 331 + 1},
                        {99.9f, 331 + 341}, {100.0f, 331 + 342}, {100.00001f, 331 + 342}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    DrawLoadingFrame(c.percent);
    Grab();
    EXPECT_EQ(LoadingBarX(), 331);
    EXPECT_EQ(BarEnd(), c.end);
    ExpectPixels({{330, 700, kBack & 0xFFFFFF}, {500, 670, kBack & 0xFFFFFF},
                  {500, 730, kBack & 0xFFFFFF}, {10, 10, kBack & 0xFFFFFF}});
    if (c.end > 331) ExpectPixels({{331, 671, kBar & 0xFFFFFF}, {331, 729, kBar & 0xFFFFFF}});
  }
}

TEST_F(LoadingScreen, LogosStandAtTheirPlacesAndEmptySlotsDrawNothing) {
  branch_image = {SolidImage(136, 61, kLogo), SolidImage(65, 65, kLogo), SolidImage(5, 5, kLogo), nullptr};
  branch_pos = {Vector2(16, 670), Vector2(941, 662), nullptr, Vector2(500, 10)};
  DrawLoadingFrame(0);
  Grab();
  const std::uint32_t logo = kLogo & 0xFFFFFF, back = kBack & 0xFFFFFF;
  ExpectPixels({{16, 670, logo}, {151, 730, logo}, {152, 700, back}, {941, 662, logo},
                {1005, 726, logo}, {0, 0, back}, {502, 12, back}});
}

// While start-up loads, the picture under the bar is copied back instead of drawn again:
// every frame must still equal the whole drawing, the bar shrinking as well as growing,
// whatever a swap leaves on the back buffer: the frame, an earlier one or another picture.
TEST_F(LoadingScreen, AKeptPictureGivesTheFramesOfTheWholeDrawing) {
  branch_image = {SolidImage(136, 61, kLogo), nullptr, nullptr, nullptr};
  branch_pos = {Vector2(300, 680), nullptr, nullptr, nullptr};
  auto whole = [this](float percent) {
    DrawLoadingFrame(percent);
    Grab();
    return shot;
  };
  const float percents[] = {80.0f, 20.0f, 55.0f, 100.0f, 0.0f};
  std::vector<TPixmapPtr> expected;
  for (float percent : percents) expected.push_back(whole(percent));
  struct Between {
    const char* name;
    std::function<void()> leave;  // what the back buffer holds when the next frame starts
  };
  const Between cases[] = {
      {"the frame itself", [] {}},
      {"something else", [] {
         SetClsColor(255, 0, 255);
         Cls();
         SetClsColor(0, 0, 0);
       }},
      {"an earlier frame", [] { DrawLoadingFrame(90.0f); }},
  };
  for (const Between& between : cases) {
    SCOPED_TRACE(between.name);
    KeepLoadingPicture(true);
    std::size_t i = 0;
    for (float percent : percents) {
      SCOPED_TRACE(percent);
      const TPixmapPtr kept = whole(percent);
      const TPixmapPtr& want = expected[i++];
      int differing = 0;
      for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) differing += kept->ReadPixel(x, y) != want->ReadPixel(x, y);
      EXPECT_EQ(differing, 0);
      FlipNoWait();
      between.leave();
    }
    KeepLoadingPicture(false);
  }
}

TEST_F(LoadingScreen, WithoutItsPicturesTheFrameIsBlack) {
  IMAGE_GUI_LOADING_BACK = nullptr;
  IMAGE_GUI_LOADING_PROGRESS = nullptr;
  DrawLoadingFrame(50);
  Grab();
  EXPECT_TRUE(LitBox().Empty());
}

// A clock that moves on by a millisecond each time it is read, so start-up's loading takes
// the same time on any machine.
class SteppingClock : public FakeClock {
 public:
  std::int64_t Millisecs() override {
    Advance(1);
    return FakeClock::Millisecs();
  }
};

// Start-up's loading in full screen scaled to a larger display: a frame is drawn for every
// resource, but only the frames the display can show are presented; the bar still moves in
// small steps, and its last frame, the bar full, reaches the screen.
TEST(LoadingFrames, TheDisplayShowsTheBarMovingSmoothlyToItsEnd) {
  SteppingClock clock;
  FakeAudio audio;
  SavedProgramState state;  // start-up's resources, loaded into a manager of their own
  state.MakeFresh();
  SetPrintHandler([](const std::string&) {});
  RegisterEmbeddedFiles();
  AddRes("properties/res.xml");
  ResManager->LoadScope("Init");
  ResExtractInitScope();
  ASSERT_TRUE(gl_layer::OpenScaledWindow(1024, 768, 1280, 1024));
  PreLoad();
  // The loading pictures as plain colours, so the bar's end reads off one row.
  IMAGE_GUI_LOADING_BACK = SolidImage(1024, 768, kBack);
  IMAGE_GUI_LOADING_PROGRESS = SolidImage(342, 59, kBar);
  branch_image = {};
  std::vector<int> shown;  // the bar's length in each frame presented
  gl_layer::SetPresentObserver([&] {
    const TPixmapPtr picture = GrabScreen();
    int x = LoadingBarX();
    while (x < 1024 && (picture->ReadPixel(x, 700) & 0xFFFFFF) == (kBar & 0xFFFFFF)) ++x;
    shown.push_back(x - LoadingBarX());
  });
  LoadResources();
  gl_layer::SetPresentObserver(nullptr);
  SetPrintHandler(nullptr);
  const int drawn = ResManager->total;  // a frame before each resource
  // The last frame drawn shows about 100 %: the running sum of the steps.
  const int last = static_cast<int>(342 * std::min(ResManager->progress / 100.0f, 1.0f));

  ASSERT_FALSE(shown.empty());
  EXPECT_GE(last, 341);
  EXPECT_EQ(shown.back(), last) << "the last frame drawn is shown";
  EXPECT_LT(static_cast<int>(shown.size()), drawn / 2) << "frames within one refresh are held back";
  int largest = 0;
  for (std::size_t i = 1; i < shown.size(); ++i) {
    EXPECT_GE(shown[i], shown[i - 1]) << "frame " << i;
    largest = std::max(largest, shown[i] - shown[i - 1]);
  }
  EXPECT_LE(largest, 342 * 4 / 100) << "no step of more than 4 % between frames shown";
  CloseGraphics();
}

// The logos: embedded, or from a replacement folder beside the program.
class Logos : public ::testing::Test {
 protected:
  void SetUp() override {
    files.Put("branches/branches.xml", Rows("16 670", "941 662", "0 0", "0 0"));
    for (int i = 1; i <= 4; ++i)
      files.Put("branches/logo_" + std::to_string(i) + ".png", PngBytes(*TPixmap::Create(10 + i, 1)));
    folder = dir.Path() + "/";
  }
  static std::string Rows(const std::string& a, const std::string& b, const std::string& c,
                          const std::string& d) {
    return "<?xml version=\"1.0\"?>\n<data>\n"
           "<constant group=\"branches\" name=\"branch1\" value=\"" + a + "\"/>\n"
           "<constant group=\"other\" name=\"branch2\" value=\"1 1\"/>\n"
           "<constant group=\"branches\" name=\"Branch2\" value=\"2 2\"/>\n"
           "<constant group=\"branches\" name=\"branch2\" value=\"" + b + "\"/>\n"
           "<constant group=\"branches\" name=\"branch2\" value=\"3 3\"/>\n"
           "<constant group=\"branches\" name=\"branch3\" value=\"" + c + "\"/>\n"
           "<constant group=\"branches\" name=\"branch4\" value=\"" + d + "\"/>\n</data>\n";
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder + name, std::ios::binary) << bytes;
  }
  void WriteLogo(int number, int width) {
    ASSERT_TRUE(SavePixmapPNG(*TPixmap::Create(width, 2), folder + "logo_" + std::to_string(number) + ".png"));
  }
  // Each slot's image width (0 = empty) and position ("-" = empty).
  std::vector<int> Widths() const {
    std::vector<int> w;
    for (const TImagePtr& image : branch_image) w.push_back(image ? ImageWidth(image) : 0);
    return w;
  }
  std::vector<std::string> Places() const {
    std::vector<std::string> p;
    for (const TVector2Ptr& v : branch_pos)
      p.push_back(v ? std::to_string(int(v->x)) + " " + std::to_string(int(v->y)) : "-");
    return p;
  }
  SavedProgramState state;  // the slots as the test found them
  EmbeddedSandbox files;    // the game's own logos come back after each test
  TempDir dir;
  std::string folder;
};

TEST_F(Logos, TheEmbeddedOnesWithoutAReplacement) {
  PreLoadFrom(folder);
  EXPECT_EQ(Widths(), (std::vector<int>{11, 12, 13, 14}));
  EXPECT_EQ(Places(), (std::vector<std::string>{"16 670", "941 662", "0 0", "0 0"}));
  PreLoadFrom("");
  EXPECT_EQ(Widths(), (std::vector<int>{11, 12, 13, 14}));
}

TEST_F(Logos, AReplacementFolderMovesAndReplacesThem) {
  Write("branches.xml", Rows("100  200", "300 400", "5 6", "7 8"));
  for (int i = 1; i <= 4; ++i) WriteLogo(i, 20 + i);
  PreLoadFrom(folder);
  EXPECT_EQ(Widths(), (std::vector<int>{21, 22, 23, 24}));
  EXPECT_EQ(Places(), (std::vector<std::string>{"100 200", "300 400", "5 6", "7 8"}));
}

TEST_F(Logos, LogosWithoutABranchesFileAreIgnored) {
  for (int i = 1; i <= 4; ++i) WriteLogo(i, 20 + i);
  PreLoadFrom(folder);
  EXPECT_EQ(Widths(), (std::vector<int>{11, 12, 13, 14}));
}

TEST_F(Logos, AnUnreadableBranchesFileFallsBackToTheGamesOwn) {
  Write("branches.xml", "");
  for (int i = 1; i <= 4; ++i) WriteLogo(i, 20 + i);
  PreLoadFrom(folder);
  EXPECT_EQ(Widths(), (std::vector<int>{11, 12, 13, 14}));
  EXPECT_EQ(Places(), (std::vector<std::string>{"16 670", "941 662", "0 0", "0 0"}));
}

TEST_F(Logos, AMissingReplacementLogoLeavesItsSlotEmptyABrokenOneFallsBack) {
  Write("branches.xml",
        "<data><constant group=\"branches\" name=\"branch1\" value=\"1 2\"/></data>");
  WriteLogo(1, 21);
  Write("logo_3.png", "not a picture");
  // Logo 4's size reads from its header, but its pixels are cut off.
  WriteLogo(4, 24);
  std::ifstream in(folder + "logo_4.png", std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  Write("logo_4.png", whole.substr(0, whole.find("IDAT") + 6));
  PreLoadFrom(folder);
  EXPECT_EQ(Widths(), (std::vector<int>{21, 0, 13, 14}));
  EXPECT_EQ(Places(), (std::vector<std::string>{"1 2", "-", "-", "-"}));
}

}  // namespace
