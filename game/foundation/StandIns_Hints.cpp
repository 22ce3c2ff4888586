// STAND-IN until the tutorial hints land.
#include "game/foundation/StandIns_Hints.h"

#include <algorithm>

#include "game/play/Element.h"
#include "game/play/Level.h"

// Created by the first CHintControl::Create that finds it null.
std::shared_ptr<CHintContainer> HintContainer;

std::vector<HintCall>& HintCalls() {
  // A function-local static, so the log exists when the first record arrives, whatever order other
  // files' globals are initialised in.
  static std::vector<HintCall> calls;
  return calls;
}

namespace {
void Record(HintCall call) {
  std::vector<HintCall>& calls = HintCalls();
  // The log is capped. At 1000 entries the oldest 500 are dropped before the new one is added, so
  // after a record it holds between 1 and 1000.
  if (calls.size() >= 1000) calls.erase(calls.begin(), calls.begin() + 500);
  calls.push_back(std::move(call));
}
}  // namespace

CHintControlPtr CHintControl::Create(std::int32_t id) {
  if (!HintContainer) HintContainer = std::make_shared<CHintContainer>();
  auto anchor = std::make_shared<CHintControl>();
  // An id of -1 takes the container's next number. A given id does not advance that counter.
  anchor->id = id == -1 ? HintContainer->nextId++ : id;
  HintContainer->Register(anchor);
  return anchor;
}

void CHintControl::SetPos(const TVector2& v) {
  x = v.x;
  y = v.y;
}

// Only the balloon's place is stored; the x and y set by SetPos stay as they are.
void CHintControl::UpdatePos(std::int32_t px, std::int32_t py) {
  balloonX = px;
  balloonY = py;
}

// hoverTime grows with every update and is set back to 0 by either kind of click.
void CHintControl::Update(float step) { hoverTime += step; }

void CHintControl::OnMouseEnter() { Record({"enter", {id}}); }
void CHintControl::OnMouseLeave() { Record({"leave", {id}}); }
void CHintControl::OnMouseClick2(std::int32_t, std::int32_t, std::int32_t disabled) {
  hoverTime = 0;
  Record({"click", {id, disabled}});
}

void CHintControl::OnMouseClick(std::int32_t, std::int32_t, std::int32_t disabled) {
  hoverTime = 0;
  Record({"widget_click", {id, disabled}});
}

void CHintContainer::Unregister(const CHintControl* anchor) {
  // Matches by address, so every entry holding this anchor is removed.
  std::erase_if(anchors, [anchor](const CHintControlPtr& a) { return a.get() == anchor; });
}

bool CHintContainer::IsRegistered(const CHintControl* anchor) const {
  return std::any_of(anchors.begin(), anchors.end(),
                     [anchor](const CHintControlPtr& a) { return a.get() == anchor; });
}

void TLuaEvents::on_insert_element(std::int32_t id, CElement& piece, std::int32_t ok) {
  // Each event is recorded by its name with integer arguments only: an element by its id and a
  // level by its number, never by reference.
  Record({"on_insert_element", {id, piece.GetId(), ok}});
}

void TLuaEvents::on_drop_element(std::int32_t id, CElement& piece) {
  Record({"on_drop_element", {id, piece.GetId()}});
}

void TLuaEvents::on_end_level(CLevel& level) { Record({"on_end_level", {level.GetNumber()}}); }

void TLuaEvents::on_pickup_element(std::int32_t id, CElement& piece, std::int32_t fits,
                                   std::int32_t inWater) {
  Record({"on_pickup_element", {id, piece.GetId(), fits, inWater}});
}

void TLuaEvents::on_pearl_count_changed(std::int32_t value, std::int32_t count, std::int32_t fromGrid) {
  Record({"on_pearl_count_changed", {value, count, fromGrid}});
}

void TLuaHint::hint_on_pearl_creation(std::int32_t controlId) {
  Record({"hint_on_pearl_creation", {controlId}});
}

void TLuaHint::on_bird_created(std::int32_t controlId, std::int32_t x, std::int32_t y) {
  Record({"on_bird_created", {controlId, x, y}});
}
