// The level's state machine with its two clocks, and the click road: picking up from the
// lane, dropping into the grid, refusals and giving a piece back to the lane.
#include "LevelWorld.h"
#include "game/scenery/FadeImageEffect.h"
#include "game/hints/Hints.h"
#include "game/play/Fire.h"

namespace {

// A small pattern with a drop table of single triangles only.
CLevelInfoPtr SmallLevel(int bonus = 0, int seconds = 0) {
  CLevelInfoPtr record = BlockLevel(10, 13, 4, 5, 0, 0);
  record->bonus = bonus;
  record->time = seconds;
  record->speed = 90;
  record->gravity = 30;
  record->creationTime = 100000;  // no drops of its own during a test
  auto chance = std::make_shared<CChance>();
  chance->type = 1;
  chance->start = 0;
  chance->end = 99;
  record->drop->chances = {chance};
  record->drop->total = 100;
  // Titles of 3 and 10 letters: the longer one has gone 4000 + 700 + 9 * 50 = 5150 ms in.
  record->name = "Ice";
  record->location->name = "Bay Of Ice";
  return record;
}

class LevelTest : public LevelWorld {};

}  // namespace

TEST_F(LevelTest, ALevelWithoutRecordStaysNew) {
  CCampaign::LoadFrom({});
  Build(3);
  EXPECT_EQ(level->GetState(), CLevel::kNew);
  EXPECT_EQ(level->GetNumber(), -1);
  EXPECT_EQ(level->IsBonus(), 0);
  EXPECT_EQ(level->GetFeedback(), nullptr);
}

TEST_F(LevelTest, TheIntroStartsTheLevelAndOnlyThenTheStatisticsClockRuns) {
  BuildOnly(SmallLevel());
  EXPECT_EQ(level->GetState(), CLevel::kPlaying);
  EXPECT_EQ(level->IsStarted(), 0);
  Frames(257);  // 5140 ms of the 5150 ms titles
  EXPECT_EQ(level->IsStarted(), 0);
  EXPECT_FLOAT_EQ(Player->statistic.time, 0.0f);
  Frame();
  EXPECT_EQ(level->IsStarted(), 1);
  Frames(10);
  EXPECT_GT(Player->statistic.time, 0.0f);
}

TEST_F(LevelTest, AClickSkipsTheTitles) {
  BuildOnly(SmallLevel());
  ClickAt(500, 100);  // before both titles are in: nothing
  Frames(48);         // 1000 ms
  EXPECT_EQ(level->IsStarted(), 0);
  ClickAt(500, 100);  // seen at 1020 ms: the titles leave in 350 + 9 * 50 ms
  Frames(38);
  EXPECT_EQ(level->IsStarted(), 0);
  Frame();
  EXPECT_EQ(level->IsStarted(), 1);
}

