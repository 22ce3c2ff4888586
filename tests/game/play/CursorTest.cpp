/*
 * Drives the play cursor through its states with a fake mouse. Each state selects an animal bonus
 * and shows or hides the system pointer. A carried piece follows the mouse up to a limit near the
 * panel, and the right button or the wheel turns it. While play is paused the cursor stays still,
 * an animal stays shown until its use animation ends, and Clear resets it. The fixture makes the
 * mouse and play globals before the cursor and releases the cursor before the base teardown.
 */
#include "PlayWorld.h"
#include "framework/gfx/Cursor.h"
#include "game/play/Play.h"
#include "game/play/Cursor.h"
#include "support/FakeInput.h"

namespace {
class CursorTest : public PlayWorld {
 protected:
  void SetUp() override {
    PlayWorld::SetUp();
    gMouse = std::make_shared<TMouse>();
    gPlay = std::make_shared<CPlay>();
    cursor = CCursor::Cursor();
  }
  void TearDown() override {
    cursor = nullptr;
    PlayWorld::TearDown();
  }
  // Polling after the move makes the new position visible to the next cursor Update.
  void MouseAt(int x, int y) {
    input.MoveMouse(x, y);
    input.Poll();
  }
  // Puts the piece in the cursor's hand directly, in the given state, without a pick-up.
  void Carry(const CElementPtr& piece, int state = CCursor::kCarrying) {
    cursor->SetState(state);
    cursor->element = piece;
  }

  FakeInput input;
  CCursorPtr cursor;
};
}  // namespace

TEST_F(CursorTest, EachStateNamesItsAnimalAndHidesThePointerForIt) {
  struct Case {
    int state;
    int bonus;
    // 1 is the normal system pointer and 0 a hidden one.
    int pointer;
  } cases[] = {
      {CCursor::kFree, -1, 1},       {CCursor::kCarrying, -1, 1},
      {CCursor::kHammerfish, 2, 0},  {CCursor::kPufferfish, 0, 0},
      {CCursor::kOctopus, 3, 0},     {CCursor::kOctopusCarrying, -1, 0},
  };
  // A new cursor starts in state 1, with no hit test and no clip.
  EXPECT_EQ(cursor->GetState(), 1);
  EXPECT_EQ(cursor->hitTest, 0);
  EXPECT_EQ(cursor->clip, 0);
  for (const Case& c : cases) {
    cursor->SetState(c.state);
    EXPECT_EQ(cursor->GetBonus(), c.bonus) << c.state;
    EXPECT_EQ(gMouse->GetCursor(), c.pointer) << c.state;
    cursor->SetState(CCursor::kFree);
    EXPECT_EQ(gMouse->GetCursor(), 1) << "back to the normal pointer from " << c.state;
  }
}

TEST_F(CursorTest, ACarriedPieceFollowsTheMouseButStopsShortOfThePanel) {
  auto piece = CElement::Element(2, 0);
  Carry(piece);
  const float cx = piece->GetImageCenter()->x;
  struct Case {
    int mouseX, mouseY;
    float pieceX;
  } cases[] = {{300, 200, 300}, {static_cast<int>(877 - cx), 400, 877 - cx}, {1000, 500, 877 - cx}};
  for (const Case& c : cases) {
    MouseAt(c.mouseX, c.mouseY);
    cursor->Update(20);
    EXPECT_FLOAT_EQ(piece->GetPos()->x, c.pieceX) << c.mouseX;
    EXPECT_FLOAT_EQ(piece->GetPos()->y, static_cast<float>(c.mouseY));
    EXPECT_FLOAT_EQ(cursor->GetPos()->x, static_cast<float>(c.mouseX)) << "the cursor itself follows the mouse";
  }
  EXPECT_EQ(cursor->GetPos(), cursor->Pos()) << "both give the cursor's own position";
}

