// The balloon: its size from its text, its place above or below and left or right of the
// anchor point, its fade, its pause and the clicks that end it, drawn for real.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "HintWorld.h"
#include "framework/gfx/GifLoader.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WordWrap.h"
#include "game/foundation/ResourceBinding.h"
#include "game/play/Play.h"
#include "support/OffscreenScreen.h"
#include "support/ResSandbox.h"

namespace {

// Colours carry a full alpha byte, and the checks below mask pixels with 0xFFFFFF so they compare
// only the RGB part.
constexpr std::uint32_t kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

// Each test builds balloons through Make on top of the hint world's level, clock, input and
// sounds, draws them to the offscreen screen through the widget manager, and reads the pixels back
// with GrabScreen.
class Balloon : public HintWorld {
 protected:
  void SetUp() override {
    // Open before the world keeps the program's state: the screen stays open for the test
    // program's later tests, as every test's that draws does.
    ASSERT_TRUE(OpenOffscreenScreen());
    HintWorld::SetUp();
    // The sandbox is made after HintWorld::SetUp and dropped in TearDown before
    // HintWorld::TearDown, so it lives wholly inside the state the world keeps and gives back.
    res_.emplace();
    InitGIFLoader();
    ResetDrawingState();
    SetClsColor(0, 0, 0);
    // The screen starts black, so the drawing test can count any white pixel outside the box as a
    // stray and any dark pixel inside it as text.
    Cls();
    // A white box, a red arrow of the shipped size and a green picture.
    IMAGE_GUI_HINTS_BACK = SolidImage(84, 84, kWhite);
    res_->LoadedImage("IMAGE_GUI_HINTS_ARROW", 68, 49)->data = SolidImage(68, 49, kRed);
    res_->LoadedImage("IMAGE_GUI_HINTS_ARROWUP", 68, 49)->data = SolidImage(68, 49, kRed);
    res_->LoadedImage("IMAGE_MARK", 8, 8)->data = SolidImage(8, 8, kGreen);
  }
  void TearDown() override {
    res_.reset();
    HintWorld::TearDown();
  }
  // The fixed 150 is the fade time in ms: the fade test reaches opacity 128 after 75 ms and 255
  // after 150. A show time of 0 keeps the balloon up.
  static CHintPtr Make(int x, int y, int w, int h, const std::string& text = "", int pause = 0, float show = 5000,
                       int leave = 0) {
    return CHint::Create(x, y, w, h, text, pause, 150, show, leave);
  }
  static void UseShippedFont() { CHint::m_TextFont = TFont::LoadFont("fonts/16.txt"); }
  // The hint font is made current before measuring, because TextHeight measures with whatever font
  // is set.
  static int LineHeight() {
    SetImageFont(CHint::m_TextFont);
    return static_cast<int>(TextHeight("X"));
  }

