// Tooltips and first-use hints raised by the pointer: resting on or pressing a panel
// button, the fire or the wood, and the medals of the level's statistics.
#include "game/hints/HintRules.h"
#include "game/hints/RuleTable.h"
#include "game/play/Cursor.h"

using namespace hintrules;

namespace {

using R = HintRules;

// Anchor ids of the panel controls these rules test. The medals run from kFirstMedal to kCrown (16
// to 19), and hint_on_mouse_hold sends that whole range to the medal rule.
constexpr std::int32_t kFire = 14;
constexpr std::int32_t kWood = 15;
constexpr std::int32_t kNextIce = 1;
constexpr std::int32_t kFirstMedal = 16;
constexpr std::int32_t kCrown = 19;

// One animal's two panel buttons and what the rules say about them.
struct Animal {
  std::int32_t bonusType;
  std::int32_t useButton, buyButton;
  const char* about;      // what the animal does
  std::int32_t aboutWidth, aboutHeight;
  // useKey and buyKey point at HintRules' static keys instead of copying them, so each condition
  // reads the key when it is tested, after hint_main has set it, not when the table is built.
  const std::int32_t* useKey;
  const char* noPearls;
  const char* costText;  // "<animal>. Cost: "
  const std::int32_t* buyKey;
};

// Built once, on the first call: pufferfish (type 1, buttons 4 and 5), snail (type 3; 6 and 7),
// hammerfish (type 2; 8 and 9) and octopus (type 4; 10 and 11). Both tables add their animal
// branches in this order.
const std::vector<Animal>& Animals() {
  static const std::vector<Animal> animals = {
      {1, 4, 5, "$1", 240, 100, &R::event_is_first_pufferfish, "$10", "$6", &R::event_is_first_pufferfish_plus},
      {3, 6, 7, "$2", 210, 80, &R::event_is_first_snail, "$11", "$7", &R::event_is_first_snail_plus},
      {2, 8, 9, "$3", 210, 80, &R::event_is_first_hammerfish, "$12", "$8", &R::event_is_first_hammerfish_plus},
      {4, 10, 11, "$4", 220, 100, &R::event_is_first_octopus, "$13", "$9", &R::event_is_first_octopus_plus},
  };
  return animals;
}

// The price of the upgrade after the current one, asked again on each call, so balloons and
// conditions follow the current upgrade level.
std::int32_t NextFireCost() { return R::get_fire_upgrade_cost(R::get_fire_upgrade() + 1); }

// A Tooltip closes when the pointer leaves, a Refusal stays its full time, and a Tutorial pauses
// the game. Otherwise each keeps Balloon's defaults: 5000 ms shown, 150 ms fade, arrow at the
// pointer.
Balloon Tooltip(const char* text, std::int32_t w, std::int32_t h) {
  return Balloon{.text = text, .width = w, .height = h, .closeOnLeave = 1};
}

Balloon Refusal(const char* text, std::int32_t w, std::int32_t h) {
  return Balloon{.text = text, .width = w, .height = h};
}

Balloon Tutorial(const char* text, std::int32_t w, std::int32_t h, float show = 5000) {
  return Balloon{.text = text, .width = w, .height = h, .showMs = show, .pause = 1};
}

// Compares truthiness only: Disabled(0) holds for a zero flag, and Disabled(1) for any non-zero
// one.
Condition Disabled(std::int32_t flag) {
  return [flag](const HintEvent& e) { return (e.disabled != 0) == (flag != 0); };
}

// A null cursor counts as not carrying, so Carrying(false) also holds for an event with no cursor.
Condition Carrying(bool carrying) {
  return [carrying](const HintEvent& e) { return (e.cursor && e.cursor->IsCarrying()) == carrying; };
}

// Reads the player's stock when tested; the event itself is not looked at.
Condition Stock(std::int32_t type, bool any) {
  return [type, any](const HintEvent&) { return (R::get_bonus_count(type) != 0) == any; };
}

Condition PearlsBelow(std::function<std::int32_t()> price) {
  return [price](const HintEvent&) { return R::get_pearl_count() < price(); };
}

Rule MedalRule() {
  const struct {
    std::int32_t control;
    const char* text;
    std::int32_t w, h;
  } medals[] = {{16, "$0", 210, 80}, {17, "$198", 230, 90}, {18, "$199", 230, 90}, {kCrown, "$200", 230, 90}};
  Rule rule;
  for (const auto& m : medals) {
    // The first three medals test only the control id, so a hover or click on 16, 17 or 18 always
    // shows its tooltip. A crown whose disabled flag is non-zero matches no branch and shows
    // nothing.
    Branch b{"medal " + std::to_string(m.control), {ControlIs(m.control)}, Tooltip(m.text, m.w, m.h)};
    // The crown tells of itself only once it is won.
    if (m.control == kCrown) b.conditions.push_back(Disabled(0));
    rule.push_back(b);
  }
  return rule;
}

const Rule& Medals() {
  static const Rule rule = MedalRule();
  return rule;
}

// No hover branch has a key or a gate, so hover tooltips ignore Show Hints and record nothing.
// Both level tests read is_bonus_level, so exactly one branch of each normal and bonus-level pair
// can hold.
Rule BuildHoverRule() {
  const Balloon notOnBonus = Tooltip("$14", 195, 80);
  Balloon wood = Tooltip("$19", 220, 80);
  wood.at = At::kControl;
  wood.atControl = kWood;
  // The wood's tooltip adds the next fire upgrade's price and points its arrow at the wood
  // control, not at the pointer.
  wood.price = NextFireCost;
  Rule rule = {
      {"fire", {ControlIs(kFire)}, Tooltip("$18", 210, 80)},
      {"wood", {ControlIs(kWood)}, wood},
      {"menu", {ControlIs(2)}, Tooltip("$15", 135, 65)},
      {"help", {ControlIs(3)}, Tooltip("$16", 100, 65)},
      {"next ice", {ControlIs(kNextIce), NormalLevel()}, Tooltip("$17", 200, 80)},
      {"next ice, bonus level", {ControlIs(kNextIce), BonusLevel()}, notOnBonus},
  };
  for (const Animal& a : Animals()) {
    rule.push_back({"use " + std::to_string(a.useButton), {ControlIs(a.useButton), NormalLevel()},
                    Tooltip(a.about, a.aboutWidth, a.aboutHeight)});
    rule.push_back({"use " + std::to_string(a.useButton) + ", bonus level", {ControlIs(a.useButton), BonusLevel()},
                    notOnBonus});
    Balloon price = Tooltip(a.costText, 150, 70);
    price.at = At::kControl;
    price.atControl = a.buyButton;
    price.fadeMs = 100;
    // The price is read when the balloon is shown, so it shows the cost as it is then.
    price.price = [type = a.bonusType] { return R::get_bonus_cost(type); };
    // The pufferfish's price stays its full time when the pointer leaves.
    if (a.bonusType == 1) price.closeOnLeave = 0;
    Balloon bonusPrice = notOnBonus;
    bonusPrice.at = At::kControl;
    bonusPrice.atControl = a.buyButton;
    rule.push_back({"buy " + std::to_string(a.buyButton), {ControlIs(a.buyButton), NormalLevel()}, price});
    rule.push_back({"buy " + std::to_string(a.buyButton) + ", bonus level", {ControlIs(a.buyButton), BonusLevel()},
                    bonusPrice});
  }
  return rule;
}

// Branch order carries the logic. Fire with nothing in hand, or with no cursor, is refused; fire
// while carrying matches nothing. A free cursor that cannot pay NextFireCost gets the wood refusal
// and stops there, so the wood tutorial comes only when the upgrade is affordable. That tutorial
// has no key and no gate, so it shows on each such press while is_wood_used is 0, whatever Show
// Hints says.
Rule BuildClickRule() {
  const Balloon notOnBonus = Refusal("$14", 195, 80);
  Rule rule = {
      {"fire, nothing in hand", {ControlIs(kFire), Carrying(false)}, Refusal("$21", 215, 80)},
      {"wood, too few pearls", {ControlIs(kWood), CursorFree(), PearlsBelow(NextFireCost)}, Refusal("$22", 220, 75)},
      {"wood, first purchase",
       {ControlIs(kWood), CursorFree(), [](const HintEvent&) { return R::is_wood_used() == 0; }},
       Tutorial("$23", 220, 70)},
      {"next ice", {ControlIs(kNextIce), NormalLevel(), KeyNotSet(&R::event_is_first_nextice), Disabled(0)},
       Tutorial("$17", 200, 70, 4500), Gate::kShowHints, &R::event_is_first_nextice},
      {"next ice, bonus level", {ControlIs(kNextIce), BonusLevel()}, notOnBonus},
  };
  for (const Animal& a : Animals()) {
    const std::string use = "use " + std::to_string(a.useButton);
    const Condition isUse = ControlIs(a.useButton);
    // useKey is recorded even with Show Hints off, because RunRule records keys past the gate.
    // After that, a press with stock and a free cursor matches no use branch and shows nothing.
    rule.push_back({use + ", first", {isUse, NormalLevel(), CursorFree(), KeyNotSet(a.useKey), Stock(a.bonusType, true)},
                    Tutorial(a.about, 240, 90), Gate::kShowHints, a.useKey});
    // The first press with none in stock uses the tutorial up and says there are none.
    rule.push_back({use + ", first, none in stock",
                    {isUse, NormalLevel(), CursorFree(), KeyNotSet(a.useKey), Stock(a.bonusType, false)},
                    Refusal("$5", 170, 70), Gate::kNone, a.useKey});
    // Once useKey is set, only this branch is left for a free cursor with none in stock, and it
    // shows on every such press.
    rule.push_back({use + ", none in stock", {isUse, NormalLevel(), CursorFree(), Stock(a.bonusType, false)},
                    Refusal("$5", 170, 70)});
    rule.push_back({use + ", bonus level", {isUse, BonusLevel()}, notOnBonus});

    const std::string buy = "buy " + std::to_string(a.buyButton);
    const Condition isBuy = ControlIs(a.buyButton);
    const auto cost = [type = a.bonusType] { return R::get_bonus_cost(type); };
    // Tested before the first-buy tutorial, so a player who cannot pay gets only the refusal and
    // buyKey stays unset. With 12 pearls and a cost of 20, the refusal shows and the tutorial
    // waits for a press made with 20 or more.
    rule.push_back({buy + ", too few pearls", {isBuy, NormalLevel(), CursorFree(), PearlsBelow(cost)},
                    Refusal(a.noPearls, 210, 80)});
    // The same text and size as the price's tooltip, so the pearl stays where that had it.
    Balloon tutorial = Tutorial(a.costText, 150, 70);
    tutorial.price = cost;
    rule.push_back({buy + ", first", {isBuy, NormalLevel(), CursorFree(), KeyNotSet(a.buyKey)}, tutorial,
                    Gate::kShowHints, a.buyKey});
    rule.push_back({buy + ", bonus level", {isBuy, BonusLevel()}, notOnBonus});
  }
  return rule;
}

}  // namespace