// How a level ends: which outcome, whether the level-complete sequence runs.
TEST_F(LevelTest, EndingsPassThroughTheEndingStateToTheirOutcome) {
  struct Case {
    const char* name;
    int bonus;
    bool laneFull;
    bool patternComplete;
    bool timeUp;
    int final;
    int winning;
    bool completeSequence;
  };
  const Case cases[] = {
      {"pattern complete", 0, false, true, false, CLevel::kWon, 1, true},
      {"lane full", 0, true, false, false, CLevel::kLost, 0, false},
      {"both in one frame: the pattern wins", 0, true, true, false, CLevel::kWon, 1, true},
      {"bonus time up", 1, false, false, true, CLevel::kLost, 0, true},
      {"bonus pattern complete as time runs out", 1, false, true, true, CLevel::kWon, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sounds.Clear();
    BuildOnly(SmallLevel(c.bonus, 60));
    PastIntro();
    ASSERT_EQ(level->GetState(), CLevel::kPlaying);
    if (c.timeUp) level->timeLeft = 10.0f;  // less than this frame
    if (c.laneFull) level->pipeline->SetFull(1);
    if (c.patternComplete) level->CompleteLevel();
    gPlay->SetPause(0.5f, 10000);
    Frame();
    EXPECT_EQ(level->GetState(), CLevel::kEnding);
    EXPECT_EQ(level->IsWinning(), c.winning);
    EXPECT_FLOAT_EQ(gPlay->slowMotionFactor, 1.0f);
    ASSERT_FALSE(sounds.Played().empty());
    EXPECT_EQ(sounds.Played().back(), c.winning ? "SOUND_WIN_LEVEL" : "SOUND_LOSE_LEVEL") << "the level's end is heard";
    EXPECT_EQ(endingSeen, c.completeSequence);
    Frames(520);  // the sequence's ten seconds
    EXPECT_EQ(level->GetState(), c.final);
    EXPECT_EQ(states.back(), c.final);
    EXPECT_EQ(states[states.size() - 2], CLevel::kEnding);
  }
}

TEST_F(LevelTest, ALostLevelReachesItsOutcomeOnlyOnceItsEffectsHaveDied) {
  BuildOnly(SmallLevel());
  PastIntro();
  level->AddEffect(CFadeImageEffect::Create(nullptr, TVector2{}, 300));
  level->pipeline->SetFull(1);
  Frame();
  EXPECT_EQ(level->GetState(), CLevel::kEnding);
  Frames(10);  // 200 ms: the fade still runs
  EXPECT_EQ(level->GetState(), CLevel::kEnding);
  Frames(10);
  EXPECT_EQ(level->GetState(), CLevel::kLost);
  level->pipeline->SetFull(0);
  Frames(5);
  EXPECT_EQ(level->GetState(), CLevel::kLost) << "a final state is never left";
}

TEST_F(LevelTest, TheBonusCountdownRunsOnRealTimeAndStopsWhileEnding) {
  BuildOnly(SmallLevel(1, 5));
  EXPECT_FLOAT_EQ(level->GetTimeLeft(), 5000.0f);
  Frames(50);  // the intro: no countdown yet
  EXPECT_FLOAT_EQ(level->GetTimeLeft(), 5000.0f);
  PastIntro();
  const float before = level->GetTimeLeft();
  level->Update(0.0f, 100.0f);  // slow motion scales the step, not the real ms
  EXPECT_FLOAT_EQ(level->GetTimeLeft(), before - 100.0f);
  level->CompleteLevel();
  Frame();
  ASSERT_EQ(level->GetState(), CLevel::kEnding);
  const float atEnd = level->GetTimeLeft();
  Frames(5);
  EXPECT_FLOAT_EQ(level->GetTimeLeft(), atEnd);
}

TEST_F(LevelTest, DropElementSkipsTheGeneratorsPauseOnlyOnOrdinaryLevels) {
  for (int bonus : {0, 1}) {
    BuildOnly(SmallLevel(bonus, 60));
    level->creator->countdown = 5000;
    level->DropElement();
    EXPECT_EQ(level->creator->countdown == 0, bonus == 0) << bonus;
  }
}

TEST_F(LevelTest, CompleteLevelFillsEveryFreePatternCellWithFillers) {
  BuildOnly(SmallLevel());
  level->CompleteLevel();
  EXPECT_EQ(level->grid->elements.size(), 8u);  // 4 columns x 2 rows of triangles
  level->grid->Update(0);
  EXPECT_EQ(level->grid->IsFull(), 1);
}

TEST_F(LevelTest, SpaceIsARightClickThatTurnsTheCarriedPiece) {
  BuildOnly(SmallLevel());
  PastIntro();
  CElementPtr piece = CElement::Element(3, 0);
  Cursor->SetState(CCursor::kCarrying);
  Cursor->element = piece;
  input.TypeKey(KEY_SPACE);
  Frame();
  EXPECT_NE(piece->rotation == 0 && !piece->IsRotating(), true) << "the piece turns";
}

// The click road from the lane to the grid and back.
class LevelClicks : public LevelWorld {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    BuildOnly(SmallLevel());
    PastIntro();
    Settle();
  }
  void Settle(int frames = 300) { Frames(frames); }
  // A point on the piece, found with the lane's own hit test.
  TVector2 PointOn(const CElementPtr& piece) const {
    const TVector2 p = *piece->GetPos();
    for (int dy = -40; dy <= 40; dy += 2)
      for (int dx = -60; dx <= 60; dx += 2)
        if (level->pipeline->FindElement(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy) == piece)
          return TVector2{p.x + static_cast<float>(dx), p.y + static_cast<float>(dy)};
    ADD_FAILURE() << "no point on the piece";
    return p;
  }
  CElementPtr FirstInLane() const {
    return level->pipeline->elements.empty() ? nullptr : level->pipeline->elements.front()->element;
  }
  CElementPtr NewestInLane() const {
    return level->pipeline->elements.empty() ? nullptr : level->pipeline->elements.back()->element;
  }
  bool InLane(const CElementPtr& piece) const {
    for (const CPipelineElementPtr& w : level->pipeline->elements)
      if (w->element == piece) return true;
    return false;
  }
};

