// A tour of the whole game for people to look at: the real start-up opens the window,
// the input double and the fake clock drive the screens with a fixed frame step, and the
// frame is read back at the moments worth seeing. It runs only when VANTOREL_SCREENSHOTS
// names a folder; scripts/screenshots.sh runs it under Xvfb with a real X window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tiling.h"
#include "framework/core/FrameSync.h"
#include "framework/core/MainLoop.h"
#include "framework/gfx/Cursor.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/System.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/Constants.h"
#include "game/screens/MainMenu.h"
#include "game/screens/StandardDialog.h"
#include "game/foundation/Startup.h"
#include "game/hints/Hint.h"
#include "game/play/Cursor.h"
#include "game/play/Element.h"
#include "game/play/Level.h"
#include "game/play/Play.h"
#include "game/play/PlayerInfo.h"
#include "game/scenery/Feedback.h"
#include "game/scenery/LevelComplete.h"
#include "game/scenery/StartLevel.h"
#include "game/screens/InfoPanel.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/Map.h"
#include "game/screens/Profiles.h"
#include "../foundation/TempHome.h"
#include "support/FakeAudio.h"
#include "support/FakeClock.h"
#include "support/DialogAnswers.h"
#include "WindowShots.h"

namespace {

constexpr float kStep = kTourStep;

// The player has seen the stories and the help: no window stops a level from starting.
constexpr std::int32_t kEverythingShown = CPlayerInfo::kHelpOffered | CPlayerInfo::kHelpOfferedAgain |
                                          CPlayerInfo::kStartGameShown | CPlayerInfo::kLastLevelShown |
                                          CPlayerInfo::kBonusLevelIntroShown;

class ScreenshotTour : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("VANTOREL_SCREENSHOTS");
    if (!dir || !*dir) GTEST_SKIP() << "VANTOREL_SCREENSHOTS names no folder: no tour";
    folder = dir;
    std::filesystem::create_directories(folder);
    // A profile exists already, so start-up asks for none.
    std::filesystem::create_directories(home.UserFolder());
    std::filesystem::copy_file(std::string(VANTOREL_FIXTURES) + "/profiles/first_run.dat",
                               home.UserFolder() + "saves.dat");
  }

  // As the orderly end does: the running level and a carried piece go while the hint
  // registry their pieces are registered in still stands.
  void TearDown() override {
    if (gPlay) gPlay->level = nullptr;
    if (Cursor) Cursor->element = nullptr;
  }

  // One frame exactly as the main loop runs it.
  void Frame() {
    clock.Advance(static_cast<std::int64_t>(kStep));
    FrameWorkStep();
  }
  void Frames(int n) {
    for (int k = 0; k < n; ++k) Frame();
  }
  void FramesFor(float ms) { Frames(static_cast<int>(ms / kStep)); }

  // On an X screen of another size than the game's, where full screen scales the game,
  // each shot is also kept as the X server shows it (name_scaled.png).
  TPixmapPtr Shot(const std::string& name) {
    const TPixmapPtr frame = ShootWindow(folder, name, false);
    if (!frame || !OnX11()) return frame;
    const TPixmapPtr shown = XServerPicture(folder);
    scaled = shown && (shown->Width() != frame->Width() || shown->Height() != frame->Height());
    if (scaled) SavePixmapPNG(*shown, folder + "/" + name + "_scaled.png");
    return frame;
  }

  void Click(int x, int y) {
    input.MoveMouse(x, y);
    Frames(2);
    input.ClickMouse(1);
    // The click reaches the game at the end of the next frame; the press acts in the frame
    // after, the release in the third (a move before that would take the release elsewhere).
    Frames(3);
  }
  void ClickWidget(const TWidget& w) { Click(static_cast<int>(w.x) + w.width / 2, static_cast<int>(w.y) + w.height / 2); }

  static std::shared_ptr<CLevelComplete> Ending() { return RunningEnding(); }
  std::shared_ptr<CStartLevel> Intro() const {
    for (const CLevelEffectPtr& e : gPlay->GetLevel()->effects)
      if (auto intro = std::dynamic_pointer_cast<CStartLevel>(e)) return intro;
    return nullptr;
  }

  // Starts level n from the campaign map, as its Play button does.
  void PlayFromMap(int n) {
    gMainMenu->SetHided(1);
    gHelpWindow->SetHided(1);
    Player->AddFlags(kEverythingShown);
    Player->SetLevel(n);
    gMap->mode = CMap::kBrowse;
    gMap->Play_();
    ASSERT_NE(gPlay->GetLevel(), nullptr);
    ASSERT_EQ(gPlay->GetLevel()->GetNumber(), n);
  }
  // Frames until the opening titles have gone and the level runs.
  void UntilStarted() {
    for (int k = 0; k < 1000 && !gPlay->GetLevel()->IsStarted(); ++k) Frame();
    ASSERT_EQ(gPlay->GetLevel()->IsStarted(), 1);
  }
  // Wins the level by filling what is left of its pattern, then follows the real ending to
  // the middle of the melt and to the melted location.
  void WinAndMelt(const std::string& name) {
    gPlay->GetLevel()->CompleteLevel();
    for (int k = 0; k < 50 && !Ending(); ++k) Frame();
    ASSERT_NE(Ending(), nullptr) << "the full pattern ends the level";
    const float meltStart = GetConstantFloat("level_complete_effect", "start_melt");
    const float meltTime = GetConstantFloat("level_complete_effect", "melt_time");
    while (Ending() && Ending()->time < meltStart + meltTime / 2) Frame();
    Shot(name + "_melting");
    while (Ending() && Ending()->time < meltStart + meltTime + 400) Frame();
    ASSERT_NE(Ending(), nullptr) << "the ending still runs";
    Shot(name + "_melted");
  }
  // The campaign map as a won level leaves it: in advance mode, on the next level.
  void MapAfterWinning(int n) {
    gPlay->SetHided(1);
    Player->SetLevel(n);
    gMap->SetHided(0);
    gMap->mode = CMap::kAdvance;
    gMap->Init();
  }

  // Half the level's pattern, from the left, set with the pieces of its own drop table as
  // the island's grid takes them.
  void FillHalfThePattern() {
    const CLevelPtr level = gPlay->GetLevel();
    const CLevelInfoPtr info = level->levelInfo;
    levels::TriangleMask pattern;
    for (int c = 0; c < CLevelInfo::kColumns; ++c)
      for (int r = 0; r < CLevelInfo::kRows; ++r) pattern.set(c, r, info->grid[c][r] != 0);
    std::vector<int> typeIds;
    for (const CChancePtr& chance : info->drop->chances)
      if (chance->type - 1 != 0) typeIds.push_back(chance->type - 1);
    levels::Tiling tiling = levels::tile(pattern, typeIds, 2'000'000);
    ASSERT_EQ(tiling.outcome, levels::ExactCover::Outcome::Solved);
    const auto leftmost = [](const levels::Placement& p) {
      int c = 1 << 20;
      for (const levels::Cell& cell : p.cells) c = std::min(c, cell.column);
      return c;
    };
    std::sort(tiling.pieces.begin(), tiling.pieces.end(),
              [&](const levels::Placement& a, const levels::Placement& b) { return leftmost(a) < leftmost(b); });
    CGrid& grid = *level->grid;
    const TVector2 off = grid.offset ? *grid.offset : TVector2{};
    std::size_t covered = 0;
    for (const levels::Placement& p : tiling.pieces) {
      if (2 * covered >= pattern.count()) break;
      CElementPtr piece = CElement::Element(p.type, 0);
      piece->rotation = p.direction;
      const TVector2Ptr pivot = piece->GetGridCenter();
      piece->SetPos(TVector2{off.x + static_cast<float>(20 * p.anchorColumn) + pivot->x,
                             off.y + static_cast<float>(35 * p.anchorRow) + pivot->y});
      std::int32_t pearlTaken = 0, notOnPattern = 0;
      ASSERT_EQ(grid.AddElement(piece, pearlTaken, notOnPattern), 1) << "type " << p.type;
      covered += p.cells.size();
    }
  }

  std::string folder;
  bool scaled = false;
  TempHome home;
  DialogAnswers input{&clock};  // the game's own dialogs are answered as they come
  FakeAudio audio;
  FakeClock clock{1000};
};

