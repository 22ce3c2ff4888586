// A scripted player wins the first campaign level with what a player has: the in-game
// screen's mouse and keys, given through the input double one frame at a time. It takes
// from the lane a piece that has a place in an exact cover of what is still free (the
// level tool's), turns it with the right button, SPACE or the wheel and lets go of it
// where the grid's snapping puts it on that place. A piece without such a place goes into
// the fire once the lane fills; a triangle no piece in the lane can give is left to a
// pufferfish from the stock (bought with pearls once the lane is half full), and pearls
// buy wood for a quicker fire. The panel's and the fire's pictures are the shipped ones,
// so the buttons, the flame and the wood are where and as large as in the game.
#include <algorithm>
#include <cmath>
#include <optional>

#include "LevelWorld.h"
#include "Pieces.h"
#include "Tiling.h"
#include "framework/res/Manifest.h"
#include "framework/res/Res.h"
#include "game/foundation/Campaign.h"
#include "game/play/Bonus.h"
#include "game/play/ElementType.h"
#include "game/screens/InfoPanel.h"
#include "support/OffscreenScreen.h"
#include "support/ResSandbox.h"

namespace {

// Solver steps for the cover of all that is free, and for the rest around one piece.
constexpr std::uint64_t kCoverBudget = 200000;
constexpr std::uint64_t kRestBudget = 20000;
// Places of one piece tried for a cover of the rest.
constexpr std::size_t kTriesPerPiece = 24;
// Free triangles few enough for a pufferfish to help finish.
constexpr std::size_t kFewLeft = 8;
// Ten minutes of frames.
constexpr int kMostFrames = 60 * 50 * 10;

levels::TriangleMask Without(levels::TriangleMask mask, const std::vector<levels::Cell>& cells) {
  for (const levels::Cell& c : cells) mask.set(c.column, c.row, false);
  return mask;
}

class ScriptedPlayer : public LevelWorld {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    // The panel's and the fire's pictures are textures.
    ASSERT_TRUE(OpenOffscreenScreen());
    CElementType::LoadData();
    UseLaneWidePictures();
    CCampaign::LoadData();
    CBonus::LoadData();  // the animals that pieces carry
    savedButtons_ = CInfoPanel::m_ButtonsInfo;
    savedImages_ = CInfoPanel::m_ImagesInfo;
    CInfoPanel::m_ButtonsInfo.clear();
    CInfoPanel::m_ImagesInfo.clear();
    CInfoPanel::LoadData();
    AddRes("properties/res.xml");
    const fire_info& f = CFire::m_FireInfo;
    std::vector<std::string> ids = {f.image, f.imageOn, f.fireplaceImage, f.woodImage, f.woodLight, "IMAGE_FIREPLACE_GLOW"};
    for (int k = 0; k < CFire::kTopLevel; ++k) {
      ids.push_back(f.woodImages[static_cast<std::size_t>(k)]);
      ids.push_back(f.fireplaceImages[static_cast<std::size_t>(k)]);
    }
    for (const ButtonInfoPtr& b : CInfoPanel::m_ButtonsInfo)
      ids.insert(ids.end(), {b->image, b->over_image, b->press_image, b->off_image, b->front_image});
    for (std::string& id : ids) id = ResLower(id);
    for (const TResPtr& r : pictures_.manager().entries)
      if (std::find(ids.begin(), ids.end(), r->id) != ids.end()) r->Load();
  }
  void TearDown() override {
    LevelWorld::TearDown();
    CInfoPanel::m_ButtonsInfo = savedButtons_;
    CInfoPanel::m_ImagesInfo = savedImages_;
  }

