#include "CampaignPlayer.h"

#include <algorithm>
#include <cmath>


#include "game/play/Cursor.h"
#include "game/play/Element.h"
#include "game/play/ElementType.h"
#include "game/play/Fire.h"
#include "game/play/Level.h"
#include "game/play/Play.h"
#include "game/play/PlayerInfo.h"
#include "framework/platform/Files.h"
#include "framework/platform/Input.h"
#include "framework/widgets/ButtonWidget.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/MainMenu.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"
#include "game/hints/Hint.h"
#include "game/screens/Map.h"
#include "game/screens/Profiles.h"
#include "game/screens/InfoPanel.h"

namespace {
// Steps the solver may take for one cover; the campaign's patterns need far fewer.
constexpr std::uint64_t kCoverBudget = 400000;
constexpr std::uint64_t kRestBudget = 20000;
// Places around a lane piece tried before giving up on it for now.
constexpr std::size_t kResolveTries = 24;
// Free triangles few enough for the pufferfish to finish.
constexpr std::size_t kFewLeft = 8;
// An empty spot of the play field where a right click only lets go of an animal.
constexpr int kQuietX = 480, kQuietY = 40;

levels::TriangleMask Without(levels::TriangleMask mask, const std::vector<levels::Cell>& cells) {
  for (const levels::Cell& c : cells) mask.set(c.column, c.row, false);
  return mask;
}
}  // namespace

void LevelPlayer::Forget() {
  plan_.clear();
  planValid_ = false;
  aim_ = Aim::None;
  taken_ = nullptr;
  tries_ = wait_ = resolveWait_ = 0;
  pending_ = {};
}

levels::TriangleMask LevelPlayer::FreeMask() const {
  levels::TriangleMask free;
  for (int c = 0; c < kGridColumns; ++c)
    for (int r = 0; r < kGridRows; ++r) {
      const TCell* cell = level_->grid->GetCell(c, r);
      free.set(c, r, cell && cell->free && cell->pattern);
    }
  return free;
}

std::vector<int> LevelPlayer::DroppedTypes(bool withSingles) const {
  std::vector<int> types;
  for (const CChancePtr& chance : level_->levelInfo->drop->chances) {
    const int type = chance->type - 1;
    if (chance->end < chance->start || type < 0 || type >= levels::kDroppableTypes) continue;
    if (type == 0 && !withSingles) continue;
    if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
  }
  return types;
}

void LevelPlayer::Replan(const levels::TriangleMask& free) {
  planFor_ = free;
  planValid_ = false;
  plan_.clear();
  for (bool singles : {false, true}) {
    const levels::Tiling tiling = levels::tile(free, DroppedTypes(singles), kCoverBudget);
    if (tiling.outcome == levels::ExactCover::Outcome::Solved) {
      plan_ = tiling.pieces;
      planValid_ = true;
      return;
    }
  }
}

std::vector<CElementPtr> LevelPlayer::LanePieces() const {
  std::vector<CElementPtr> pieces;
  for (const CPipelineElementPtr& w : level_->pipeline->elements)
    if (level_->pipeline->IsInWater(w->element.get())) pieces.push_back(w->element);
  // A train piece is taken while it is well inside the screen.
  for (const CElementPtr& piece : level_->pipeline->bonusElements)
    if (piece->GetPos()->x > 80 && piece->GetPos()->x < 840) pieces.push_back(piece);
  std::sort(pieces.begin(), pieces.end(),
            [](const CElementPtr& a, const CElementPtr& b) { return a->GetPos()->x < b->GetPos()->x; });
  return pieces;
}

bool LevelPlayer::Choose(Option& out) {
  const levels::TriangleMask free = FreeMask();
  if (!(planFor_ == free)) Replan(free);
  for (const CElementPtr& piece : LanePieces())
    for (const levels::Placement& p : plan_)
      if (p.type == piece->GetId()) {
        out = Option{piece, p};
        return true;
      }
  return false;
}

