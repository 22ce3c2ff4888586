/*
 * Manages the lane of ice pieces on the water: a fixed row of kSpaces spaces, the wrappers that
 * hold runs of them, and a separate train of bonus pieces that floats along the surface without
 * spaces. Each held space points at its wrapper, and a placed wrapper holds GetElementSize
 * consecutive spaces from spacePos; a waiting one has spacePos -1. AddElement, InsertElement,
 * RemoveElement and TransformWater keep both sides in step through FillSpaceStandard,
 * ClearSpaceStandard, ShiftFrom and moveTo, then call CalcFreeSpace to report to Player. Save
 * writes each space as an index into elements, so Load must read in the same order.
 */
#include "game/play/WaterLane.h"

#include <algorithm>
#include <cmath>

#include "framework/platform/Graphics.h"
#include "framework/platform/Stream.h"
#include "game/foundation/Constants.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/ResourceBinding.h"
#include "game/play/Bonus.h"
#include "game/play/Fire.h"
#include "game/play/PlayerInfo.h"

// Train speed in px/s, read from the constants each time a lane is built and shared by every lane.
float g_BonusMoveVel = 0;

namespace {
float CentreX(const CElement& p) { return p.GetImageCenter()->x; }
float CentreY(const CElement& p) { return p.GetImageCenter()->y; }
float ImageWidth(const CElement& p) {
  const TImagePtr image = p.GetImage();
  return image ? static_cast<float>(image->width) : 0.0f;
}
// A piece's position lies CentreX to the right of its image's left edge; without an image its
// width counts as 0, so both edges meet.
float LeftEdge(const CElement& p) { return p.GetPos()->x - CentreX(p); }
float RightEdge(const CElement& p) { return LeftEdge(p) + ImageWidth(p); }
}  // namespace

CPipeline::CPipeline() {
  // Every space starts free, so CalcFreeSpace reports all kSpaces free and no pieces.
  for (CSpaceStruct& s : spaces) s.SpaceStruct();
  x = 0;
  y = 0;
  width = GraphicsWidth();
  height = GraphicsHeight();
  water = std::make_shared<CWater>();
  fire = std::make_shared<CFire>();
  CalcFreeSpace();
  g_BonusMoveVel = static_cast<float>(GetConstantInt("bonus_level", "element_vel"));
}

CPipeline::~CPipeline() {
  // Wrappers can outlive the lane through other shared pointers; clearing the back pointer makes
  // their updates skip the lane.
  for (const CPipelineElementPtr& w : elements) w->pipeline = nullptr;
}

// Linear search by piece address; null for train pieces and pieces not in the lane.
CPipelineElement* CPipeline::WrapperOf(const CElement* piece) const {
  for (const CPipelineElementPtr& w : elements)
    if (w->element.get() == piece) return w.get();
  return nullptr;
}

bool CPipeline::HasWaitingPiece() const {
  return std::any_of(elements.begin(), elements.end(), [](const CPipelineElementPtr& w) { return w->spacePos == -1; });
}

std::int32_t CPipeline::IsContainBonusElement() const {
  for (const CPipelineElementPtr& w : elements) {
    // The train is not searched; a piece without a bonus counts as type 0.
    const std::int32_t type = w->element->GetBonus() ? w->element->GetBonus()->GetType() : 0;
    if (type != 0 && type != 8) return 1;
  }
  return 0;
}

void CPipeline::Fade(std::int32_t ms) {
  // faded stops InsertElement and AddBonusElement and keeps landing pieces from calling OnDrop.
  faded = 1;
  for (const CPipelineElementPtr& w : elements) w->Fade(ms);
  for (const CElementPtr& p : bonusElements) p->Fade(ms);
}

std::int32_t CPipeline::IsInWater(const CElement* piece) const {
  if (const CPipelineElement* w = WrapperOf(piece)) return w->inWater;
  // Train pieces always float on the surface, so they count as in water.
  for (const CElementPtr& p : bonusElements)
    if (p.get() == piece) return 1;
  return 0;
}

std::int32_t CPipeline::WasInserted(const CElement* piece) const {
  const CPipelineElement* w = WrapperOf(piece);
  return w ? w->inserted : 0;
}

