/*
 * Tests the lane of 43 spaces, 20 px each, that holds the pieces. AddElement gives a piece the
 * first free run of spaces, or lets one piece wait at the right end when no run fits. Update moves
 * falling and floating pieces toward their targets. RemoveElement and InsertElement close and open
 * gaps, and later pieces' space positions shift to match. Save and Load must keep each space's
 * link to its piece and must not use positions outside the lane. Tests that need several lanes
 * build fresh CPipeline objects with StillWave() as their wave, so no case inherits another's
 * spaces.
 */
#include "LaneWorld.h"
#include "framework/platform/Stream.h"
#include "game/play/Water.h"

namespace {
class WaterLaneTest : public LaneWorld {};

// Each call builds a new piece, so no piece is shared between lanes or cases.
CElementPtr Piece(int type) { return CElement::Element(type, 0); }
}  // namespace

TEST_F(WaterLaneTest, NewPiecesTakeTheFirstFreeSpacesAndFallFromAboveTheScreen) {
  auto first = Piece(2);
  // A last argument of 0 lets the piece fall from above; the later calls pass 1 to set it straight
  // on the wave.
  ASSERT_EQ(lane->AddElement(first, 70, 7, 0), 1);
  EXPECT_FLOAT_EQ(first->GetPos()->x, CentreX(2));
  EXPECT_FLOAT_EQ(first->GetPos()->y, -CentreY(2)) << "the pivot starts one image-centre above the top";
  // targetX is the pivot's x cut to a whole number, so the later drift ends on an integer pixel.
  EXPECT_FLOAT_EQ(lane->elements[0]->targetX, static_cast<float>(static_cast<int>(CentreX(2))));

  auto second = Piece(0);
  lane->AddElement(second, 70, 7, 0);
  EXPECT_EQ(SpacePositions(), (std::vector<int>{0, SizeOf(2)}));
  // The second piece starts where the first piece's run ends: 20 px per space times SizeOf(2),
  // plus its own centre.
  EXPECT_FLOAT_EQ(second->GetPos()->x, 20.0f * SizeOf(2) + CentreX(0));
  // Free space counts down from 43 by each piece's size.
  EXPECT_EQ(lane->freeSpace, 43 - SizeOf(2) - SizeOf(0));
  EXPECT_EQ(Player->GetSpaceFree(), lane->freeSpace) << "the player state hears of every count";
  EXPECT_EQ(Player->GetElementsNum(), 2);
  EXPECT_FLOAT_EQ(lane->GetFullPercents(), static_cast<float>(SizeOf(2) + SizeOf(0)) / 43.0f);

  // A piece dropped into the water starts on the wave.
  auto floating = Piece(0);
  lane->AddElement(floating, 0, 5000, 1);
  // The wave is sampled at the left edge of the piece's run, spaces 0 to SizeOf(2)+SizeOf(0)-1
  // being taken, not at its pivot.
  const float x = 20.0f * (SizeOf(2) + SizeOf(0));
  EXPECT_FLOAT_EQ(floating->GetPos()->y, static_cast<float>(lane->water->GetWaveY(static_cast<int>(x))));
}

TEST_F(WaterLaneTest, APieceWithoutRoomWaitsAtTheRightEndAndFillsTheLaneWhenItLands) {
  // Single triangles hold 2 spaces: 21 of them leave space 42 alone.
  for (int k = 0; k < 21; ++k) lane->AddElement(Piece(0), 0, 5000, 1);
  ASSERT_EQ(lane->freeSpace, 1);
  // One free space does not make the lane nearly full; only a piece that cannot fit does.
  EXPECT_EQ(lane->IsNearlyFull(), 0);

  auto waiting = Piece(0);
  ASSERT_EQ(lane->AddElement(waiting, 400, 100, 0), 1) << "the piece enters the lane anyway";
  // A spacePos of -1 marks the waiting piece: it holds no space.
  EXPECT_EQ(lane->elements.back()->spacePos, -1);
  EXPECT_EQ(lane->IsNearlyFull(), 1);
  // It hangs over the last two spaces: 20 × 41 = 820 plus its centre.
  EXPECT_FLOAT_EQ(waiting->GetPos()->x, 20.0f * (43 - SizeOf(0)) + CentreX(0));

  const auto before = lane->elements.size();
  // A refused piece returns 0 and leaves the element list untouched.
  EXPECT_EQ(lane->AddElement(Piece(0), 70, 7, 0), 0) << "only one piece waits at a time";
  EXPECT_EQ(lane->elements.size(), before);
  EXPECT_TRUE(lane->HasWaitingPiece());

  Settle(100);
  EXPECT_EQ(lane->IsFull(), 1) << "the waiting piece reached the water";
  // Landing does not send it back to a space; its target becomes the x where it landed.
  EXPECT_FLOAT_EQ(lane->elements.back()->targetX, waiting->GetPos()->x) << "it floats where it landed";
}