TEST_F(CursorTest, TheRightButtonTurnsACarriedPieceOnceAtATime) {
  auto piece = CElement::Element(2, 0);
  Carry(piece);
  cursor->OnRightMouseDown();
  EXPECT_EQ(piece->IsRotating(), 1);
  EXPECT_EQ(piece->rotateDir, 1) << "clockwise";
  // The second press is ignored, so after six 20 ms frames the rotation is 1, not 2.
  cursor->OnRightMouseDown();  // ignored while it turns
  for (int k = 0; k < 6; ++k) cursor->Update(20);
  EXPECT_EQ(piece->rotation, 1);

  // With an animal chosen the right button puts it away.
  cursor->SetState(CCursor::kFree);
  cursor->SetState(CCursor::kHammerfish);
  cursor->OnRightMouseDown();
  EXPECT_EQ(cursor->GetState(), CCursor::kFree);
  EXPECT_EQ(cursor->GetElement(), nullptr) << "a free cursor holds nothing";
}

TEST_F(CursorTest, TheWheelTurnsByOneStepAFrameAndNotWhilePaused) {
  auto piece = CElement::Element(2, 0);
  Carry(piece);
  // A negative wheel value means rolled down, which turns clockwise; three notches give one step.
  input.TurnWheel(-3);
  input.Poll();
  cursor->Update(20);
  EXPECT_EQ(piece->rotateDir, 1) << "rolled down: clockwise";
  for (int k = 0; k < 6; ++k) cursor->Update(20);
  EXPECT_EQ(piece->rotation, 1) << "three notches in one frame are one step";

  gPlay->pauseState = 1;
  input.TurnWheel(2);
  input.Poll();
  MouseAt(500, 500);
  cursor->Update(20);
  EXPECT_EQ(piece->IsRotating(), 0);
  EXPECT_NE(cursor->GetPos()->x, 500.0f) << "a paused cursor does not follow the mouse";
  gPlay->pauseState = 0;
  cursor->Update(20);
  // The +2 turned while paused is applied once play resumes, turning the other way.
  EXPECT_EQ(piece->rotateDir, -1) << "the notches made while paused count once afterwards";

  cursor->SetState(CCursor::kFree);
  input.TurnWheel(1);
  input.Poll();
  cursor->Update(20);
  EXPECT_EQ(cursor->GetState(), CCursor::kFree) << "the wheel does nothing with an empty hand";
}

TEST_F(CursorTest, TheAnimalStaysUntilItsUseAnimationHasEnded) {
  cursor->SetState(CCursor::kHammerfish);
  auto anim = std::make_shared<TAnimImage>();
  anim->frames = 4;
  anim->totalTime = 200;
  cursor->bonusImage->anim = anim;
  cursor->OnBonusUse();
  cursor->SetState(CCursor::kFree);
  EXPECT_EQ(gMouse->GetCursor(), 0) << "still the animal while it strikes";
  EXPECT_EQ(cursor->bonusImage->anim, anim);
  // The 200 ms animation is still running at 100 ms; by 270 ms it has ended and the pointer
  // returns.
  cursor->Update(100);
  EXPECT_EQ(gMouse->GetCursor(), 0);
  cursor->Update(150);
  cursor->Update(20);
  EXPECT_EQ(gMouse->GetCursor(), 1);
  EXPECT_EQ(cursor->bonusImage->anim, nullptr);
}

TEST_F(CursorTest, ClearForgetsEverything) {
  Carry(CElement::Element(2, 0), CCursor::kOctopusCarrying);
  cursor->lastWheel = 4;
  cursor->Clear();
  // Clear leaves state 0, unlike a new cursor's 1.
  EXPECT_EQ(cursor->GetState(), 0);
  EXPECT_EQ(cursor->GetElement(), nullptr);
  EXPECT_EQ(cursor->lastWheel, 0);
  EXPECT_FLOAT_EQ(cursor->GetPos()->x, 0.0f);
}
