/*
 * Keeps the island's 40 by 20 triangle board. LoadGrid lays out each cell's corners in screen
 * pixels and marks the level's pattern. AddElement snaps a dropped piece to an anchor through
 * SnapPoint, checks every triangle of its mask against free pattern cells, then covers them and
 * collects enabled pearls beneath. RemoveElement frees the cells again, and both recompute the
 * completion ratio, which in turn shows pearls whose threshold it has reached. Save and Load carry
 * the covered state, pieces and pearls but not the layout, so LoadGrid must have built it first.
 */
#include "game/play/Grid.h"

#include <algorithm>
#include <cmath>

#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "game/foundation/Constants.h"
#include "game/play/PlayerInfo.h"
#include "game/play/TriangleLattice.h"

namespace {
// Only the 40 by 20 board counts; the spare column 40 and row 20 of GridCells fall outside.
bool OnBoard(std::int32_t c, std::int32_t r) { return c >= 0 && c < kGridColumns && r >= 0 && r < kGridRows; }

// Rounds to the nearest whole number, a half up.
std::int32_t RoundHalfUp(float v) { return static_cast<std::int32_t>(std::floor(v + 0.5f)); }

// Save writes one int per board cell as its free flag, so Load counts 4 bytes for each.
constexpr std::int64_t kFreeFlagsBytes = 4 * kGridColumns * kGridRows;
constexpr std::int32_t kMostPearls = kGridColumns * kGridRows;
}  // namespace

// Load below reads the same order: anchor column and row, then the piece's own record, which is
// why kRecordBytes adds 8 to CElement's.
void grid_element::Save(TStream& s) const {
  s.WriteInt(col);
  s.WriteInt(row);
  element->Save(s);
}

void grid_element::Load(TStream& s) {
  col = s.ReadInt();
  row = s.ReadInt();
  element = CElement::Load(s);
}

CGrid::CGrid() {
  blinkTimer = static_cast<float>(g_MaxBlinkPauseTime);
  Resize(0, 0, GraphicsWidth(), GraphicsHeight());
}

TCell* CGrid::GetCell(std::int32_t x, std::int32_t y) {
  // Rows up to 20 pass, so y = 20 returns the spare row's cell, which Clear and CalcGrid never
  // touch.
  if (x < 0 || x > kGridColumns - 1 || y < 0 || y > kGridRows) return nullptr;
  return &cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

bool CGrid::IsFreePatternCell(std::int32_t c, std::int32_t r) const {
  if (!OnBoard(c, r)) return false;
  const TCell& cell = cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
  return cell.pattern && cell.free;
}

void CGrid::Clear() {
  pearls.clear();
  full = 0;
  for (int x = 0; x < kGridColumns; ++x) {
    for (int y = 0; y < kGridRows; ++y) {
      TCell& cell = cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      // Every cell starts as free pattern; LoadGrid replaces the pattern flags with the level's
      // right after.
      cell.pattern = 1;
      cell.free = 1;
      // Columns step 20 pixels and rows 35 while each triangle is 40 wide, so neighbours in a row
      // overlap by half and alternate on (x + y) parity: cell (1, 0) is down with corners (20, 0),
      // (60, 0), (40, 35), and (2, 0) is up with (40, 35), (60, 0), (80, 35).
      const float fx = static_cast<float>(20 * x), fy = static_cast<float>(35 * y);
      cell.up = ((x + y) & 1) == 0 ? 1 : 0;
      if (cell.up) {
        cell.vertices = {Vector2(fx, fy + 35), Vector2(fx + 20, fy), Vector2(fx + 40, fy + 35)};
        cell.center = Vector2(fx + 20, fy + 23);
      } else {
        cell.vertices = {Vector2(fx, fy), Vector2(fx + 40, fy), Vector2(fx + 20, fy + 35)};
        cell.center = Vector2(fx + 20, fy + 12);
      }
    }
  }
}

void CGrid::CalcGrid() {
  const TVector2 off = offset ? *offset : TVector2{};
  for (int x = 0; x < kGridColumns; ++x) {
    for (int y = 0; y < kGridRows; ++y) {
      TCell& cell = cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      for (const TVector2Ptr& v : cell.vertices) {
        // The offset is added to the current coordinates, so each call shifts the cells again;
        // LoadGrid calls it once, right after Clear has reset them to board-local pixels.
        v->x += off.x;
        v->y += off.y;
      }
      cell.center->x += off.x;
      cell.center->y += off.y;
      cell.free = 1;
    }
  }
}

void CGrid::LoadGrid(const CLevelInfoPtr& level) {
  Clear();
  // The offset must be set before CalcGrid reads it; a missing level or level offset lays the
  // board at (0, 0).
  offset = level && level->offset ? level->offset : Vector2(0, 0);
  CalcGrid();
  for (int x = 0; x < kGridColumns; ++x)
    for (int y = 0; y < kGridRows; ++y)
      cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].pattern = level && level->grid[x][y] ? 1 : 0;
  // The picture is built last, once the pattern flags it reads are final.
  image->Generate(cells, *offset);
}

