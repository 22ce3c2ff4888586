// The in-game screen driven as a player drives it: the input double's mouse and keys, the
// widget manager's dispatch and a fixed frame step. Clicks on birds and into the fire,
// the L key, slow motion, the lost and finished flows, and a level started from the menu.
#include "game/play/Play.h"
#include "game/scenery/Bird.h"
#include "game/screens/Map.h"
#include "game/screens/Profiles.h"

#include "../foundation/TempHome.h"
#include "LevelWorld.h"
#include "framework/gfx/Cursor.h"
#include "framework/platform/Embedded.h"
#include "framework/platform/System.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/HomeFolder.h"
#include "framework/core/FrameSync.h"
#include "framework/xml/XMLReader.h"
#include "game/foundation/LangText.h"
#include "game/screens/LayoutBuilders.h"
#include "game/screens/MainMenu.h"
#include "game/screens/RecordTable.h"
#include "game/screens/StatisticsWindow.h"
#include "game/play/ElementType.h"
#include "game/play/Fire.h"
#include "game/play/SavedGame.h"

namespace {

class PlayScreenTest : public LevelWorld {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    // The level's dialogs are the real ones, answered by the input double.
    TDialogHelper::XML = qxReadXML("properties/gui.xml", 1);
    TDialogHelper::XML2 = qxReadXML("properties/mainmenu.xml", 1);
    ShowScreen();
    // The level's end runs its windows' timelines in the dialogs' own frames.
    gFrameSync = std::make_shared<TFrameSync>();
    FPSCounter = std::make_shared<TFPSCounter>();
    Statistics::StatIniter();
    CRecord::Constants();
    input.defaults["in_game_try_again"] = 1;  // try again
  }
  // Levels of a small block pattern whose fire stands at (40, 480); the screen starts the
  // first.
  void BuildSmall(int count = 1) {
    CCampaign::LoadFrom({});
    for (int n = 0; n < count; ++n) {
      CLevelInfoPtr record = BlockLevel(0, 3, 0, 1);
      record->number = n;
      record->location->firePos = Vector2(40, 480);
      CCampaign::m_LevelsInfo.push_back(record);
    }
    Start(0);
  }
  void Start(int n) {
    gPlay->LoadLevel(n);
    level = gPlay->GetLevel();
    level->pipeline->water->anim = StillWave();
    input.shown.clear();
  }
  // Frames until the level's ending (ten seconds at most, then its outcome) has shown a
  // window.
  void UntilADialog() {
    for (int k = 0; k < 1000 && input.shown.empty(); ++k) Frame();
  }
  // A bird of 50 points at (500, 200).
  CBirdPtr AddBird() {
    auto bird = CBird::Create("", Vector2(500, 200), Vector2(0, 0), 50, nullptr, 0);
    bird->anim = std::make_shared<TAnimImage>();  // a 40 x 40 frame centred on the bird
    bird->anim->width = 40;
    bird->anim->height = 40;
    level->birds->birds.push_back(bird);
    return bird;
  }
  void Started() {
    for (int k = 0; k < 500 && !gPlay->GetLevel()->IsStarted(); ++k) Frame();
    ASSERT_EQ(gPlay->GetLevel()->IsStarted(), 1);
  }
};

TEST_F(PlayScreenTest, ABirdClickScoresTheBirdAndAFireClickBurnsTheCarriedPiece) {
  BuildSmall();
  Started();
  const CBirdPtr bird = AddBird();
  ClickAt(505, 195);
  EXPECT_EQ(bird->dead, 1);
  EXPECT_EQ(Player->GetScore(), 50);
  EXPECT_EQ(Cursor->GetState(), CCursor::kFree);

  auto flame = std::make_shared<TAnimImage>();
  flame->width = 84;
  flame->height = 120;
  level->pipeline->fire->flame = flame;
  level->pipeline->fire->UpdateScale();
  const TRect lit = level->pipeline->fire->flameRect;
  ASSERT_GT(lit.w, 0);
  input.MoveMouse(static_cast<int>(lit.x + lit.w / 2), static_cast<int>(lit.y + lit.h / 2));
  Frame();
  Cursor->SetState(CCursor::kCarrying);
  Cursor->element = CElement::Element(2, 0);
  input.ClickMouse(1);
  Frame();
  EXPECT_EQ(Cursor->GetState(), CCursor::kFree);
  EXPECT_EQ(Cursor->GetElement(), nullptr) << "burnt";
  EXPECT_NE(Player->GetFlags() & CPlayerInfo::kFireUsed, 0);
}

