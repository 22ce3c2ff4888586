/*
 * Exercises CElementCreator through the lane world's creator, lane, grid, fake random and clock.
 * Table builds a drop table whose chances cover back-to-back inclusive ranges, Weights reads their
 * widths back, Record wraps a table in a level record, and IntDraws counts integer draws over one
 * range. The tests cover boosting the first two weights, kinder tables after losses, the redraw
 * guard, the late table, timing on the real clock, waiting for room, resuming a saved countdown
 * and drawing nothing.
 */
#include "LaneWorld.h"
#include "framework/platform/Stream.h"
#include "game/play/PieceGenerator.h"

namespace {
class PieceGeneratorTest : public LaneWorld {};

// A table of the given 1-based piece numbers and weights.
CDropChancesPtr Table(const std::vector<std::pair<int, int>>& entries) {
  auto t = std::make_shared<CDropChances>();
  for (const auto& [type, weight] : entries) {
    auto c = std::make_shared<CChance>();
    c->type = type;
    c->start = t->total;
    c->end = t->total + weight - 1;
    t->total += weight;
    t->chances.push_back(c);
  }
  return t;
}

std::vector<int> Weights(const CDropChances& t) {
  std::vector<int> w;
  for (const CChancePtr& c : t.chances) w.push_back(c->end - c->start + 1);
  return w;
}

// creationTime 3000 comes back as the creator's countdown, and speed 70 as a new piece's speed.
CLevelInfoPtr Record(const CDropChancesPtr& drop, int bonus = 0) {
  auto r = std::make_shared<CLevelInfo>();
  r->number = 3;
  r->drop = drop;
  r->speed = 70;
  r->gravity = 7;
  r->creationTime = 3000;
  r->bonus = bonus;
  return r;
}

int IntDraws(const FakeRandom& random, int low, int high) {
  int n = 0;
  // Only integer draws with exactly this low and high are counted.
  for (const auto& c : random.calls) n += c.integer && c.low == low && c.high == high ? 1 : 0;
  return n;
}
}  // namespace

TEST_F(PieceGeneratorTest, BoostsMoveWeightToTheFirstTwoPieces) {
  struct Case {
    const char* name;
    TVector2 boost;
    std::vector<int> weights;
    int total;
  } cases[] = {
      {"after one loss", {0.05f, 0.07f}, {47, 39, 23, 15, 15}, 139},
      {"kinder drops", {0.03f, 0.04f}, {44, 35, 26, 17, 17}, 139},
  };
  // From the total of 140, the first weight gains 5%, that is 7, and the second 7%, 9.8 becoming
  // 9; 0.03 and 0.04 give 4 and 5. The other weights shrink, and the total ends at 139.
  for (const Case& c : cases) {
    auto t = Table({{1, 40}, {2, 30}, {3, 30}, {4, 20}, {5, 20}});
    CElementCreator::BoostChances(*t, Vector2(c.boost.x, c.boost.y));
    EXPECT_EQ(Weights(*t), c.weights) << c.name;
    EXPECT_EQ(t->total, c.total) << c.name;
    EXPECT_EQ(t->chances[1]->start, c.weights[0]) << "ranges are rebuilt in order";
    EXPECT_EQ(t->chances.back()->end, c.total - 1);
  }
  auto two = Table({{1, 5}, {2, 5}});
  CElementCreator::BoostChances(*two, Vector2(0.05f, 0.07f));
  EXPECT_EQ(Weights(*two), (std::vector<int>{5, 5})) << "nothing to share: no boost";
  auto one = Table({{1, 5}});
  CElementCreator::BoostChances(*one, Vector2(0.5f, 0.5f));
  EXPECT_EQ(Weights(*one), std::vector<int>{5});
}

TEST_F(PieceGeneratorTest, RepeatedBoostsNeverLeaveATableWithoutPositiveWeights) {
  auto t = Table({{1, 10}, {2, 10}, {3, 6}, {4, 4}});
  // Forty boosts in a row, checking after each one that every weight stays at least 1 and that the
  // ranges still add up from 0.
  for (int k = 0; k < 40; ++k) {
    CElementCreator::BoostChances(*t, Vector2(0.05f, 0.07f));
    int sum = 0;
    for (const int w : Weights(*t)) {
      EXPECT_GE(w, 1) << "boost " << k;
      sum += w;
    }
    ASSERT_EQ(sum, t->total) << "boost " << k;
    EXPECT_EQ(t->chances.front()->start, 0);
  }
  EXPECT_GT(Weights(*t)[0], 10) << "the boosts did add up";
}

