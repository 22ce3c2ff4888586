// The tutorial hints raised by game events: a piece lands, is picked up or inserted, a bird
// comes, a grid pearl shows, a grid pearl is collected.
#include "game/hints/HintRules.h"
#include "game/hints/RuleTable.h"
#include "game/play/Bonus.h"
#include "game/play/Element.h"

using namespace hintrules;

namespace {

using R = HintRules;

// D3 compares get_free_space() against this: 0.05 qualifies, but 0.1 itself does not.
constexpr float kFireHintShare = 0.1f;  // lane free share under which the fire is introduced

// 0 when the event has no piece or the piece has no bonus, so 0 reads as no bonus in the
// conditions below.
std::int32_t BonusTypeOf(const HintEvent& e) {
  return e.piece && e.piece->GetBonus() ? e.piece->GetBonus()->GetType() : 0;
}

Condition BonusTypeIs(std::int32_t type) {
  return [type](const HintEvent& e) { return BonusTypeOf(e) == type; };
}

// The price function is called at each event, not when the table is built. The test is equality,
// so a count that jumps past the price never matches.
Condition PearlsAre(std::int32_t (*price)()) {
  return [price](const HintEvent&) { return R::get_pearl_count() == price(); };
}

// A balloon at the event's piece that always pauses play; leave sets whether it closes when the
// pointer leaves.
Balloon AtPiece(const char* text, std::int32_t w, std::int32_t h, float show, std::int32_t leave) {
  return Balloon{.text = text, .at = At::kPiece, .width = w, .height = h, .showMs = show, .pause = 1,
                 .closeOnLeave = leave};
}

// A balloon of another anchor, pointing at that anchor.
Balloon OnControl(std::int32_t control, const char* text, std::int32_t w, std::int32_t h, float show,
                  std::int32_t pause, std::int32_t leave) {
  // Both anchor and atControl are the control, unlike PointingAt, which leaves the anchor at its
  // default.
  return Balloon{.anchor = control, .text = text, .at = At::kControl, .atControl = control, .width = w,
                 .height = h, .showMs = show, .pause = pause, .closeOnLeave = leave};
}

// A balloon of the event's anchor pointing at a control.
Balloon PointingAt(std::int32_t control, const char* text, std::int32_t w, std::int32_t h, float show) {
  return Balloon{.text = text, .at = At::kControl, .atControl = control, .width = w, .height = h, .showMs = show,
                 .pause = 1};
}

// Branches of the landing hint, where each branch's last field is its key, the same one its
// KeyNotSet condition tests. D1 runs on level 0 only, and not once the key that P1 uses is set. D2
// needs a later level and 3 to 8 pieces. D3 needs the lane under the fire share, an unused fire
// and no bonus level.
const Rule& DropRule() {
  static const Rule rule = {
      {"D1",
       {[](const HintEvent&) { return R::get_level_number() == 0; }, KeyNotSet(&R::event_is_first_ice),
        KeyNotSet(&R::event_first_taken_ice)},
       AtPiece("$24", 195, 70, 5500, 1), Gate::kShowHints, &R::event_is_first_ice},
      {"D2",
       {[](const HintEvent&) { return R::get_level_number() > 0; }, KeyNotSet(&R::event_is_first_nextice),
        [](const HintEvent&) { return R::get_elements_count() > 2; },
        [](const HintEvent&) { return R::get_elements_count() < 9; }},
       PointingAt(1, "$17", 200, 70, 5000), Gate::kShowHints, &R::event_is_first_nextice},
      {"D3",
       {[](const HintEvent&) { return R::get_free_space() < kFireHintShare; },
        [](const HintEvent&) { return R::is_fire_used() == 0; }, KeyNotSet(&R::event_is_first_fire),
        [](const HintEvent&) { return R::is_bonus_level() == 0; }},
       PointingAt(14, "$18", 210, 70, 5000), Gate::kShowHints, &R::event_is_first_fire},
  };
  return rule;
}

// P2 shares D3's key, so once either has set event_is_first_fire neither runs again; it wants a
// piece that does not fit (fits 0). P3 takes any piece that carries a bonus.
const Rule& PickUpRule() {
  static const Rule rule = {
      {"P1", {KeyNotSet(&R::event_first_taken_ice)}, AtPiece("$25", 200, 115, 7000, 0), Gate::kShowHints,
       &R::event_first_taken_ice},
      {"P2",
       {KeyNotSet(&R::event_is_first_fire), [](const HintEvent& e) { return e.fits == 0; },
        [](const HintEvent&) { return R::is_fire_used() == 0; }},
       AtPiece("$18", 210, 70, 4000, 0), Gate::kShowHints, &R::event_is_first_fire},
      {"P3", {[](const HintEvent& e) { return BonusTypeOf(e) != 0; }, KeyNotSet(&R::event_is_first_bonus)},
       AtPiece("$26", 200, 80, 4500, 1), Gate::kShowHints, &R::event_is_first_bonus},
  };
  return rule;
}

// The freed animal's use button: pufferfish, snail, hammerfish, octopus, in that order.
Branch FreedAnimal(const char* name, std::int32_t type, std::int32_t useButton) {
  // All four animal branches share the key event_is_first_bonus_appear and test the same flag. The
  // gate is kNone, with ShowHintsOn() given as a condition instead.
  return {name,
          {KeyNotSet(&R::event_is_first_bonus_appear), ShowHintsOn(), BonusTypeIs(type)},
          OnControl(useButton, "$255", 210, 90, 5000, 1, 1),
          Gate::kNone,
          &R::event_is_first_bonus_appear};
}

const Rule& InsertRule() {
  // I1 and I2 take bonus types 5 and 6; types 1 to 4 go to the freed-animal branches.
  static const Rule rule = {
      {"I1", {BonusTypeIs(5), KeyNotSet(&R::event_is_first_crab)}, AtPiece("$34", 200, 90, 5000, 1),
       Gate::kShowHints, &R::event_is_first_crab},
      {"I2", {BonusTypeIs(6), KeyNotSet(&R::event_is_first_shark)}, AtPiece("$35", 200, 90, 5000, 1),
       Gate::kShowHints, &R::event_is_first_shark},
      FreedAnimal("I3 pufferfish", 1, 4),
      FreedAnimal("I3 snail", 3, 6),
      FreedAnimal("I3 hammerfish", 2, 8),
      FreedAnimal("I3 octopus", 4, 10),
  };
  return rule;
}

const Rule& BirdRule() {
  // The event carries the bird's x and y. The balloon sets no at or anchor, so those keep their
  // defaults.
  static const Rule rule = {
      {"B1", {KeyNotSet(&R::event_is_first_bird)},
       Balloon{.text = "$201", .width = 210, .height = 90, .showMs = 5000, .pause = 1, .closeOnLeave = 1},
       Gate::kShowHints, &R::event_is_first_bird},
  };
  return rule;
}

const Rule& PearlCreationRule() {
  static const Rule rule = {
      {"C1", {KeyNotSet(&R::event_first_pearl_in_grid)},
       Balloon{.text = "$33", .at = At::kControl, .width = 245, .height = 90, .showMs = 6500, .pause = 1},
       Gate::kShowHints, &R::event_first_pearl_in_grid},
  };
  return rule;
}

// Bonus types 1, 2 and 4, matching FreedAnimal; type 3, the snail, has no price branch.
std::int32_t PufferfishCost() { return R::get_bonus_cost(1); }
std::int32_t HammerfishCost() { return R::get_bonus_cost(2); }
std::int32_t OctopusCost() { return R::get_bonus_cost(4); }
std::int32_t FirstFireCost() { return R::get_fire_upgrade_cost(1); }

const Rule& PearlCountRule() {
  // N1 needs exactly one pearl. N2 to N4 run on normal levels when the count equals a price,
  // showing non-pausing balloons on controls 5, 9 and 11. N5 also wants fire upgrade 0.
  static const Rule rule = {
      {"N1", {[](const HintEvent&) { return R::get_pearl_count() == 1; }, KeyNotSet(&R::event_first_pearl)},
       Balloon{.text = "$27", .at = At::kControl, .width = 195, .height = 90, .showMs = 5000, .pause = 1},
       Gate::kShowHints, &R::event_first_pearl},
      {"N2", {NormalLevel(), PearlsAre(PufferfishCost), KeyNotSet(&R::event_first_may_buy_pufferfish)},
       OnControl(5, "$28", 190, 90, 4000, 0, 0), Gate::kNone, &R::event_first_may_buy_pufferfish},
      {"N3", {NormalLevel(), PearlsAre(HammerfishCost), KeyNotSet(&R::event_first_may_buy_hammerfish)},
       OnControl(9, "$30", 190, 90, 4000, 0, 0), Gate::kNone, &R::event_first_may_buy_hammerfish},
      {"N4", {NormalLevel(), PearlsAre(OctopusCost), KeyNotSet(&R::event_first_may_buy_octopus)},
       OnControl(11, "$31", 190, 90, 4000, 0, 0), Gate::kNone, &R::event_first_may_buy_octopus},
      // No key: shown whenever a grid pearl makes exactly the first fire level's price.
      {"N5", {NormalLevel(), PearlsAre(FirstFireCost), [](const HintEvent&) { return R::get_fire_upgrade() == 0; }},
       OnControl(15, "$32", 200, 130, 5000, 0, 0), Gate::kNone, nullptr},
  };
  return rule;
}

}  // namespace