void CPipeline::Intersect(const TRect& rect, std::vector<CElementPtr>& out) const {
  for (const CPipelineElementPtr& w : elements) {
    if (!w->inWater) continue;
    const CElement& p = *w->element;
    const TImagePtr image = p.GetImage();
    const float iw = image ? static_cast<float>(image->width) : 0.0f;
    const float ih = image ? static_cast<float>(image->height) : 0.0f;
    // The box is centred on the position, its corner truncated toward zero; pieces still falling
    // are never reported.
    const TRect box = *Rect(std::trunc(p.GetPos()->x - iw / 2), std::trunc(p.GetPos()->y - ih / 2), iw, ih);
    if (rect.Intersects(box)) out.push_back(w->element);
  }
}

std::int32_t CPipeline::FillSpaceStandard(CPipelineElement& wrapper, std::array<CSpaceStruct, kSpaces>& into,
                                          std::int32_t first) {
  // A waiting piece (first -1) takes no spaces; spaces past the end are not claimed, and a held
  // space stops the claim and returns 0.
  if (first < 0) return 0;
  const std::int32_t size = wrapper.element->GetElementSize();
  for (std::int32_t i = first; i < first + size && i < kSpaces; ++i) {
    if (!into[i].free) return 0;
    into[i].free = 0;
    into[i].element = &wrapper;
  }
  return 1;
}

std::int32_t CPipeline::ClearSpaceStandard(CPipelineElement& wrapper) {
  // The run is found from the first space pointing at the wrapper, and its length is the wrapped
  // piece's current size, so this must run before a piece is swapped for one of another size.
  std::int32_t first = -1;
  for (std::int32_t i = 0; i < kSpaces; ++i)
    if (spaces[i].element == &wrapper) {
      first = i;
      break;
    }
  if (first < 0) return 0;
  const std::int32_t size = wrapper.element->GetElementSize();
  for (std::int32_t i = first; i < first + size && i < kSpaces; ++i) spaces[i].SpaceStruct();
  return 1;
}

void CPipeline::CalcFreeSpace() {
  freeSpace = static_cast<std::int32_t>(
      std::count_if(spaces.begin(), spaces.end(), [](const CSpaceStruct& s) { return s.free != 0; }));
  // The piece count covers lane wrappers, waiting ones included, but not the train.
  if (Player) {
    Player->SetFreeSpace(freeSpace);
    Player->SetElementsNum(static_cast<std::int32_t>(elements.size()));
  }
}

float CPipeline::GetFullPercents() const {
  // A fraction from 0 to 1: a lane with a quarter of its spaces held gives 0.25.
  return static_cast<float>(kSpaces - freeSpace) / static_cast<float>(kSpaces);
}

std::int32_t CPipeline::AddElement(const CElementPtr& piece, float speed, float gravity, std::int32_t inWater) {
  // Only one piece may wait at a time.
  if (HasWaitingPiece()) return 0;
  const std::int32_t size = piece->GetElementSize();
  std::int32_t i = 0;
  while (i < kSpaces && !spaces[i].free) ++i;
  if (i + size > kSpaces) i = -1;
  float startX;
  if (i >= 0) {
    startX = SpacePosToScreenPos(i);
  } else {
    nearlyFull = 1;
    startX = SpacePosToScreenPos(kSpaces - size);
  }
  float startY;
  // In water the position lands right on the wave plus the sink depth, and the first update marks
  // it in water; otherwise the image top starts 2 × centre y above the screen, so centre y 30 puts
  // the position at y -30.
  if (inWater)
    startY = static_cast<float>(water->GetWaveY(static_cast<std::int32_t>(startX)) + piece->GetSinkDepth()) -
             CentreY(*piece);
  else
    startY = -2.0f * CentreY(*piece);
  const TVector2 pos{startX + CentreX(*piece), startY + CentreY(*piece)};
  CPipelineElementPtr w =
      CPipelineElement::PipelineElement(this, piece, pos, speed, gravity, i, static_cast<std::int32_t>(pos.x));
  elements.push_back(w);
  if (i >= 0) FillSpaceStandard(*w, spaces, i);
  CalcFreeSpace();
  return 1;
}

