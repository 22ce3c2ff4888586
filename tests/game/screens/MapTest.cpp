// The campaign map on the shipped layout: the level ranges of its pictures, which dots show
// and open by progress in advance and browse mode, hover and two-click play with the mouse,
// its buttons with the replay warning, and what it draws.
#include "game/screens/Map.h"

#include <gtest/gtest.h>

#include <functional>

#include "ScreensWorld.h"
#include "framework/gfx/Cursor.h"
#include "framework/res/ResManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/LangText.h"
#include "game/foundation/ResourceBinding.h"
#include "game/play/Play.h"
#include "game/screens/MainMenu.h"
#include "game/play/PlayerInfo.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Profiles.h"

namespace {

class MapTest : public ScreensWorld {
 protected:
  void SetUp() override {
    ScreensWorld::SetUp();
    CMap::LoadData();
    gMainMenu = std::make_shared<CMainMenu>();
    gMap = std::make_shared<CMap>();
    gMap->Resize(0, 0, 1024, 768);
    gWidgetManager->AddWidget(gMap);
    ProfileManager->CreateProfile("Ann", 1);
    profile = ProfileManager->GetCurrentProfile();
  }
  void TearDown() override {
    gMainMenu = nullptr;
    ScreensWorld::TearDown();
  }
  // The map shown in a mode, as its callers show it.
  void Show(std::int32_t mode) {
    gMap->SetHided(0);
    gMap->mode = mode;
    gMap->Init();
  }
  // One letter per dot shown: 'S' selected, 'x' off, 'o' plain.
  static std::string Dots() {
    std::string out;
    for (const CDotPtr& d : gMap->dots) out += d->IsSelected() ? 'S' : (d->IsDisabled() ? 'x' : 'o');
    return out;
  }
  static std::vector<std::string> Pictures() {
    std::vector<std::string> out;
    for (const CImagePtr& p : gMap->pictures) out.push_back(p->anim ? p->anim->id : "");
    return out;
  }
  static bool Shows(const std::string& id) {
    for (const std::string& p : Pictures())
      if (p == id) return true;
    return false;
  }
  static std::pair<int, int> DotCentre(int k) {
    const dot_infoPtr& d = CMap::m_DotsInfo[static_cast<std::size_t>(k)];
    return {static_cast<int>(d->pos->x), static_cast<int>(d->pos->y)};
  }
  static std::string CaptionOf(int level) {
    std::string text = GetLangTextStrID("$142");
    text.replace(text.find("%i"), 2, std::to_string(level + 1));
    text.replace(text.find("%s"), 2, GetLangTextStrID(CCampaign::GetLevel(level)->name));
    return text;
  }

