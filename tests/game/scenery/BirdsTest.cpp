// Birds, frame by frame with scripted random numbers: the bird types, where a bird enters
// and aims, the spawn rolls, when it dies, clicks and the first-bird hint.
#include <gtest/gtest.h>

#include "LocationWorld.h"
#include "framework/xml/ParseText.h"
#include "game/hints/Hints.h"
#include "game/play/PlayerInfo.h"
#include "game/scenery/BirdController.h"

namespace {

// The crab row is not a bird and is skipped. "Bird" differs in case from "bird", so it is skipped
// too and the table holds two types.
const char* kAnimals =
    "<animals>"
    "<animal id=\"crab\"/>"
    "<bird_controller chance_per_second=\"3\"/>"
    "<bird image=\"IMAGE_BIRD01\" sound=\"SOUND_BIRD_CLICK1\" miny=\"100\" maxy=\"200\" deltay=\"100\""
    " speed=\"250\" score=\"100\"/>"
    "<Bird image=\"CASE\"/>"
    "<bird image=\"IMAGE_BIRD02\" sound=\"SOUND_BIRD_CLICK2\" miny=\"50\" maxy=\"250\" deltay=\"50\""
    " speed=\"100\" score=\"50\"/>"
    "</animals>";

class BirdsTest : public LocationWorld {
 protected:
  void SetUp() override {
    LocationWorld::SetUp();
    UseBirds(kAnimals);
    click = LoadedSound("SOUND_BIRD_CLICK1");
  }
  // A bird of type 0 from AddBird, entering at the side given (1 left, 0 right) at y and aim.
  CBirdPtr Bird(int y, int aim, int fromLeft) {
    // The draws are offsets: the height is miny (100) plus the first, and the aim is y - 100 plus
    // the second. For y 150 and aim 200 the script is 50, 150, 1.
    random.ScriptInts({y - 100, aim - y + 100, fromLeft});
    return birds.AddBird(0);
  }
  void TearDown() override {
    Player = nullptr;
    LocationWorld::TearDown();
  }
  // The first-bird rule notes in the player's state that it ran.
  static int FirstBirdHintRan() { return Player->IsInCustomData(TLuaHint::event_is_first_bird); }