TEST_F(ScreenshotTour, TheGameFromTheMenuThroughTheCampaign) {
  ASSERT_EQ(StartGame(), 0);
  const char* driver = SDL_GetCurrentVideoDriver();
  std::printf("video driver %s\n", driver ? driver : "(none)");
  gFrameSync = std::make_shared<FixedStep>();
  CProfilePtr profile = ProfileManager->GetCurrentProfile();
  ASSERT_NE(profile, nullptr);
  profile->SetShowHints(0);
  input.MoveMouse(980, 740);

  // The main menu, first as the X server shows it.
  FramesFor(1500);
  const TPixmapPtr menu = Shot("menu");
  if (OnX11() && !scaled) ExpectXServerShows(menu, folder);

  // Both help pages.
  gHelpWindow->page = 1;
  gHelpWindow->FlipPage();
  gHelpWindow->SetHided(0);
  FramesFor(3000);
  Shot("help_page1");
  // Each caption and click mark of page 1 at a moment it shows, as the scenes play on.
  const struct {
    const char* name;
    std::function<bool(const CHelpWindow&)> shows;
  } moments[] = {
      {"help_page1_left_click", [](const CHelpWindow& h) { return h.frame1Step == 1; }},
      {"help_page1_right_click", [](const CHelpWindow& h) { return h.frame1Step == 2; }},
      {"help_page1_piece_taken", [](const CHelpWindow& h) { return h.frame2Time >= 2100 && h.frame2Time <= 2600; }},
      {"help_page1_wood", [](const CHelpWindow& h) { return h.frame2Time >= 11550 && h.frame2Time <= 11750; }},
      {"help_page1_bonus_used", [](const CHelpWindow& h) { return h.frame4Step == 2; }},
      {"help_page1_bonus_space", [](const CHelpWindow& h) { return h.frame4Step == 5; }},
      {"help_page1_bonus_bought", [](const CHelpWindow& h) { return h.frame4Step == 9; }},
      {"help_page1_next_ice", [](const CHelpWindow& h) { return h.frame5Step == 3; }},
      // The pieces that fall in just clear of the captions.
      {"help_page1_lane_full", [](const CHelpWindow& h) { return h.frame3Time >= 660 && h.frame3Time <= 760; }},
      {"help_page1_new_piece",
       [](const CHelpWindow& h) { return h.frame5Step == 4 && h.frame5Time >= 2300 && h.frame5Time <= 2440; }},
  };
  for (const auto& moment : moments) {
    for (int k = 0; k < 1000 && !moment.shows(*gHelpWindow); ++k) Frame();
    ASSERT_TRUE(moment.shows(*gHelpWindow)) << moment.name;
    Frames(2);
    Shot(moment.name);
  }
  // The window's buttons come with its layout; until then the page turns as they turn it.
  if (gHelpWindow->page2Button) ClickWidget(*gHelpWindow->page2Button);
  else gHelpWindow->FlipPage();
  ASSERT_EQ(gHelpWindow->page, 1);
  input.MoveMouse(980, 740);
  FramesFor(2000);
  Shot("help_page2");
  gHelpWindow->SetHided(1);

  // Level 1: its titles dropping in, the level after them, its ending; then the map.
  PlayFromMap(0);
  while (Intro() && Intro()->time < 500) Frame();
  Shot("level01_titles");
  UntilStarted();
  FramesFor(600);
  Shot("level01_start");
  WinAndMelt("level01");
  MapAfterWinning(0);
  FramesFor(1000);
  Shot("map_after_level01");

  for (int n : {14, 30, 44, 59}) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d", n + 1);
    PlayFromMap(n);
    if (n == 59) {
      // The finale's titles in place: the location's name and the level's own.
      while (Intro() && Intro()->time < 2500) Frame();
      Shot(std::string(name) + "_titles");
    }
    UntilStarted();
    FramesFor(600);
    Shot(std::string(name) + "_start");
    if (n == 30) {
      // A level in play: pieces in the lane, half the pattern set, pearls, a carried piece.
      // The next-ice button brings pieces sooner, as a player presses it.
      for (int k = 0; k < 6; ++k) {
        ClickWidget(*gPlay->infoPanel->nextIceButton);
        FramesFor(900);
      }
      FramesFor(3000);
      FillHalfThePattern();
      // A pearl on one of the cells still free.
      gPlay->GetLevel()->grid->AddPearl()->threshold = 0;
      gPlay->GetLevel()->grid->CalcCompletePercent();
      Player->SetPoints(7);
      Player->SetScore(2350);
      // A floating piece taken up: the pieces bob, so the aim is taken again just before
      // the click; a piece whose middle is not ice is passed over for the next one.
      const CPipelinePtr lane = gPlay->GetLevel()->pipeline;
      std::vector<CElementPtr> floating;
      for (const CPipelineElementPtr& w : lane->elements)
        if (w->inWater && w->spacePos >= 0) floating.push_back(w->element);
      ASSERT_FALSE(floating.empty()) << "no piece floats in the lane";
      for (std::size_t attempt = 0; attempt < 3 * floating.size() && Cursor->GetState() != CCursor::kCarrying; ++attempt) {
        const CElementPtr piece = floating[attempt % floating.size()];
        input.MoveMouse(static_cast<int>(piece->GetPos()->x), static_cast<int>(piece->GetPos()->y));
        Frame();
        input.MoveMouse(static_cast<int>(piece->GetPos()->x), static_cast<int>(piece->GetPos()->y));
        input.ClickMouse(1);
        Frames(2);
      }
      EXPECT_EQ(Cursor->GetState(), CCursor::kCarrying);
      input.MoveMouse(720, 470);
      FramesFor(1500);
      Shot("level31_play");
    }
    WinAndMelt(name);
  }

  // The tension of a filling lane: pieces come quickly until it is four fifths full, then
  // no more, and the snow, the dark clouds and the dark sky come.
  PlayFromMap(22);
  UntilStarted();
  const CLevelPtr tense = gPlay->GetLevel();
  tense->creator->interval = 700;
  for (int k = 0; k < 3000 && tense->pipeline->GetFullPercents() < 0.82f; ++k) Frame();
  tense->creator->interval = 1e9f;
  tense->creator->countdown = 1e9f;
  ASSERT_LT(tense->pipeline->GetFullPercents(), 1.0f);
  for (int k = 0; k < 1000 && tense->feedback->band < 2; ++k) Frame();
  EXPECT_EQ(tense->feedback->band, 2);
  FramesFor(8000);
  Shot("tense");

  // The map once the whole campaign is won, the last level chosen.
  gPlay->SetHided(1);
  ProfileManager->LevelReached(CCampaign::EnumLevels() - 1);
  gMap->mode = CMap::kBrowse;
  gMap->Init();
  gMap->SetHided(0);
  const dot_infoPtr last = CMap::m_DotsInfo.back();
  Click(static_cast<int>(last->pos->x), static_cast<int>(last->pos->y));
  input.MoveMouse(980, 740);
  FramesFor(1000);
  Shot("map_after_level60");

  // The animals' prices on a level in play: each buy button's tooltip as the pointer rests
  // on it, then the tutorial of its first purchase as it is pressed. The player has seen
  // every other tutorial and has pearls for every animal.
  PlayFromMap(1);
  UntilStarted();
  profile->SetShowHints(1);
  for (std::int32_t key = 1; key <= 24; ++key)
    if (key < 2 || key > 5) Player->InsertCustomData(key);  // 2 to 5: the first purchases
  Player->SetPoints(40);
  const auto balloon = [] {
    for (const TWidgetPtr& w : gWidgetManager->Widgets())
      if (const auto b = std::dynamic_pointer_cast<CHint>(w); b && !b->IsDead()) return b;
    return CHintPtr();
  };
  const struct {
    const char* animal;
    std::int32_t button;
  } buyButtons[] = {{"pufferfish", CInfoPanel::kBuyPufferfish},
                    {"snail", CInfoPanel::kBuySnail},
                    {"hammerfish", CInfoPanel::kBuyHammerfish},
                    {"octopus", CInfoPanel::kBuyOctopus}};
  for (const auto& buy : buyButtons) {
    CImageButtonPtr button;
    for (const CImageButtonPtr& b : gPlay->infoPanel->buttons)
      if (b->id == buy.button) button = b;
    ASSERT_NE(button, nullptr) << buy.animal;
    input.MoveMouse(static_cast<int>(button->x) + button->width / 2, static_cast<int>(button->y) + button->height / 2);
    FramesFor(500);
    ASSERT_NE(balloon(), nullptr) << buy.animal << ": no tooltip";
    EXPECT_EQ(balloon()->pause, 0) << buy.animal;
    Shot(std::string("price_") + buy.animal + "_tooltip");
    input.ClickMouse(1);
    FramesFor(500);
    ASSERT_NE(balloon(), nullptr) << buy.animal << ": no tutorial";
    EXPECT_EQ(balloon()->pause, 1) << buy.animal;
    Shot(std::string("price_") + buy.animal + "_first");
    // The tutorial goes with a click once it has stood its while.
    FramesFor(800);
    input.MoveMouse(700, 120);
    Frames(2);
    input.ClickMouse(1);
    FramesFor(500);
  }
}

}  // namespace
