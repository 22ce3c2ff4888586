/*
 * Runs the hint rules' branch tables and defines the conditions they share. RunRule walks a rule
 * in order and stops at the first branch whose conditions all hold. It has Show build that
 * branch's balloon when the gate allows, then records the branch's key whether or not the gate
 * allowed the balloon. Show gets the arrow's point from PointOf and, for a price balloon, builds
 * the text and adds the pearl picture to the new balloon.
 */
#include "game/hints/RuleTable.h"

#include <algorithm>

#include "game/hints/HintControl.h"
#include "game/hints/HintRules.h"
#include "game/play/Cursor.h"
#include "game/play/Element.h"
#include "game/play/PlayerInfo.h"

namespace hintrules {

namespace {

TVector2 PointOf(const Balloon& b, const HintEvent& e) {
  switch (b.at) {
    case At::kPiece:
      // With no piece, or a piece without a position, the arrow points at the origin.
      if (e.piece && e.piece->GetPos()) return *e.piece->GetPos();
      return TVector2{};
    case At::kControl:
      return *HintRules::get_control_pos(b.atControl == kEventAnchor ? e.controlId : b.atControl);
    case At::kPointer:
      break;
  }
  return TVector2{static_cast<float>(e.x), static_cast<float>(e.y)};
}

void Show(const Balloon& b, const HintEvent& e) {
  std::string text = b.text;
  // A price balloon passes the localised text followed by the price and "x" (a price of 20 adds
  // "20x"); other balloons pass the text id unchanged.
  if (b.price) text = HintRules::local_string(b.text) + std::to_string(b.price()) + "x";
  const std::int32_t index =
      HintRules::add_hint_to_control(b.anchor == kEventAnchor ? e.controlId : b.anchor, text, PointOf(b, e), b.width,
                                     b.height, b.fadeMs, b.showMs, b.pause, b.closeOnLeave);
  if (!b.price) return;
  if (const CHintPtr balloon = HintContainer ? HintContainer->GetHint(index) : nullptr)
    balloon->AddImageAfterText("IMAGE_PEARL");
}

}  // namespace

const Branch* RunRule(const Rule& rule, const HintEvent& event) {
  if (!Player) return nullptr;
  for (const Branch& branch : rule) {
    const bool holds = std::all_of(branch.conditions.begin(), branch.conditions.end(),
                                   [&event](const Condition& c) { return c(event); });
    if (!holds) continue;
    if (branch.balloon && (branch.gate == Gate::kNone || HintRules::show_hints() == 1)) Show(*branch.balloon, event);
    if (branch.key) HintRules::insert_custom_data(*branch.key);
    return &branch;
  }
  return nullptr;
}

Condition KeyNotSet(const std::int32_t* key) {
  return [key](const HintEvent&) { return HintRules::is_in_custom_data(*key) == 0; };
}

Condition ControlIs(std::int32_t id) {
  return [id](const HintEvent& e) { return e.controlId == id; };
}

Condition NormalLevel() {
  return [](const HintEvent&) { return HintRules::is_bonus_level() == 0; };
}

Condition BonusLevel() {
  return [](const HintEvent&) { return HintRules::is_bonus_level() != 0; };
}

// A null cursor fails this test, so CursorFree never holds for events that carry no cursor.
Condition CursorFree() {
  return [](const HintEvent& e) { return e.cursor && e.cursor->GetState() == CCursor::kFree; };
}

Condition ShowHintsOn() {
  return [](const HintEvent&) { return HintRules::show_hints() == 1; };
}

}  // namespace hintrules
