// A scripted player wins the first campaign level with the game's own input only: the mouse
// moves and its buttons are pressed through the input double, one frame at a time. It takes
// from the lane a piece that has a place on the free pattern, turns it with the right button
// and lets go of it where the grid's snapping puts it on that place. The place comes from an
// exact cover of what is still free (the level tool's) when the cover uses the piece's type,
// else from the first anchor where every triangle of the piece lands on a free pattern cell
// (single triangles once no cover is left, any piece once the lane is nearly full).
#include "LevelWorld.h"
#include "Pieces.h"
#include "Tiling.h"
#include "game/foundation/Campaign.h"
#include "game/play/ElementType.h"

namespace {

struct Place {
  int direction = 0;
  int column = 0;
  int row = 0;
};

class ScriptedPlayer : public LevelWorld {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    CElementType::LoadData();
    UseLaneWidePictures();
    CCampaign::LoadData();
  }

  bool FreePattern(int c, int r) const {
    if (c < 0 || r < 0 || c >= kGridColumns || r >= kGridRows) return false;
    const TCell* cell = level->grid->GetCell(c, r);
    return cell && cell->free && cell->pattern;
  }
  bool Fits(int type, const Place& p) const {
    const GridTPtr mask = CElementType::GetElementType(type)->GetGrid(p.direction);
    for (int c = 0; c < kElementGridSize; ++c)
      for (int r = 0; r < kElementGridSize; ++r)
        if (mask->cells[c][r] && !FreePattern(p.column + c, p.row + r)) return false;
    return true;
  }
  // An exact cover of the free pattern cells with the level's pieces but the single
  // triangle; empty when there is none.
  std::vector<levels::Placement> CoverOfFree() const {
    levels::TriangleMask free;
    for (int c = 0; c < kGridColumns; ++c)
      for (int r = 0; r < kGridRows; ++r) free.set(c, r, FreePattern(c, r));
    std::vector<int> typeIds;
    for (const CChancePtr& chance : level->levelInfo->drop->chances)
      if (chance->type - 1 != 0) typeIds.push_back(chance->type - 1);
    const levels::Tiling tiling = levels::tile(free, typeIds, 200000);
    if (tiling.outcome != levels::ExactCover::Outcome::Solved) return {};
    return tiling.pieces;
  }
  // The first anchor where the piece fits.
  bool FirstFit(int type, Place& out) const {
    const int directions = CElementType::GetElementType(type)->GetMaxAngle();
    for (int r = -4; r < kGridRows; ++r)
      for (int c = -4; c < kGridColumns; ++c) {
        if ((c + r) % 2 != 0) continue;  // anchors are up cells
        for (int d = 0; d < directions; ++d)
          if (Fits(type, Place{d, c, r})) {
            out = Place{d, c, r};
            return true;
          }
      }
    return false;
  }
  // The lane piece to take and its place: one the cover uses; else a single triangle where
  // no cover is left; else, with the lane nearly full, any piece that fits.
  CElementPtr Choose(Place& out) const {
    std::vector<CElementPtr> floating;
    for (const CPipelineElementPtr& w : level->pipeline->elements)
      if (level->pipeline->IsInWater(w->element.get())) floating.push_back(w->element);
    const std::vector<levels::Placement> cover = CoverOfFree();
    for (const CElementPtr& piece : floating)
      for (const levels::Placement& p : cover)
        if (p.type == piece->GetId()) {
          out = Place{p.direction, p.anchorColumn, p.anchorRow};
          return piece;
        }
    for (const CElementPtr& piece : floating)
      if ((piece->GetId() == 0 && cover.empty()) || level->pipeline->IsNearlyFull())
        if (FirstFit(piece->GetId(), out)) return piece;
    return nullptr;
  }

  // A point on the lane piece, found with the lane's own hit test.
  bool PointOn(const CElementPtr& piece, TVector2& out) const {
    const TVector2 p = *piece->GetPos();
    for (int dy = -40; dy <= 40; dy += 2)
      for (int dx = -80; dx <= 80; dx += 2)
        if (level->pipeline->FindElement(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy) == piece) {
          out = TVector2{p.x + static_cast<float>(dx), p.y + static_cast<float>(dy)};
          return true;
        }
    return false;
  }
};

}  // namespace