  CBirdController birds;
  TSoundPtr click;
};

TEST_F(BirdsTest, ReadsTheBirdRowsInOrderAndTheSpawnChance) {
  EXPECT_EQ(CBirdController::m_ChancePerSecond, 3);
  ASSERT_EQ(CBirdController::m_BirdInfo.size(), 2u) << "names are compared exactly";
  const bird_info& b = *CBirdController::m_BirdInfo[1];
  EXPECT_EQ((std::vector<std::string>{b.image, b.sound}), (std::vector<std::string>{"IMAGE_BIRD02", "SOUND_BIRD_CLICK2"}));
  EXPECT_EQ((std::vector<int>{b.miny, b.maxy, b.deltay, b.speed, b.score}), (std::vector<int>{50, 250, 50, 100, 50}));
}

// The field is 877 wide and the speed is 250. The vertical speed is 250 × (aim − y) / 877, so the
// first case gives 250 × 50 / 877.
TEST_F(BirdsTest, ABirdEntersAtASideOfTheFieldAndFliesToItsAim) {
  const struct {
    int y, aim, fromLeft;
    float x, vx, vy;
    int mirrored;
  } cases[] = {
      {150, 200, 1, 0, 250, 250.0f * 50 / 877, 0},
      {100, 0, 0, 877, -250, -250.0f * 100 / 877, 1},
      {199, 298, 1, 0, 250, 250.0f * 99 / 877, 0},
  };
  for (const auto& c : cases) {
    random.calls.clear();
    CBirdPtr bird = Bird(c.y, c.aim, c.fromLeft);
    ASSERT_NE(bird, nullptr);
    // The bounds 99, 199 and 1 give heights from 100 to 199, aims from y − 100 to y + 99, and two
    // sides.
    ASSERT_EQ(random.calls.size(), 3u);
    EXPECT_EQ((std::vector<double>{random.calls[0].high, random.calls[1].high, random.calls[2].high}),
              (std::vector<double>{99, 199, 1}))
        << "heights 100 .. 199, aims y - 100 .. y + 99";
    EXPECT_FLOAT_EQ(bird->GetPos()->x, c.x);
    EXPECT_FLOAT_EQ(bird->GetPos()->y, static_cast<float>(c.y));
    EXPECT_NEAR(bird->velocity->x, c.vx, 1e-3);
    EXPECT_NEAR(bird->velocity->y, c.vy, 1e-3);
    EXPECT_EQ(bird->GetImage()->mirrored, c.mirrored);
    EXPECT_EQ(bird->GetScore(), 100);
    EXPECT_EQ(bird->hint->GetId(), CBird::kHintId);
  }
  CBirdPtr first = birds.birds[0];
  // At 250 px/s, 3508 ms covers 877 px, and the 50 px climb finishes at the same moment, ending at
  // (877, 200).
  first->Update(3508);  // across the field
  EXPECT_NEAR(first->GetPos()->x, 877, 0.01);
  EXPECT_NEAR(first->GetPos()->y, 200, 0.01);
  EXPECT_EQ(first->IsDead(), 0);
}

TEST_F(BirdsTest, ABirdDiesOnceItsWholeWidthHasLeftTheField) {
  const struct {
    int fromLeft;
    float x;
    int dead;
  } cases[] = {{0, -98.0f, 0}, {0, -98.01f, 1}, {1, 975.0f, 0}, {1, 975.01f, 1}};
  for (const auto& c : cases) {
    CBirdPtr bird = Bird(150, 150, c.fromLeft);
    bird->GetPos()->x = c.x;
    bird->Update(0);
    EXPECT_EQ(bird->IsDead(), c.dead) << "x " << c.x;
  }
  // Two of the four birds are dead, and one controller update removes both.
  birds.Update(0);
  EXPECT_EQ(birds.birds.size(), 2u) << "the dead leave in the same update";
}

TEST_F(BirdsTest, OneSpawnRollPerWholeSecondOfRealTime) {
  // Rolls of 2 (a bird, of type 1), 3 and 999 (none).
  random.ScriptInts({2, 1, 0, 0, 1, 3, 999});
  // 3500 ms holds three whole seconds, so there are three rolls and 500 ms stays in the timer.
  birds.Update(3500);  // a stall: three rolls
  EXPECT_FLOAT_EQ(birds.spawnTimer, 500);
  ASSERT_EQ(birds.birds.size(), 1u);
  EXPECT_EQ(birds.birds[0]->type, 1);
  EXPECT_EQ(random.calls[1].high, 1) << "a type of the table";
  EXPECT_TRUE(random.ScriptUsedUp());
  random.calls.clear();
  // 500 + 499 = 999 ms is still short of a whole second, so no roll is made.
  birds.Update(499);
  EXPECT_TRUE(random.calls.empty()) << "999 ms gathered: no roll yet";

  // Reloading with only a controller row leaves the bird table empty, and the update then draws
  // nothing at all.
  CBirdController::LoadFrom(Parse("<animals><bird_controller chance_per_second=\"1000\"/></animals>"));
  birds.Update(5000);
  EXPECT_TRUE(random.calls.empty()) << "no bird types: nothing to roll for";
}

TEST_F(BirdsTest, GetBirdFindsTheOldestLiveBirdByItsFrameWithTheFarEdgesOutside) {
  CBirdPtr a = Bird(100, 100, 1);
  // At x 200, y 100 the frame spans x 151 to 248 and y 70 to 129. The far edges, 249 and 130, fall
  // outside. Bird b's frame is shifted 10 in both directions.
  a->GetPos()->x = 200;  // frame 151 .. 248, 70 .. 129
  CBirdPtr b = Bird(110, 110, 1);
  b->GetPos()->x = 210;
  const struct {
    int x, y;
    CBirdPtr found;
  } cases[] = {{151, 70, a}, {248, 129, a}, {249, 100, b}, {150, 100, nullptr}, {200, 69, nullptr}, {200, 100, a}, {258, 139, b},
               {259, 100, nullptr}, {200, 140, nullptr}};
  for (const auto& c : cases) EXPECT_EQ(birds.GetBird(c.x, c.y), c.found) << c.x << ", " << c.y;

  // A click plays the type's sound and takes the bird out of GetBird at once, but it stays in the
  // list until the next Update.
  a->OnClick();
  EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"SOUND_BIRD_CLICK1"});
  EXPECT_EQ(birds.GetBird(200, 100), b) << "a clicked bird is not found";
  birds.Update(0);
  EXPECT_EQ(birds.birds, std::vector<CBirdPtr>{b});
}

TEST_F(BirdsTest, EachBirdCallsTheFirstBirdHintOnceAfterItsHintTime) {
  Player = std::make_shared<CPlayerInfo>();
  CBirdPtr bird = Bird(150, 150, 1);
  // The hint fires after more than 600 ms and no later than 1000 ms of the bird's life.
  birds.Update(600);
  EXPECT_EQ(FirstBirdHintRan(), 0);
  birds.Update(400);
  EXPECT_EQ(FirstBirdHintRan(), 1);
  // A fresh player has no note, so a second firing would show up as 1.
  Player = std::make_shared<CPlayerInfo>();  // forgotten: a second call would note it again
  birds.Update(400);
  EXPECT_EQ(FirstBirdHintRan(), 0);
}

TEST_F(BirdsTest, ADisabledControllerAddsNoBird) {
  birds.disabled = 1;
  EXPECT_EQ(birds.AddBird(0), nullptr);
  // A disabled controller still makes its spawn roll and uses the scripted 0, yet adds no bird.
  random.ScriptInts({0});
  birds.Update(1000);
  EXPECT_TRUE(birds.birds.empty());
  EXPECT_TRUE(random.ScriptUsedUp()) << "the roll is still made";
}

}  // namespace