std::int32_t HintRules::hint_on_drop_element(std::int32_t controlId, const CElement& piece) {
  // Every hook runs its rule with the event's anchor id and returns 0 whatever the rule did.
  RunRule(DropRule(), HintEvent{.controlId = controlId, .piece = &piece});
  return 0;
}

std::int32_t HintRules::hint_on_pickup_element(std::int32_t controlId, const CElement& piece, std::int32_t fits) {
  RunRule(PickUpRule(), HintEvent{.controlId = controlId, .piece = &piece, .fits = fits});
  return 0;
}

std::int32_t HintRules::hint_on_insert_element(std::int32_t controlId, const CElement& piece, std::int32_t ok) {
  // Only ok equal to 1 runs the rule; any other value shows nothing.
  if (ok == 1) RunRule(InsertRule(), HintEvent{.controlId = controlId, .piece = &piece});
  return 0;
}

std::int32_t HintRules::on_bird_created(std::int32_t controlId, std::int32_t x, std::int32_t y) {
  RunRule(BirdRule(), HintEvent{.controlId = controlId, .x = x, .y = y});
  return 0;
}

std::int32_t HintRules::hint_on_pearl_creation(std::int32_t controlId) {
  RunRule(PearlCreationRule(), HintEvent{.controlId = controlId});
  return 0;
}

std::int32_t HintRules::hint_on_pearl_count_changed(std::int32_t controlId, std::int32_t) {
  // The second argument is ignored, because the conditions read get_pearl_count() themselves.
  RunRule(PearlCountRule(), HintEvent{.controlId = controlId});
  return 0;
}