TEST_F(ScriptedPlayer, WinsTheFirstLevelWithTheMouseAlone) {
  Build(0);
  ASSERT_EQ(level->GetState(), CLevel::kPlaying);
  Place place;
  bool placing = false;
  int placed = 0;
  for (int frame = 0; frame < 60 * 50 * 10; ++frame) {
    const int s = level->GetState();
    if (s == CLevel::kWon || s == CLevel::kLost) break;
    if (!level->IsStarted() || s == CLevel::kEnding) {
      Frame();
      continue;
    }
    if (Cursor->GetState() == CCursor::kFree) {
      placing = false;
      const CElementPtr take = Choose(place);
      TVector2 at{};
      if (take && PointOn(take, at)) {
        ClickAt(at.x, at.y);
        placing = Cursor->GetElement() == take;
      } else {
        Frame();
      }
      continue;
    }
    const CElementPtr piece = Cursor->GetElement();
    ASSERT_NE(piece, nullptr);
    ASSERT_TRUE(placing);
    if (piece->IsRotating()) {
      Frame();
      continue;
    }
    if (piece->rotation != place.direction) {
      ClickAt(static_cast<float>(MouseX()), static_cast<float>(MouseY()), 2);
      continue;
    }
    const CElementPtr target = PieceAt(*level->grid, piece->GetId(), place.direction, place.column, place.row);
    const std::size_t before = level->grid->elements.size();
    ClickAt(target->GetPos()->x, target->GetPos()->y);
    ASSERT_EQ(level->grid->elements.size(), before + 1)
        << "type " << piece->GetId() << " direction " << place.direction << " at " << place.column << ","
        << place.row;
    ++placed;
  }
  std::string lane;
  for (const CPipelineElementPtr& w : level->pipeline->elements) lane += std::to_string(w->element->GetId()) + " ";
  EXPECT_EQ(level->GetState(), CLevel::kWon) << placed << " pieces placed, " << level->grid->GetCompletePercents()
                                             << " complete, lane " << lane;
  EXPECT_EQ(level->IsWinning(), 1);
  std::vector<int> seen;
  for (int s : states)  // danger comes and goes with the lane's fill
    if (s != CLevel::kDanger && (seen.empty() || seen.back() != s)) seen.push_back(s);
  EXPECT_EQ(seen, (std::vector<int>{CLevel::kPlaying, CLevel::kEnding, CLevel::kWon}));
}

// A player who never clicks: an ordinary level is lost once the lane is full, a bonus level
// once its time is up, which it ends with the level-complete sequence.
TEST_F(ScriptedPlayer, AnIdlePlayerLosesAnOrdinaryLevelAndRunsOutABonusLevelsTime) {
  int bonusLevel = -1;
  for (int n = 0; n < CCampaign::EnumLevels() && bonusLevel < 0; ++n)
    if (CCampaign::GetLevel(n)->bonus) bonusLevel = n;
  ASSERT_GE(bonusLevel, 0);
  for (int n : {0, bonusLevel}) {
    SCOPED_TRACE(n);
    Build(n);
    int frame = 0;
    for (; frame < 60 * 50 * 10 && level->GetState() != CLevel::kLost; ++frame) Frame();
    EXPECT_EQ(level->GetState(), CLevel::kLost) << frame << " frames, bonus time " << level->levelInfo->time;
    EXPECT_GT(frame, 50 * 10) << "not before ten seconds";
    EXPECT_EQ(level->IsWinning(), 0);
    std::vector<int> seen;
    for (int s : states)
      if (s != CLevel::kDanger && (seen.empty() || seen.back() != s)) seen.push_back(s);
    EXPECT_EQ(seen, (std::vector<int>{CLevel::kPlaying, CLevel::kEnding, CLevel::kLost}));
    if (n == bonusLevel) {
      EXPECT_LE(level->GetTimeLeft(), 0.0f);
      EXPECT_EQ(level->pipeline->IsFull(), 0);
    } else {
      EXPECT_EQ(level->pipeline->IsFull(), 1);
    }
    EXPECT_EQ(endingSeen, n == bonusLevel);
  }
}
