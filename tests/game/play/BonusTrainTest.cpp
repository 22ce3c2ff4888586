/*
 * Exercises a lane's bonus train and the crab's transformation of the water, using the lane,
 * generator, random recorder and helpers that the LaneWorld fixture provides. Train pieces are
 * appended through CanAddBonusElement and AddBonusElement. Update drifts them left and drops them
 * once they are off screen. RemoveElement takes a piece out, and Fade stops both the lane and the
 * generator from taking more. TransformWater swaps floating pieces for single triangles and closes
 * up the lane's spaces.
 */
#include "LaneWorld.h"
#include "game/play/Bonus.h"
#include "game/play/PieceGenerator.h"

namespace {
class BonusTrainTest : public LaneWorld {
 protected:
  // The screen x where the piece's image starts: its position less its image centre.
  float Left(const CElementPtr& p) const { return p->GetPos()->x - p->GetImageCenter()->x; }
  // Adding the image width gives the right edge, so pieces packed edge to edge have Left(k) ==
  // Right(k - 1).
  float Right(const CElementPtr& p) const { return Left(p) + static_cast<float>(p->GetImage()->width); }
  // Appends train pieces until the train is full, as the generator does on a bonus level.
  void Fill(int type) {
    while (lane->CanAddBonusElement()) lane->AddBonusElement(CElement::Element(type, 0));
  }
};
}  // namespace

TEST_F(BonusTrainTest, TheTrainFillsFromTheLeftEdgeToTheRightAndDriftsPacked) {
  Fill(2);
  const auto& train = lane->bonusElements;
  ASSERT_FALSE(train.empty());
  EXPECT_FLOAT_EQ(Left(train.front()), 0.0f);
  for (std::size_t k = 1; k < train.size(); ++k) EXPECT_FLOAT_EQ(Left(train[k]), Right(train[k - 1])) << k;
  // Filling stops at the first piece whose left edge reaches 877, so only the newest starts at or
  // past it.
  EXPECT_GE(Left(train.back()), 877.0f);
  EXPECT_LT(Left(train[train.size() - 2]), 877.0f);
  EXPECT_EQ(train.back()->trembling, 1);
  // Train pieces take no lane spaces, so a full train still leaves the lane 0 % full.
  EXPECT_FLOAT_EQ(lane->GetFullPercents(), 0.0f) << "the train holds no spaces";

  const float newest = train.back()->GetPos()->x;
  lane->Update(500);
  // 500 ms at 80 px/s is 40 px.
  EXPECT_FLOAT_EQ(train.back()->GetPos()->x, newest - 40.0f) << "80 px/s to the left";
  for (std::size_t k = 1; k < train.size(); ++k)
    EXPECT_NEAR(Left(train[k]), Right(train[k - 1]), 1.0f) << "the newest pushes the rest, piece " << k;
  // Once the newest piece's left edge drifts back below 877, the train takes pieces again.
  EXPECT_EQ(lane->CanAddBonusElement(), Left(train.back()) < 877.0f ? 1 : 0);
}

TEST_F(BonusTrainTest, APieceLeavesOnceItsRightEdgePassesTheLeftOfTheScreen) {
  Fill(0);
  const CElementPtr oldest = lane->bonusElements.front();
  const std::size_t n = lane->bonusElements.size();
  // The oldest's right edge is at its width; it leaves in the step that carries it past 0.
  const float width = static_cast<float>(oldest->GetImage()->width);
  // For a width of 40 this is 500 ms; after 499 ms the right edge is at 0.08 px, and the next 2 ms
  // carry it to -0.08.
  const float ms = width / 80.0f * 1000.0f;
  lane->Update(ms - 1);
  EXPECT_EQ(lane->bonusElements.front(), oldest);
  lane->Update(2);
  EXPECT_NE(lane->bonusElements.front(), oldest);
  EXPECT_EQ(lane->bonusElements.size(), n - 1);
}

TEST_F(BonusTrainTest, ATrainPieceTakenFromTheMiddleLeavesAGapUntilTheTrainCloses) {
  Fill(0);
  auto& train = lane->bonusElements;
  const CElementPtr taken = train[3];
  const float olderX = train[2]->GetPos()->x;
  // A train piece counts as in the water but not inserted, and FindElement finds it at its own
  // position.
  EXPECT_EQ(lane->IsInWater(taken.get()), 1);
  EXPECT_EQ(lane->WasInserted(taken.get()), 0);
  EXPECT_EQ(lane->FindElement(static_cast<int>(taken->GetPos()->x), static_cast<int>(taken->GetPos()->y)), taken);
  ASSERT_EQ(lane->RemoveElement(taken.get(), 0, 0), 1);
  lane->Update(100);
  // After 100 ms the older piece has not moved, because the newer pieces that would push it were
  // cut off by the gap.
  EXPECT_FLOAT_EQ(train[2]->GetPos()->x, olderX) << "the older pieces wait to be pushed";
}