CGrid::Snap CGrid::SnapPoint(const TVector2& leftUp) const {
  const TVector2 off = offset ? *offset : TVector2{};
  Snap s;
  // Anchor (c, r) is the base-left corner of up cell (c, r), at (20c, 35r + 35) from the offset,
  // hence the minus one on the row.
  s.col = RoundHalfUp((leftUp.x - off.x) / 20.0f);
  s.row = RoundHalfUp((leftUp.y - off.y) / 35.0f) - 1;
  auto distance = [&](std::int32_t c, std::int32_t r, float& dx, float& dy) {
    dx = leftUp.x - (off.x + static_cast<float>(20 * c));
    dy = leftUp.y - (off.y + static_cast<float>(35 * r + 35));
    return TruncInt(double(dx) * dx + double(dy) * dy);
  };
  // The rounded point is a corner only when c + r is even.
  if (((s.col + s.row) & 1) == 0) {
    distance(s.col, s.row, s.dx, s.dy);
    return s;
  }
  // The nearest lattice point is a side's midpoint: the nearest of the four corners around
  // it wins, the earlier one on a tie.
  const std::int32_t candidates[4][2] = {
      {s.col + 1, s.row}, {s.col - 1, s.row}, {s.col, s.row + 1}, {s.col, s.row - 1}};
  // Example with offset 0 and left-up point (30, 70): rounding gives (2, 1), odd, so the corners
  // tried are (3, 1) at squared distance 900, (1, 1) at 100, and (2, 2) and (2, 0) at 1325 each;
  // the snap is (1, 1) with dx 10, dy 0.
  Snap best;
  int bestDistance = 0;
  for (int i = 0; i < 4; ++i) {
    Snap c{candidates[i][0], candidates[i][1], 0, 0};
    const int d = distance(c.col, c.row, c.dx, c.dy);
    if (i == 0 || d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

bool CGrid::FitsAt(const GridT& mask, std::int32_t col, std::int32_t row) const {
  for (int i = 0; i < kElementGridSize; ++i)
    for (int j = 0; j < kElementGridSize; ++j)
      if (mask.cells[i][j] && !IsFreePatternCell(col + i, row + j)) return false;
  return true;
}

std::int32_t CGrid::AddElement(const CElementPtr& piece, std::int32_t& pearlTaken, std::int32_t& notOnPattern) {
  if (!piece || piece->IsRotating()) return 0;
  const TVector2 off = offset ? *offset : TVector2{};
  if (piece->GetPos()->x < off.x) {
    notOnPattern = 1;
    return 0;
  }
  const GridTPtr mask = piece->GetGrid();
  if (!mask) return 0;
  const Snap snap = SnapPoint(*piece->GetLeftUpPoint());
  const std::int32_t col = snap.col, row = snap.row;
  auto onPattern = [&](int c, int r) {
    return OnBoard(c, r) && cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)].pattern;
  };
  // Beyond the tolerance the drop is refused; notOnPattern is cleared only if some triangle of the
  // mask would still lie on a pattern cell, free or not.
  if (std::fabs(snap.dx) > kToleranceX || std::fabs(snap.dy) > kToleranceY) {
    piece->OnInsert(0);
    notOnPattern = 1;
    for (int i = 0; i < kElementGridSize; ++i)
      for (int j = 0; j < kElementGridSize; ++j)
        if (mask->cells[i][j] && onPattern(col + i, row + j)) notOnPattern = 0;
    return 0;
  }
  // Within tolerance the same on-pattern test runs, and any triangle landing off the board, off
  // the pattern or on a covered cell refuses the drop.
  notOnPattern = 1;
  bool failed = false;
  for (int i = 0; i < kElementGridSize; ++i) {
    for (int j = 0; j < kElementGridSize; ++j) {
      if (!mask->cells[i][j]) continue;
      if (!IsFreePatternCell(col + i, row + j)) failed = true;
      if (onPattern(col + i, row + j)) notOnPattern = 0;
    }
  }
  if (failed) {
    piece->OnInsert(0);
    return 0;
  }
  // The fit test above guards the board; should it ever disagree, refuse rather than
  // cover a cell twice.
  if (!FitsAt(*mask, col, row)) {
    PrintError("Error inserting element!");
    return 0;
  }

  auto record = std::make_shared<grid_element>();
  record->element = piece;
  record->col = col;
  record->row = row;
  elements.push_back(record);
  const TVector2Ptr pivot = piece->GetGridCenter();
  const TVector2Ptr nudge = piece->GetOffset();
  // The piece moves to its anchor cell's top-left pixel plus its mask pivot and offset, so a drop
  // anywhere within tolerance ends aligned to the lattice.
  piece->moveTo(TVector2{off.x + static_cast<float>(20 * col) + pivot->x + nudge->x,
                         off.y + static_cast<float>(35 * row) + pivot->y + nudge->y});
  for (int i = 0; i < kElementGridSize; ++i) {
    for (int j = 0; j < kElementGridSize; ++j) {
      if (!mask->cells[i][j]) continue;
      const std::int32_t c = col + i, r = row + j;
      cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)].free = 0;
      // Only enabled pearls on the covered cell are taken; k advances only when nothing is erased,
      // so the pearl moved into slot k is not skipped.
      for (std::size_t k = 0; k < pearls.size();) {
        const grid_pearlPtr p = pearls[k];
        if (p->pearl->IsEnabled() && p->col == c && p->row == r) {
          pearlTaken = 1;
          pearls.erase(pearls.begin() + static_cast<std::ptrdiff_t>(k));
          if (Player) {
            Player->AddPoints(1);
            TLuaEvents::on_pearl_count_changed(0, Player->GetPoints(), 1);
          }
        } else {
          ++k;
        }
      }
    }
  }
  piece->OnInsert(1);
  piece->AfterInsertion();
  // Completion rises here, which may show further pearls on the cells still free.
  CalcCompletePercent();
  return 1;
}