bool LevelPlayer::ResolveAround(const levels::TriangleMask& free, Option& out) {
  // How many ways each free triangle can be covered: a piece over the hardest one to cover
  // is the likeliest to leave a region that can still be covered.
  const std::vector<int> types = DroppedTypes(true);
  std::vector<int> ways(static_cast<std::size_t>(kGridColumns * kGridRows), 0);
  for (const levels::Placement& p : levels::placementsOn(free, types))
    for (const levels::Cell& c : p.cells) ++ways[static_cast<std::size_t>(c.row * kGridColumns + c.column)];
  const auto hardness = [&](const levels::Placement& p) {
    int least = 1 << 30;
    for (const levels::Cell& c : p.cells)
      least = std::min(least, ways[static_cast<std::size_t>(c.row * kGridColumns + c.column)]);
    return least;
  };
  struct Try {
    CElementPtr piece;
    levels::Placement place;
    int hardness;
  };
  std::vector<Try> tries;
  std::vector<int> triedTypes;
  for (const CElementPtr& piece : LanePieces()) {
    const int type = piece->GetId();
    if (std::find(triedTypes.begin(), triedTypes.end(), type) != triedTypes.end()) continue;
    triedTypes.push_back(type);
    for (levels::Placement& p : levels::placementsOn(free, {type})) {
      const int h = hardness(p);
      tries.push_back(Try{piece, std::move(p), h});
    }
  }
  std::stable_sort(tries.begin(), tries.end(), [](const Try& a, const Try& b) { return a.hardness < b.hardness; });
  if (tries.size() > kResolveTries) tries.resize(kResolveTries);
  // Covers without single triangles first: those come seldom.
  for (bool singles : {false, true})
    for (const Try& t : tries) {
      const levels::Tiling rest = levels::tile(Without(free, t.place.cells), DroppedTypes(singles), kRestBudget);
      if (rest.outcome != levels::ExactCover::Outcome::Solved) continue;
      plan_ = rest.pieces;
      plan_.push_back(t.place);
      planFor_ = free;
      planValid_ = true;
      out = Option{t.piece, t.place};
      ++record.resolved;
      return true;
    }
  return false;
}

bool LevelPlayer::PointOn(const CElementPtr& piece, int& x, int& y) const {
  const TVector2 p = *piece->GetPos();
  // Rings around the pivot, nearest first, so a drifting piece is still under the mouse.
  for (int ring = 0; ring <= 40; ring += 2)
    for (int dy = -ring; dy <= ring; dy += 2)
      for (int dx = -ring; dx <= ring; dx += 2) {
        if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
        const int px = static_cast<int>(p.x) + dx, py = static_cast<int>(p.y) + dy;
        if (level_->pipeline->FindElement(px, py) != piece) continue;
        if (level_->pipeline->FindElement(px + 3, py) != piece || level_->pipeline->FindElement(px - 3, py) != piece)
          continue;
        x = px;
        y = py;
        return true;
      }
  return false;
}

void LevelPlayer::Press(int button) {
  input_.ClickMouse(button);
  rest = 1;
}

void LevelPlayer::Click(int x, int y, int button) {
  // The carried piece follows the mouse in the frame after it moved: move first, press in
  // the next frame.
  input_.MoveMouse(x, y);
  pending_ = Pending{true, x, y, button};
}

bool LevelPlayer::ClickButton(int id) {
  if (!gPlay->infoPanel) return false;
  for (const CImageButtonPtr& b : gPlay->infoPanel->buttons)
    if (b->id == id && b->enabled && !b->IsDisabled()) {
      Click(static_cast<int>(b->x) + b->width / 2, static_cast<int>(b->y) + b->height / 2);
      return true;
    }
  return false;
}

void LevelPlayer::Take(const CElementPtr& piece, Aim aim) {
  int x = 0, y = 0;
  if (!PointOn(piece, x, y)) return;
  input_.MoveMouse(x, y);
  Press(1);
  ++record.picks;
  taken_ = piece;
  aim_ = aim;
  tries_ = 0;
}

bool LevelPlayer::UsePufferfish(const levels::TriangleMask& free, bool stuck) {
  if (!Player || Player->GetBonusCount(0) < 1) return false;
  const levels::Cell* cell = nullptr;
  for (const levels::Placement& p : plan_)
    if (p.cells.size() == 1) cell = &p.cells.front();
  // Stuck: the triangle whose filling lets the rest be covered with the fewest pieces
  // that are hard to come by; any one when nothing can be covered anyway.
  levels::Cell hole;
  if (!cell && (stuck || !planValid_)) {
    const levels::Cell* any = nullptr;
    for (int r = 0; r < kGridRows && !cell; ++r)
      for (int c = 0; c < kGridColumns && !cell; ++c) {
        if (!free.at(c, r)) continue;
        if (!any) {
          hole = levels::Cell{c, r};
          any = &hole;
        }
        levels::TriangleMask rest = free;
        rest.set(c, r, false);
        if (levels::tile(rest, DroppedTypes(true), kRestBudget).outcome == levels::ExactCover::Outcome::Solved) {
          hole = levels::Cell{c, r};
          cell = &hole;
        }
      }
    if (!cell) cell = any;
  }
  if (!cell) return false;
  fill_ = *cell;
  if (!ClickButton(CInfoPanel::kUsePufferfish)) return false;
  aim_ = Aim::Fill;
  return true;
}