TEST_F(WaterLaneTest, RemovingAPieceClosesTheGapAndLetsTheWaitingPieceIn) {
  std::vector<CElementPtr> pieces;
  for (int k = 0; k < 21; ++k) {
    pieces.push_back(Piece(0));
    lane->AddElement(pieces.back(), 0, 5000, 1);
  }
  auto wide = Piece(2);  // wider than the one free space
  ASSERT_EQ(SizeOf(2), 3);
  lane->AddElement(wide, 70, 7, 0);
  // 21 pieces take 42 spaces, and a piece of 3 cannot fit the one space left, so it waits.
  ASSERT_EQ(lane->IsNearlyFull(), 1);

  // Removing piece 0 frees spaces 0 and 1; the 20 remaining pieces close up to 0, 2, ..., 38,
  // which leaves spaces 40 to 42 for the waiting piece.
  ASSERT_EQ(lane->RemoveElement(pieces[0].get(), 0, 0), 1);
  std::vector<int> expected;
  for (int k = 0; k < 20; ++k) expected.push_back(2 * k);
  expected.push_back(43 - 3);  // the free run is spaces 40..42
  EXPECT_EQ(SpacePositions(), expected);
  EXPECT_FLOAT_EQ(lane->elements.back()->targetX, 20.0f * 40 + CentreX(2));
  // elements[0] is now the former second piece.
  EXPECT_FLOAT_EQ(lane->elements[0]->targetX, CentreX(0)) << "the next piece drifts to space 0";
  EXPECT_EQ(lane->IsNearlyFull(), 1) << "the lane stays nearly full after the waiting piece found room";
  // The same pointer a second time is no longer in the lane, so 0.
  EXPECT_EQ(lane->RemoveElement(pieces[0].get(), 0, 0), 0) << "a piece in neither list";
}

TEST_F(WaterLaneTest, APiecePutBackGoesToTheNearestPlaceAndPushesTheRest) {
  // Pieces at spaces 0, 2, 4 (single triangles), floating at their places.
  std::vector<CElementPtr> pieces;
  for (int k = 0; k < 3; ++k) {
    pieces.push_back(Piece(0));
    lane->AddElement(pieces.back(), 0, 5000, 1);
  }
  Settle();
  const float c = CentreX(0);
  struct Case {
    float releaseX;
    int space;
  } cases[] = {
      {c - 5, 0},           // nearest the first piece
      {c + 20, 0},          // exactly between the first two: the earlier wins
      {c + 41, 2},          // nearest the second
      {c + 40 + 30, 4},     // nearer the third's place than the first free space (6 -> 120)
      {125, 6},             // nearer the first free space than the last piece
      {900, 6},
  };
  // Each case builds its own lane because InsertElement shifts the spaces; a shared lane would
  // carry the previous case's shift.
  for (const Case& k : cases) {
    auto lane2 = std::make_shared<CPipeline>();
    lane2->water->anim = StillWave();
    std::vector<CElementPtr> held;
    for (int i = 0; i < 3; ++i) {
      held.push_back(Piece(0));
      lane2->AddElement(held.back(), 0, 5000, 1);
    }
    // 100 steps of 20 ms bring the three pieces home before the release.
    for (int f = 0; f < 100; ++f) lane2->Update(20);
    auto back = Piece(2);
    back->SetPos(TVector2{k.releaseX, 300});
    ASSERT_EQ(lane2->InsertElement(back, 90, 30), 1) << k.releaseX;
    CPipelineElement* w = lane2->WrapperOf(back.get());
    EXPECT_EQ(w->spacePos, k.space) << k.releaseX;
    EXPECT_EQ(w->inserted, 1);
    EXPECT_FLOAT_EQ(back->GetPos()->y, 300) << "it falls from where it was released";
    // Pieces from its place on moved right by its width.
    for (int i = 0; i < 3; ++i) {
      const int was = 2 * i;
      const int now = lane2->WrapperOf(held[i].get())->spacePos;
      // With a release at c + 41, for example, the piece takes space 2; piece 0 stays at 0, and
      // the pieces at 2 and 4 move by SizeOf(2) = 3 to 5 and 7.
      EXPECT_EQ(now, was >= k.space ? was + SizeOf(2) : was) << k.releaseX << " piece " << i;
    }
  }
}

TEST_F(WaterLaneTest, PuttingBackIsRefusedWhenTheLaneIsFadedOrHasNoRoom) {
  for (int k = 0; k < 21; ++k) lane->AddElement(Piece(0), 0, 5000, 1);
  auto back = Piece(0);
  // 21 pieces leave one space, and a single triangle needs two.
  EXPECT_EQ(lane->InsertElement(back, 90, 30), 0) << "one free space for a piece of two";
  auto other = std::make_shared<CPipeline>();
  other->Fade(300);
  EXPECT_EQ(other->InsertElement(back, 90, 30), 0);
  // A refused insert leaves no trace in the faded lane.
  EXPECT_TRUE(other->elements.empty());
}