// Moves every piece holding spaces from `from` on by `by` spaces, toward 0 when downward. Downward
// walks up from `from` and upward walks down from the end, so each piece moves into spaces already
// vacated; last keeps a piece just moved from being moved again.
void CPipeline::ShiftFrom(std::int32_t from, std::int32_t by, bool downward) {
  const CPipelineElement* last = nullptr;
  auto step = [&](std::int32_t i) {
    CPipelineElement* w = spaces[i].element;
    if (spaces[i].free || !w || w == last) return;
    const std::int32_t to = w->spacePos + (downward ? -by : by);
    w->moveTo(to, SpacePosToScreenPos(to) + CentreX(*w->element));
    last = w;
  };
  if (downward)
    for (std::int32_t i = from; i < kSpaces; ++i) step(i);
  else
    for (std::int32_t i = kSpaces - 1; i >= from; --i) step(i);
}

std::int32_t CPipeline::InsertElement(const CElementPtr& piece, float speed, float gravity) {
  // Free spaces are counted anywhere in the lane, not only in one run.
  if (faded) return 0;
  const std::int32_t size = piece->GetElementSize();
  const auto freeCount =
      std::count_if(spaces.begin(), spaces.end(), [](const CSpaceStruct& s) { return s.free == 1; });
  if (freeCount < size) return 0;
  const TVector2 position = *piece->GetPos();
  float best = 1754.0f;
  std::int32_t bestSpace = 0;
  // Walks the held run from space 0 taking the held piece nearest in x, then offers the first free
  // space once and stops. Example: pieces at x 100 in space 0 and x 200 in space 1, free space 2
  // at x 260, drop at x 190: distances 90, 10, then 70, so space 1 wins and the pieces from space
  // 1 shift up by the new piece's size.
  for (std::int32_t i = 0; i < kSpaces; ++i) {
    if (!spaces[i].free && spaces[i].element) {
      const float d = std::fabs(position.x - spaces[i].element->element->GetPos()->x);
      if (d < best) {
        best = d;
        bestSpace = spaces[i].element->spacePos;
      }
    } else {
      if (std::fabs(position.x - SpacePosToScreenPos(i)) < best) bestSpace = i;
      break;
    }
  }
  const float restX = SpacePosToScreenPos(bestSpace) + CentreX(*piece);
  ShiftFrom(bestSpace, size, false);
  // The wrapper starts at the piece's current position, out of water, so it falls and then glides
  // to restX.
  CPipelineElementPtr w = CPipelineElement::PipelineElement(this, piece, position, speed, gravity, bestSpace,
                                                            static_cast<std::int32_t>(restX));
  elements.push_back(w);
  w->SetInserted(1);
  FillSpaceStandard(*w, spaces, bestSpace);
  CalcFreeSpace();
  return 1;
}

std::int32_t CPipeline::RemoveElement(const CElement* piece, std::int32_t, std::int32_t freeAnimal) {
  // Train pieces leave without touching spaces or shifting.
  const auto inTrain = std::find_if(bonusElements.begin(), bonusElements.end(),
                                    [piece](const CElementPtr& p) { return p.get() == piece; });
  if (inTrain != bonusElements.end()) {
    bonusElements.erase(inTrain);
    return 1;
  }
  const auto it = std::find_if(elements.begin(), elements.end(),
                               [piece](const CPipelineElementPtr& w) { return w->element.get() == piece; });
  if (it == elements.end()) return 0;
  const CPipelineElementPtr w = *it;  // keeps the wrapper alive until it is done with
  // Spaces are cleared while the piece is still wrapped, so its own size is used; the pieces after
  // its run then move down by that size to close the gap.
  ClearSpace(*w);
  const std::int32_t oldSpace = w->spacePos;
  const std::int32_t size = w->element->GetElementSize();
  if (freeAnimal) w->FreeAnimal();
  elements.erase(it);
  // A wrapper still held elsewhere no longer reaches this lane.
  w->pipeline = nullptr;
  if (oldSpace != -1) ShiftFrom(oldSpace, size, true);
  // The closed gap may let a waiting piece in at the right end.
  PlaceLastElement();
  CalcFreeSpace();
  return 1;
}