TEST_F(PieceGeneratorTest, LossesMakeTheLevelsTableKinder) {
  struct Case {
    const char* name;
    int lostLevels, flags, lostLevel, lostCount;
    std::vector<int> weights;
    int kinderFlag;
  } cases[] = {
      {"no losses", 0, 0, -1, 0, {40, 30, 30, 20, 20}, 0},
      {"four lost in a row", 4, 0, -1, 0, {44, 35, 26, 17, 17}, 1},
      {"kinder drops already on", 0, CPlayerInfo::kKinderDrops, -1, 0, {44, 35, 26, 17, 17}, 1},
      {"this level lost once", 0, 0, 2, 1, {47, 39, 23, 15, 15}, 0},
      {"this level lost twice", 0, 0, 2, 2, {47, 39, 23, 15, 15}, 0},
  };
  // Four straight losses, or the flag already on, give the same table as the kinder boost above
  // and leave the flag set. Losing the current level (lostLevel equal to level 2) gives the
  // stronger boost without the flag, the same after one loss or two.
  for (const Case& c : cases) {
    Player = std::make_shared<CPlayerInfo>();
    Player->lostLevelsCount = c.lostLevels;
    Player->flags = c.flags;
    Player->level = 2;
    Player->lostLevel = c.lostLevel;
    Player->lostCount = c.lostCount;
    auto t = Table({{1, 40}, {2, 30}, {3, 30}, {4, 20}, {5, 20}});
    creator->Load(*Record(t));
    EXPECT_EQ(Weights(*creator->drop), c.weights) << c.name;
    EXPECT_EQ(creator->lateDrop, creator->drop) << c.name;
    EXPECT_EQ(Player->GetFlags() & CPlayerInfo::kKinderDrops, c.kinderFlag) << c.name;
    EXPECT_EQ(creator->lastType, -1);
    // levelIndex follows Player->level, which is 2, not the record's number 3.
    EXPECT_EQ(creator->levelIndex, 2);
    EXPECT_FLOAT_EQ(creator->countdown, 3000);
  }
}

TEST_F(PieceGeneratorTest, TheRepeatGuardDrawsAgainUpToFiveTimes) {
  creator->Load(*Record(Table({{4, 10}})));  // every draw gives type 3
  creator->CreateRandomElement(0);
  EXPECT_EQ(IntDraws(random, 0, 9), 1) << "the first piece of a level is never drawn again";
  EXPECT_EQ(creator->lastType, 3);
  EXPECT_EQ(creator->repeatCount, 0);
  Settle(300);
  random.calls.clear();
  creator->CreateRandomElement(0);
  // The second piece repeats type 3, so the draw is made five times in all and the fifth is kept.
  EXPECT_EQ(IntDraws(random, 0, 9), 5);
  EXPECT_EQ(creator->repeatCount, 1);
  EXPECT_EQ(lane->elements.back()->element->GetId(), 3) << "the fifth draw stands";

  // A draw that differs stops the redrawing.
  creator->drop = creator->lateDrop = Table({{4, 1}, {6, 1}});
  random.calls.clear();
  // With a total of 2, draw 0 gives type 3 again, 0 does so once more, then 1 gives type 5 and
  // ends the redrawing after three draws.
  random.ScriptInts({0, 0, 1});
  creator->CreateRandomElement(0);
  EXPECT_EQ(IntDraws(random, 0, 1), 3);
  EXPECT_EQ(creator->lastType, 5);
  EXPECT_EQ(creator->repeatCount, 0);
}

TEST_F(PieceGeneratorTest, TheLateTableTakesOverWithAFullGridAndAFullLane) {
  struct Case {
    float grid, fill;
    bool late;
  } cases[] = {{0.7f, 0.6f, true}, {0.69f, 0.9f, false}, {0.9f, 0.59f, false}, {1.0f, 1.0f, true}};
  for (const Case& c : cases) {
    creator->Load(*Record(Table({{1, 1}})));
    creator->lateDrop = Table({{2, 1}});
    grid->completion = c.grid;
    // Free spaces out of 43: a fill of 0.6 gives lround(17.2) = 17.
    lane->freeSpace = static_cast<int>(std::lround(43 * (1 - c.fill)));
    const float fill = lane->GetFullPercents();
    if ((fill >= 0.6f) != (c.fill >= 0.6f)) continue;  // 43 spaces cannot hold every fraction
    creator->lastType = -1;
    creator->CreateRandomElement(0);
    // Type 1 comes from the main table and type 2 from the late one, reported as 0 and 1.
    EXPECT_EQ(creator->lastType, c.late ? 1 : 0) << c.grid << " " << c.fill;
    lane->elements.clear();
  }
}