TEST_F(PlayScreenTest, ThePauseHoldsTheLevelAndItsClicks) {
  BuildSmall();
  Started();
  const CBirdPtr bird = AddBird();
  gPlay->PauseState(1);
  const float blink = level->grid->blinkTimer;
  ClickAt(500, 200);
  EXPECT_EQ(bird->dead, 0);
  EXPECT_FLOAT_EQ(level->grid->blinkTimer, blink);
  EXPECT_EQ(gPlay->lastMs, Millisecs()) << "the clock follows the pause";
  gPlay->PauseState(0);
  Frame();
  EXPECT_FLOAT_EQ(level->grid->blinkTimer, blink - 20) << "no step for the pause";
}

// The L key loses the level at once; try again restarts it, the main menu answer leaves,
// and a second loss in a row asks the player to stay first.
TEST_F(PlayScreenTest, TheLKeyLosesTheLevelAtOnce) {
  BuildSmall(2);
  Started();
  gMainMenu = std::make_shared<CMainMenu>();
  input.TypeKey(KEY_A + ('L' - 'A'));
  Frame();
  EXPECT_EQ(level->GetState(), CLevel::kLost) << "no ending state";
  EXPECT_EQ(level->IsWinning(), 0);
  Frame();
  EXPECT_EQ(input.shown, std::vector<std::string>{"in_game_try_again"});
  ASSERT_NE(gPlay->GetLevel(), level) << "tried again";
  EXPECT_EQ(gPlay->GetLevel()->GetState(), CLevel::kPlaying);
  EXPECT_EQ(gPlay->pauseState, 0);
  EXPECT_EQ(Player->GetLostCount(), 1);

  input.defaults["in_game_try_again"] = 0;  // main menu
  level = gPlay->GetLevel();
  Started();
  input.shown.clear();
  input.TypeKey(KEY_A + ('L' - 'A'));
  Frames(2);
  EXPECT_EQ(input.shown, (std::vector<std::string>{"in_game_try_again", "do_not_leave"}));
  EXPECT_EQ(gPlay->visible, 0);
  EXPECT_EQ(gMainMenu->visible, 1);
  EXPECT_EQ(gPlay->pauseState, 0);
}

// The snail's slow motion: the step falls to half over a second, an extension keeps it
// there, and the level's end stops it with one still frame. The grid's blink timer counts
// the steps the level is given.
TEST_F(PlayScreenTest, SlowMotionRampsInOnceAndEndsWithTheLevel) {
  BuildSmall();
  Started();
  const auto stepOfNextFrame = [&] {
    const float before = level->grid->blinkTimer;
    Frame();
    return before - level->grid->blinkTimer;
  };
  gPlay->SetPause(0.5f, 10000);
  EXPECT_NEAR(stepOfNextFrame(), 20.0f, 0.01f) << "the ramp starts at 1";
  Frames(49);
  EXPECT_NEAR(stepOfNextFrame(), 10.0f, 0.01f) << "half after a second";
  gPlay->SetPause(0.5f, 5000);
  EXPECT_NEAR(stepOfNextFrame(), 10.0f, 0.01f) << "an extension does not ramp in again";
  EXPECT_NEAR(gPlay->slowMotionLeft, 10000 - 52 * 20 + 5000, 0.01f);
  level->CompleteLevel();
  Frame();
  EXPECT_EQ(level->GetState(), CLevel::kEnding);
  EXPECT_NEAR(stepOfNextFrame(), 0.0f, 0.01f) << "one frame without a step";
  EXPECT_EQ(gPlay->slowMotionLeft, 0.0f);
}

TEST_F(PlayScreenTest, AFinishedLevelShowsItsStatisticsThenTheNextLevel) {
  BuildSmall(2);
  Started();
  Cursor->SetState(CCursor::kCarrying);
  Cursor->element = CElement::Element(2, 0);
  level->CompleteLevel();
  UntilADialog();
  EXPECT_EQ(input.shown, (std::vector<std::string>{"statistics_window"}));
  EXPECT_EQ(gPlay->visible, 0) << "the map takes over";
  // The map moves the player on and its Play starts that level.
  Player->SetLevel(1);
  gPlay->SetHided(0);
  gPlay->LoadLevel(Player->GetLevel());
  EXPECT_EQ(input.shown, (std::vector<std::string>{"statistics_window", "last_level"}));
  ASSERT_NE(gPlay->GetLevel(), level);
  EXPECT_EQ(gPlay->GetLevel()->GetNumber(), 1);
  EXPECT_EQ(gPlay->visible, 1);
  EXPECT_EQ(Player->GetConsecutivelyWinCount(), 1);
}