TEST_F(WaterLaneTest, TheWaveFollowsItsFrameAndItsPlaceAlongTheLane) {
  struct Case {
    int frame, x, y;
  } cases[] = {
      {0, 48, 626},   // cos 0 = 1, cos 120 = -0.5
      {0, 198, 626},  // one wave (150 px) on
      {0, 48 + 37, 627},
      {11, 48, 622},  // half a period on, the wave turns over
  };
  for (const Case& c : cases) {
    // StillWave(frame) holds the wave at one frame, so GetWaveY depends only on x.
    lane->water->anim = StillWave(c.frame);
    EXPECT_EQ(lane->water->GetWaveY(c.x), c.y) << c.frame << " " << c.x;
  }
  lane->water->anim = nullptr;
  // With no animation, GetWaveY returns -1.
  EXPECT_EQ(lane->water->GetWaveY(48), -1);
}

TEST_F(WaterLaneTest, AFallingPieceSpeedsUpLandsTremblesAndThenFloatsHome) {
  auto p = Piece(0);
  lane->AddElement(p, 70, 7, 0);
  const float y0 = p->GetPos()->y;
  lane->Update(20);
  // The first 20 ms step moves 1.4 px and the second 1.4028 px. That matches 70 px/s gaining 7
  // px/s each second: 70 × 0.02 = 1.4, and (70 + 7 × 0.02) × 0.02 = 1.4028.
  EXPECT_NEAR(p->GetPos()->y - y0, 1.4f, 1e-4);
  lane->Update(20);
  EXPECT_NEAR(p->GetPos()->y - y0, 1.4f + 1.4028f, 1e-4);
  // A falling piece raises no sound.
  EXPECT_EQ(sounds.Played(), std::vector<std::string>{});
  Settle();
  CPipelineElement* w = lane->elements[0].get();
  EXPECT_EQ(w->inWater, 1);
  EXPECT_EQ(p->trembling, 1);
  EXPECT_EQ(sounds.Played(), std::vector<std::string>{"SOUND_DROP_ELEMENT1"}) << "landing raises the drop event once";
  // A landed piece sits below the wave at the pivot's x by its sink depth.
  EXPECT_FLOAT_EQ(p->GetPos()->y,
                  static_cast<float>(lane->water->GetWaveY(static_cast<int>(p->GetPos()->x)) + p->GetSinkDepth()));
}

TEST_F(WaterLaneTest, APieceLandingInAFadedLaneRaisesNoDropEvent) {
  auto p = Piece(0);
  lane->AddElement(p, 200, 100, 0);
  // The fade starts before the piece lands, so the landing happens in a faded lane.
  lane->Fade(5000);
  Settle();
  EXPECT_EQ(lane->elements[0]->inWater, 1);
  EXPECT_TRUE(sounds.Played().empty());
}

TEST_F(WaterLaneTest, AFloatingPieceDriftsAtAHundredPixelsASecondAndStopsOnItsPlace) {
  auto p = Piece(0);
  lane->AddElement(p, 0, 5000, 1);
  CPipelineElement* w = lane->elements[0].get();
  Settle(10);
  w->targetX = p->GetPos()->x + 30;
  const float goal = w->targetX;
  for (int k = 0; k < 14; ++k) lane->Update(20);
  EXPECT_NEAR(p->GetPos()->x, goal - 2, 1e-3) << "0.28 s covers 28 px";
  // A 15th step would cover exactly the last 2 px; the position lands on the goal, not past it.
  lane->Update(20);
  EXPECT_FLOAT_EQ(p->GetPos()->x, goal);
  // Further steps keep it on the goal.
  Settle(20);
  EXPECT_FLOAT_EQ(p->GetPos()->x, goal);
}

TEST_F(WaterLaneTest, ATurnedPieceTurnsHomeTheShortWay) {
  struct Case {
    int rotation;
    int rotateDir;
  } cases[] = {{3, 1}, {2, -1}, {1, -1}, {5, 1}};
  for (const Case& c : cases) {
    auto p = Piece(2);
    ASSERT_EQ(p->EnumDirections(), 6);
    p->rotation = c.rotation;
    auto l = std::make_shared<CPipeline>();
    l->water->anim = StillWave();
    l->AddElement(p, 0, 5000, 1);
    l->Update(20);
    EXPECT_EQ(p->rotateDir, c.rotateDir) << c.rotation;
    // 60 more steps of 20 ms are enough for any of these to reach direction 0.
    for (int k = 0; k < 60; ++k) l->Update(20);
    EXPECT_EQ(p->GetDirection(), 0) << c.rotation;
  }
}