TEST_F(LevelClicks, HoldingTheButtonPicksUpOnceAndDoesNotDrop) {
  CElementPtr piece = FirstInLane();  // the level's first drop
  ASSERT_NE(piece, nullptr);
  const TVector2 at = PointOn(piece);
  input.MoveMouse(static_cast<int>(at.x), static_cast<int>(at.y));
  input.PressMouse(1);
  Frame();
  EXPECT_EQ(Cursor->GetState(), CCursor::kCarrying);
  EXPECT_EQ(Cursor->GetElement(), piece);
  EXPECT_FALSE(InLane(piece));
  // Held over the grid: nothing more happens.
  const CElementPtr target = PieceAt(*level->grid, 0, 0, 10, 4);
  input.MoveMouse(static_cast<int>(target->GetPos()->x), static_cast<int>(target->GetPos()->y));
  Frames(5);
  EXPECT_EQ(Cursor->GetState(), CCursor::kCarrying);
  input.ReleaseMouse(1);
  Frame();
  input.ClickMouse(1);
  Frame();
  EXPECT_EQ(Cursor->GetState(), CCursor::kFree);
  EXPECT_EQ(level->grid->elements.size(), 1u);
}

TEST_F(LevelClicks, APieceCaughtInTheAirPaysAndOnePutBackDoesNot) {
  level->createElement(0);
  Frame();  // it falls
  CElementPtr piece = NewestInLane();
  ASSERT_NE(piece, nullptr);
  ASSERT_EQ(level->pipeline->IsInWater(piece.get()), 0);
  const std::int32_t score = Player->GetScore();
  const TVector2 at = PointOn(piece);
  input.MoveMouse(static_cast<int>(at.x), static_cast<int>(at.y));
  input.ClickMouse(1);
  Frame();  // caught in the frame the pointer reaches it
  ASSERT_EQ(Cursor->GetElement(), piece);
  EXPECT_EQ(Player->GetScore(), score + 10);
  // Released left of the grid: back into the lane, and no pay when taken again.
  ClickAt(100, 500);
  EXPECT_EQ(Cursor->GetState(), CCursor::kFree);
  ASSERT_TRUE(InLane(piece));
  Settle();
  const TVector2 again = PointOn(piece);
  ClickAt(again.x, again.y);
  EXPECT_EQ(Cursor->GetElement(), piece);
  EXPECT_EQ(Player->GetScore(), score + 10);
}

TEST_F(LevelClicks, ADropOverThePatternThatDoesNotFitStaysInHand) {
  CElementPtr piece = FirstInLane();
  const TVector2 at = PointOn(piece);
  ClickAt(at.x, at.y);
  const CElementPtr first = PieceAt(*level->grid, 0, 0, 10, 4);
  ClickAt(first->GetPos()->x, first->GetPos()->y);
  ASSERT_EQ(level->grid->elements.size(), 1u);
  level->createElement(0);
  Settle();
  CElementPtr second = NewestInLane();
  const TVector2 at2 = PointOn(second);
  ClickAt(at2.x, at2.y);
  ClickAt(first->GetPos()->x, first->GetPos()->y);  // the same, covered cell
  EXPECT_EQ(Cursor->GetState(), CCursor::kCarrying);
  EXPECT_EQ(Cursor->GetElement(), second);
}

TEST_F(LevelClicks, APressWhileTheScreenIsPausedDoesNothing) {
  CElementPtr piece = FirstInLane();
  const TVector2 at = PointOn(piece);
  gPlay->pauseState = 1;
  input.MoveMouse(static_cast<int>(at.x), static_cast<int>(at.y));
  input.ClickMouse(1);
  input.Poll();
  EXPECT_EQ(level->MouseDown(1, 1), 0);
  gPlay->pauseState = 0;
  EXPECT_EQ(Cursor->GetState(), CCursor::kFree);
  EXPECT_TRUE(InLane(piece));
}

