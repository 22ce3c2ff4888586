/*
 * Gives the play tests a known program-wide state and builds their pieces, levels and placed
 * pieces. SetUp saves the program state before it replaces any global, then installs a fresh
 * widget manager, hint registry, bonus table, piece types and player. TearDown empties the same
 * registries and restores the saved state last. The piece types come from the level tool's shapes,
 * so the pivots and masks follow its cell layout of 20 units per column and 35 per row.
 */
#include "PlayWorld.h"

#include "Pieces.h"
#include "framework/platform/System.h"
#include "game/foundation/Constants.h"
#include "game/play/Bonus.h"
#include "game/play/Play.h"
#include "game/scenery/ScorePearlEffect.h"
#include "game/scenery/Zoo.h"

void PlayWorld::SetUp() {
  // Must come first, so that the saved state is the one the test found and not one already changed
  // here.
  state_.emplace();
  state_->EmptyFramework();
  gWidgetManager = std::make_shared<TWidgetmanager>();
  sounds.Clear();
  HintContainer = std::make_shared<CHintContainer>();
  g_BlinkTime = 600;
  g_MaxBlinkPauseTime = 12000;
  // The bonus rows and their chance sum are reset together, so a later draw never sees a sum left
  // over from removed rows.
  CBonus::m_Info.clear();
  CBonus::m_ChanceSumm = 0;
  UseToolPieceTypes();
  Player = std::make_shared<CPlayerInfo>();
}

void PlayWorld::TearDown() {
  // These registries are emptied before state_ is reset, so the restore is the last thing to touch
  // program-wide state.
  CElementType::m_Elements.clear();
  CBonus::m_Info.clear();
  CBonus::m_ChanceSumm = 0;
  CZoo::m_AnimalMap.clear();
  CLayerRenderer::Clear();
  SetPrintHandler(nullptr);
  state_.reset();
}

int PlayWorld::ScorePearlStreams() {
  int n = 0;
  // A widget of any other type casts to null and adds 0, so only score-pearl effects are counted.
  for (const TWidgetPtr& w : gWidgetManager->Widgets()) n += std::dynamic_pointer_cast<CScorePearlEffect>(w) ? 1 : 0;
  return n;
}

namespace {
CElementTypePtr TypeFrom(const levels::PieceType& shape, int score) {
  auto t = std::make_shared<CElementType>();
  // A type has one position for each direction of the shape.
  t->positions = static_cast<std::int32_t>(shape.directions.size());
  for (std::size_t d = 0; d < shape.directions.size(); ++d) {
    const std::vector<levels::Cell>& cells = shape.directions[d];
    // The mask is indexed [direction][column][row]; each cell of the direction sets one entry.
    for (const levels::Cell& c : cells) t->grids[d][c.column][c.row] = 1;
    // front() needs every direction to hold at least one cell.
    const levels::Cell first = cells.front();
    const bool up = levels::pointsUp(first.column, first.row);
    // For a first cell at column 2, row 1 this gives x = 40 + 20 = 60, and y = 35 + 24 = 59 if the
    // cell points up, or 35 + 12 = 47 if it points down.
    t->gridCenters[d] = Vector2(static_cast<float>(20 * first.column + 20),
                                static_cast<float>(35 * first.row + (up ? 24 : 12)));
  }
  t->imageCenter = Vector2(t->gridCenters[0]->x, t->gridCenters[0]->y);
  for (auto& o : t->offsets) o = Vector2(0, 0);
  t->score = score;
  // Runs after the masks and pivots of all directions are filled in.
  t->CalcElementSize();
  return t;
}
}  // namespace

void UseToolPieceTypes() {
  CElementType::m_Elements.clear();
  for (const levels::PieceType& shape : levels::pieceTypes())
    CElementType::m_Elements.push_back(TypeFrom(shape, 10 * shape.triangles()));
  // Shape 0 is appended again at the end as the filler, with no score.
  CElementType::m_Elements.push_back(TypeFrom(levels::pieceType(0), 0));
}

CLevelInfoPtr LevelOf(const std::vector<std::pair<int, int>>& cells, float offx, float offy) {
  auto level = std::make_shared<CLevelInfo>();
  // A cell listed twice just sets the same entry again.
  for (const auto& [c, r] : cells) level->grid[c][r] = 1;
  level->offset = Vector2(offx, offy);
  return level;
}

CLevelInfoPtr BlockLevel(int c0, int c1, int r0, int r1, float offx, float offy) {
  std::vector<std::pair<int, int>> cells;
  // Both bounds are inclusive; with c0 > c1 or r0 > r1 the level has no cells.
  for (int c = c0; c <= c1; ++c)
    for (int r = r0; r <= r1; ++r) cells.emplace_back(c, r);
  return LevelOf(cells, offx, offy);
}

CElementPtr PieceAt(const CGrid& grid, int typeId, int rotation, int col, int row, float dx, float dy) {
  CElementPtr p = CElement::Element(typeId, 0);
  p->rotation = rotation;
  const TVector2Ptr pivot = p->GetGridCenter();
  // A grid with no offset is placed as if its offset were (0, 0).
  const TVector2 off = grid.offset ? *grid.offset : TVector2{};
  // Left-up point = pos - pivot + (0, 35) lands on (20 col, 35 row + 35) + offset.
  p->SetPos(TVector2{off.x + static_cast<float>(20 * col) + pivot->x + dx,
                     off.y + static_cast<float>(35 * row) + pivot->y + dy});
  // Example: pivot (60, 59), col 2, row 1, no offset and no shift give pos (40 + 60, 35 + 59) =
  // (100, 94).
  return p;
}