  CProfilePtr profile;
};

TEST_F(MapTest, ReadsTheLevelRangesAndDots) {
  struct Range {
    std::string image;
    std::int32_t from, to;
  };
  const Range ranges[] = {
      {"IMAGE_GUI_MAP_BACK", 0, 60},           {"IMAGE_GUI_MAP_CASTLE_OF_SNOW_QUEEN", 0, 58},
      {"IMAGE_GUI_MAP_STONE_ROCK_FROZEN", 0, 29}, {"IMAGE_GUI_MAP_ICEBERGS", 0, 49},
      {"IMAGE_GUI_MAP_WHALES", 50, 59},        {"IMAGE_GUI_MAP_COAST_OF_SAVANNA_FROZEN", 0, 19},
      {"IMAGE_GUI_MAP_TROPIC_ISLANDS_FROZEN", 0, 9}, {"IMAGE_GUI_MAP_ICE", 0, 39},
      {"IMAGE_GUI_MAP_PENGUINS1", 0, 55},      {"IMAGE_GUI_MAP_PENGUINS2", 0, 55},
      {"IMAGE_GUI_CAPTION_PLATE", 0, 60},  // under the caption, for every level
  };
  CMap::LoadData();  // a second load gives the same rows, not two copies
  ASSERT_EQ(CMap::m_ImagesInfo.size(), std::size(ranges));
  for (std::size_t i = 0; i < std::size(ranges); ++i) {
    EXPECT_EQ(CMap::m_ImagesInfo[i]->image, ranges[i].image);
    EXPECT_EQ(CMap::m_ImagesInfo[i]->fromLevel, ranges[i].from) << ranges[i].image;
    EXPECT_EQ(CMap::m_ImagesInfo[i]->toLevel, ranges[i].to) << ranges[i].image;
  }
  ASSERT_EQ(CMap::m_DotsInfo.size(), 60u);
  std::vector<int> big;
  for (std::size_t k = 0; k < 60; ++k)
    if (CMap::m_DotsInfo[k]->isBig) big.push_back(static_cast<int>(k));
  EXPECT_EQ(big, (std::vector<int>{0, 10, 20, 30, 40, 50, 59}));
  EXPECT_EQ(DotCentre(59), (std::pair<int, int>{400, 686}));
  EXPECT_EQ(CMap::m_TextPos->x, 825);
  EXPECT_EQ(CMap::m_TextPos->y, 684);
  // The buttons come from the layout, as children of the map.
  ASSERT_NE(gMap->playButton, nullptr);
  EXPECT_EQ(gMap->playButton->x, 685);
  EXPECT_EQ(gMap->replayButton->width, 240);
  EXPECT_EQ(gMap->children.size(), 3u);
}

TEST_F(MapTest, DotsAndPicturesFollowProgress) {
  struct Case {
    std::string what;
    std::int32_t mode, levelBefore, maxLevel;
    std::string dots;
    bool tropicIslands, whales;
  };
  const std::string o9(9, 'o'), x10(10, 'x');
  const Case cases[] = {
      {"won level 8", CMap::kAdvance, 8, 0, o9 + "S" + "x", true, false},
      {"won level 9", CMap::kAdvance, 9, 0, std::string(10, 'o') + "S" + x10, false, false},
      {"the last level", CMap::kAdvance, 58, 0, std::string(59, 'o') + "S", false, true},
      {"browse, nothing reached", CMap::kBrowse, 30, 0, "S" + x10, true, false},
      {"browse, level 9 reached", CMap::kBrowse, 0, 9, "S" + o9 + std::string(11, 'x'), true, false},
      {"browse, all reached", CMap::kBrowse, 0, 59, "S" + std::string(59, 'o'), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile->maxLevel = c.maxLevel;
    Player->SetLevel(c.levelBefore);
    Show(c.mode);
    EXPECT_EQ(Dots(), c.dots);
    EXPECT_EQ(Shows("IMAGE_GUI_MAP_TROPIC_ISLANDS_FROZEN"), c.tropicIslands);
    EXPECT_EQ(Shows("IMAGE_GUI_MAP_WHALES"), c.whales);
    EXPECT_TRUE(Shows("IMAGE_GUI_MAP_BACK"));
    EXPECT_EQ(gMap->replayButton->disabled, c.mode == CMap::kBrowse ? 1 : 0);
    EXPECT_EQ(gMap->playButton->blink, 1);
  }
  // Advancing records the level reached; a pending load records nothing.
  profile->maxLevel = 0;
  Player->SetLevel(4);
  Show(CMap::kAdvance);
  EXPECT_EQ(profile->GetMaxLevel(), 5);
  profile->pendingLoad = 1;
  Show(CMap::kAdvance);
  EXPECT_EQ(profile->GetMaxLevel(), 5);
}

TEST_F(MapTest, BrowseHoverAndTwoClickPlay) {
  profile->maxLevel = 9;
  Show(CMap::kBrowse);
  EXPECT_EQ(gMap->caption, CaptionOf(0));
  // Hovering a reached dot: hand cursor, its caption; a locked one does nothing.
  const auto [x3, y3] = DotCentre(3);
  input.MoveMouse(x3, y3);
  Frame();
  EXPECT_EQ(gMap->hoverLevel, 3);
  EXPECT_EQ(gMap->dots[3]->IsMouseOn(), 1);
  EXPECT_EQ(gMouse->GetCursor(), 4);
  EXPECT_EQ(gMap->caption, CaptionOf(3));
  const auto [x12, y12] = DotCentre(12);
  input.MoveMouse(x12, y12);
  Frame();
  EXPECT_EQ(gMap->hoverLevel, -1);
  EXPECT_EQ(gMap->dots[3]->IsMouseOn(), 0);
  EXPECT_EQ(gMap->dots[12]->IsMouseOn(), 0);
  EXPECT_EQ(gMouse->GetCursor(), 1);
  EXPECT_EQ(gMap->caption, CaptionOf(0));
  // A click on a locked dot changes nothing.
  input.ClickMouse(1);
  Frames(2);
  EXPECT_EQ(Dots()[0], 'S');
  // The first click chooses, a held button does not click again, the second click plays.
  input.MoveMouse(x3, y3);
  Frame();
  input.PressMouse(1);
  Frames(4);
  input.ReleaseMouse(1);
  Frame();
  EXPECT_EQ(Dots(), "ooo" "S" "oooooo" + std::string(11, 'x'));
  EXPECT_EQ(Player->GetLevel(), 3);
  EXPECT_TRUE(PlayRecorder().loadedLevels.empty());
  EXPECT_EQ(gMap->visible, 1);
  input.ClickMouse(1);
  Frames(2);
  EXPECT_EQ(PlayRecorder().loadedLevels, std::vector<std::int32_t>{3});
  EXPECT_EQ(Player->GetStartLevel(), 3);
  EXPECT_EQ(gMap->visible, 0);
  EXPECT_EQ(gPlay->visible, 1);
  EXPECT_EQ(profile->IsSavedGame(), 1);
}

TEST_F(MapTest, ButtonsAndTheReplayWarning) {
  const auto centre = [](const std::shared_ptr<TDialogButton>& b) {
    return std::pair<int, int>{static_cast<int>(b->x) + b->width / 2, static_cast<int>(b->y) + b->height / 2};
  };
  struct Case {
    std::string what;
    std::function<std::shared_ptr<TDialogButton>()> button;
    std::vector<int> answers;
    std::vector<std::int32_t> loaded;
    bool mapShown;
  };
  const Case cases[] = {
      {"replay, then cancel", [] { return gMap->replayButton; }, {1}, {}, true},
      {"replay, then yes: the previous level again", [] { return gMap->replayButton; }, {0}, {6}, false},
      {"play", [] { return gMap->playButton; }, {}, {7}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayRecorder().loadedLevels.clear();
    input.shown.clear();
    input.answers["replay_warning"].assign(c.answers.begin(), c.answers.end());
    Player = std::make_shared<CPlayerInfo>();
    Player->SetLevel(6);
    Player->SetScore(40);
    Player->SaveStart();
    Player->SetScore(90);
    Show(CMap::kAdvance);  // the map moves on to level 7
    const auto [x, y] = centre(c.button());
    ClickAt(x, y);
    EXPECT_EQ(PlayRecorder().loadedLevels, c.loaded);
    EXPECT_EQ(gMap->visible, c.mapShown ? 1 : 0);
    EXPECT_EQ(input.shown, c.answers.empty() ? std::vector<std::string>{} : std::vector<std::string>{"replay_warning"});
    if (c.answers == std::vector<int>{0}) {
      EXPECT_EQ(Player->GetScore(), 40) << "what the level earned is lost";
    }
  }
  // Menu: the game is saved as made outside a level and the main menu shows.
  Show(CMap::kAdvance);
  gMainMenu->SetHided(1);
  const auto [mx, my] = centre(gMap->menuButton);
  ClickAt(mx, my);
  EXPECT_EQ(gMap->visible, 0);
  EXPECT_EQ(gMainMenu->visible, 1);
  EXPECT_EQ(profile->gameData.inLevel, 0);
  EXPECT_EQ(profile->gameData.savedLevel, Player->GetLevel());
  EXPECT_FALSE(UserFile("Ann.sav").empty());
}

// A game continued onto the map is read only when its level starts: the Menu button there
// must leave its file as it is, not write the fresh player over it.
TEST_F(MapTest, MenuLeavesAContinuedGameNotReadYetAsItsFileHoldsIt) {
  Player->SetLevel(12);
  Player->SetScore(4321);
  ASSERT_TRUE(profile->SaveGame(0));
  const std::vector<std::uint8_t> saved = UserFile("Ann.sav");
  ASSERT_FALSE(saved.empty());
  Player = std::make_shared<CPlayerInfo>();  // as a new start before Continue has read it
  profile->pendingLoad = 1;
  Show(CMap::kAdvance);
  gMainMenu->SetHided(1);
  const auto& menu = gMap->menuButton;
  ClickAt(static_cast<int>(menu->x) + menu->width / 2, static_cast<int>(menu->y) + menu->height / 2);
  EXPECT_EQ(gMainMenu->visible, 1);
  EXPECT_EQ(UserFile("Ann.sav"), saved);
  EXPECT_EQ(profile->gameData.savedLevel, 12);
  // A new game has nothing left to read back.
  profile->ClearSave();
  EXPECT_EQ(profile->pendingLoad, 0);
}

TEST_F(MapTest, CaptionOfAMissingLevel) {
  Player->SetLevel(59);
  Show(CMap::kAdvance);  // one past the last level
  EXPECT_EQ(gMap->caption, "Error: level is missing!");
  Player->SetLevel(-1);
  Show(CMap::kAdvance);
  EXPECT_EQ(gMap->caption, CaptionOf(0));
  EXPECT_EQ(gMap->caption.substr(0, 8), "Level 1:");
}

// ---- Drawing ------------------------------------------------------------------------------------

class MapDrawingTest : public MapTest {
 protected:
  struct Saved {
    TImagePtr* handle;
    TImagePtr image;
  };
  void SetUp() override {
    MapTest::SetUp();
    // Dots of one colour per look, the chart and one cover in colours of their own.
    const std::pair<TImagePtr*, std::uint32_t> looks[] = {
        {&IMAGE_GUI_MAP_SMALLDOT, kPlain},      {&IMAGE_GUI_MAP_BIGDOT, kPlain},
        {&IMAGE_GUI_MAP_SMALLDOT_PRESS, kPress}, {&IMAGE_GUI_MAP_BIGDOT_PRESS, kPress},
        {&IMAGE_GUI_MAP_SMALLDOT_OFF, kOff},    {&IMAGE_GUI_MAP_BIGDOT_OFF, kOff},
        {&IMAGE_GUI_MAP_SMALLDOT_OVER, kOver},  {&IMAGE_GUI_MAP_BIGDOT_OVER, kOver},
    };
    for (const auto& [handle, colour] : looks) {
      saved.push_back({handle, *handle});
      *handle = SolidImage(9, 9, colour);
    }
    // The chart in one colour, the cover of levels 1 to 10 in another, the other pictures
    // left out.
    for (const TResPtr& res : ResManager->entries) {
      if (res->id.rfind("image_gui_map_", 0) != 0 || res->id.find("dot") != std::string::npos) continue;
      savedRes.push_back({res, res->data});
      if (res->id == "image_gui_map_back") res->data = SolidImage(1024, 768, kChart);
      else if (res->id == "image_gui_map_tropic_islands_frozen") res->data = SolidImage(100, 96, kCover);
      else res->data = SolidImage(1, 1, 0);
    }
  }
  void TearDown() override {
    for (const Saved& s : saved) *s.handle = s.image;
    for (auto& [res, data] : savedRes) res->data = data;
    MapTest::TearDown();
  }
  void DrawMap() {
    Cls();
    gWidgetManager->Draw();
    Grab();
  }
  static constexpr std::uint32_t kPlain = 0xFF00FF00, kPress = 0xFFFF0000, kOff = 0xFF808080, kOver = 0xFFFFFF00;
  static constexpr std::uint32_t kChart = 0xFF000080, kCover = 0xFF00FFFF;
  std::vector<Saved> saved;
  std::vector<std::pair<TResPtr, TResData>> savedRes;
};

TEST_F(MapDrawingTest, DrawsTheDotsOfProgressOverTheChart) {
  Player->SetLevel(8);
  Show(CMap::kAdvance);  // level 9: dots 0 to 10
  DrawMap();
  const auto at = [](int k) { return DotCentre(k); };
  ExpectPixels({
      {at(0).first, at(0).second, kPlain & 0xFFFFFF},
      {at(8).first, at(8).second, kPlain & 0xFFFFFF},
      {at(9).first, at(9).second, kPress & 0xFFFFFF},
      {at(10).first, at(10).second, kOff & 0xFFFFFF},
      {at(11).first, at(11).second, kChart & 0xFFFFFF},  // not shown yet
      {at(0).first + 4, at(0).second + 4, kPlain & 0xFFFFFF},  // 9 x 9 around the centre
      {at(0).first + 5, at(0).second, kChart & 0xFFFFFF},
      {60, 70, kCover & 0xFFFFFF},  // the cover of levels 1 to 10, at 50 65
      {49, 70, kChart & 0xFFFFFF},
  });
  // Once level 10 is reached the cover is gone.
  Player->SetLevel(9);
  Show(CMap::kAdvance);
  DrawMap();
  ExpectPixels({{60, 70, kChart & 0xFFFFFF}, {at(10).first, at(10).second, kPress & 0xFFFFFF}});
  // Hovered in browse mode a reached dot shows its over look.
  profile->maxLevel = 9;
  Show(CMap::kBrowse);
  input.MoveMouse(at(2).first, at(2).second);
  Frame();
  DrawMap();
  ExpectPixels({{at(2).first, at(2).second, kOver & 0xFFFFFF}, {at(0).first, at(0).second, kPress & 0xFFFFFF}});
  // The caption: light pixels around the anchor, centred on x 825.
  PixelBox caption;
  for (int y = 684; y < 710; ++y)  // the play button starts at 710
    for (int x = 600; x < 1024; ++x)
      if ((Pixel(x, y) & 0xFF) > 0xC0 && ((Pixel(x, y) >> 16) & 0xFF) > 0xC0) {
        caption.left = std::min(caption.left, x);
        caption.right = std::max(caption.right, x);
      }
  ASSERT_FALSE(caption.Empty());
  EXPECT_NEAR((caption.left + caption.right) / 2.0, 825.0, 6.0);
}

}  // namespace