TEST_F(PlayScreenTest, WinningTheLastLevelEndsTheCampaignAtTheMainMenu) {
  BuildSmall(1);
  Started();
  gMainMenu = std::make_shared<CMainMenu>();
  gMainMenu->SetHided(1);
  level->CompleteLevel();
  UntilADialog();
  EXPECT_EQ(input.shown, (std::vector<std::string>{"statistics_window", "win_game", "records"}));
  EXPECT_EQ(gPlay->visible, 0);
  EXPECT_EQ(gMainMenu->visible, 1);
}

// The bonus level whose time ran out is finished, not lost.
TEST_F(PlayScreenTest, ABonusLevelOutOfTimeGoesToItsStatistics) {
  CCampaign::LoadFrom({});
  CLevelInfoPtr record = BlockLevel(0, 3, 0, 1);
  record->bonus = 1;
  record->time = 1;
  record->number = 0;
  CCampaign::m_LevelsInfo.push_back(record);
  Start(0);
  Started();
  gMainMenu = std::make_shared<CMainMenu>();
  UntilADialog();
  ASSERT_FALSE(input.shown.empty());
  EXPECT_EQ(input.shown.front(), "bonus_statistics_window");
}

// A new game starts the first level with its welcome; the main menu's Continue (as the
// map's Play after it) marks the saved game for the level start, which takes it up again.
TEST_F(PlayScreenTest, TheFirstLevelStartsAndTheSavedOneContinues) {
  TempHome home;
  PrepareUserFolder();
  CElementType::LoadData();
  UseLaneWidePictures();
  CCampaign::LoadData();
  ProfileManager = std::make_shared<CProfileManager>();
  ProfileManager->CreateProfile("Player", 1);
  ProfileManager->current->ClearSave();
  gPlay->LoadLevel(0);
  ASSERT_NE(gPlay->GetLevel(), nullptr);
  EXPECT_EQ(gPlay->GetLevel()->GetNumber(), 0);
  EXPECT_EQ(input.shown, std::vector<std::string>{"start_game"});
  level = gPlay->GetLevel();
  level->pipeline->water->anim = StillWave();
  Started();
  Frames(200);
  Player->score = 4242;
  ASSERT_TRUE(ProfileManager->current->SaveGame(1));

  Player->score = 0;
  ProfileManager->current->pendingLoad = 1;
  gPlay->LoadLevel(ProfileManager->current->gameData.savedLevel);
  ASSERT_NE(gPlay->GetLevel(), level);
  EXPECT_EQ(Player->GetScore(), 4242);
  EXPECT_EQ(gPlay->GetLevel()->IsStarted(), 1);
  EXPECT_EQ(gPlay->GetLevel()->pipeline->elements.size(), level->pipeline->elements.size());
}

// A game saved on the map between two levels and continued: a loss in the next level tries
// that level again, with the points the player had when it started.
TEST_F(PlayScreenTest, AContinuedGameTriesItsNextLevelAgainFromThatLevelsStart) {
  TempHome home;
  PrepareUserFolder();
  ProfileManager = std::make_shared<CProfileManager>();
  ProfileManager->CreateProfile("Player", 1);
  ProfileManager->current->ClearSave();
  ProfileManager->current->SetShowHints(0);
  BuildSmall(3);
  Started();
  // The first level won: the map holds the next one and the points so far, and saves them.
  Player->score = 500;
  Player->SetLevel(1);
  ASSERT_TRUE(ProfileManager->current->SaveGame(0));

  Player = std::make_shared<CPlayerInfo>();
  ProfileManager->current->pendingLoad = 1;
  Start(1);
  ASSERT_EQ(Player->GetScore(), 500);
  Started();
  input.TypeKey(KEY_A + ('L' - 'A'));
  Frames(2);
  EXPECT_EQ(input.shown, std::vector<std::string>{"in_game_try_again"});
  ASSERT_NE(gPlay->GetLevel(), level) << "tried again";
  EXPECT_EQ(gPlay->GetLevel()->GetNumber(), 1);
  EXPECT_EQ(Player->GetLevel(), 1);
  EXPECT_EQ(Player->GetScore(), 500);
}