  // Optional so it can be built and destroyed at chosen points within SetUp and TearDown.
  std::optional<ResSandbox> res_;  // inside the world's kept state
};

TEST_F(Balloon, ItSitsAboveOrBelowItsPointAndReachesRightUnlessTheScreenEndsFirst) {
  const struct {
    const char* why;
    int x, y, w, h;
    float boxX, boxY;
    int boxOffsetY, arrowX, arrowY;
    bool mirrored;
  } cases[] = {
      {"room above, to the right", 300, 400, 200, 80, 295, 280, 0, 5, 71, true},
      {"just room above", 300, 120, 200, 80, 295, 0, 0, 5, 71, true},
      {"no room above: below", 300, 100, 200, 80, 295, 100, 40, 5, 0, true},
      {"near the right edge: to the left", 900, 400, 200, 80, 705, 280, 0, 127, 71, false},
      {"the box just fits to the right", 828, 400, 200, 80, 823, 280, 0, 5, 71, true},
      {"the box just misses", 829, 400, 200, 80, 634, 280, 0, 127, 71, false},
  };
  // Worked numbers: for x=300, y=400, h=80 the box starts 5 left of the point (295) and 120 above
  // it (280), because the balloon is h+40 high with the 49-high arrow at its bottom (71+49=120).
  // At y=100 there are not 120 pixels above, so the box drops 40 below the point and the arrow
  // points up from the top. At x=829 the box would end at 824+200=1024, one more than at x=828,
  // and that flips it left to 829−195=634 with the arrow at 200−68−5=127.
  for (const auto& c : cases) {
    const CHintPtr b = Make(c.x, c.y, c.w, c.h);
    EXPECT_FLOAT_EQ(b->boxX, c.boxX) << c.why;
    EXPECT_FLOAT_EQ(b->boxY, c.boxY) << c.why;
    EXPECT_EQ(b->boxOffsetY, c.boxOffsetY) << c.why;
    EXPECT_EQ(b->arrowX, c.arrowX) << c.why;
    EXPECT_EQ(b->arrowY, c.arrowY) << c.why;
    EXPECT_EQ(b->arrow->id, c.boxOffsetY ? "IMAGE_GUI_HINTS_ARROWUP" : "IMAGE_GUI_HINTS_ARROW") << c.why;
    EXPECT_EQ(b->arrow->mirrored != 0, c.mirrored) << c.why;
    EXPECT_EQ(b->height, c.h + 40) << c.why;
  }
}

TEST_F(Balloon, TheBoxGrowsToItsWrappedTextAndTheTextStaysInsideIt) {
  UseShippedFont();
  const int half = CHint::m_TextFont->GetHeight() / 2;
  const int line = LineHeight();
  // Lines of two short words that only just fit: a narrower line would hold one word.
  const std::string pair = "HHH HHH";
  // Widens one pixel at a time until the pair fits on a single line. This gives the least width
  // that holds both words, and the box adds a half-font-height margin on each side.
  int pairWidth = 10;
  while (WriteWordWrapped(pairWidth, pair, 0, 0, 1, 0) > line) ++pairWidth;
  const int width = pairWidth + 2 * half;
  const std::string text = pair + " " + pair + " " + pair;
  const CHintPtr grown = Make(300, 400, width, 70, text);
  // Three wrapped lines plus both margins plus 15, or the asked 70 if that is larger.
  EXPECT_EQ(grown->BoxHeight(), std::max(70, 3 * line + 2 * half + 15));
  EXPECT_EQ(grown->height, grown->BoxHeight() + 40);
  const CHintPtr kept = Make(300, 400, 300, 200, pair);
  EXPECT_EQ(kept->BoxHeight(), 200) << "the asked height is the least";

  // Drawn: the white box with the text inside, the arrow's tip at the point.
  gWidgetManager = std::make_shared<TWidgetmanager>();
  const CHintPtr b = Make(300, 400, width, 40, text);
  // Setting the state to shown skips the fade-in, so the box draws at full opacity.
  b->state = CHint::kShown;
  gWidgetManager->Draw();
  const TPixmapPtr shot = GrabScreen();
  const int left = static_cast<int>(b->boxX), top = static_cast<int>(b->boxY);
  const int bottom = top + b->BoxHeight();
  int lowestText = -1, whiteOutside = 0, lines = 0;
  bool lastRowDark = false;
  for (int y = 0; y < 768; ++y) {
    bool rowDark = false;
    for (int x = 0; x < 1024; ++x) {
      const std::uint32_t p = shot->ReadPixel(x, y) & 0xFFFFFF;
      const bool inBox = x >= left && x < left + width && y >= top && y < bottom;
      // A pixel with all three channels below 0x80 counts as text, and each run of consecutive
      // dark rows counts as one line.
      if (inBox && (p & 0x808080) == 0) rowDark = true;
      if (!inBox && p == 0xFFFFFF) ++whiteOutside;
    }
    if (rowDark) lowestText = y;
    if (rowDark && !lastRowDark) ++lines;
    lastRowDark = rowDark;
  }
  EXPECT_EQ(shot->ReadPixel(left + 2, top + 2) & 0xFFFFFF, 0xFFFFFFu) << "the box";
  EXPECT_EQ(shot->ReadPixel(left + width - 3, bottom - 3) & 0xFFFFFF, 0xFFFFFFu) << "the box";
  EXPECT_EQ(whiteOutside, 0) << "nothing white outside the box";
  EXPECT_EQ(lines, 3) << "the text is drawn as it was measured: three lines of black";
  EXPECT_LE(lowestText, bottom - half) << "the last line ends above the bottom margin";
  // The balloon starts at x=295 and the arrow 5 further in. Column 301 therefore crosses the red
  // arrow just above the point at y=400 and finds black just below it.
  EXPECT_EQ(shot->ReadPixel(301, 398) & 0xFFFFFF, 0xFF0000u) << "the arrow reaches the point";
  EXPECT_EQ(shot->ReadPixel(301, 402) & 0xFFFFFF, 0u) << "and ends there";
}

// The shipped box is cut into a nine-slice and its middle row of pieces repeats down a tall
// balloon: the fill must join itself there, with no step from one repeat to the next.
TEST_F(Balloon, TheShippedBoxFillsATallBalloonWithoutSteps) {
  UseShippedFont();
  IMAGE_GUI_HINTS_BACK = LoadImage("incbin::images/panel/hints_back.png");
  ASSERT_NE(IMAGE_GUI_HINTS_BACK, nullptr);
  gWidgetManager = std::make_shared<TWidgetmanager>();
  // The backslash-n pairs split the text into six lines, as the height check below expects six
  // line heights.
  const CHintPtr b = Make(300, 700, 320, 40, "Six\\nshort\\nlines\\nof\\nhint\\ntext");
  b->state = CHint::kShown;
  gWidgetManager->Draw();
  const TPixmapPtr drawn = GrabScreen();
  // Drawing once more without the text gives the bare fill. Pixels that are equal in both pictures
  // are taken as fill, so text never enters the comparison.
  const std::string text = b->text;
  b->text = "";
  Cls();
  gWidgetManager->Draw();
  const TPixmapPtr fill = GrabScreen();
  b->text = text;

  const int left = static_cast<int>(b->boxX), top = static_cast<int>(b->boxY), bottom = top + b->BoxHeight();
  // The nine-slice cuts the image into thirds, so a piece is a third of its height. The rows
  // between the top and bottom pieces are the repeated middle.
  const int piece = ImageHeight(IMAGE_GUI_HINTS_BACK) / 3;
  EXPECT_EQ(b->BoxHeight(), 6 * LineHeight() + 2 * (CHint::m_TextFont->GetHeight() / 2) + 15);
  ASSERT_GE(bottom - top - 2 * piece, 3 * piece) << "the middle pieces repeat at least three times";
  // Rows of the repeating part, compared where neither pixel holds text.
  int worst = 0, compared = 0;
  for (int y = top + piece; y + 1 < bottom - piece; ++y)
    for (int x = left; x < left + b->width; ++x) {
      const std::uint32_t a = drawn->ReadPixel(x, y), below = drawn->ReadPixel(x, y + 1);
      if (a != fill->ReadPixel(x, y) || below != fill->ReadPixel(x, y + 1)) continue;
      ++compared;
      // ChannelStep measures the jump between a pixel and the one under it; more than 2 counts as
      // a visible seam.
      worst = std::max(worst, ChannelStep(a, below));
    }
  // At least half of the repeated area must be compared, so the check cannot pass by skipping most
  // pixels.
  EXPECT_GT(compared, (bottom - top - 2 * piece) * b->width / 2);
  EXPECT_LE(worst, 2) << "a step in the fill between neighbouring rows";
}

TEST_F(Balloon, ABalloonBelowItsPointDrawsTheArrowUpAndItsPicturesFromItsTop) {
  gWidgetManager = std::make_shared<TWidgetmanager>();
  // At y=60 there is no 120-pixel room above the point, so the box goes 40 below it and spans y
  // 100 to 180.
  const CHintPtr b = Make(300, 60, 200, 80);
  b->AddImage("IMAGE_MARK", 20, 10);
  b->state = CHint::kShown;
  gWidgetManager->Draw();
  const TPixmapPtr shot = GrabScreen();
  const auto at = [&](int x, int y) { return shot->ReadPixel(x, y) & 0xFFFFFF; };
  EXPECT_EQ(at(301, 62), 0xFF0000u) << "the upward arrow starts at the point";
  EXPECT_EQ(at(400, 60 + 40 + 45), 0xFFFFFFu) << "the box 40 below the point";
  EXPECT_EQ(at(400, 60 + 40 + 81), 0u) << "and 80 high";
  // The picture at (20, 10) lands at 315..322 by 70..77, measured from the balloon's corner (295,
  // 60). Counting from the box would put it 40 lower.
  EXPECT_EQ(at(295 + 20 + 4, 60 + 10 + 4), 0x00FF00u) << "the picture counts from the balloon's top, not the box's";
}

TEST_F(Balloon, ItFadesInStaysFadesOutAndLeaves) {
  const CHintPtr b = Make(300, 400, 200, 80, "", 0, 5000);
  const struct {
    float step;
    int state, opacity, dead;
  } steps[] = {{0, 0, 0, 0},      {75, 0, 128, 0},   {75, 1, 255, 0},   {4999, 1, 255, 0},
               {1, 2, 255, 0},    {100, 2, 85, 0},   {50, 2, 0, 1}};
  // Trace: 75 ms into the 150 ms fade gives 128, and at 150 ms it is shown at 255. After 5000 ms
  // shown it starts fading out, and 100 ms of the fade-out leaves 255·50/150 = 85. Another 50 ms
  // reaches 0 and death.
  for (const auto& s : steps) {
    if (s.step > 0) b->Update(s.step);
    EXPECT_EQ(b->state, s.state) << s.step;
    EXPECT_EQ(b->Opacity(), s.opacity) << s.step;
    EXPECT_EQ(b->IsDead(), s.dead) << s.step;
  }
  // A dead balloon still counts as on screen until its next update.
  EXPECT_EQ(b->onScreen, 1);
  b->Update(20);
  EXPECT_EQ(b->onScreen, 0) << "it leaves at the update after its death";

  const CHintPtr stays = Make(300, 400, 200, 80, "", 0, 0);
  // With a show time of 0, even 100 seconds of updates never start the fade-out.
  for (int k = 0; k < 100; ++k) stays->Update(1000);
  EXPECT_EQ(stays->state, CHint::kShown);
  EXPECT_EQ(stays->IsDead(), 0);
}

TEST_F(Balloon, APausingBalloonHoldsThePlayIgnoresEarlyClicksAndResumesAsItDies) {
  // Both are zeroed, so the values checked after the pause can only come from the pause carrying
  // them along with the clock.
  gPlay->lastMs = 0;
  level->GetCreator()->lastMs = 0;
  sounds.Clear();
  const CHintPtr b = Make(300, 400, 200, 80, "", 1, 5000);
  EXPECT_EQ(sounds.Played(), std::vector<std::string>{"SOUND_PAUSE_HINT_CREATED"});
  EXPECT_EQ(gPlay->pauseState, 1);
  EXPECT_EQ(gWidgetManager->modal, b);
  // The clock and the frame both advance by 500 ms, so the paused play sees time pass yet counts
  // none of it.
  clock.Advance(500);
  Frame(500);
  EXPECT_EQ(gPlay->lastMs, 10500) << "no real time passes for the level";
  EXPECT_EQ(level->GetCreator()->lastMs, 10500) << "nor for the next drop";
  // A click 520 ms after the balloon is made is dropped. The one at 800 ms ends the balloon and
  // lifts the pause.
  input.ClickMouse(1);
  Frame(20);
  EXPECT_EQ(b->IsDead(), 0) << "a click 500 ms in is swallowed";
  Frame(280);
  input.ClickMouse(2);
  Frame(20);
  EXPECT_EQ(b->IsDead(), 1) << "a click 800 ms in ends it";
  EXPECT_EQ(gPlay->pauseState, 0) << "in the same frame";
  // The balloon leaves the screen and gives up the modal slot one frame after it dies.
  Frame(20);
  EXPECT_EQ(b->onScreen, 0);
  EXPECT_EQ(gWidgetManager->modal, nullptr);
}

TEST_F(Balloon, APausingBalloonReplacedBeforeItDiesStillResumesThePlay) {
  const CHintPtr first = Make(300, 400, 200, 80, "", 1);
  HintContainer->AddHintToControl(5, first);
  ASSERT_EQ(gPlay->pauseState, 1);
  // A second balloon on the same control (5) takes the first one's place. The first goes off
  // screen at once, and the pause it started is lifted although it never died.
  HintContainer->AddHintToControl(5, Make(300, 400, 200, 80, "", 0));
  EXPECT_EQ(first->onScreen, 0);
  EXPECT_EQ(gPlay->pauseState, 0);
}

TEST_F(Balloon, ATooltipWhoseAnchorIsLeftClosesWhenThePointerMovesOff) {
  const struct {
    const char* why;
    int pause, leave, hovered, dx, dy;
    bool appearing;
    int dead;
  } cases[] = {
      {"moved 3 to the left", 0, 1, 0, -3, 0, false, 1},
      {"moved 3 down", 0, 1, 0, 0, 3, false, 1},
      {"moved 2", 0, 1, 0, 2, -2, false, 0},
      {"still fading in", 0, 1, 0, -9, 0, true, 0},
      {"the pointer is on the anchor", 0, 1, 1, -9, 0, false, 0},
      {"made to stay", 0, 0, 0, -9, 0, false, 0},
      {"a pausing balloon", 1, 1, 0, -9, 0, false, 0},
  };
  // Each case starts from a polled pointer at (400, 300) so the move after it has a known start. A
  // move of 3 in either direction closes a leaving tooltip, but a move of 2 does not. Fading in, a
  // hovered anchor, a leave of 0 or a pause each keep it open.
  for (const auto& c : cases) {
    input.MoveMouse(400, 300);
    input.Poll();
    const CHintPtr b = Make(300, 400, 200, 80, "", c.pause, 5000, c.leave);
    b->anchorHovered = c.hovered;
    // Cases that are not appearing skip the fade-in; the still-fading case keeps its initial
    // state.
    if (!c.appearing) b->SetState(CHint::kShown);
    input.MoveMouse(400 + c.dx, 300 + c.dy);
    input.Poll();
    b->MouseMove(c.dx, c.dy);
    EXPECT_EQ(b->IsDead(), c.dead) << c.why;
  }
}

TEST_F(Balloon, AClickOnThePlayFieldSpentByTheLevelLeavesATooltip) {
  const CHintPtr b = Make(300, 400, 200, 80);
  input.ClickMouse(1);
  input.Poll();
  // Reading MouseHit here plays the part of the level taking the click, so the update below finds
  // no click left and the tooltip stays.
  EXPECT_EQ(::MouseHit(1), 1);  // the level's click handling takes it first
  gWidgetManager->Update(20);
  EXPECT_EQ(b->IsDead(), 0);
}

}  // namespace