TEST_F(PieceGeneratorTest, PiecesComeOnTheRealClockAndAtOnceIntoAnEmptyLane) {
  creator->Load(*Record(Table({{1, 1}, {3, 1}})));
  creator->lastMs = clock.Millisecs();
  creator->Update(20);
  EXPECT_EQ(lane->elements.size(), 1u) << "an empty lane gets a piece at once";
  EXPECT_FLOAT_EQ(creator->countdown, 3000);
  // The countdown follows the clock, not the 20 ms step: 2999 ms bring nothing, and the next 1 ms
  // brings a piece.
  clock.Advance(2999);
  creator->Update(20);
  EXPECT_EQ(lane->elements.size(), 1u);
  clock.Advance(1);
  creator->Update(20);
  EXPECT_EQ(lane->elements.size(), 2u) << "slow motion does not matter: the step is not used";
  EXPECT_EQ(lane->elements.back()->speed, 70);

  // A pause: the clock is reset afterwards, so the paused time does not count.
  clock.Advance(1000);
  creator->Update(20);
  clock.Advance(10000);
  // Resetting lastMs after the 10000 ms gap leaves only the first 1000 ms counted: 3000 − 1000 =
  // 2000.
  creator->lastMs = clock.Millisecs();
  creator->Update(20);
  EXPECT_EQ(lane->elements.size(), 2u);
  EXPECT_FLOAT_EQ(creator->countdown, 2000);
}

TEST_F(PieceGeneratorTest, NoPieceIsBuiltWhileOneWaitsForRoom) {
  for (int k = 0; k < 21; ++k) lane->AddElement(CElement::Element(0, 0), 0, 5000, 1);
  lane->AddElement(CElement::Element(0, 0), 70, 7, 0);
  ASSERT_TRUE(lane->HasWaitingPiece());
  creator->Load(*Record(Table({{1, 1}})));
  creator->SkipPause();
  // The hint container's control count, compared at the end, shows whether a piece was built.
  const auto anchors = HintContainer->ControlCount();
  random.calls.clear();
  for (int k = 0; k < 50; ++k) {
    clock.Advance(20);
    creator->Update(20);
  }
  EXPECT_TRUE(random.calls.empty()) << "no piece is drawn";
  EXPECT_EQ(HintContainer->ControlCount(), anchors) << "and none is built";
  EXPECT_EQ(creator->lastAddFailed, 1) << "it asks again next frame";
  // Freeing one space lets the next update, which asks again because the last add failed, draw a
  // piece.
  ASSERT_EQ(lane->RemoveElement(lane->elements[0]->element.get(), 0, 0), 1);
  clock.Advance(20);
  creator->Update(20);
  EXPECT_FALSE(random.calls.empty()) << "the lane had room again";
}

TEST_F(PieceGeneratorTest, ASavedGeneratorResumesItsCountdownFromWhenItIsLoaded) {
  creator->Load(*Record(Table({{1, 1}})));
  creator->lastMs = clock.Millisecs();
  lane->AddElement(CElement::Element(0, 0), 0, 5000, 1);
  clock.Advance(1200);
  creator->Update(20);
  const TStreamPtr out = CreateMemoryStream();
  out->littleEndian = true;
  creator->Save(*out);
  EXPECT_EQ(MemoryStreamBytes(out).size(), 48u);
  clock.Advance(10000);
  auto again = CElementCreator::ElementCreator(lane.get(), grid.get());
  again->Load(*Record(Table({{1, 1}})));
  const TStreamPtr in = CreateMemoryStream(MemoryStreamBytes(out));
  in->littleEndian = true;
  again->LoadGame(*in);
  // 1200 of the 3000 ms were used before the save; the 10000 ms after it do not count, so 1800 ms
  // are left from the load.
  EXPECT_FLOAT_EQ(again->countdown, 1800);
  clock.Advance(1799);
  again->Update(20);
  EXPECT_EQ(lane->elements.size(), 1u);
  clock.Advance(1);
  again->Update(20);
  EXPECT_EQ(lane->elements.size(), 2u);
}

TEST_F(PieceGeneratorTest, AnEmptyTableOrADisabledGeneratorDropsNothing) {
  // An empty table draws nothing; a disabled creator with a table neither draws nor adds.
  creator->Load(*Record(std::make_shared<CDropChances>()));
  creator->CreateRandomElement(0);
  creator->Load(*Record(Table({{1, 1}})));
  creator->SetEnabled(0);
  creator->CreateRandomElement(0);
  EXPECT_TRUE(lane->elements.empty());
  EXPECT_TRUE(random.calls.empty());
}