// A profile manager that keeps the saves asked of it: 1 inside a level, 0 on the map.
class SaveRecorder : public CProfileManager {
 public:
  std::vector<int> saves;
  std::vector<std::int32_t> pauses;  // the screen's pause at each save inside a level
  void SaveCurrentProfileGame(int inLevel) override {
    saves.push_back(inLevel);
    if (inLevel) pauses.push_back(gPlay->pauseState);
  }
};

// The window's close keeps what the screen shows: a level in play is saved, paused or not,
// without its pause; from the ending on the game has saved the level itself, once as the
// ending begins; the map after the level is saved as the map saves; a level the screen has
// left is not saved again.
TEST_F(PlayScreenTest, TheWindowsCloseSavesALevelInPlayOrTheMapAfterIt) {
  auto saves = std::make_shared<SaveRecorder>();
  ProfileManager = saves;
  gMainMenu = std::make_shared<CMainMenu>();
  gMap = std::make_shared<CMap>();
  BuildSmall(2);
  Started();
  gPlay->SaveForQuit();
  gPlay->PauseState(1);  // a pause dialog or a balloon is open
  gPlay->SaveForQuit();
  EXPECT_EQ(saves->saves, (std::vector<int>{1, 1}));
  EXPECT_EQ(saves->pauses, (std::vector<std::int32_t>{0, 0})) << "the close takes the pause away";

  saves->saves.clear();
  level->CompleteLevel();
  Frame();
  ASSERT_EQ(level->GetState(), CLevel::kEnding);
  EXPECT_EQ(saves->saves, std::vector<int>{1}) << "the ending is saved as it begins";
  gPlay->SaveForQuit();
  Frames(5);
  EXPECT_EQ(saves->saves, std::vector<int>{1}) << "and only then";
  UntilADialog();
  ASSERT_EQ(input.shown, std::vector<std::string>{"statistics_window"});
  ASSERT_EQ(gMap->visible, 1);
  gPlay->SaveForQuit();
  EXPECT_EQ(saves->saves, (std::vector<int>{1, 0})) << "the map after the level";

  // Left for the main menu: nothing of the level is saved.
  gMap->SetHided(1);
  gMainMenu->SetHided(0);
  gPlay->SaveForQuit();
  EXPECT_EQ(saves->saves, (std::vector<int>{1, 0}));
}

// A piece in hand goes back where pieces come from before the level is saved: the lane, the
// octopus keeping its hold on the cursor, or a bonus level's train.
TEST_F(PlayScreenTest, APieceInHandGoesBackBeforeTheLevelIsSaved) {
  const struct {
    std::string what;
    std::int32_t cursor, after;
    bool bonus;
  } cases[] = {
      {"picked up from the lane", CCursor::kCarrying, CCursor::kFree, false},
      {"taken by the octopus", CCursor::kOctopusCarrying, CCursor::kOctopus, false},
      {"taken from a bonus level's train", CCursor::kCarrying, CCursor::kFree, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CCampaign::LoadFrom({});
    CLevelInfoPtr record = BlockLevel(0, 3, 0, 1);
    record->bonus = c.bonus ? 1 : 0;
    record->time = 100;
    CCampaign::m_LevelsInfo.push_back(record);
    Start(0);
    Started();
    level->creator->countdown = 60000;
    const std::size_t lane = level->pipeline->elements.size(), train = level->pipeline->bonusElements.size();
    const CElementPtr piece = CElement::Element(2, 0);
    piece->SetPos(TVector2{300, 500});
    Cursor->SetState(c.cursor);
    Cursor->element = piece;
    gPlay->ReturnCarriedPiece();
    EXPECT_EQ(Cursor->GetElement(), nullptr);
    EXPECT_EQ(Cursor->GetState(), c.after);
    const CPipeline& p = *level->pipeline;
    if (c.bonus) {
      EXPECT_EQ(p.bonusElements.size(), train + 1);
      EXPECT_EQ(p.bonusElements.back(), piece);
    } else {
      ASSERT_EQ(p.elements.size(), lane + 1);
      EXPECT_NE(p.WrapperOf(piece.get()), nullptr);
      EXPECT_GE(p.WrapperOf(piece.get())->spacePos, 0) << "it holds its spaces";
    }
    Cursor->SetState(CCursor::kFree);
  }
}

}  // namespace