void CGrid::CalcCompletePercent() {
  std::int32_t total = 0, covered = 0;
  for (int c = 0; c < kGridColumns; ++c) {
    for (int r = 0; r < kGridRows; ++r) {
      const TCell& cell = cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
      if (cell.pattern) ++total;
      if (!cell.free) ++covered;
    }
  }
  // A pattern without cells has nothing to complete.
  completion = total > 0 ? static_cast<float>(covered) / static_cast<float>(total) : 0.0f;
  // With 120 pattern cells and 30 covered, completion is 0.25, so a hidden pearl of threshold 0.27
  // waits while one of 0.20 is shown now; dead and already shown pearls are skipped.
  for (const grid_pearlPtr& p : pearls) {
    if (p->pearl->IsDead() || p->pearl->IsEnabled() || p->threshold > completion) continue;
    const std::int32_t freeCells = total - covered;
    // With no free cell left the pearl stays hidden and is tried again on the next recompute.
    if (freeCells <= 0) continue;
    p->pearl->SetEnabled(1);
    // Picks the index-th free pattern cell, counting column by column, top to bottom; after the
    // match index becomes -1, which also ends the outer loop.
    std::int32_t index = std::clamp(Rand(0, freeCells - 1), 0, freeCells - 1);
    for (int c = 0; c < kGridColumns && index >= 0; ++c) {
      for (int r = 0; r < kGridRows; ++r) {
        if (!IsFreePatternCell(c, r)) continue;
        if (index-- == 0) {
          p->col = c;
          p->row = r;
          p->pearl->SetPos(cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)].center);
          break;
        }
      }
    }
  }
}

