/*
 * Exercises the board. CGrid lays out 40 × 20 alternating up and down triangle cells plus a spare
 * row, each with corners and a centre shifted by the level's offset. A dropped piece is accepted
 * when its left-up point snaps to a cell corner within tolerance and every triangle lands on a
 * free pattern cell. AddElement reports refusals through its two out-parameters and through
 * sounds. Completion, pearls, IsFull, blinking, flashing, fading and the saved block follow from
 * the placed pieces, and IsFull only catches up with the cells on Update.
 */
#include "game/play/Grid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PlayWorld.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "game/play/Bonus.h"
#include "game/scenery/LightEffects.h"

namespace {

class GridTest : public PlayWorld {
 protected:
  CGrid grid;
  std::int32_t pearlTaken = 0;
  std::int32_t notOnPattern = 0;

  // Both flags are cleared first because AddElement leaves them untouched on some refusals, as the
  // turning-piece case shows.
  std::int32_t Drop(const CElementPtr& piece) {
    pearlTaken = 0;
    notOnPattern = 0;
    return grid.AddElement(piece, pearlTaken, notOnPattern);
  }
  // A piece whose left-up point lies at (lx, ly).
  static CElementPtr PieceWithLeftUp(int typeId, float lx, float ly) {
    // The position is the left-up point plus the pivot, raised by 35, which undoes the offset
    // GetLeftUpPoint applies.
    CElementPtr p = CElement::Element(typeId, 0);
    const TVector2Ptr pivot = p->GetGridCenter();
    p->SetPos(TVector2{lx + pivot->x, ly + pivot->y - 35});
    return p;
  }
  // A single triangle set on cell (c, r): up cells are their own anchor, down cells are
  // reached from the up cell on their left with one turn.
  std::int32_t FillCell(int c, int r) {
    // Cells alternate: an even c + r is an up cell, filled by an unturned type 0 anchored at (c,
    // r). A down cell takes type 0 turned once, anchored at the up cell to its left.
    const bool up = ((c + r) & 1) == 0;
    return Drop(PieceAt(grid, 0, up ? 0 : 1, up ? c : c - 1, r));
  }
  bool Free(int c, int r) { return grid.GetCell(c, r)->free != 0; }
};

TEST_F(GridTest, SnapsToTheNearestCornerOfTheFourAroundASideMidpoint) {
  // With offset (14, -51), the left-up point is compared by squared distance with the four corners
  // around the nearest side midpoint. The remainder (dx, dy) is what is left between the point and
  // the chosen corner.
  grid.offset = Vector2(14, -51);
  const struct {
    float lx, ly;
    int col, row;
    float dx, dy;
  } cases[] = {
      {131, 85, 5, 3, 17, -4},  // midpoint (6, 3): distances 545, 305, 1530, 970
      {155, 92, 7, 3, 1, 3},    // an up cell's corner directly
  };
  for (const auto& c : cases) {
    const CGrid::Snap s = grid.SnapPoint(TVector2{c.lx, c.ly});
    EXPECT_EQ(s.col, c.col) << c.lx << "," << c.ly;
    EXPECT_EQ(s.row, c.row) << c.lx << "," << c.ly;
    EXPECT_FLOAT_EQ(s.dx, c.dx);
    EXPECT_FLOAT_EQ(s.dy, c.dy);
  }
}

// Corners lie 20 px apart along a row, and rows are 35 px apart. Drops 18 px right of a corner or
// 15.5 px below it are accepted, while drops 17.5 px off the row line are refused. A point exactly
// between two corners is refused as well.
TEST_F(GridTest, AcceptsDropsWithinTheToleranceAndRefusesTheRest) {
  const struct {
    float lx, ly;
    int accepted;
    int col, row;  // the snapped anchor (for accepted drops)
    const char* why;
  } cases[] = {
      {18, 35, 1, 0, 0, "18 px right of the corner"},
      {0, 50.5f, 1, 0, 0, "15.5 px below the corner"},
      {0, 52.5f, 0, 0, 0, "half a row below the row line"},
      {0, 17.5f, 0, 0, 0, "half a row above the row line"},
      {20, 35, 0, 0, 0, "exactly on a side's midpoint: 20 px to either corner"},
      {29, 35, 1, 2, 0, "9 px right of a midpoint: the right-hand corner, 11 px away"},
      {11, 35, 1, 0, 0, "9 px left of a midpoint: the left-hand corner"},
  };
  for (const auto& c : cases) {
    grid.elements.clear();
    // Reloading the level resets the cells each case, so earlier accepted drops do not block later
    // ones.
    grid.LoadGrid(BlockLevel(0, 5, 0, 3));
    CElementPtr piece = PieceWithLeftUp(0, c.lx, c.ly);
    EXPECT_EQ(Drop(piece), c.accepted) << c.why;
    if (c.accepted) {
      EXPECT_EQ(grid.elements.back()->col, c.col) << c.why;
      EXPECT_EQ(grid.elements.back()->row, c.row) << c.why;
      EXPECT_FALSE(Free(c.col, c.row)) << c.why;
    }
  }
}

// notOnPattern is raised when no triangle of the piece reaches the pattern, or when the drop lies
// left of the grid's origin. A partial miss or a covered cell leaves it at 0. Only the origin case
// plays no cannot-insert sound, no refusal takes a pearl, and only the one filled cell remains
// placed.
TEST_F(GridTest, RefusalsSetTheFlagsAndRaiseTheEventsTheLevelReliesOn) {
  grid.LoadGrid(BlockLevel(10, 19, 4, 9, 14, -51));
  ASSERT_EQ(FillCell(12, 4), 1);
  const struct {
    const char* why;
    CElementPtr piece;
    int notOnPattern;
    bool refusalEvent;
  } cases[] = {
      {"left of the grid's origin, though it would reach the pattern",
       [&] {
         CElementPtr p = PieceAt(grid, 0, 0, 10, 4);
         // Moving x to 13.5 puts the piece left of the origin at offset 14.
         p->SetPos(TVector2{13.5f, p->GetPos()->y});
         return p;
       }(),
       1, false},
      {"out of tolerance over the pattern", PieceAt(grid, 0, 0, 10, 4, 0, 17.5f), 0, true},
      {"out of tolerance away from the pattern", PieceAt(grid, 0, 0, 30, 12, 0, 17.5f), 1, true},
      {"one triangle over a covered cell", PieceAt(grid, 4, 0, 12, 4), 0, true},
      {"one triangle off the pattern", PieceAt(grid, 4, 0, 18, 6), 0, true},
      {"one triangle off the board", PieceAt(grid, 4, 0, 38, 18), 1, true},
      {"entirely outside the pattern", PieceAt(grid, 4, 0, 30, 12), 1, true},
  };
  for (const auto& c : cases) {
    sounds.Clear();
    EXPECT_EQ(Drop(c.piece), 0) << c.why;
    EXPECT_EQ(notOnPattern, c.notOnPattern) << c.why;
    EXPECT_EQ(pearlTaken, 0) << c.why;
    EXPECT_EQ(sounds.Played(), c.refusalEvent ? std::vector<std::string>{"SOUND_ELEMENT_CANNOT_INSERT"}
                                              : std::vector<std::string>{})
        << c.why;
  }
  EXPECT_EQ(grid.elements.size(), 1u);
}

TEST_F(GridTest, APieceOffTheBoardOnOneSideButOverThePatternIsNotNotOnPattern) {
  grid.LoadGrid(BlockLevel(34, 39, 10, 15));
  // The hexagon at anchor (38, 10) reaches columns 38..40: column 40 is off the board.
  EXPECT_EQ(Drop(PieceAt(grid, 4, 0, 38, 10)), 0);
  EXPECT_EQ(notOnPattern, 0);
}

// A turning piece is refused before any other check: both out-values keep their 7 and no sound
// plays.
TEST_F(GridTest, ATurningPieceIsRefusedWithoutAnyEventOrFlag) {
  grid.LoadGrid(BlockLevel(0, 39, 0, 19));
  CElementPtr piece = PieceAt(grid, 4, 0, 4, 4);
  piece->RotateClockwise();
  notOnPattern = 7;
  pearlTaken = 7;
  EXPECT_EQ(grid.AddElement(piece, pearlTaken, notOnPattern), 0);
  EXPECT_EQ(notOnPattern, 7);
  EXPECT_EQ(pearlTaken, 7);
  EXPECT_TRUE(sounds.Played().empty());
}

TEST_F(GridTest, InsertionCoversTheCellsAndGlidesThePieceOntoItsCell) {
  grid.LoadGrid(BlockLevel(0, 39, 0, 19, 14, -51));
  // Type 4's offset for direction 2 is set to (3, -2), and the glide target must include it.
  CElementType::m_Elements[4]->offsets[2] = Vector2(3, -2);
  CElementPtr piece = PieceAt(grid, 4, 2, 6, 2, 5, -4);
  ASSERT_EQ(Drop(piece), 1);
  EXPECT_EQ(notOnPattern, 0);
  for (int c = 6; c <= 8; ++c)
    for (int r = 2; r <= 3; ++r) EXPECT_FALSE(Free(c, r)) << c << "," << r;
  EXPECT_TRUE(Free(9, 2));
  EXPECT_TRUE(Free(6, 4));
  const TVector2Ptr pivot = piece->GetGridCenter();
  EXPECT_EQ(piece->moving, 1);
  // Target x = offset 14 + column 6 × 20 + pivot x + 3; target y = offset -51 + row 2 × 35 + pivot
  // y − 2.
  EXPECT_FLOAT_EQ(piece->target->x, 14 + 120 + pivot->x + 3);
  EXPECT_FLOAT_EQ(piece->target->y, -51 + 70 + pivot->y - 2);
  for (int i = 0; i < 100 && piece->moving; ++i) grid.Update(16);
  EXPECT_FLOAT_EQ(piece->GetPos()->x, piece->target->x);
  EXPECT_FLOAT_EQ(piece->GetPos()->y, piece->target->y);
}

TEST_F(GridTest, InsertionTakesThePearlThenRaisesTheInsertionThenScoresThenFreesTheAnimal) {
  CBonus::LoadFrom(nullptr);
  grid.LoadGrid(BlockLevel(0, 9, 0, 9));
  // In these cases a pearl's threshold is 0.2 plus the scripted int over 100: 5 gives 0.25, 25
  // gives 0.45 and 49 gives 0.69.
  random.ScriptInts({5});  // threshold 0.25
  grid_pearlPtr pearl = grid.AddPearl();
  ASSERT_FLOAT_EQ(pearl->threshold, 0.25f);
  // Fills rows 9 and 8 and four cells of row 7, which is 24 of the 100 pattern cells.
  for (int i = 0; i < 24; ++i) ASSERT_EQ(FillCell(i % 10, 9 - i / 10), 1);
  random.ScriptInts({2});  // the third free pattern cell in column order: (0, 2)
  // The 25th cell brings the ratio to 0.25, equal to the threshold, so the pearl appears. With
  // columns 0 and 1 read top down, index 2 among the free cells is (0, 2).
  ASSERT_EQ(FillCell(4, 7), 1);
  ASSERT_EQ(pearl->pearl->IsEnabled(), 1);
  ASSERT_EQ(pearl->col, 0);
  ASSERT_EQ(pearl->row, 2);
  EXPECT_EQ(pearl->pearl->pos, grid.GetCell(0, 2)->center);  // the cell's own vector

  // Adding the piece's 30 takes the score past 5000, which earns one point on top of the pearl.
  Player->SetScore(4990);
  // Type 2 with animal 1 covers three cells: it takes the pearl on (0, 2) and raises completion to
  // 28 of 100.
  CElementPtr piece = CElement::Element(2, 1);
  sounds.Clear();
  piece->rotation = 0;  // "11000/10000": the up cell (0, 2) takes cell (0, 0) of the mask
  const TVector2Ptr pivot = piece->GetGridCenter();
  piece->SetPos(TVector2{pivot->x, 35 * 2 + pivot->y});
  ASSERT_EQ(Drop(piece), 1);
  EXPECT_EQ(pearlTaken, 1);
  EXPECT_TRUE(grid.pearls.empty());
  EXPECT_EQ(sounds.Played(), (std::vector<std::string>{"SOUND_PEARL_ADDED_FROM_GRID", "SOUND_ELEMENT_WITH_BONUS"}));
  EXPECT_EQ(Player->IsInCustomData(TLuaHint::event_first_pearl), 1) << "the pearl rule heard of the first pearl";
  ASSERT_EQ(piece->effects.size(), 1u);
  EXPECT_NE(std::dynamic_pointer_cast<COnInsertEffect>(piece->effects[0]), nullptr);
  EXPECT_EQ(ScorePearlStreams(), 1);
  EXPECT_EQ(Player->GetScore(), 4990 + 30);  // the animal row is missing: it scores nothing
  EXPECT_EQ(Player->GetPoints(), 2);         // the grid's pearl and one for passing 5000
  EXPECT_EQ(Player->GetBonusCount(CPlayerInfo::kPufferfish), 1);
  EXPECT_EQ(piece->GetBonus()->GetType(), 0);
  EXPECT_FLOAT_EQ(grid.GetCompletePercents(), 0.28f);
}

// With a 0.69 threshold the pearl stays hidden, and a drop does not collect a hidden pearl.
TEST_F(GridTest, AHiddenPearlIsNeverCollected) {
  grid.LoadGrid(BlockLevel(0, 9, 0, 9));
  random.ScriptInts({49});  // threshold 0.69
  grid_pearlPtr pearl = grid.AddPearl();
  ASSERT_EQ(FillCell(0, 0), 1);
  EXPECT_EQ(pearlTaken, 0);
  EXPECT_EQ(grid.pearls.size(), 1u);
  EXPECT_EQ(pearl->pearl->IsEnabled(), 0);
}

// Completion is filled pattern cells over all pattern cells, exactly 24/100 and then 25/100. At
// scripted index 0 the pearl takes the first free cell in column order: columns 0 and 1 and rows 0
// to 4 of column 2 are full, so it lands on (2, 5).
TEST_F(GridTest, CompletionIsExactAndAPearlShowsWhenItsThresholdIsReached) {
  grid.LoadGrid(BlockLevel(0, 9, 0, 9));
  random.ScriptInts({5});
  grid_pearlPtr pearl = grid.AddPearl();
  for (int i = 0; i < 24; ++i) FillCell(i / 10, i % 10);
  EXPECT_FLOAT_EQ(grid.GetCompletePercents(), 0.24f);
  EXPECT_EQ(pearl->pearl->IsEnabled(), 0);
  random.ScriptInts({0});
  FillCell(2, 4);
  EXPECT_FLOAT_EQ(grid.GetCompletePercents(), 0.25f);
  EXPECT_EQ(pearl->pearl->IsEnabled(), 1);  // threshold equal to the ratio
  // The first free pattern cell in column order.
  EXPECT_EQ(pearl->col, 2);
  EXPECT_EQ(pearl->row, 5);
  // A later fall of the ratio does not hide it, nor move it.
  grid.RemoveElement(grid.elements.front()->element);
  EXPECT_FLOAT_EQ(grid.GetCompletePercents(), 0.24f);
  EXPECT_EQ(pearl->pearl->IsEnabled(), 1);
  EXPECT_EQ(pearl->col, 2);
}

// Filling the single-cell pattern takes the ratio to 1.0, past the 0.2 threshold, yet the pearl
// stays hidden because the pattern is full.
TEST_F(GridTest, APearlWhoseThresholdIsReachedOnlyWhenThePatternIsFullStaysHidden) {
  grid.LoadGrid(LevelOf({{4, 4}}));
  random.ScriptInts({0});
  grid_pearlPtr pearl = grid.AddPearl();
  ASSERT_EQ(FillCell(4, 4), 1);
  EXPECT_FLOAT_EQ(grid.GetCompletePercents(), 1.0f);
  EXPECT_EQ(pearl->pearl->IsEnabled(), 0);
}

// An empty pattern gives completion 0, a hidden pearl and no picture, and IsFull turns on at the
// next Update.
TEST_F(GridTest, AnEmptyPatternHasARatioOfZeroAndNoPicture) {
  grid.LoadGrid(LevelOf({}));
  grid.AddPearl();
  grid.CalcCompletePercent();
  EXPECT_FLOAT_EQ(grid.GetCompletePercents(), 0.0f);
  EXPECT_EQ(grid.pearls.front()->pearl->IsEnabled(), 0);
  EXPECT_EQ(grid.image->image, nullptr);
  grid.Update(16);
  EXPECT_EQ(grid.IsFull(), 1);
}

// Removing the hexagon frees exactly its six cells and clears IsFull at once, leaving 2 of 8
// pattern cells filled. Removing it a second time, or removing a piece the grid never held,
// returns 0.
TEST_F(GridTest, RemovalFreesExactlyThePiecesCellsAndClearsFullAtOnce) {
  grid.LoadGrid(BlockLevel(0, 3, 0, 1));
  CElementPtr hexagon = PieceAt(grid, 4, 0, 0, 0);
  ASSERT_EQ(Drop(hexagon), 1);
  ASSERT_EQ(FillCell(3, 0), 1);
  ASSERT_EQ(FillCell(3, 1), 1);
  grid.Update(0);
  ASSERT_EQ(grid.IsFull(), 1);
  EXPECT_EQ(grid.RemoveElement(hexagon), 1);
  EXPECT_EQ(grid.IsFull(), 0);
  for (int c = 0; c <= 2; ++c)
    for (int r = 0; r <= 1; ++r) EXPECT_TRUE(Free(c, r));
  EXPECT_FALSE(Free(3, 0));
  EXPECT_FALSE(Free(3, 1));
  EXPECT_FLOAT_EQ(grid.GetCompletePercents(), 2.0f / 8.0f);
  EXPECT_EQ(grid.RemoveElement(hexagon), 0);
  EXPECT_EQ(grid.RemoveElement(CElement::Element(4, 0)), 0);
}

// IsFull is recomputed only in Update, so it lags the cells by one call.
TEST_F(GridTest, FullFollowsTheCellsOneUpdateLate) {
  grid.LoadGrid(LevelOf({{4, 4}, {5, 4}}));
  ASSERT_EQ(FillCell(4, 4), 1);
  grid.Update(16);
  EXPECT_EQ(grid.IsFull(), 0);
  ASSERT_EQ(FillCell(5, 4), 1);
  EXPECT_EQ(grid.IsFull(), 0);
  grid.Update(16);
  EXPECT_EQ(grid.IsFull(), 1);
}

// Points map to cells relative to the grid offset. A few pixels above row 0 still maps to row 0,
// and the 35 px below row 19 map to spare row 20, which is neither free nor part of the pattern.
TEST_F(GridTest, PicksTheCellUnderAScreenPoint) {
  grid.LoadGrid(BlockLevel(0, 39, 0, 19));
  const struct {
    int x, y;
    int col, row;  // col -1: no cell
  } cases[] = {
      {41, 1, 1, 0},   {59, 30, 2, 0},  {30, 40, 0, 1},   {30, 68, 1, 1},
      {30, -3, 1, 0},  // a few pixels above the top edge: row 0
      {30, 710, 1, 20},  // in the 35 px below row 19: a spare cell
      {825, 100, -1, 0},  // right of column 39
      {30, 745, -1, 0},   // further below
  };
  for (const auto& c : cases) {
    TCell* cell = grid.GetCellByScreenPos(c.x, c.y);
    if (c.col < 0) {
      EXPECT_EQ(cell, nullptr) << c.x << "," << c.y;
      continue;
    }
    EXPECT_EQ(cell, grid.GetCell(c.col, c.row)) << c.x << "," << c.y;
  }
  TCell* spare = grid.GetCellByScreenPos(30, 710);
  ASSERT_NE(spare, nullptr);
  EXPECT_EQ(spare->free, 0);
  EXPECT_EQ(spare->pattern, 0);
}

TEST_F(GridTest, PicksCellsRelativeToTheOffset) {
  grid.LoadGrid(BlockLevel(0, 39, 0, 19, 14, -51));
  EXPECT_EQ(grid.GetCellByScreenPos(41 + 14, 1 - 51), grid.GetCell(1, 0));
  EXPECT_EQ(grid.GetCellByScreenPos(30 + 14, 68 - 51), grid.GetCell(1, 1));
}

// Columns 0..39 and rows 0..20 are valid, and row 20 is the spare row; anything beyond gives null.
TEST_F(GridTest, GetCellKnowsTheBoardAndItsSpareRow) {
  grid.LoadGrid(BlockLevel(0, 39, 0, 19));
  EXPECT_EQ(grid.GetCell(39, 19)->pattern, 1);
  ASSERT_NE(grid.GetCell(0, 20), nullptr);
  EXPECT_EQ(grid.GetCell(0, 20)->pattern, 0);
  EXPECT_EQ(grid.GetCell(0, 20)->free, 0);
  EXPECT_EQ(grid.GetCell(40, 0), nullptr);
  EXPECT_EQ(grid.GetCell(0, 21), nullptr);
  EXPECT_EQ(grid.GetCell(-1, 0), nullptr);
}

// The up cell (3, 1) has corners 0 and 1 at x 60 and 80 on the line y = 70, with its centre 23 px
// below the row top at 35. The down cell (4, 1) has its centre only 12 px below. The offset (14,
// -51) is added to every point.
TEST_F(GridTest, LaysCellsOutWithTheirCornersAndCentres) {
  grid.LoadGrid(LevelOf({{3, 1}}, 14, -51));
  const TCell* up = grid.GetCell(3, 1);  // 3 + 1 even
  EXPECT_EQ(up->up, 1);
  EXPECT_EQ(up->pattern, 1);
  EXPECT_EQ(up->free, 1);
  EXPECT_FLOAT_EQ(up->vertices[0]->x, 60 + 14);
  EXPECT_FLOAT_EQ(up->vertices[0]->y, 70 - 51);
  EXPECT_FLOAT_EQ(up->vertices[1]->x, 80 + 14);
  EXPECT_FLOAT_EQ(up->center->y, 35 + 23 - 51);
  const TCell* down = grid.GetCell(4, 1);
  EXPECT_EQ(down->up, 0);
  EXPECT_EQ(down->pattern, 0);
  EXPECT_FLOAT_EQ(down->vertices[2]->x, 100 + 14);
  EXPECT_FLOAT_EQ(down->vertices[2]->y, 70 - 51);
  EXPECT_FLOAT_EQ(down->center->y, 35 + 12 - 51);
}

// IsElementFit tries each direction and restores the starting rotation afterwards. The hexagon
// fits nowhere in a three-cell pattern.
TEST_F(GridTest, FitAnywhereTriesEveryTurnAndLeavesThePieceAsItWas) {
  // The pattern is exactly the three triangles of type 2 in its starting direction.
  grid.LoadGrid(LevelOf({{6, 2}, {7, 2}, {6, 3}}));
  for (int start : {0, 3}) {
    CElementPtr piece = CElement::Element(2, 0);
    piece->rotation = start;
    EXPECT_EQ(grid.IsElementFit(piece), 1) << start;
    EXPECT_EQ(piece->rotation, start);
  }
  CElementPtr hexagon = CElement::Element(4, 0);
  EXPECT_EQ(grid.IsElementFit(hexagon), 0);
  EXPECT_EQ(hexagon->rotation, 0);
}

// Both records sit on the same cell, and FindElement returns the one earlier in the list.
TEST_F(GridTest, FindElementReturnsTheOlderOfTwoPiecesUnderThePoint) {
  grid.LoadGrid(BlockLevel(0, 39, 0, 19));
  CElementPtr first = PieceAt(grid, 4, 0, 4, 4);
  CElementPtr second = PieceAt(grid, 4, 0, 4, 4);
  for (const CElementPtr& p : {first, second}) {
    auto record = std::make_shared<grid_element>();
    record->element = p;
    grid.elements.push_back(record);
  }
  const TVector2Ptr at = first->GetPos();
  EXPECT_EQ(grid.FindElement(TruncInt(at->x), TruncInt(at->y)), first);
  EXPECT_EQ(grid.FindElement(700, 700), nullptr);
}

// While no piece is placed the timer keeps running below zero without a blink. Once a piece
// exists, the next Update adds a 600 ms CBlinkEffect and resets the timer to 12000 ms, and the
// following blink comes when those 12000 ms have run.
TEST_F(GridTest, BlinksOnlyWithAPlacedPieceAndThenEveryPause) {
  grid.LoadGrid(BlockLevel(0, 39, 0, 19));
  grid.Update(13000);
  EXPECT_LT(grid.blinkTimer, 0);
  FillCell(2, 2);
  const CElementPtr placed = grid.elements[0]->element;
  const auto blinks = [&] {
    int n = 0;
    for (const CElementEffectPtr& e : placed->effects) n += std::dynamic_pointer_cast<CBlinkEffect>(e) ? 1 : 0;
    return n;
  };
  ASSERT_EQ(blinks(), 0);
  grid.Update(16);
  ASSERT_EQ(blinks(), 1);
  EXPECT_FLOAT_EQ(std::dynamic_pointer_cast<CBlinkEffect>(placed->effects.back())->totalTime, 600);
  EXPECT_FLOAT_EQ(grid.blinkTimer, 12000);
  grid.Update(11999);
  EXPECT_EQ(blinks(), 1);
  grid.Update(1);
  EXPECT_EQ(blinks(), 2);
}

// Flash spreads the start delays evenly over the pieces in list order: 1700 / 5 = 340 ms apart.
TEST_F(GridTest, FlashesThePiecesOneAfterAnotherOldestFirst) {
  grid.LoadGrid(BlockLevel(0, 39, 0, 19));
  for (int c = 0; c < 10; c += 2) FillCell(c, 0);
  grid.Flash(0, 1700);
  std::vector<float> delays;
  for (const grid_elementPtr& g : grid.elements)
    for (const CElementEffectPtr& e : g->element->effects)
      if (auto d = std::dynamic_pointer_cast<CDelayedEffect>(e)) delays.push_back(d->delay);
  EXPECT_EQ(delays, (std::vector<float>{0, 340, 680, 1020, 1360}));
}

TEST_F(GridTest, FadesThePictureAndEveryPlacedPiece) {
  grid.LoadGrid(BlockLevel(0, 3, 0, 3));
  FillCell(0, 0);
  // Fade passes its time to the picture and fades each placed piece, which also drops that piece's
  // effects.
  grid.Fade(1000);
  EXPECT_FLOAT_EQ(grid.image->fadeTotal, 1000);
  EXPECT_EQ(grid.elements[0]->element->fading, 1);
  EXPECT_TRUE(grid.elements[0]->element->effects.empty());
}

// The block is 3220 bytes plus 96 per piece and 32 per pearl; here there are three pieces and one
// pearl. Load must consume the whole stream and restore the cells, pieces, completion, blink timer
// and the fractional threshold. A stream four bytes short makes Load return false and leaves the
// grid without pieces, and the silent print handler swallows the console message.
TEST_F(GridTest, SavesAndLoadsItsBlock) {
  const CLevelInfoPtr level = BlockLevel(2, 11, 2, 11, 14, -51);
  grid.LoadGrid(level);
  random.ScriptInts({25});  // threshold 0.45, stays hidden
  grid.AddPearl();
  FillCell(2, 2);
  FillCell(5, 2);
  CElementPtr hexagon = PieceAt(grid, 4, 3, 6, 6);
  ASSERT_EQ(Drop(hexagon), 1);
  grid.Update(30);
  const TStreamPtr out = CreateMemoryStream();
  out->littleEndian = true;
  grid.Save(*out);
  const std::vector<std::uint8_t> bytes = MemoryStreamBytes(out);
  EXPECT_EQ(bytes.size(), 3220u + 96 * 3 + 32 * 1);

  CGrid loaded;
  loaded.LoadGrid(level);
  const TStreamPtr in = CreateMemoryStream(bytes);
  in->littleEndian = true;
  ASSERT_TRUE(loaded.Load(*in));
  EXPECT_EQ(in->Pos(), in->Size());
  ASSERT_EQ(loaded.elements.size(), 3u);
  EXPECT_EQ(loaded.elements[2]->col, 6);
  EXPECT_EQ(loaded.elements[2]->element->GetId(), 4);
  EXPECT_EQ(loaded.elements[2]->element->rotation, 3);
  EXPECT_EQ(loaded.elements[2]->element->moving, hexagon->moving);
  EXPECT_FLOAT_EQ(loaded.GetCompletePercents(), grid.GetCompletePercents());
  EXPECT_FLOAT_EQ(loaded.blinkTimer, grid.blinkTimer);
  ASSERT_EQ(loaded.pearls.size(), 1u);
  EXPECT_FLOAT_EQ(loaded.pearls[0]->threshold, 0.45f);  // kept whole, not cut to 0
  EXPECT_EQ(loaded.pearls[0]->pearl->IsEnabled(), 0);
  for (int c = 0; c < kGridColumns; ++c)
    for (int r = 0; r < kGridRows; ++r) EXPECT_EQ(loaded.GetCell(c, r)->free, grid.GetCell(c, r)->free);
  // A block cut short changes nothing.
  CGrid fresh;
  fresh.LoadGrid(level);
  SetPrintHandler([](const std::string&) {});
  const TStreamPtr cut = CreateMemoryStream(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 4));
  cut->littleEndian = true;
  EXPECT_FALSE(fresh.Load(*cut));
  EXPECT_TRUE(fresh.elements.empty());
}

