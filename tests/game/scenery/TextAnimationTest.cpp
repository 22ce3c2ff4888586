// The title animation: delays counted in whole milliseconds, actions appended during a walk
// run in the same frame, a clear ends the walk, and the drop-in, hover and drop-out times.
#include "game/scenery/TextDropEffect.h"

#include <cmath>

#include "SceneryWorld.h"
#include "game/foundation/ResourceBinding.h"

namespace {
class TextAnimationTest : public SceneryWorld {
 protected:
  void SetUp() override {
    SceneryWorld::SetUp();
    SOUND_BUTTON_DROP = Sound("drop");
  }
  void TearDown() override {
    SOUND_BUTTON_DROP = nullptr;
    SceneryWorld::TearDown();
  }
  static CActionTextPtr Letter(float y = -40) { return CActionText::ActionText("A", Vector2(100, y), nullptr, nullptr); }
};
}  // namespace

TEST_F(TextAnimationTest, ADelayDropsItsFractionsAndItsActionRunsInTheSameFrame) {
  const CActionTextPtr t = Letter();
  t->AddAction(CTextDelayedAction::TextDelayedAction(t, CTextAccelerateAction::TextAccelerateAction(t, 260, 0, 1000), 50));
  t->Update(16.7f);  // 17 ms off: 33 left
  EXPECT_EQ(std::dynamic_pointer_cast<CTextDelayedAction>(t->actions[0])->remaining, 33);
  t->Update(16.7f);
  t->Update(16.7f);  // 16, then the delay runs out and the fall runs with this step
  ASSERT_EQ(t->actions.size(), 1u);
  const auto fall = std::dynamic_pointer_cast<CTextAccelerateAction>(t->actions[0]);
  ASSERT_NE(fall, nullptr);
  EXPECT_FLOAT_EQ(fall->remaining, 1000 - 16.7f);
  EXPECT_FLOAT_EQ(fall->accel, 600) << "300 px in 1 s from rest";
  t->Update(1000);
  EXPECT_FLOAT_EQ(t->GetPos()->y, 260) << "it lands exactly and stays";
  t->Update(500);
  EXPECT_FLOAT_EQ(t->GetPos()->y, 260);
}

TEST_F(TextAnimationTest, AClearEndsTheWalkAndItsActionMovesTheTextOnlyFromTheNextFrame) {
  const CActionTextPtr t = Letter(100);
  t->AddAction(CTextDelayedClearAction::TextDelayedClearAction(t, CTextAccelerateAction::TextAccelerateAction(t, 0, 0, 0), 10));
  t->AddAction(CTextHoverAction::TextHoverAction(t, 100, 3, 2000));
  t->Update(10);
  ASSERT_EQ(t->actions.size(), 1u) << "the hover is gone, the fall waits";
  EXPECT_FLOAT_EQ(t->GetPos()->y, 100);
  EXPECT_TRUE(TakeSounds().empty()) << "the hover never ran";
  t->Update(10);
  EXPECT_FLOAT_EQ(t->GetPos()->y, 0) << "a fall of no length lands at once";
}

TEST_F(TextAnimationTest, TheHoverBobsFromItsBaseAndSoundsOnce) {
  const CActionTextPtr t = Letter(50);
  t->AddAction(CTextHoverAction::TextHoverAction(t, 50, 3, 2000));
  const struct {
    float step;
    float y;
  } frames[] = {{0, 50}, {500, 53}, {500, 50}, {500, 47}, {500, 50}};
  for (const auto& f : frames) {
    t->Update(f.step);
    EXPECT_NEAR(t->GetPos()->y, f.y, 1e-4);
  }
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"drop"});
  const CActionTextPtr still = Letter(50);
  still->AddAction(CTextHoverAction::TextHoverAction(still, 50, 3, 0));
  still->Update(300);
  EXPECT_FLOAT_EQ(still->GetPos()->y, 50) << "a period of no length holds the text";
}

TEST_F(TextAnimationTest, LettersFallInOneAfterAnotherAndStopReturnsTheDropOutTime) {
  const auto drop = CTextDropEffect::TextDropEffect(nullptr);
  drop->Start("TITLE", TVector2{460, -40}, 300, CColor::Create(255, 255, 255, 255), 50, 700, 50);
  ASSERT_EQ(drop->letters.size(), 5u);
  const CActionTextPtr fifth = drop->letters[4];
  // In 20 ms frames a letter lands one frame before 900: the frame its delay runs out
  // already moves it.
  const struct {
    float until;  // elapsed ms after this frame
    float y;      // the fifth letter's height, or NAN for "falling, between"
  } frames[] = {{180, -40}, {220, NAN}, {860, NAN}, {880, 300}};
  float elapsed = 0;
  for (const auto& f : frames) {
    while (elapsed < f.until) {
      drop->Update(20);
      elapsed += 20;
    }
    if (std::isnan(f.y)) {
      EXPECT_GT(fifth->GetPos()->y, -40) << elapsed;
      EXPECT_LT(fifth->GetPos()->y, 300) << elapsed;
    } else {
      EXPECT_FLOAT_EQ(fifth->GetPos()->y, f.y) << elapsed;
    }
  }
  EXPECT_EQ(TakeSounds().size(), 4u);
  drop->Update(20);  // 900 ms: the fifth starts to hover
  EXPECT_EQ(TakeSounds().size(), 1u) << "each letter sounds as it starts to hover";
  EXPECT_EQ(drop->Stop(50, 700, 50), 900);
  for (int k = 0; k < 45; ++k) drop->Update(20);  // the 900 ms of the drop-out
  for (const CActionTextPtr& letter : drop->letters) EXPECT_FLOAT_EQ(letter->GetPos()->y, 768) << "below the screen";
  EXPECT_EQ(CTextDropEffect::TextDropEffect(nullptr)->Stop(50, 700, 50), 650) << "no letters";
}
