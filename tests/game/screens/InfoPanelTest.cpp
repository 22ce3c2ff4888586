// The info panel on the shipped layout and art: what it reads, the texts it draws, which
// buttons it enables in which state, and what each button does when the mouse clicks it.
#include "game/screens/HelpWindow.h"
#include "game/screens/InfoPanel.h"
#include "game/screens/PauseDialog.h"
#include "game/play/SavedGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "ScreensWorld.h"
#include "framework/widgets/WidgetManager.h"
#include "game/play/Play.h"
#include "game/screens/MainMenu.h"
#include "game/play/Bonus.h"
#include "game/play/Cursor.h"
#include "game/play/PlayerInfo.h"
#include "game/screens/Profiles.h"
#include "support/EndCapture.h"
#include "support/RecordingAnchor.h"

namespace {

// Fixture for the panel on the real play screen. The bonus data is loaded once per suite, and the
// panel's data once per test. The panel is tied to gPlay, which is sized to 1024 by 768. A
// counting help window stands in as gHelpWindow, so help clicks return at once.
class PanelTest : public ScreensWorld {
 protected:
  // Runs the base suite's setup first, then loads the bonus data once for every test in the suite.
  static void SetUpTestSuite() {
    ScreensWorld::SetUpTestSuite();
    CBonus::LoadData();
  }
  // Order matters: the layout is loaded before the panel is created, and gPlay gets its panel
  // before it is added as a widget, since adding the screen is what brings the panel's buttons
  // onto the widget manager.
  void SetUp() override {
    ScreensWorld::SetUp();
    CInfoPanel::LoadData();
    panel = CInfoPanel::Create(gPlay.get());
    gPlay->infoPanel = panel;
    gPlay->Resize(0, 0, 1024, 768);
    gWidgetManager->AddWidget(gPlay);  // the screen adds its panel's buttons
    help = std::make_shared<CountingHelp>();
    gHelpWindow = help;
  }
  // The global help window and the panel are dropped before the base teardown, so no later test
  // sees this test's objects.
  void TearDown() override {
    gHelpWindow = nullptr;
    panel = nullptr;
    ScreensWorld::TearDown();
  }
  // Linear search over the panel's buttons by id. It returns the first match, or null when the
  // layout has no such id.
  CImageButtonPtr Button(std::int32_t id) const {
    for (const CImageButtonPtr& b : panel->buttons)
      if (b->id == id) return b;
    return nullptr;
  }
  // Clicks the centre of the button's rectangle. A missing id fails the test and the click is
  // skipped. The tests use 1 for the left button and 2 for the right.
  void Click(std::int32_t id, int mouseButton = 1) {
    CImageButtonPtr b = Button(id);
    ASSERT_NE(b, nullptr) << id;
    ClickAt(static_cast<int>(b->x) + b->width / 2, static_cast<int>(b->y) + b->height / 2, mouseButton);
  }
  // The panel's frame: its update with the real milliseconds, then the widgets'.
  void PanelFrame(float ms = 20.0f) {
    // Both arguments get the same value: the first is the game step and the second the real
    // milliseconds, which differ only under slow motion.
    panel->Update(ms, ms);
    Frame(ms);
  }
  // Recording anchors in place of every button's own.
  void ListenToButtons() {
    // Cleared first so a second call does not leave stale anchors. Buttons without a hint get no
    // anchor, and each anchor keeps the id of the hint it replaces.
    anchors.clear();
    for (const CImageButtonPtr& b : panel->buttons) {
      if (!b->hint) continue;
      auto anchor = RecordingAnchor::Create(b->hint->GetId());
      b->hint = anchor;
      anchors.push_back(anchor);
    }
  }
  // The presses the hint rules heard from the buttons: (id, disabled) pairs.
  std::vector<std::vector<std::int32_t>> HintClicks() const {
    // The presses come out in the order of the panel's buttons, not in the order they were heard,
    // which is enough because each case clicks one button.
    std::vector<std::vector<std::int32_t>> out;
    for (const auto& a : anchors) out.insert(out.end(), a->pressClicks.begin(), a->pressClicks.end());
    return out;
  }
  std::vector<std::shared_ptr<RecordingAnchor>> anchors;
  // The least pearls that buy the animal.
  static std::int32_t Cost(std::int32_t bonus) {
    // Tries every count from 0 to 99999 and returns the first one the player can spend. It returns
    // -1 if none buys the animal, which the callers reject with ASSERT_GT.
    CPlayerInfo p;
    for (std::int32_t pearls = 0; pearls < 100000; ++pearls) {
      p.SetPoints(pearls);
      if (p.CanBuyBonus(bonus)) return pearls;
    }
    return -1;
  }