bool LevelPlayer::ActCarrying() {
  const CElementPtr piece = Cursor->GetElement();
  if (!piece) return true;
  CFire& fire = *level_->pipeline->fire;
  // Still in hand after a drop on its place: the grid did not take it there.
  if (aim_ == Aim::Place && piece == taken_ && tries_ > 0) ++record.refused;
  if (aim_ != Aim::Place || piece != taken_ || tries_ >= 3) {
    if (aim_ == Aim::Place) ++record.misses;
    aim_ = Aim::Burn;
  }
  if (aim_ == Aim::Burn) {
    if (fire.coolLeft > 0 || fire.flameRect.w <= 0) return true;
    Click(static_cast<int>(fire.flameRect.x + fire.flameRect.w / 2),
          static_cast<int>(fire.flameRect.y + fire.flameRect.h / 2));
    ++tries_;
    return true;
  }
  if (piece->IsRotating()) return true;
  const int n = piece->EnumDirections();
  const int d = piece->GetDirection();
  if (n > 0 && d != target_.direction) {
    // A hand turns the shorter way, clockwise with the right button or SPACE, which it
    // takes in turn, the other way with the wheel (up).
    if ((target_.direction - d + n) % n > n / 2) input_.TurnWheel(1);
    else if (++clockwiseTurns_ % 2 == 0) input_.TypeKey(KEY_SPACE);
    else Press(2);
    return true;
  }
  const TVector2Ptr pivot = CElementType::GetElementType(target_.type)->GetGridCenter(target_.direction);
  const TVector2 off = level_->grid->offset ? *level_->grid->offset : TVector2{};
  const float x = off.x + static_cast<float>(20 * target_.anchorColumn) + pivot->x;
  const float y = off.y + static_cast<float>(35 * target_.anchorRow) + pivot->y;
  gridCount_ = level_->grid->elements.size();
  Click(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
  ++tries_;
  return true;
}

bool LevelPlayer::ActFree() {
  // What the last hand did.
  if ((aim_ == Aim::Place || aim_ == Aim::Burn) && tries_ == 0) {
    ++record.pickMisses;  // the piece was not under the mouse after all
  } else if (aim_ == Aim::Place && level_->grid->elements.size() > gridCount_) {
    ++record.placed;
    planFor_ = Without(planFor_, target_.cells);
    plan_.erase(std::remove_if(plan_.begin(), plan_.end(),
                               [&](const levels::Placement& p) { return p.cells == target_.cells; }),
                plan_.end());
  } else if (aim_ == Aim::Burn && tries_ > 0) {
    ++record.burnt;
  }
  aim_ = Aim::None;
  taken_ = nullptr;
  if (wait_ > 0) {
    --wait_;
    return true;
  }
  const levels::TriangleMask free = FreeMask();
  Option o;
  if (Choose(o)) {
    stuck_ = false;
    target_ = o.place;
    Take(o.piece, Aim::Place);
    return true;
  }
  if (useAnimals && UsePufferfish(free, false)) return true;
  const bool bonus = level_->IsBonus() != 0;
  const float fill = level_->pipeline->GetFullPercents();
  if (--resolveWait_ <= 0) {
    resolveWait_ = bonus ? 4 : 10;
    if (ResolveAround(free, o)) {
      stuck_ = false;
      target_ = o.place;
      Take(o.piece, Aim::Place);
      return true;
    }
    stuck_ = true;
  }
  // Near the end a few pufferfish finish the pattern whatever the lane brings.
  if (useAnimals && stuck_ && free.count() <= kFewLeft) {
    if (UsePufferfish(free, true)) return true;
    if (Player && Player->CanBuyBonus(0) && ClickButton(CInfoPanel::kBuyPufferfish)) {
      ++record.bought;
      return true;
    }
  }
  // Nothing to set now: hurry the next piece on while the lane has room.
  if (!bonus && fill < 0.3f && !level_->pipeline->HasWaitingPiece() && ClickButton(CInfoPanel::kNextIce)) {
    ++record.hurried;
    return true;
  }
  if (bonus || (fill < (stuck_ ? 0.15f : 0.35f) && !level_->pipeline->IsNearlyFull())) return true;
  // The lane fills up: the biggest piece of no use goes.
  CElementPtr victim;
  const auto size = [](const CElementPtr& piece) { return CElementType::GetElementType(piece->GetId())->elementSize; };
  for (const CElementPtr& piece : LanePieces())
    if (!victim || size(piece) > size(victim)) victim = piece;
  if (!victim) return true;
  if (useAnimals && Player && Player->GetBonusCount(2) > 0 && ClickButton(CInfoPanel::kUseHammerfish)) {
    taken_ = victim;
    aim_ = Aim::Smash;
    return true;
  }
  if (level_->pipeline->fire->coolLeft <= 0) Take(victim, Aim::Burn);
  return true;
}

bool LevelPlayer::Act() {
  const CLevelPtr level = gPlay ? gPlay->GetLevel() : nullptr;
  if (!level || !gPlay->enabled || gPlay->IsPaused()) return false;
  if (level.get() != level_) {
    level_ = level.get();
    Forget();
  }
  const int state = level->GetState();
  if (!level->IsStarted() || state == CLevel::kEnding || state == CLevel::kWon || state == CLevel::kLost) return false;
  ++record.frames;
  if (rest > 0) {
    --rest;
    return true;
  }
  if (pending_.due) {
    pending_.due = false;
    input_.MoveMouse(pending_.x, pending_.y);
    Press(pending_.button);
    return true;
  }
  switch (Cursor->GetState()) {
    case CCursor::kCarrying:
    case CCursor::kOctopusCarrying:
      return ActCarrying();
    case CCursor::kPufferfish:
      if (aim_ == Aim::Fill) {
        const TCell* cell = level_->grid->GetCell(fill_.column, fill_.row);
        if (cell && cell->free) {
          Click(static_cast<int>(cell->center->x), static_cast<int>(cell->center->y));
          aim_ = Aim::None;
          ++record.filled;
          return true;
        }
      }
      Click(kQuietX, kQuietY, 2);
      return true;
    case CCursor::kHammerfish:
      if (aim_ == Aim::Smash && taken_) {
        int x = 0, y = 0;
        if (PointOn(taken_, x, y)) {
          input_.MoveMouse(x, y);
          Press(1);
          ++record.smashed;
        }
        aim_ = Aim::None;
        taken_ = nullptr;
        return true;
      }
      Click(kQuietX, kQuietY, 2);
      return true;
    case CCursor::kOctopus:
      Click(kQuietX, kQuietY, 2);
      return true;
    default:
      return ActFree();
  }
}

void ScoreWatch::Start() {
  record_ = Player;
  start_ = last_ = Player ? Player->GetScore() : 0;
}

void ScoreWatch::Look() {
  if (const auto record = record_.lock(); record && record == Player) last_ = record->GetScore();
}

void GamePlayer::ClickWidget(const TWidget& widget) {
  input_.MoveMouse(static_cast<int>(widget.x) + widget.width / 2, static_cast<int>(widget.y) + widget.height / 2);
  pressDue_ = true;
}

void GamePlayer::Act() {
  // A waiting window is the input double's to answer.
  if (const auto dialog = gWidgetManager ? std::dynamic_pointer_cast<TDialog>(gWidgetManager->modal) : nullptr)
    if (dialog->result < 0 && dialog->visible) return;
  if (level.rest > 0) {
    --level.rest;
    return;
  }
  if (pressDue_) {
    pressDue_ = false;
    level.Press(1);
    return;
  }
  // A balloon that holds the game goes with a click, once it takes clicks.
  if (gWidgetManager)
    for (const TWidgetPtr& w : gWidgetManager->Widgets())
      if (const auto hint = std::dynamic_pointer_cast<CHint>(w))
        if (hint->IsPause() && !hint->IsDead() && hint->state != CHint::kAppear && hint->clickDelay <= 0) {
          input_.MoveMouse(static_cast<int>(hint->boxX) + hint->BoxWidth() / 2,
                           static_cast<int>(hint->boxY) + hint->boxOffsetY + hint->BoxHeight() / 2);
          level.Press(1);
          ++hintsClosed;
          return;
        }
  // The help window the game offers before the first levels waits without being modal, so
  // the input double leaves it alone: the player reads it and presses OK.
  if (gHelpWindow && gHelpWindow->visible && gHelpWindow->result < 0 && gHelpWindow->okButton &&
      gHelpWindow->okButton->disabled == 0) {
    ClickWidget(*gHelpWindow->okButton);
    ++helpClosed;
    return;
  }
  if (gMap && gMap->enabled && gMap->playButton && gMap->playButton->enabled) {
    ClickWidget(*gMap->playButton);
    ++mapPlays;
    return;
  }
  if (gMainMenu && gMainMenu->enabled && gMainMenu->visible && (!gPlay || !gPlay->enabled)) {
    if (!playFromMenu) return;
    // Play: the map, or the question whether the saved game goes on (answered "continue").
    for (const TWidgetPtr& child : gMainMenu->children)
      if (const auto button = std::dynamic_pointer_cast<TButtonWidget>(child))
        if (button->id == CMainMenu::kPlay && button->enabled) {
          ClickWidget(*button);
          ++menuClicks;
          return;
        }
    return;
  }
  level.Act();
}
