// The crawlers and the shark on a real water lane, frame by frame: the throw to the floor,
// the crab's one change of the lane, crawling along the floor and turning at the edge; the
// shark's swim out, its bite along the surface and its return to the depths.
#include <gtest/gtest.h>

#include <algorithm>

#include "AnimalWorld.h"
#include "framework/xml/ParseText.h"
#include "game/hints/Hints.h"
#include "game/play/Bonus.h"
#include "game/play/Element.h"
#include "game/play/ElementType.h"
#include "game/play/PlayerInfo.h"
#include "game/play/WaterLane.h"
#include "game/scenery/CreeperMover.h"
#include "game/scenery/SharkMover.h"

namespace {

class CreeperSharkTest : public AnimalWorld {
 protected:
  void SetUp() override {
    AnimalWorld::SetUp();
    HintContainer = std::make_shared<CHintContainer>();
    Player = std::make_shared<CPlayerInfo>();
    UseTestPieceTypes();
    // Bonus type 1: a snail worth 100.
    CBonus::LoadFrom(Parse("<data><bonus animals=\"\"/><bonus animals=\"snail\" score=\"100\"/></data>"));
  }
  void TearDown() override {
    CBonus::m_Info.clear();
    CBonus::m_ChanceSumm = 0;
    CElementType::m_Elements.clear();
    Player = nullptr;
    AnimalWorld::TearDown();
  }
};

TEST_F(CreeperSharkTest, ACreeperFallsToTheFloorAndOnlyTheCrabChangesTheLaneOnceOnTheWay) {
  const struct {
    const char* row;
    bool changes;
  } cases[] = {
      {"<animal id=\"crab\" type=\"creeper\" behavior=\"5 2 3\" move=\"SWIM 16 6 17 1\"/>", true},
      {"<animal id=\"snail\" type=\"creeper\" behavior=\"3 1 0\" move=\"SWIM 15 10 20\"/>", false},
      {"<animal id=\"snail\" type=\"creeper\" move=\"SWIM 15 10 20 0\"/>", false},
  };
  for (const auto& c : cases) {
    NewLevel();
    FloatPieces({{1, 0}, {0, 0}, {1, 1}});
    const CConcreteAnimalPtr a = Free(c.row, 300, 450);
    a->scale = 1;
    auto& m = static_cast<TCreeperMover&>(*a->mover);
    EXPECT_EQ(a->falling, 1);
    random.ScriptInts({0, 1, 50});  // 200 px/s up, 80 px to the right
    m.Init();
    // The floor at x 380 lies at 758; the creeper's bottom lands on it.
    EXPECT_FLOAT_EQ(a->targetPos->x, 380);
    EXPECT_FLOAT_EQ(a->targetPos->y, 758 - 20);
    EXPECT_EQ(a->image->stopped, 1);

    const std::vector<int> before = LaneTypes();
    const int scoreBefore = Player->GetScore();
    int frames = 0;
    while (a->falling && frames < 1000) {
      const float y = a->pos->y;
      ASSERT_EQ(m.Do(20), 1);
      ++frames;
      const bool through = y < 610 && m.inWater;
      if (through) {
        EXPECT_FLOAT_EQ(a->pos->y, 610.0f);
        EXPECT_EQ(LaneTypes(), (c.changes ? std::vector<int>{0, 0, 0} : before)) << c.row;
        if (c.changes) {
          EXPECT_GT(Player->GetScore(), scoreBefore) << "the snail in the piece is paid";
          FloatPieces({{1, 0}});  // a piece that comes later stays as it is
        }
      } else if (!m.inWater) {
        EXPECT_EQ(LaneTypes(), before) << c.row;
      }
    }
    EXPECT_EQ(LaneTypes(), (c.changes ? std::vector<int>{0, 0, 0, 1} : before)) << c.row;
    EXPECT_EQ(*a->pos, *a->targetPos);
    EXPECT_EQ(a->falling, 0);
    EXPECT_EQ(a->image->stopped, 0) << "crawling";
    EXPECT_GT(m.timer, 0);
  }
}

TEST_F(CreeperSharkTest, ACrawlingCreeperFollowsTheFloorAndTurnsAtTheEdge) {
  const CConcreteAnimalPtr a = Free("<animal id=\"snail\" type=\"creeper\" move=\"SWIM 15 30 30\"/>", 150, 728);
  a->scale = 1;
  a->falling = 0;
  auto& m = static_cast<TCreeperMover&>(*a->mover);
  random.ScriptInts({0});
  m.Init();
  ASSERT_FLOAT_EQ(m.timer, 12000);
  // From x 150 down the slope to x 319 and a little up again: 15 px/s, 0.3 px a frame.
  float lastY = a->pos->y, lastChangeX = 150;
  while (m.Do(20) == 1) {
    const float x = a->pos->x, y = a->pos->y;
    EXPECT_NEAR(y, CZoo::GetPath()->GetY(TruncInt(x)) - 20, 1.0f) << x;
    if (y != lastY) {
      EXPECT_GT(x - lastChangeX, 2.0f) << "the floor is read after some 2 px of travel";
      lastChangeX = x;
      lastY = y;
    }
  }
  EXPECT_NEAR(a->pos->x, 150 + 15 * 12, 0.05f);
  EXPECT_FLOAT_EQ(a->pos->y, 760 - 20 - 1) << "just past the lowest point";

  *a->pos = TVector2{-51, 700};
  a->direction = -1;
  random.ScriptInts({0});
  m.Init();
  EXPECT_EQ(m.Do(20), 0) << "the leg ends at the edge";
  EXPECT_FLOAT_EQ(a->pos->x, -50);
  EXPECT_EQ(a->direction, 1);
}

TEST_F(CreeperSharkTest, TheBiteLiesAheadOfTheSharksCentre) {
  const CConcreteAnimalPtr a = Free("<animal id=\"jaws\" type=\"shark\" move=\"WIDE EAT 150 20 60\"/>", 400, 630);
  a->scale = 1;
  auto& m = static_cast<TSharkMover&>(*a->mover);
  a->SetImage(m.eatImage);
  const TRect right = m.BiteRect();
  EXPECT_EQ((std::vector<float>{right.x, right.y, right.w, right.h}), (std::vector<float>{400, 585, 80, 90}));
  MirrorImage(a->image);
  const TRect left = m.BiteRect();
  EXPECT_EQ((std::vector<float>{left.x, left.y, left.w, left.h}), (std::vector<float>{300, 585, 80, 90}));
}

TEST_F(CreeperSharkTest, TheSharkSwimsOutComesBackAlongTheSurfaceEatingThenSwimsLikeAFish) {
  FloatPieces({{1, 0}, {0, 0}, {1, 1}, {0, 1}, {1, 0}});
  const CConcreteAnimalPtr a = Free("<animal id=\"jaws\" type=\"shark\" move=\"WIDE EAT 150 20 20\"/>", 500, 450);
  a->scale = 1;
  auto& m = static_cast<TSharkMover&>(*a->mover);
  random.ScriptInts({0, 1, 30});
  random.ScriptFloats({0});
  m.Init();
  EXPECT_EQ(a->falling, 1);
  while (m.phase == TSharkMover::kLeaping) ASSERT_EQ(m.Do(20), 1);
  EXPECT_EQ(a->falling, 0);
  EXPECT_EQ(a->pos->x, 560);
  ASSERT_EQ(m.phase, TSharkMover::kSwimmingOut);
  EXPECT_FLOAT_EQ(m.timer, 8000);

  // Out to the right at 150 px/s, the lane untouched.
  const int scoreBefore = Player->GetScore();
  int frames = 0;
  while (m.phase == TSharkMover::kSwimmingOut && frames++ < 1000) {
    if (m.Do(20) == 0) m.Init();  // as its controller does
    ASSERT_EQ(Lane().elements.size(), 5u);
  }
  ASSERT_EQ(m.phase, TSharkMover::kEating);
  EXPECT_EQ(a->direction, -1);
  EXPECT_EQ(a->image, m.eatImage);
  EXPECT_EQ(a->image->mirrored, 1);
  EXPECT_FLOAT_EQ(a->pos->x, 877 + 100);
  EXPECT_FLOAT_EQ(a->pos->y, 630);
  EXPECT_FLOAT_EQ(m.velocity->x, 300);

  // Back along the surface: every piece in the water goes, the first bite starts the eat
  // animation once.
  bool started = false;
  while (m.phase == TSharkMover::kEating && frames++ < 2000) {
    const size_t left = Lane().elements.size();
    if (m.Do(20) == 0) m.Init();
    if (Lane().elements.size() < left && !started) {
      started = true;
      EXPECT_EQ(m.eatImage->mode, TAnimImage::MODE_ONCE);
      EXPECT_EQ(m.eatImage->stopped, 0);
    }
  }
  EXPECT_TRUE(started);
  EXPECT_TRUE(Lane().elements.empty());
  EXPECT_EQ(Player->GetScore(), scoreBefore) << "eaten animals score nothing";
  EXPECT_EQ(aquarium->animals.size(), 1u) << "and are not freed";

  // At the far edge: down at the middle of the fish range (too narrow for 90 px), waiting.
  ASSERT_EQ(m.phase, TSharkMover::kOutside);
  EXPECT_FLOAT_EQ(a->pos->x, -100);
  EXPECT_FLOAT_EQ(a->pos->y, 680);
  EXPECT_EQ(a->direction, 1);
  while (m.Do(20) == 1) ASSERT_FLOAT_EQ(a->pos->x, -100);
  random.ScriptInts({0, 1});
  m.Init();
  EXPECT_EQ(m.phase, TSharkMover::kSwimming);
  EXPECT_EQ(a->image, m.moveImage);
  EXPECT_EQ(a->image->mirrored, 0);
  EXPECT_EQ(m.Do(20), 1);
  EXPECT_FLOAT_EQ(a->pos->x, -97);
}

}  // namespace