  // A frame unless the level is over (the screen would go on to its windows).
  bool Step() {
    const int s = level->GetState();
    if (s == CLevel::kWon || s == CLevel::kLost || ++frames_ > kMostFrames) return false;
    Frame();
    return true;
  }
  // The mouse goes there and the pointer follows in that frame.
  bool MoveTo(float x, float y) {
    input.MoveMouse(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    return Step();
  }
  // A click of a hand: the button down and up between two frames, then a frame with the
  // buttons up (a press in the very next frame would read as held).
  bool Press(int button) {
    input.ClickMouse(button);
    return Step() && Step();
  }
  bool Click(float x, float y, int button = 1) { return MoveTo(x, y) && Press(button); }

  CImageButtonPtr Button(int id) const {
    for (const CImageButtonPtr& b : gPlay->infoPanel->buttons)
      if (b->id == id && b->enabled && b->visible && !b->IsDisabled()) return b;
    return nullptr;
  }
  bool ClickButton(int id) {
    const CImageButtonPtr b = Button(id);
    return b && Click(b->x + static_cast<float>(b->width / 2), b->y + static_cast<float>(b->height / 2));
  }

  levels::TriangleMask FreeMask() const {
    levels::TriangleMask free;
    for (int c = 0; c < kGridColumns; ++c)
      for (int r = 0; r < kGridRows; ++r) {
        const TCell* cell = level->grid->GetCell(c, r);
        free.set(c, r, cell && cell->free && cell->pattern);
      }
    return free;
  }
  std::vector<int> DroppedTypes(bool withSingles) const {
    std::vector<int> types;
    for (const CChancePtr& chance : level->levelInfo->drop->chances) {
      const int type = chance->type - 1;
      if (type < 0 || type >= levels::kDroppableTypes || (type == 0 && !withSingles)) continue;
      if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
    }
    return types;
  }
  // The pieces afloat, in the lane's order.
  std::vector<CElementPtr> LanePieces() const {
    std::vector<CElementPtr> pieces;
    for (const CPipelineElementPtr& w : level->pipeline->elements)
      if (level->pipeline->IsInWater(w->element.get())) pieces.push_back(w->element);
    return pieces;
  }
  // A cover of the free pattern: without single triangles when there is one (they come
  // seldom), else with them.
  void Plan(const levels::TriangleMask& free) {
    if (planFor_ == free && planned_) return;
    planned_ = true;
    planFor_ = free;
    plan_.clear();
    triedTypes_.clear();
    needsSingles_ = false;
    for (bool singles : {false, true}) {
      const levels::Tiling tiling = levels::tile(free, DroppedTypes(singles), kCoverBudget);
      if (tiling.outcome != levels::ExactCover::Outcome::Solved) continue;
      plan_ = tiling.pieces;
      needsSingles_ = singles;
      return;
    }
  }
  // A placement of the cover is done: the rest of the cover still covers the rest.
  void Covered(const levels::Placement& done) {
    planFor_ = Without(planFor_, done.cells);
    plan_.erase(std::remove_if(plan_.begin(), plan_.end(),
                               [&](const levels::Placement& p) { return p.cells == done.cells; }),
                plan_.end());
    triedTypes_.clear();
  }
  bool InPlan(int type) const {
    return std::any_of(plan_.begin(), plan_.end(), [&](const levels::Placement& p) { return p.type == type; });
  }
  // A lane piece the cover uses; else one with a place that leaves a cover without single
  // triangles of the rest, which becomes the cover.
  bool Choose(const levels::TriangleMask& free, CElementPtr& piece, levels::Placement& place) {
    Plan(free);
    for (const CElementPtr& p : LanePieces())
      for (const levels::Placement& at : plan_)
        if (at.type == p->GetId()) {
          piece = p;
          place = at;
          return true;
        }
    for (const CElementPtr& p : LanePieces()) {
      const int type = p->GetId();
      if (type == 0 || std::find(triedTypes_.begin(), triedTypes_.end(), type) != triedTypes_.end()) continue;
      triedTypes_.push_back(type);
      std::vector<levels::Placement> places = levels::placementsOn(free, {type});
      if (places.size() > kTriesPerPiece) places.resize(kTriesPerPiece);
      for (const levels::Placement& at : places) {
        const levels::Tiling rest = levels::tile(Without(free, at.cells), DroppedTypes(false), kRestBudget);
        if (rest.outcome != levels::ExactCover::Outcome::Solved) continue;
        plan_ = rest.pieces;
        plan_.push_back(at);
        needsSingles_ = false;
        piece = p;
        place = at;
        return true;
      }
    }
    return false;
  }

  // A point on the lane piece, nearest its pivot first, found with the lane's own hit test.
  bool PointOn(const CElementPtr& piece, TVector2& out) const {
    const TVector2 p = *piece->GetPos();
    for (int ring = 0; ring <= 40; ring += 2)
      for (int dy = -ring; dy <= ring; dy += 2)
        for (int dx = -ring; dx <= ring; dx += 2) {
          if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
          const int x = static_cast<int>(p.x) + dx, y = static_cast<int>(p.y) + dy;
          if (level->pipeline->FindElement(x, y) != piece || level->pipeline->FindElement(x + 3, y) != piece ||
              level->pipeline->FindElement(x - 3, y) != piece)
            continue;
          out = TVector2{static_cast<float>(x), static_cast<float>(y)};
          return true;
        }
    return false;
  }
  bool Take(const CElementPtr& piece) {
    TVector2 at{};
    if (!PointOn(piece, at)) return Step();
    takenAt_ = at;
    return Click(at.x, at.y);
  }
  // Turns the piece in hand the shorter way: clockwise with the right button or SPACE,
  // the other way with the wheel.
  bool Turn(int direction) {
    for (int k = 0; k < 50; ++k) {
      const CElementPtr piece = Cursor->GetElement();
      if (!piece) return false;
      if (piece->IsRotating()) {
        if (!Step()) return false;
        continue;
      }
      const int n = piece->EnumDirections();
      const int ahead = n > 0 ? (direction - piece->GetDirection() + n) % n : 0;
      if (ahead == 0) return true;
      if (ahead > n / 2) {
        input.TurnWheel(1);
        if (!Step()) return false;
      } else if (++clockwiseTurns_ % 2 == 0) {
        input.TypeKey(KEY_SPACE);
        if (!Step()) return false;
      } else if (!Press(2)) {
        return false;
      }
    }
    return false;
  }
  bool FireLit() const {
    const CFire& fire = *level->pipeline->fire;
    return fire.coolLeft <= 0 && fire.flameRect.w > 0;
  }
  bool Burn() {
    const TRect flame = level->pipeline->fire->flameRect;
    const bool going = Click(flame.x + flame.w / 2, flame.y + flame.h / 2);
    burnt += Cursor->GetElement() ? 0 : 1;
    return going;
  }

  // The piece in hand: to its place when it has one, else into the lit fire, else back
  // into the lane where it came from.
  void ActCarrying() {
    const CElementPtr piece = Cursor->GetElement();
    ASSERT_NE(piece, nullptr);
    std::optional<levels::Placement> any;
    any.swap(anyPlace_);
    const levels::TriangleMask free = FreeMask();
    Plan(free);
    const auto place = std::find_if(plan_.begin(), plan_.end(), [&](const levels::Placement& p) {
      return p.type == piece->GetId();
    });
    if (place == plan_.end() && !(any && any->type == piece->GetId())) {
      if (FireLit()) {
        Burn();
      } else {
        Click(takenAt_.x, takenAt_.y);
      }
      return;
    }
    const levels::Placement target = place != plan_.end() ? *place : *any;
    if (!Turn(target.direction)) return;
    const CElementPtr at = PieceAt(*level->grid, target.type, target.direction, target.anchorColumn, target.anchorRow);
    if (!MoveTo(at->GetPos()->x, at->GetPos()->y)) return;
    const std::size_t before = level->grid->elements.size();
    input.ClickMouse(1);
    if (!Step()) return;
    ASSERT_EQ(level->grid->elements.size(), before + 1)
        << "type " << target.type << " direction " << target.direction << " at " << target.anchorColumn << ","
        << target.anchorRow;
    ++placed;
    if (place != plan_.end()) Covered(target);
    Step();
  }

  // A triangle for the pufferfish: one the cover needs as a single triangle, or, with few
  // triangles left, one whose filling leaves a cover without single triangles (`rest`).
  bool PufferfishCell(const levels::TriangleMask& free, levels::Placement& cell, std::vector<levels::Placement>& rest) {
    if (needsSingles_)
      for (const levels::Placement& p : plan_)
        if (p.type == 0) {
          cell = p;
          return true;
        }
    if (free.count() > kFewLeft) return false;
    for (int r = 0; r < kGridRows; ++r)
      for (int c = 0; c < kGridColumns; ++c) {
        if (!free.at(c, r)) continue;
        cell.cells = {levels::Cell{c, r}};
        const levels::Tiling tiling = levels::tile(Without(free, cell.cells), DroppedTypes(false), kRestBudget);
        if (tiling.outcome != levels::ExactCover::Outcome::Solved) continue;
        rest = tiling.pieces;
        return true;
      }
    return false;
  }
  // A pufferfish from the stock onto its triangle; false when it has nothing to do.
  bool Fill(const levels::TriangleMask& free) {
    levels::Placement cell;
    std::vector<levels::Placement> rest;
    if (Player->GetBonusCount(CPlayerInfo::kPufferfish) < 1 || !PufferfishCell(free, cell, rest)) return false;
    if (!ClickButton(CInfoPanel::kUsePufferfish) || Cursor->GetState() != CCursor::kPufferfish) return true;
    const TCell* target = level->grid->GetCell(cell.cells.front().column, cell.cells.front().row);
    if (!Click(target->center->x, target->center->y)) return true;
    if (!target->free) {
      ++filled;
      if (!rest.empty()) {
        plan_ = rest;
        needsSingles_ = false;
      }
      Covered(cell);
    }
    // Animals left in stock stay in hand: the right button puts them back.
    if (Cursor->GetState() == CCursor::kPufferfish) Press(2);
    return true;
  }
  // Pearls for a pufferfish when one would help and the lane is half full.
  bool BuyPufferfish(const levels::TriangleMask& free) {
    levels::Placement cell;
    std::vector<levels::Placement> rest;
    if (level->pipeline->GetFullPercents() < 0.5f || Player->GetBonusCount(CPlayerInfo::kPufferfish) > 0 ||
        !Player->CanBuyBonus(CPlayerInfo::kPufferfish) || !PufferfishCell(free, cell, rest))
      return false;
    const int pearls = Player->GetPoints();
    if (!ClickButton(CInfoPanel::kBuyPufferfish)) return false;
    bought += Player->GetPoints() < pearls ? 1 : 0;
    return true;
  }
  // Pearls for wood: the fire cools down sooner.
  bool BuyWood() {
    const int fireLevel = Player->GetFireLevel();
    if (fireLevel >= CFire::kTopLevel || Player->GetPoints() < CFire::GetUpgradeCost(fireLevel + 1)) return false;
    const TRect wood = level->pipeline->fire->WoodRect();
    if (!Click(wood.x + wood.w / 2, wood.y + wood.h / 2)) return true;
    woodBought += Player->GetFireLevel() > fireLevel ? 1 : 0;
    return true;
  }

  void ActFree() {
    const levels::TriangleMask free = FreeMask();
    CElementPtr piece;
    levels::Placement place;
    if (Choose(free, piece, place)) {
      Take(piece);
      return;
    }
    if (Fill(free)) return;
    if (BuyPufferfish(free)) return;
    CPipeline& lane = *level->pipeline;
    const float fill = lane.GetFullPercents();
    // The biggest piece the cover does not use goes into the fire once the lane fills.
    const std::vector<CElementPtr> afloat = LanePieces();
    CElementPtr victim;
    for (const CElementPtr& p : afloat)
      if (!InPlan(p->GetId()) && (!victim || p->GetElementSize() > victim->GetElementSize())) victim = p;
    if (victim && fill >= 0.25f) {
      if (FireLit()) {
        Take(victim);
        return;
      }
      if (BuyWood()) return;
    }
    // With the lane nearly full and the fire cold, any piece that fits goes in: a cover
    // with single triangles is always left.
    if (lane.IsNearlyFull())
      for (const CElementPtr& p : afloat) {
        const std::vector<levels::Placement> places = levels::placementsOn(free, {p->GetId()});
        if (places.empty()) continue;
        anyPlace_ = places.front();
        Take(p);
        return;
      }
    // Nothing to set: the next piece comes now while the lane has room.
    if (fill < 0.3f && !lane.HasWaitingPiece() && ClickButton(CInfoPanel::kNextIce)) return;
    Step();
  }

  // Plays until the level is over or ten minutes have gone.
  void Play() {
    while (frames_ <= kMostFrames) {
      const int s = level->GetState();
      if (s == CLevel::kWon || s == CLevel::kLost) return;
      if (!level->IsStarted() || s == CLevel::kEnding) {
        Step();
        continue;
      }
      const int before = frames_;
      switch (Cursor->GetState()) {
        case CCursor::kCarrying:
          ActCarrying();
          break;
        case CCursor::kFree:
          ActFree();
          break;
        default:  // an animal in hand that is not wanted now
          Press(2);
      }
      if (HasFatalFailure()) return;
      if (frames_ == before) Step();  // a button that did not take the click
    }
  }

  int placed = 0, burnt = 0, filled = 0, bought = 0, woodBought = 0;

 private:
  ResSandbox pictures_;
  std::vector<ButtonInfoPtr> savedButtons_;
  std::vector<ImageInfoPtr> savedImages_;
  int frames_ = 0;
  int clockwiseTurns_ = 0;
  TVector2 takenAt_{};
  bool planned_ = false;
  levels::TriangleMask planFor_;
  std::vector<levels::Placement> plan_;
  bool needsSingles_ = false;
  std::vector<int> triedTypes_;
  std::optional<levels::Placement> anyPlace_;
};

class ScriptedPlayerOnSeed : public ScriptedPlayer, public ::testing::WithParamInterface<std::uint32_t> {};

}  // namespace