void CPipeline::PlaceLastElement() {
  // With no waiting piece the flag stays 0, so nearlyFull clears. A trailing free run of 2 spaces
  // with a waiting piece of size 3 moves nothing but leaves the lane nearly full.
  std::int32_t flag = 0;
  for (const CPipelineElementPtr& w : elements) {
    if (w->spacePos != -1) continue;
    std::int32_t i = kSpaces;
    while (i > 0 && spaces[i - 1].free) --i;
    if (kSpaces - i >= w->element->GetElementSize()) w->moveTo(i, SpacePosToScreenPos(i) + CentreX(*w->element));
    // The lane stays nearly full while the right end had room to walk into, even when the
    // waiting piece has just found its place there.
    if (i < kSpaces) flag = 1;
  }
  nearlyFull = flag;
}

CElementPtr CPipeline::FindElement(std::int32_t px, std::int32_t py) const {
  const float fx = static_cast<float>(px), fy = static_cast<float>(py);
  // Lane pieces are tried before the train, each list in order, and the first hit wins.
  for (const CPipelineElementPtr& w : elements)
    if (w->element->IsInElement(fx, fy, 8.0f)) return w->element;
  for (const CElementPtr& p : bonusElements)
    if (p->IsInElement(fx, fy, 8.0f)) return p;
  return nullptr;
}

void CPipeline::Update(float step) {
  if (fire) fire->Update(step);
  // The loop walks a copy, so a wrapper's update can change the lane's list without breaking it,
  // and each wrapper stays alive through its own update.
  const std::vector<CPipelineElementPtr> snapshot = elements;
  for (const CPipelineElementPtr& w : snapshot) w->Update(step);
  if (!bonusElements.empty()) MoveTrain(step);
}

void CPipeline::Draw() {
  // Drawn back to front: back water, fire, lane pieces, train, then the front water row over the
  // pieces.
  water->DrawBack();
  if (fire) fire->Draw();
  for (const CPipelineElementPtr& w : elements) w->Draw();
  for (const CElementPtr& p : bonusElements) p->Draw();
  water->DrawFront();
}

void CPipeline::Save(TStream& s, std::int32_t flag) const {
  s.WriteInt(static_cast<std::int32_t>(elements.size()));
  for (const CPipelineElementPtr& w : elements) w->Save(s, flag);
  s.WriteInt(static_cast<std::int32_t>(bonusElements.size()));
  for (const CElementPtr& p : bonusElements) p->Save(s);
  // Each space is written as its free flag and the index of its wrapper in elements, or -1 for
  // none.
  for (const CSpaceStruct& sp : spaces) {
    s.WriteInt(sp.free);
    std::int32_t index = -1;
    for (std::size_t k = 0; k < elements.size(); ++k)
      if (elements[k].get() == sp.element) index = static_cast<std::int32_t>(k);
    s.WriteInt(index);
  }
  s.WriteInt(nearlyFull);
  s.WriteInt(freeSpace);
  s.WriteInt(faded);
  s.WriteInt(full);
}

bool CPipeline::Load(TStream& s, std::int32_t flag) {
  // A lane holds at most one piece per space plus the one waiting; the train is bounded by
  // the screen. Larger counts are not a lane of ours.
  constexpr std::int32_t kMaxPieces = 4 * kSpaces;
  const std::int32_t count = s.ReadInt();
  if (count < 0 || count > kMaxPieces) return false;
  for (std::int32_t k = 0; k < count; ++k) {
    auto w = std::make_shared<CPipelineElement>();
    w->pipeline = this;
    w->Load(s, flag);
    // A stored space position outside the lane would index past its spaces.
    if (w->spacePos < -1 || w->spacePos + w->element->GetElementSize() > kSpaces) w->spacePos = -1;
    elements.push_back(w);
  }
  const std::int32_t trainCount = s.ReadInt();
  if (trainCount < 0 || trainCount > kMaxPieces) return false;
  for (std::int32_t k = 0; k < trainCount; ++k) bonusElements.push_back(CElement::Load(s));
  bool ok = true;
  for (CSpaceStruct& sp : spaces) {
    sp.free = s.ReadInt();
    const std::int32_t index = s.ReadInt();
    // Index -1 means no piece; any other index outside elements makes Load return false, though
    // the remaining values are still read.
    if (index >= 0 && index < static_cast<std::int32_t>(elements.size())) {
      sp.element = elements[static_cast<std::size_t>(index)].get();
    } else {
      sp.element = nullptr;
      if (index >= 0) ok = false;
    }
    // A held space always names its piece.
    if (!sp.element) sp.free = 1;
  }
  // The counts and flags are taken as saved, not recomputed.
  nearlyFull = s.ReadInt();
  freeSpace = s.ReadInt();
  faded = s.ReadInt();
  full = s.ReadInt();
  return ok;
}