// Controls 16 to 19 go to the medal rule and every other id to the hover rule, built on the first
// call. Hover events carry no cursor, and no hover branch reads one. Always returns 0.
std::int32_t HintRules::hint_on_mouse_hold(std::int32_t controlId, std::int32_t x, std::int32_t y,
                                           std::int32_t disabled) {
  static const Rule hover = BuildHoverRule();
  const HintEvent e{.controlId = controlId, .x = x, .y = y, .disabled = disabled};
  RunRule(controlId >= kFirstMedal && controlId <= kCrown ? Medals() : hover, e);
  return 0;
}

std::int32_t HintRules::hint_on_mouse_click(std::int32_t controlId, std::int32_t x, std::int32_t y,
                                            const CCursor* cursor, std::int32_t disabled) {
  // Built on the first call. Only this event passes the cursor, which CursorFree and Carrying
  // read.
  static const Rule click = BuildClickRule();
  RunRule(click, HintEvent{.controlId = controlId, .x = x, .y = y, .cursor = cursor, .disabled = disabled});
  return 0;
}

std::int32_t HintRules::on_widget_click(std::int32_t controlId, std::int32_t x, std::int32_t y,
                                        std::int32_t disabled) {
  // Only the medal rule runs, so a click on any id outside 16 to 19 matches no branch and shows
  // nothing.
  RunRule(Medals(), HintEvent{.controlId = controlId, .x = x, .y = y, .disabled = disabled});
  return 0;
}