TEST_F(WaterLaneTest, FindAndIntersectLookAtTheRightPieces) {
  auto p = Piece(0);
  lane->AddElement(p, 0, 5000, 1);
  Settle();
  const TVector2 at = *p->GetPos();
  EXPECT_EQ(lane->FindElement(static_cast<int>(at.x), static_cast<int>(at.y)), p);
  // (600, 100) is away from the only piece.
  EXPECT_EQ(lane->FindElement(600, 100), nullptr);
  std::vector<CElementPtr> out;
  lane->Intersect(*Rect(at.x - 5, at.y - 5, 10, 10), out);
  EXPECT_EQ(out, std::vector<CElementPtr>{p});
  out.clear();
  auto falling = Piece(0);
  // This piece is added falling and never updated, so it stays out of the water.
  lane->AddElement(falling, 0, 0, 0);
  lane->Intersect(*Rect(0, -200, 1024, 300), out);
  EXPECT_TRUE(out.empty()) << "falling pieces are not in the water yet";
  EXPECT_EQ(lane->IsInWater(p.get()), 1);
  EXPECT_EQ(lane->IsInWater(falling.get()), 0);
}

TEST_F(WaterLaneTest, ASavedLaneComesBackWithItsSpacesPointingAtTheSamePieces) {
  for (int k = 0; k < 20; ++k) lane->AddElement(Piece(0), 0, 5000, 1);
  lane->AddElement(Piece(2), 70, 7, 0);  // waits: 3 free spaces for a wider piece?
  Settle(3);
  const TStreamPtr out = CreateMemoryStream();
  out->littleEndian = true;
  lane->Save(*out, 1);
  // Load reads a new stream over the saved bytes, with the same byte order.
  const TStreamPtr bytes = CreateMemoryStream(MemoryStreamBytes(out));
  bytes->littleEndian = true;
  auto loaded = std::make_shared<CPipeline>();
  ASSERT_TRUE(loaded->Load(*bytes, 1));
  ASSERT_EQ(loaded->elements.size(), lane->elements.size());
  for (int i = 0; i < 43; ++i) {
    EXPECT_EQ(loaded->spaces[i].free, lane->spaces[i].free) << i;
    // The two lanes hold different pointers, so spaces are compared by the index of their piece in
    // elements, -1 for none.
    const auto index = [](const CPipeline& l, int s) {
      for (std::size_t k = 0; k < l.elements.size(); ++k)
        if (l.elements[k].get() == l.spaces[s].element) return static_cast<int>(k);
      return -1;
    };
    EXPECT_EQ(index(*loaded, i), index(*lane, i)) << i;
  }
  EXPECT_EQ(loaded->nearlyFull, lane->nearlyFull);
  EXPECT_EQ(loaded->freeSpace, lane->freeSpace);
  EXPECT_EQ(loaded->elements.back()->spacePos, lane->elements.back()->spacePos);
}

TEST_F(WaterLaneTest, AStoredPositionOutsideTheLaneIsNotUsed) {
  lane->AddElement(Piece(0), 0, 5000, 1);
  const TStreamPtr out = CreateMemoryStream();
  out->littleEndian = true;
  lane->Save(*out, 1);
  // Corrupt the wrapper's space position (after the piece record and three numbers) and
  // the first space's piece index.
  std::vector<std::uint8_t> raw = MemoryStreamBytes(out);
  auto put = [&raw](std::size_t at, std::int32_t v) {
    for (int b = 0; b < 4; ++b) raw[at + b] = static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> (8 * b)) & 0xff);
  };
  // The wrapper's fields start after a 4-byte count and the piece's record.
  const std::size_t wrapper = 4 + CElement::kRecordBytes;
  put(wrapper + 12, 42);  // a piece of two spaces at space 42 would run past the lane
  const std::size_t spacesAt = wrapper + 24 + 4;
  put(spacesAt + 4, 5);                 // space 0 names piece 5 of 1
  const TStreamPtr corrupt = CreateMemoryStream(raw);
  corrupt->littleEndian = true;
  auto loaded = std::make_shared<CPipeline>();
  // Load reports failure but still leaves a usable lane.
  EXPECT_FALSE(loaded->Load(*corrupt, 1));
  // The piece whose run would pass space 42 is turned into the waiting piece.
  EXPECT_EQ(loaded->elements[0]->spacePos, -1) << "a piece placed past the lane's end waits instead";
  EXPECT_EQ(loaded->spaces[0].element, nullptr);
  // The bad index in space 0 is dropped, and the space counts as free.
  EXPECT_EQ(loaded->spaces[0].free, 1);
}