TEST_P(ScriptedPlayerOnSeed, WinsTheFirstLevelWithTheMouseAlone) {
  random.Seed(GetParam());
  ShowScreen();
  Build(0);
  ASSERT_EQ(level->GetState(), CLevel::kPlaying);
  Play();
  std::string lane;
  for (const CPipelineElementPtr& w : level->pipeline->elements) lane += std::to_string(w->element->GetId()) + " ";
  EXPECT_EQ(level->GetState(), CLevel::kWon)
      << placed << " pieces placed, " << burnt << " burnt, " << filled << " cells filled by pufferfish (" << bought
      << " bought), " << woodBought << " wood bought, " << level->grid->GetCompletePercents() << " complete, lane "
      << lane << ", pearls " << Player->GetPoints();
  EXPECT_EQ(level->IsWinning(), 1);
  std::vector<int> seen;
  for (int s : states)  // danger comes and goes with the lane's fill
    if (s != CLevel::kDanger && (seen.empty() || seen.back() != s)) seen.push_back(s);
  EXPECT_EQ(seen, (std::vector<int>{CLevel::kPlaying, CLevel::kEnding, CLevel::kWon}));
}

INSTANTIATE_TEST_SUITE_P(SeedsOneToTwenty, ScriptedPlayerOnSeed, ::testing::Range(1u, 21u),
                         [](const ::testing::TestParamInfo<std::uint32_t>& seed) {
                           return "Seed" + std::to_string(seed.param);
                         });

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
