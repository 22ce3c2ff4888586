// A click on a bird through the running level: the level scores it, fades its picture at
// its place and the bird is gone from the sky by the next frame.
#include <gtest/gtest.h>

#include "LocationWorld.h"
#include "game/play/Cursor.h"
#include "game/play/Level.h"
#include "game/scenery/FadeImageEffect.h"
#include "game/scenery/FloatingScoreEffect.h"
#include "game/play/PlayerInfo.h"
#include "support/FakeInput.h"

namespace {

class BirdClickTest : public LocationWorld {
 protected:
  void SetUp() override {
    LocationWorld::SetUp();
    UseBirds("<animals><bird image=\"IMAGE_BIRD01\" sound=\"SOUND_BIRD_CLICK1\" miny=\"100\" maxy=\"200\""
             " deltay=\"100\" speed=\"250\" score=\"100\"/></animals>",
             "<constant group=\"player\" name=\"score_to_pearl\" value=\"1000\"/>");
    LoadedSound("SOUND_BIRD_CLICK1");
    Player = std::make_shared<CPlayerInfo>();
    Cursor = CCursor::Cursor();
  }
  void TearDown() override {
    Cursor = nullptr;
    Player = nullptr;
    LocationWorld::TearDown();
  }
  void ClickAt(int x, int y) {
    input.MoveMouse(x, y);
    input.ClickMouse(1);
    input.Poll();
    level.MouseDown(1, 1);
  }
  FakeInput input;
  CLevel level;
};

TEST_F(BirdClickTest, AClickedBirdScoresFadesAndLeaves) {
  random.ScriptInts({50, 100, 1});  // at (0, 150), flying right
  CBirdPtr bird = level.birds->AddBird(0);
  bird->GetPos()->x = 300;
  input.MoveMouse(300, 150);
  input.Poll();
  EXPECT_EQ(level.MouseMove(), 1) << "a bird under the mouse";

  ClickAt(340, 120);  // just inside its frame's right and top edges
  EXPECT_EQ(Player->GetScore(), 100);
  EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"SOUND_BIRD_CLICK1"});
  ASSERT_EQ(level.effects.size(), 2u);
  EXPECT_NE(std::dynamic_pointer_cast<CFadeImageEffect>(level.effects.front()), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<CFloatingScoreEffect>(level.effects.back()), nullptr);
  EXPECT_EQ(level.birds->GetBird(300, 150), nullptr);
  level.birds->Update(16);
  EXPECT_TRUE(level.birds->birds.empty());

  ClickAt(300, 150);
  EXPECT_EQ(Player->GetScore(), 100) << "nothing left to click";
}

}  // namespace