std::int32_t CPipeline::AddBonusElement(const CElementPtr& piece) {
  if (faded) return 0;
  // New train pieces join at the right: the left edge touches the newest piece's right edge, or x
  // 0 for the first, and y follows the wave at that left x.
  piece->SetTremble(1);
  const float left = bonusElements.empty() ? 0.0f : RightEdge(*bonusElements.back());
  piece->SetPos(TVector2{left + CentreX(*piece),
                         static_cast<float>(water->GetWaveY(static_cast<std::int32_t>(left)) + piece->GetSinkDepth())});
  bonusElements.push_back(piece);
  return 1;
}

std::int32_t CPipeline::CanAddBonusElement() const {
  if (bonusElements.empty()) return 1;
  return LeftEdge(*bonusElements.back()) < 877.0f ? 1 : 0;
}

// A train piece is done once its right edge is left of x 0, wholly off the screen's left side.
std::int32_t CPipeline::bonus_element_remove(const CElement& piece) const { return RightEdge(piece) < 0.0f ? 1 : 0; }

void CPipeline::MoveTrain(float step) {
  // Needs at least one piece; Update calls it only then. The newest piece moves by g_BonusMoveVel;
  // each older one moves only when it would overlap the one after it, and is pushed so its right
  // edge meets that one's left edge: width 64, centre x 32 and a neighbour's left edge at 300 give
  // x 268.
  const std::vector<CElementPtr> train = bonusElements;
  const std::size_t n = train.size();
  auto waveAt = [this](const CElement& p, float px) {
    return static_cast<float>(water->GetWaveY(static_cast<std::int32_t>(px)) + p.GetSinkDepth());
  };
  CElement& newest = *train[n - 1];
  const float nx = newest.GetPos()->x + g_BonusMoveVel * step / 1000.0f;
  const float ny = waveAt(newest, nx);
  newest.Update(step);
  newest.SetPos(TVector2{nx, ny});
  // k runs from n - 2 down to 0.
  for (std::size_t k = n - 1; k-- > 0;) {
    CElement& cur = *train[k];
    const CElement& next = *train[k + 1];
    float cx = cur.GetPos()->x;
    if (std::trunc(RightEdge(cur)) > LeftEdge(next)) cx = LeftEdge(next) - ImageWidth(cur) + CentreX(cur);
    cur.SetPos(TVector2{cx, waveAt(cur, cx)});
    cur.Update(step);
  }
  std::erase_if(bonusElements, [this](const CElementPtr& p) { return bonus_element_remove(*p) == 1; });
}

void CPipeline::TransformWater() {
  // Each in-water piece whose id is not 0 is scored by its bonus and swapped for a new Element(0,
  // 0) in the same space; the pieces after it move down by the size difference, so size 3 becoming
  // size 1 at space 4 moves those from space 5 down by 2.
  std::int32_t changed = 0;
  std::int32_t i = 0;
  while (i < kSpaces) {
    CPipelineElement* w = spaces[i].element;
    if (w && w->inWater && w->element->GetId() != 0) {
      changed = 1;
      const std::int32_t score = CBonus::GetScore(w->element->GetBonus() ? w->element->GetBonus()->GetType() : 0);
      if (score != 0 && Player) Player->AddScore(score, 1);
      const std::int32_t oldSize = w->element->GetElementSize();
      w->SetElement(CElement::Element(0, 0));
      w->moveTo(i, SpacePosToScreenPos(i) + CentreX(*w->element));
      const std::int32_t newSize = w->element->GetElementSize();
      ShiftFrom(i + newSize, oldSize - newSize, true);
      // The scan restarts at space 0 because the shift changed which wrapper holds which space; it
      // ends only once no in-water wrapper holds a piece with a nonzero id.
      i = 0;
    } else {
      ++i;
    }
  }
  PlaceLastElement();
  CalcFreeSpace();
  // One sound covers every change made in the call.
  if (changed) PlayGameSound(SOUND_BONUS_CRAB);
}