grid_pearlPtr CGrid::AddPearl() {
  auto p = std::make_shared<grid_pearl>();
  // The threshold is Rand(0, 49) + 20 hundredths: a draw of 7 gives 0.27.
  p->threshold = static_cast<float>(Rand(0, 49) + 20) / 100.0f;
  pearls.push_back(p);
  return p;
}

std::int32_t CGrid::IsElementFit(const CElementPtr& piece) {
  if (!piece) return 0;
  bool found = false;
  // Six clockwise turns bring the piece back to where it started; turning continues after a match
  // so that still holds.
  for (int turn = 0; turn < 6; ++turn) {
    piece->InstantRotateClockwise();
    if (found) continue;
    const GridTPtr mask = piece->GetGrid();
    if (!mask) continue;
    for (int c = 0; c < kGridColumns && !found; ++c)
      for (int r = 0; r < kGridRows && !found; ++r)
        if (((c + r) & 1) == 0 && FitsAt(*mask, c, r)) found = true;
  }
  return found ? 1 : 0;
}

std::int32_t CGrid::RemoveElement(const CElementPtr& piece) {
  const auto it = std::find_if(elements.begin(), elements.end(),
                               [&](const grid_elementPtr& e) { return e->element == piece; });
  if (it == elements.end()) return 0;
  const grid_elementPtr record = *it;
  // Frees the cells under the piece's present mask at the anchor recorded when it was inserted.
  if (const GridTPtr mask = piece->GetGrid()) {
    for (int i = 0; i < kElementGridSize; ++i)
      for (int j = 0; j < kElementGridSize; ++j)
        if (mask->cells[i][j] && OnBoard(record->col + i, record->row + j))
          cells[static_cast<std::size_t>(record->col + i)][static_cast<std::size_t>(record->row + j)].free = 1;
  }
  elements.erase(it);
  full = 0;
  CalcCompletePercent();
  return 1;
}

CElementPtr CGrid::FindElement(std::int32_t x, std::int32_t y) const {
  for (const grid_elementPtr& e : elements)
    if (e->element->IsInElement(static_cast<float>(x), static_cast<float>(y), 0)) return e->element;
  return nullptr;
}