// The zeroed bytes make the stored threshold read back as 0. Only CalcCompletePercent on the
// loaded grid then reveals its pearl, because FillCell fills the fixture's own grid, not the
// loaded one.
TEST_F(GridTest, AThresholdSavedAsAWholeNumberReadsBackAsZero) {
  grid.LoadGrid(BlockLevel(0, 9, 0, 9));
  grid.AddPearl();
  const TStreamPtr out = CreateMemoryStream();
  out->littleEndian = true;
  grid.Save(*out);
  std::vector<std::uint8_t> bytes = MemoryStreamBytes(out);
  // Field 3 of the first pearl record: 16 bytes into the pearls (no pieces placed).
  const std::size_t at = 16 + 8;
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = 0;
  CGrid loaded;
  loaded.LoadGrid(BlockLevel(0, 9, 0, 9));
  const TStreamPtr in = CreateMemoryStream(bytes);
  in->littleEndian = true;
  ASSERT_TRUE(loaded.Load(*in));
  EXPECT_FLOAT_EQ(loaded.pearls[0]->threshold, 0.0f);
  random.ScriptInts({0});
  FillCell(0, 0);
  EXPECT_EQ(loaded.pearls[0]->pearl->IsEnabled(), 0);  // that is the other grid
  loaded.CalcCompletePercent();
  EXPECT_EQ(loaded.pearls[0]->pearl->IsEnabled(), 1);
}

}  // namespace
