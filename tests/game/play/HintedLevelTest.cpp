// A level played headless with a player who has hints on: the first landing and the first
// piece taken each pause the game with their hint once, a click after the first moments
// sends the hint away and the game goes on; a restarted level shows neither again.
#include <gtest/gtest.h>

#include "LevelWorld.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/LangText.h"
#include "game/screens/Profiles.h"

namespace {

class HintedLevel : public LevelWorld {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    gWidgetManager = std::make_shared<TWidgetmanager>();
    ProfileManager = std::make_shared<CProfileManager>();
    ProfileManager->CreateProfile("Tester", 1);
  }
  // A small level whose only drop is the one at its start.
  void Start() {
    CLevelInfoPtr record = BlockLevel(10, 13, 4, 5, 0, 0);
    record->speed = 90;
    record->gravity = 30;
    record->creationTime = 100000;
    auto chance = std::make_shared<CChance>();
    chance->type = 1;
    chance->end = 99;
    record->drop->chances = {chance};
    record->drop->total = 100;
    BuildOnly(record);
    PastIntro();
  }
  // A frame as the in-game screen runs it: the level only while nothing pauses the game,
  // then the widgets, the balloons among them.
  void GameFrame(int button = 0) {
    if (button) input.ClickMouse(button);
    if (gPlay->IsPaused()) {
      input.Poll();
      clock.Advance(20);
    } else {
      Frame();
    }
    gWidgetManager->Update(20);
  }
  // The balloon on screen and alive, or none.
  static CHintPtr Shown() {
    for (const TWidgetPtr& w : gWidgetManager->Widgets()) {
      if (auto b = std::dynamic_pointer_cast<CHint>(w); b && !b->IsDead()) return b;
    }
    return nullptr;
  }
  // Frames until a balloon shows (at most n); the balloon.
  CHintPtr UntilShown(int n = 300) {
    for (int k = 0; k < n && !Shown(); ++k) GameFrame();
    return Shown();
  }
  // Clicks the balloon away once its first moments are over.
  void Dismiss() {
    for (int k = 0; k < 40; ++k) GameFrame();
    GameFrame(1);
    GameFrame();
  }
  CElementPtr FirstInLane() const {
    return level->pipeline->elements.empty() ? nullptr : level->pipeline->elements.front()->element;
  }
  // Takes the piece from the lane: the pointer over one of its triangles, then a click.
  void Take(const CElementPtr& piece) {
    const TVector2 c = *piece->GetPos();
    for (int r = 0; r < 60; ++r) {
      for (int dx = -r; dx <= r; ++dx) {
        const int x = static_cast<int>(c.x) + dx, y = static_cast<int>(c.y) + r - std::abs(dx);
        if (level->pipeline->FindElement(x, y) != piece) continue;
        input.MoveMouse(x, y);
        GameFrame();
        GameFrame(1);
        return;
      }
    }
    ADD_FAILURE() << "no point on the piece";
  }
};

TEST_F(HintedLevel, TheFirstLandingAndTheFirstPieceTakenPauseWithTheirHintsOnce) {
  Start();
  const CHintPtr landed = UntilShown();
  ASSERT_NE(landed, nullptr);
  const CElementPtr piece = FirstInLane();
  ASSERT_NE(piece, nullptr);
  ASSERT_NE(GetLangText(24), "");
  EXPECT_EQ(landed->text, GetLangText(24));
  EXPECT_EQ(piece->hint->hint, landed) << "the hint belongs to the piece that landed";
  EXPECT_EQ(gPlay->IsPaused(), 1);
  GameFrame(1);
  EXPECT_EQ(Shown(), landed) << "a click in its first moments is swallowed";
  Dismiss();
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(gPlay->IsPaused(), 0) << "the game goes on";

  Take(piece);
  ASSERT_EQ(Cursor->GetElement(), piece);
  const CHintPtr taken = Shown();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->text, GetLangText(25));
  Dismiss();
  EXPECT_EQ(gPlay->IsPaused(), 0);

  // The same player plays the level again: nothing more to learn here.
  Cursor->SetState(CCursor::kFree);
  Start();
  EXPECT_EQ(UntilShown(), nullptr);
  Take(FirstInLane());
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(HintedLevel, WithHintsOffTheFirstHintsAreUsedUpUnseen) {
  ProfileManager->GetCurrentProfile()->SetShowHints(0);
  Start();
  EXPECT_EQ(UntilShown(), nullptr);
  Take(FirstInLane());
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(Player->IsInCustomData(TLuaHint::event_is_first_ice), 1);
  EXPECT_EQ(Player->IsInCustomData(TLuaHint::event_first_taken_ice), 1);
}

}  // namespace