  // The help window whose modal wait ends at once and counts itself.
  struct CountingHelp : CHelpWindow {
    int waits = 0;
    // Counts the call and returns 0 at once, so a help click does not block the test in a modal
    // loop. The argument is ignored.
    int WaitForResult(int remove) override {
      ++waits;
      return 0;
    }
  };
  // Pause dialogs on the screen.
  static int PauseDialogs() {
    // Counts every widget that is a pause dialog, whatever its place in the widget list.
    int n = 0;
    for (const TWidgetPtr& w : gWidgetManager->Widgets())
      if (std::dynamic_pointer_cast<CPauseDialog>(w)) ++n;
    return n;
  }

  CInfoPanelPtr panel;
  std::shared_ptr<CountingHelp> help;
};

TEST_F(PanelTest, ReadsTheShippedLayout) {
  CInfoPanel::LoadData();  // a second load gives the same rows, not two copies
  std::vector<std::int32_t> ids;
  for (const ButtonInfoPtr& info : CInfoPanel::m_ButtonsInfo) ids.push_back(info->id);
  // The layout's own order: the close button, id 13, comes first, and id 12, the minimize button,
  // is absent.
  EXPECT_EQ(ids, (std::vector<std::int32_t>{13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(panel->minimizeButton, nullptr) << "the shipped layout has none";
  ASSERT_NE(panel->closeButton, nullptr);
  EXPECT_EQ(panel->closeButton->x, 1002);
  EXPECT_EQ(panel->snailButton, Button(6));
  EXPECT_EQ(panel->nextIceButton, Button(1));
  // An animal's button carries the index of its bonus, and its plus button carries the same index
  // with isPlus set. Buttons that are no animal's, such as the menu, carry -1.
  EXPECT_EQ(Button(4)->bonusIndex, 0);
  EXPECT_EQ(Button(9)->bonusIndex, 2);
  EXPECT_EQ(Button(9)->isPlus, 1);
  EXPECT_EQ(Button(2)->bonusIndex, -1);
  EXPECT_EQ(Button(2)->text, "Menu");
  EXPECT_EQ(CInfoPanel::m_PointRect.x, 892);
  EXPECT_EQ(CInfoPanel::m_PointRect.w, 108);
  EXPECT_EQ(CInfoPanel::m_PointRect.h, 21);
  EXPECT_EQ(CInfoPanel::m_Level.info_pos->x, 943);
  EXPECT_EQ(CInfoPanel::m_ImagesInfo.size(), 1u);
  ASSERT_NE(panel->pearlHint, nullptr);
  EXPECT_EQ(panel->pearlHint->GetId(), 0);
  EXPECT_EQ(panel->pearlHint->GetPos()->x, 892);
  // A bonus animal's icon is half the face wide.
  ASSERT_NE(Button(4)->overlay, nullptr);
  EXPECT_FLOAT_EQ(Button(4)->overlay->GetWidth(), static_cast<float>(Button(4)->width) / 2);
  EXPECT_EQ(Button(4)->overlay->mirrored, 1);
  EXPECT_EQ(Button(1)->overlay->scale, -1.0f) << "the next-ice icon keeps its size";
  // Exact, case-sensitive names.
  EXPECT_EQ(CInfoPanel::StringToButtonID("id_move_plus"), 11);
  EXPECT_EQ(CInfoPanel::StringToButtonID("ID_MENU"), -1);
  // The name is known even though the shipped layout places no button for it.
  EXPECT_EQ(CInfoPanel::StringToButtonID("id_minimize"), 12);
}

TEST_F(PanelTest, ValueTexts) {
  struct Case {
    std::string got, expected;
  };
  const Case cases[] = {
      {CInfoPanel::ScoreText(0), "^110153195" "00000000" "^255255255" "0"},
      {CInfoPanel::ScoreText(4711), "^110153195" "00000" "^255255255" "4711"},
      {CInfoPanel::ScoreText(123456789), "^255255255" "123456789"},
      {CInfoPanel::ScoreText(1234567890), "^255255255" "1234567890"},
      {CInfoPanel::TwoDigitText(0 + 1), "01"},
      {CInfoPanel::TwoDigitText(9 + 1), "10"},
      {CInfoPanel::TwoDigitText(7), "07"},
      {CInfoPanel::TwoDigitText(123), "123"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST_F(PanelTest, EnablesButtonsByLevelStateStockAndPearls) {
  // The cost is measured rather than written out, so the short-by-one and exact cases follow the
  // data.
  const std::int32_t cost = Cost(CPlayerInfo::kPufferfish);
  ASSERT_GT(cost, 0);
  struct Case {
    std::string what;
    std::int32_t state, started, bonus, pearls, pufferfish;
    // Per id 1..13 (no 12): 'F' fully disabled, 'L' lightly, '-' usable, '?' by that
    // animal's own price.
    std::string looks;
  };
  //                ids: 1 2 3 4 5 6 7 8 9 10 11 13
  const Case cases[] = {
      {"before the start", 6, 0, 0, 1000, 1, "FFFFFFFFFFFF"},
      {"playing", 6, 1, 0, 0, 1, "----L-LLLLL-"},
      {"pearls one short", 6, 1, 0, cost - 1, 0, "---LL-?L?L?-"},
      {"pearls exactly enough", 6, 1, 0, cost, 0, "---L--?L?L?-"},
      {"danger", 3, 1, 0, 0, 1, "L---L-LLLLL-"},
      {"ending", 4, 1, 0, 1000, 1, "FFFFFFFFFFFF"},
      {"bonus level", 6, 1, 1, 1000, 1, "F--FFFFFFFF-"},
  };
  const std::vector<std::int32_t> ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13};
  for (const Case& c : cases) {
    // Every level begins with the buttons fully disabled, as after loading.
    RunLevel(c.state, 0, c.bonus);
    // An update with the level not yet started, before the real state is run.
    panel->Update(0, 0);
    RunLevel(c.state, c.started, c.bonus);
    Player->SetPoints(c.pearls);
    // The four stocks are emptied, then the pufferfish stock is set per case and one snail is
    // given. In "playing", the pufferfish button (id 4) is usable with its one in stock, while its
    // plus button (id 5) is lightly disabled with 0 pearls. With exactly the cost in pearls, id 5
    // becomes usable while id 4, now with no stock, is light.
    for (std::int32_t b = 0; b < 4; ++b) Player->bonusCount[static_cast<std::size_t>(b)] = 0;
    Player->AddBonus(CPlayerInfo::kPufferfish, c.pufferfish);
    Player->AddBonus(CPlayerInfo::kSnail, 1);
    PanelFrame();
    PanelFrame();
    std::string looks;
    for (std::size_t k = 0; k < ids.size(); ++k) {
      CImageButtonPtr b = Button(ids[k]);
      const std::int32_t id = ids[k];
      // A '?' is copied from the expected string, so those buttons are not compared.
      looks += c.looks[k] == '?' ? '?' : (b->fullyDisabled ? 'F' : (b->lightDisabled ? 'L' : '-'));
      // A disabled button stays enabled as a widget, so its hint still answers the mouse. Only the
      // hand cursor follows the disabled state.
      EXPECT_EQ(b->enabled, 1) << "stays under the mouse: " << id;
      EXPECT_EQ(b->handCursor, b->IsDisabled() ? 0 : 1) << id;
    }
    EXPECT_EQ(looks, c.looks) << c.what;
  }
}

TEST_F(PanelTest, ButtonsActOnClicks) {
  // One running level is shared by every case, and its drop count is reset before each case.
  auto level = RunLevel(6);
  panel->Update(0, 0);
  const std::int32_t cost = Cost(CPlayerInfo::kOctopus);
  struct Case {
    std::string what;
    std::function<void()> before;
    std::int32_t id;
    int mouseButton;
    std::function<void()> check;
    std::vector<std::vector<std::int32_t>> hintClicks;
  };
  const Case cases[] = {
      {"menu opens the pause dialog", [] {}, 2, 1, [] { EXPECT_EQ(PauseDialogs(), 1); }, {{2, 0}, {2, 0}}},
      {"menu while carrying does nothing", [] { Cursor->state = CCursor::kCarrying; }, 2, 1,
       [] { EXPECT_EQ(PauseDialogs(), 0); }, {{2, 0}}},
      {"next ice drops a piece", [] {}, 1, 1,
       [&] {
         EXPECT_EQ(level->drops, 1);
         EXPECT_EQ(Player->GetScore(), 10);
         EXPECT_EQ(Player->GetFlags() & CPlayerInfo::kDropNowUsed, CPlayerInfo::kDropNowUsed);
       },
       {{1, 0}}},
      {"a right click acts too", [] {}, 1, 2, [&] { EXPECT_EQ(level->drops, 1); }, {{1, 0}}},
      {"buy an octopus", [&] { Player->SetPoints(cost); }, 11, 1,
       [] {
         EXPECT_EQ(Player->GetBonusCount(CPlayerInfo::kOctopus), 1);
         EXPECT_EQ(Player->GetPoints(), 0);
       },
       {{11, 0}, {11, 0}}},
      {"buying without pearls is refused", [] {}, 11, 1,
       [] { EXPECT_EQ(Player->GetBonusCount(CPlayerInfo::kOctopus), 0); }, {{11, 1}}},
      {"the snail slows time", [] { Player->AddBonus(CPlayerInfo::kSnail, 2); }, 6, 1,
       [&] {
         EXPECT_EQ(Player->GetBonusCount(CPlayerInfo::kSnail), 1);
         EXPECT_FLOAT_EQ(gPlay->slowMotionFactor, 0.5f);
         EXPECT_FLOAT_EQ(gPlay->slowMotionLeft, 10000.0f);
         EXPECT_FLOAT_EQ(panel->snailButton->shadowTotal, 10000.0f);
       },
       {{6, 0}, {6, 0}}},
      {"the pufferfish goes in hand", [] { Player->AddBonus(CPlayerInfo::kPufferfish, 1); }, 4, 1,
       [] { EXPECT_EQ(Cursor->GetState(), CCursor::kPufferfish); }, {{4, 0}, {4, 0}}},
      {"and back", [] { Player->AddBonus(CPlayerInfo::kPufferfish, 1); Cursor->state = CCursor::kPufferfish; }, 4, 1,
       [] { EXPECT_EQ(Cursor->GetState(), CCursor::kFree); }, {{4, 0}, {4, 0}}},
      {"not while carrying a piece",
       [] { Player->AddBonus(CPlayerInfo::kHammerfish, 1); Cursor->state = CCursor::kCarrying; }, 8, 1,
       [] { EXPECT_EQ(Cursor->GetState(), CCursor::kCarrying); }, {{8, 0}, {8, 0}}},
      {"no hammerfish in stock: refused", [] {}, 8, 1, [] { EXPECT_EQ(Cursor->GetState(), CCursor::kFree); },
       {{8, 1}}},
      {"close does nothing while carrying", [] { Cursor->state = CCursor::kCarrying; }, 13, 1, [] {}, {{13, 0}}},
  };
  // Anchors are installed once and kept for all cases. Only their recorded presses are cleared,
  // after each case's frame, so that only the click is heard.
  ListenToButtons();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh player for each case, so stocks, points, score and flags start over.
    Player = std::make_shared<CPlayerInfo>();
    Cursor->state = CCursor::kFree;
    level->drops = 0;
    // Removes any pause dialog an earlier case opened, so PauseDialogs counts only this click's.
    for (const TWidgetPtr& w : gWidgetManager->Widgets())
      if (std::dynamic_pointer_cast<CPauseDialog>(w)) gWidgetManager->RemoveWidget(w);
    c.before();
    PanelFrame();
    for (const auto& a : anchors) a->pressClicks.clear();
    Click(c.id, c.mouseButton);
    c.check();
    EXPECT_EQ(HintClicks(), c.hintClicks);
  }
}

// Counts the registry's calls to kill every balloon.
class CountingHints : public CHintContainer {
 public:
  // Counts the call, then forwards it to the base so the balloons still go.
  void KillHints() override {
    ++killed;
    CHintContainer::KillHints();
  }
  int killed = 0;
};

TEST_F(PanelTest, HelpPausesTheLevelAndRestartsTheClocks) {
  auto hints = std::make_shared<CountingHints>();
  // The counting container becomes the hint registry the panel uses.
  HintContainer = hints;
  auto level = RunLevel(6);
  panel->Update(0, 0);
  PanelFrame();
  Click(3);
  // The help window's wait ran once, every balloon was killed once, and afterwards the help window
  // is hidden and the screen is shown again, unpaused.
  EXPECT_EQ(help->waits, 1);
  EXPECT_EQ(hints->killed, 1);
  EXPECT_EQ(gHelpWindow->visible, 0);
  EXPECT_EQ(gPlay->visible, 1);
  EXPECT_EQ(gPlay->pauseState, 0);
  EXPECT_EQ(Button(3)->visible, 1) << "the panel's buttons come back with the screen";
  // Above 1000 ms shows the screen's clock was set afresh on return, and the level's creator is
  // given the same value.
  EXPECT_GT(gPlay->lastMs, 1000);
  EXPECT_EQ(level->GetCreator()->lastMs, gPlay->lastMs);
}

TEST_F(PanelTest, CloseSavesTheGameInTheLevelAndEnds) {
  ProfileManager->CreateProfile("Ann", 1);
  auto level = RunLevel(6);
  level->levelInfo->number = 3;
  panel->Update(0, 0);
  PanelFrame();
  EndCapture capture;
  // The close click ends the game: the capture returns its exit code, which is 0.
  std::optional<int> code = capture.Run([&] { Click(13); });
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
  // The profile records that its saved game is in a level, and the file is longer than the
  // player's block alone.
  EXPECT_EQ(ProfileManager->GetCurrentProfile()->gameData.inLevel, 1);
  const std::vector<std::uint8_t> game = UserFile("Ann.sav");
  ASSERT_GE(game.size(), 8u);
  EXPECT_GT(game.size(), SavedGameBytes(*Player, nullptr).size()) << "the level block follows the player's";
}

TEST_F(PanelTest, SnailShadowCountsRealTime) {
  auto level = RunLevel(6);
  CImageButtonPtr snail = panel->snailButton;
  snail->SetShadow(10000, -1);
  EXPECT_FLOAT_EQ(snail->shadowTotal, 10000);
  // The shadow counts real time: 10000 - 2500 leaves 7500, where the slowed 1250 would have left
  // 8750.
  panel->Update(1250, 2500);  // slowed step, real milliseconds
  EXPECT_FLOAT_EQ(snail->shadowTime, 7500);
  // A second use 3000 ms after the first: the rest plus 10000 is the new total.
  snail->UpdateShadow(500);
  snail->SetShadow(10000, -1);
  EXPECT_FLOAT_EQ(snail->shadowTotal, 17000);
  EXPECT_FLOAT_EQ(snail->shadowTime, 17000);
  // Running out the whole time clears the total too.
  snail->UpdateShadow(17000);
  EXPECT_FLOAT_EQ(snail->shadowTotal, 0);
  EXPECT_FLOAT_EQ(snail->shadowTime, 0);
  // Hidden at once when the level ends.
  snail->SetShadow(10000, -1);
  level->state = CLevel::kEnding;
  panel->Update(20, 20);
  EXPECT_FLOAT_EQ(snail->shadowTotal, 0);
  EXPECT_FLOAT_EQ(snail->shadowTime, 10000) << "SetShadow(0, 0) keeps the time";
}

TEST_F(PanelTest, DisabledStatesOfAButton) {
  CImageButtonPtr b = Button(8);
  Player->AddBonus(CPlayerInfo::kHammerfish, 1);
  // While fully disabled, a light change and the stock check are both skipped, and the button
  // stays enabled as a widget.
  b->SetFullyDisabled(1);
  b->SetLightDisabled(0);
  EXPECT_EQ(b->lightDisabled, 0);
  EXPECT_EQ(b->handCursor, 0) << "light changes are ignored while fully disabled";
  b->Update(20);
  EXPECT_EQ(b->lightDisabled, 0) << "the stock does not re-evaluate a fully disabled button";
  EXPECT_EQ(b->enabled, 1);
  b->SetFullyDisabled(0);
  // Hammerfish stock 0: clearing the full disable and updating sets the light disable.
  Player->AddBonus(CPlayerInfo::kHammerfish, -1);
  b->Update(20);
  EXPECT_EQ(b->lightDisabled, 1) << "stock 0";
  Player->AddBonus(CPlayerInfo::kHammerfish, 1);
  b->Update(20);
  EXPECT_EQ(b->IsDisabled(), 0) << "usable from its next update";
}

}  // namespace

// ---- Drawing ------------------------------------------------------------------------------------

namespace {

// The panel art is replaced by a solid 144-pixel-wide grey at x 880, reaching the screen's right
// edge. The pearl image is replaced by a solid red square. The pearl lives in static data, so the
// shipped image is saved and put back in TearDown.
class PanelDrawingTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    panel->panelImage = SolidImage(144, 768, kPanel);
    panel->panelPos = Vector2(880, 0);
    savedPearl = CInfoPanel::m_ImagesInfo[0]->image;
    CInfoPanel::m_ImagesInfo[0]->image = SolidImage(10, 10, kPearl);
  }
  void TearDown() override {
    CInfoPanel::m_ImagesInfo[0]->image = savedPearl;
    PanelTest::TearDown();
  }
  // The panel's background first, then the widgets, so the buttons stand over it, and then the
  // frame is read back.
  void DrawPanel() {
    Cls();
    panel->Draw();
    gWidgetManager->Draw();
    Grab();
  }
  // Pixels in a box: how many are near white, how many near the dim zeros' colour, and the
  // x range of each kind.
  struct Ink {
    int bright = 0, dim = 0;
    int brightLeft = 1 << 30, dimRight = -1;
  };
  Ink InkIn(int left, int top, int right, int bottom) const {
    Ink ink;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        const std::uint32_t p = Pixel(x, y);
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // Near white counts as bright. Dim is a blue band where blue exceeds red by more than 40.
        if (r > 200 && g > 200 && b > 200) {
          ++ink.bright;
          ink.brightLeft = std::min(ink.brightLeft, x);
        } else if (r > 70 && r < 150 && g > 110 && g < 190 && b > 150 && b < 235 && b > r + 40) {
          ++ink.dim;
          ink.dimRight = std::max(ink.dimRight, x);
        }
      }
    }
    return ink;
  }
  // The colours carry full alpha, and the pixels read back are compared with the alpha masked off.
  static constexpr std::uint32_t kPanel = 0xFF404040, kPearl = 0xFFFF0000;
  TImagePtr savedPearl;
};

TEST_F(PanelDrawingTest, BackgroundImagesAndTheScore) {
  struct Case {
    std::int32_t score;
    bool dimZeros;
  };
  for (const Case& c : {Case{0, true}, Case{123456789, false}}) {
    Player->SetScore(c.score);
    DrawPanel();
    // Inside the panel, one pixel left of it, which is still the cleared black, and on the pearl.
    ExpectPixels({{890, 10, kPanel & 0xFFFFFF}, {879, 10, 0}, {905, 228, kPearl & 0xFFFFFF}});
    const Ink ink = InkIn(895, 140, 1020, 156);  // the value's line, above its base line
    EXPECT_GT(ink.bright, 10) << c.score;
    if (c.dimZeros) {
      EXPECT_GT(ink.dim, 10);
      EXPECT_LT(ink.dimRight, ink.brightLeft) << "the zeros are dim, the digits bright";
      EXPECT_GT(ink.brightLeft, 950) << "only the last digit is bright";
    } else {
      EXPECT_EQ(ink.dim, 0) << "nine digits: nothing dim";
    }
  }
}

TEST_F(PanelDrawingTest, DisabledLooksAndTheSnailShadow) {
  // A level that has not started: every button fully disabled.
  auto level = RunLevel(6, 0);
  panel->Update(0, 0);  // not started: every button fully disabled
  DrawPanel();
  CImageButtonPtr close = panel->closeButton;
  const int cx = static_cast<int>(close->x) + close->width / 2, cy = static_cast<int>(close->y) + close->height / 2;
  // Fully disabled, the close button draws nothing at its centre, so the panel's grey shows. Once
  // the level starts, something is drawn there.
  EXPECT_EQ(Pixel(cx, cy), kPanel & 0xFFFFFF) << "the close button has no disabled look";
  CImageButtonPtr snail = panel->snailButton;
  const int sx = static_cast<int>(snail->x), sy = static_cast<int>(snail->y);
  const std::uint32_t disabledFace = Pixel(sx + snail->width / 2, sy + 4);

  level->started = 1;
  Player->AddBonus(CPlayerInfo::kSnail, 3);
  PanelFrame();
  DrawPanel();
  EXPECT_NE(Pixel(cx, cy), kPanel & 0xFFFFFF);
  EXPECT_NE(Pixel(sx + snail->width / 2, sy + 4), disabledFace) << "usable: the normal face";
  // Sample points a sixth of the button off its centre, up and to the left and right, read before
  // any shadow.
  const int dx = snail->width / 6, dy = snail->height / 6;
  const int mx = sx + snail->width / 2, my = sy + snail->height / 2;
  const std::uint32_t upperLeft = Pixel(mx - dx, my - dy), upperRight = Pixel(mx + dx, my - dy);
  // A quarter of the cool-down gone: the wedge from twelve to three o'clock is clear.
  snail->SetShadow(10000, -1);
  snail->UpdateShadow(2500);
  DrawPanel();
  // 2500 of 10000 ms gone: the upper left is still under the shadow, and the upper right is as
  // before.
  EXPECT_NE(Pixel(mx - dx, my - dy), upperLeft) << "under the shadow";
  EXPECT_EQ(Pixel(mx + dx, my - dy), upperRight) << "uncovered";
}

}  // namespace