// The animal cursors: what each takes, what it spends, and when the cursor returns to free.
TEST_F(LevelClicks, AnimalCursorsSpendOneAnimalPerUseAndReturnToFreeAfterTheLast) {
  struct Case {
    const char* name;
    int cursorState;
    int stock;        // the player's stock index
    bool gridFilled;  // the pattern filled with fillers first
    bool atLane;      // the click lands on the lane's first piece, else on a pattern cell
    int gridChange;
    int laneChange;  // -1: the lane's first piece left it
    int cursorAfter;  // after the frame of the click
  };
  const Case cases[] = {
      {"pufferfish on a free cell", CCursor::kPufferfish, 0, false, false, +1, 0, CCursor::kFree},
      {"pufferfish on a covered cell spends nothing", CCursor::kPufferfish, 0, true, false, 0, 0,
       CCursor::kPufferfish},
      {"octopus takes a grid piece", CCursor::kOctopus, 3, true, false, -1, 0, CCursor::kOctopusCarrying},
      {"octopus takes a lane piece", CCursor::kOctopus, 3, false, true, 0, -1, CCursor::kOctopusCarrying},
      {"hammerfish shatters a lane piece", CCursor::kHammerfish, 2, false, true, 0, -1, CCursor::kFree},
      {"hammerfish shatters a grid piece", CCursor::kHammerfish, 2, true, false, -1, 0, CCursor::kFree},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Player->AddBonus(c.stock, 1);
    if (c.gridFilled) level->CompleteLevel();
    const int grid0 = static_cast<int>(level->grid->elements.size());
    const CElementPtr lanePiece = FirstInLane();
    ASSERT_NE(lanePiece, nullptr);
    const TVector2 at = c.atLane ? PointOn(lanePiece) : *level->grid->GetCell(11, 4)->center;
    input.MoveMouse(static_cast<int>(at.x), static_cast<int>(at.y));
    Frame();
    Cursor->SetState(c.cursorState);
    input.ClickMouse(1);
    Frame();
    const bool spent = c.gridChange != 0 || c.laneChange != 0;
    EXPECT_EQ(Player->GetBonusCount(c.stock), spent ? 0 : 1);
    EXPECT_EQ(static_cast<int>(level->grid->elements.size()), grid0 + c.gridChange);
    EXPECT_EQ(InLane(lanePiece), c.laneChange == 0);
    EXPECT_EQ(Cursor->GetState(), c.cursorAfter);
    TearDown();
  }
  SetUp();
}

TEST_F(LevelTest, NothingDropsBeforeTheTitlesEndAndTheFirstPieceDropsAtTheStart) {
  BuildOnly(SmallLevel());
  Frames(257);  // 5140 ms of the 5150 ms titles
  EXPECT_TRUE(level->pipeline->elements.empty());
  Frame();
  ASSERT_EQ(level->IsStarted(), 1);
  EXPECT_EQ(level->pipeline->elements.size(), 1u) << "the first drop does not wait for the generator's pause";
}

TEST_F(LevelTest, TheUpdateSendsAnEmptyAnimalCursorBackToFree) {
  struct Case {
    int cursorState;
    int stock;
    int owned;
    int after;
  };
  const Case cases[] = {
      {CCursor::kOctopus, 3, 0, CCursor::kFree},
      {CCursor::kOctopus, 3, 1, CCursor::kOctopus},
      {CCursor::kHammerfish, 2, 0, CCursor::kFree},
      {CCursor::kHammerfish, 2, 2, CCursor::kHammerfish},
      {CCursor::kPufferfish, 0, 0, CCursor::kPufferfish},  // its own click frees it
  };
  BuildOnly(SmallLevel());
  PastIntro();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursorState * 10 + c.owned);
    Player->AddBonus(c.stock, c.owned - Player->GetBonusCount(c.stock));
    Cursor->SetState(c.cursorState);
    level->Update(20, 20);
    EXPECT_EQ(Cursor->GetState(), c.after);
    Cursor->SetState(CCursor::kFree);
  }
}