TCell* CGrid::GetCellByScreenPos(std::int32_t x, std::int32_t y) {
  const TVector2 off = offset ? *offset : TVector2{};
  std::int32_t col = 0, row = 0;
  LatticeCellAt(static_cast<float>(x) - off.x, static_cast<float>(y) - off.y, col, row);
  if (col < 0 || col > kGridColumns - 1 || row < 0 || row > kGridRows) return nullptr;
  return &cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

void CGrid::Update(float step) {
  image->Update(step);
  for (std::size_t i = 0; i < elements.size(); ++i) elements[i]->element->Update(step);
  blinkTimer -= step;
  // Without pieces the timer is not reset, so once it has run out a blink fires on the first
  // update that finds a piece.
  if (blinkTimer <= 0 && !elements.empty()) {
    const int n = static_cast<int>(elements.size());
    const int k = std::clamp(Rand(0, n - 1), 0, n - 1);
    elements[static_cast<std::size_t>(k)]->element->Blink(g_BlinkTime);
    blinkTimer = static_cast<float>(g_MaxBlinkPauseTime);
  }
  for (const grid_pearlPtr& p : pearls)
    if (!p->IsDead()) p->pearl->Update(step);
  std::erase_if(pearls, [](const grid_pearlPtr& p) { return p->IsDead() != 0; });
  std::int32_t anyFree = 0;
  for (int c = 0; c < kGridColumns && !anyFree; ++c)
    for (int r = 0; r < kGridRows && !anyFree; ++r)
      if (IsFreePatternCell(c, r)) anyFree = 1;
  // Full when no free pattern cell is left, which also holds for a level with no pattern cells.
  full = anyFree ? 0 : 1;
}

void CGrid::Draw() {
  image->Draw();
  for (const grid_elementPtr& e : elements) e->element->Draw();
  for (const grid_pearlPtr& p : pearls) p->pearl->Draw();
}

void CGrid::Fade(std::int32_t ms) {
  image->Fade(ms);
  for (const grid_elementPtr& e : elements) e->element->Fade(ms);
}

void CGrid::Flash(std::int32_t start, std::int32_t end) {
  if (elements.empty()) return;
  // Starts are spread evenly, oldest first: start 0, end 1000 and four pieces give 0, 250, 500 and
  // 750.
  const float step = static_cast<float>(end - start) / static_cast<float>(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i)
    elements[i]->element->Flash(static_cast<float>(start) + static_cast<float>(i) * step);
}

// Order: completion, piece count and records, blink timer, pearl count and records, full, then the
// 800 free flags column by column.
void CGrid::Save(TStream& s) const {
  s.WriteFloat(completion);
  s.WriteInt(static_cast<std::int32_t>(elements.size()));
  for (const grid_elementPtr& e : elements) e->Save(s);
  s.WriteFloat(blinkTimer);
  s.WriteInt(static_cast<std::int32_t>(pearls.size()));
  for (const grid_pearlPtr& p : pearls) p->Save(s);
  s.WriteInt(full);
  for (int c = 0; c < kGridColumns; ++c)
    for (int r = 0; r < kGridRows; ++r) s.WriteInt(cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)].free);
}

bool CGrid::Load(TStream& s) {
  const auto damaged = [] {
    PrintError("The saved grid is damaged");
    return false;
  };
  // The eight bytes are the completion float and the piece count.
  if (BytesLeft(s) < 8) return damaged();
  const float readCompletion = s.ReadFloat();
  const std::int32_t n = s.ReadInt();
  // Every placed piece covers at least one of the 800 cells.
  if (n > kGridColumns * kGridRows || BytesLeft(s) < std::max(0, n) * grid_element::kRecordBytes + 8)
    return damaged();
  std::vector<grid_elementPtr> readElements;
  for (std::int32_t i = 0; i < n; ++i) {
    auto e = std::make_shared<grid_element>();
    e->Load(s);
    readElements.push_back(e);
  }
  const float readBlink = s.ReadFloat();
  const std::int32_t m = s.ReadInt();
  // This check also counts the full flag and every free flag, so once it passes the rest of the
  // block is there to read.
  if (m > kMostPearls || BytesLeft(s) < std::max(0, m) * grid_pearl::kRecordBytes + 4 + kFreeFlagsBytes)
    return damaged();
  std::vector<grid_pearlPtr> readPearls;
  for (std::int32_t i = 0; i < m; ++i) {
    auto p = std::make_shared<grid_pearl>();
    // Thresholds are drawn as AddPearl does, before the pearl's own record is read.
    p->threshold = static_cast<float>(Rand(0, 49) + 20) / 100.0f;
    p->Load(s);
    readPearls.push_back(p);
  }
  // Nothing is assigned until every count has passed; the read pieces are appended to those
  // already held, while the pearls replace the list.
  completion = readCompletion;
  elements.insert(elements.end(), readElements.begin(), readElements.end());
  blinkTimer = readBlink;
  pearls = std::move(readPearls);
  full = s.ReadInt();
  // The free flags come straight from the block rather than from the pieces' masks.
  for (int c = 0; c < kGridColumns; ++c)
    for (int r = 0; r < kGridRows; ++r) cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)].free = s.ReadInt();
  return true;
}