TEST_F(BonusTrainTest, AFadedLaneTakesNoNewTrainPieces) {
  lane->Fade(300);
  // CanAddBonusElement still answers 1 after Fade, but the add itself returns 0 and stores
  // nothing.
  EXPECT_EQ(lane->CanAddBonusElement(), 1);
  EXPECT_EQ(lane->AddBonusElement(CElement::Element(0, 0)), 0);
  EXPECT_TRUE(lane->bonusElements.empty());
}

TEST_F(BonusTrainTest, TheGeneratorKeepsTheTrainSuppliedWithAnimalFreePieces) {
  auto record = std::make_shared<CLevelInfo>();
  record->bonus = 1;
  record->creationTime = 1e9f;  // the clock plays no part on a bonus level
  // Each chance covers ten consecutive values, so types 2, 3 and 5 get 0–9, 10–19 and 20–29 of a
  // total of 30.
  for (int type : {2, 3, 5}) {
    auto c = std::make_shared<CChance>();
    c->type = type;
    c->start = record->drop->total;
    c->end = c->start + 9;
    record->drop->total += 10;
    record->drop->chances.push_back(c);
  }
  creator->Load(*record);
  // Runs 40 frames of 20 ms, 800 ms in all, with the generator and the lane stepping together.
  for (int frame = 0; frame < 40; ++frame) {
    creator->Update(20);
    lane->Update(20);
  }
  ASSERT_FALSE(lane->bonusElements.empty());
  EXPECT_TRUE(lane->elements.empty()) << "nothing falls from the sky";
  for (const CElementPtr& p : lane->bonusElements) EXPECT_EQ(p->GetBonus()->GetType(), 0);
  // The newest piece has passed 877 by less than 120 px, so the generator added pieces as soon as
  // there was room.
  EXPECT_LT(Left(lane->bonusElements.back()) - 877.0f, 120.0f);

  // Once the lane has faded nothing more is built for it, not even to be thrown away.
  lane->Fade(300);
  lane->bonusElements.clear();
  // An empty record after one generator update shows that no random draw was made for the faded
  // lane.
  random.calls.clear();
  creator->Update(20);
  EXPECT_TRUE(random.calls.empty());
}

TEST_F(BonusTrainTest, TheCrabTurnsFloatingPiecesIntoSingleTrianglesAndClosesTheLane) {
  // A wide piece at space 0 and a single triangle after it, both floating; one falling.
  auto wide = CElement::Element(6, 0);
  auto single = CElement::Element(0, 0);
  lane->AddElement(wide, 0, 5000, 1);
  lane->AddElement(single, 0, 5000, 1);
  Settle(5);
  auto falling = CElement::Element(2, 0);
  lane->AddElement(falling, 0, 0, 0);
  const int fallingAt = lane->WrapperOf(falling.get())->spacePos;
  lane->TransformWater();
  ASSERT_NE(lane->elements[0]->element, wide);
  EXPECT_EQ(lane->elements[0]->element->GetId(), 0);
  EXPECT_EQ(lane->elements[0]->spacePos, 0);
  EXPECT_EQ(lane->WrapperOf(single.get())->spacePos, 2) << "the next piece closes up";
  // The falling piece moves back by the spaces the wide piece gave up: SizeOf(6) less the 2 of the
  // single triangle that replaced it.
  EXPECT_EQ(lane->WrapperOf(falling.get())->spacePos, fallingAt - (SizeOf(6) - 2))
      << "a falling piece keeps its kind but moves with the lane";
  EXPECT_EQ(lane->WrapperOf(falling.get())->element, falling);
  EXPECT_FLOAT_EQ(wide->GetPos()->y, static_cast<float>(lane->water->GetY() - 1))
      << "the old piece was lifted to the surface to free its animal";
  // 43 less the two single triangles and the falling piece's SizeOf(2).
  EXPECT_EQ(lane->freeSpace, 43 - 2 - 2 - SizeOf(2));

  // A lane of single triangles: nothing changes.
  const auto before = SpacePositions();
  lane->TransformWater();
  EXPECT_EQ(SpacePositions(), before);
}

TEST_F(BonusTrainTest, TheCrabPaysForTheAnimalsItFrees) {
  auto info = std::make_shared<bonus_info>();
  // Entry 1 carries the score of 50 that the bonus created with 1 uses.
  CBonus::m_Info = {std::make_shared<bonus_info>(), info};
  info->score = 50;
  auto piece = CElement::Element(6, 0);
  piece->bonus = CBonus::Create(piece.get(), 1);
  lane->AddElement(piece, 0, 5000, 1);
  Settle(5);
  const int before = Player->GetScore();
  lane->TransformWater();
  // 100 is the 50 counted twice.
  EXPECT_EQ(Player->GetScore() - before, 100) << "once from the crab, once from freeing the animal";
}
