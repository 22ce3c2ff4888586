// Tooltips and first-use hints of the pointer: resting on a control, pressing it, clicking
// a medal. Tooltips ignore the Show Hints option and record nothing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "HintWorld.h"
#include "framework/widgets/WidgetManager.h"
#include "game/play/Cursor.h"
#include "game/play/PlayerInfo.h"

namespace {

// The pointer position given to every rule. Tooltips and press balloons point here unless they are
// tied to a control's place.
constexpr int kX = 612, kY = 407;  // the pointer

class PointerRules : public HintWorld {
 protected:
  // Anchors stay as control ids here, since no piece is involved.
  std::optional<Shown> Made() {
    const CHintPtr b = Newest();
    return b ? std::optional<Shown>(Describe(b)) : std::nullopt;
  }
};

// A tooltip at the pointer.
HintWorld::Shown Tip(std::int32_t id, const char* text, int w, int h) {
  // Five seconds, no pause, and the leave field set.
  return {id, text, kX, kY, w, h, 5000, 0, 1};
}

// On a bonus level the next-piece and use buttons give the "#14" tooltip on their own anchor, and
// the buy buttons give it at their own place. The fire, wood, menu, help and medal tooltips are
// the same on both kinds of level, and the close button (13) shows nothing.
TEST_F(PointerRules, RestingOnAControlShowsItsTooltipOnNormalAndBonusLevels) {
  struct Hover {
    std::int32_t control;
    std::optional<Shown> normal, bonus;
    bool pearl = false;  // a pearl picture after the price (where: PriceTooltipTest)
  };
  // The not-here tooltip at the pointer; notHereOn moves it onto another control's anchor.
  const Shown notHere = Tip(0, "#14", 195, 80);
  const auto notHereOn = [&](std::int32_t id) {
    Shown s = notHere;
    s.anchor = id;
    return s;
  };
  // Points at the control's PlaceOf spot rather than at the pointer.
  const auto buyAt = [&](std::int32_t id) {
    Shown s = notHereOn(id);
    s.x = static_cast<int>(PlaceOf(id).x);
    s.y = static_cast<int>(PlaceOf(id).y);
    return s;
  };
  const Hover cases[] = {
      {14, Tip(14, "#18", 210, 80), Tip(14, "#18", 210, 80)},
      {15, Shown{15, "#198x", 700, 315, 220, 80, 5000, 0, 1}, Shown{15, "#198x", 700, 315, 220, 80, 5000, 0, 1}, true},
      {2, Tip(2, "#15", 135, 65), Tip(2, "#15", 135, 65)},
      {3, Tip(3, "#16", 100, 65), Tip(3, "#16", 100, 65)},
      {1, Tip(1, "#17", 200, 80), notHereOn(1)},
      {4, Tip(4, "#1", 240, 100), notHereOn(4)},
      {6, Tip(6, "#2", 210, 80), notHereOn(6)},
      {8, Tip(8, "#3", 210, 80), notHereOn(8)},
      {10, Tip(10, "#4", 220, 100), notHereOn(10)},
      // The pufferfish's price is the one tooltip that outlives the pointer leaving.
      {5, Shown{5, "#63x", 300, 305, 150, 70, 5000, 0, 0, 100}, buyAt(5), true},
      {7, Shown{7, "#71x", 380, 307, 150, 70, 5000, 0, 1, 100}, buyAt(7), true},
      {9, Shown{9, "#84x", 460, 309, 150, 70, 5000, 0, 1, 100}, buyAt(9), true},
      {11, Shown{11, "#92x", 540, 311, 150, 70, 5000, 0, 1, 100}, buyAt(11), true},
      {13, std::nullopt, std::nullopt},
      {16, Tip(16, "#0", 210, 80), Tip(16, "#0", 210, 80)},
      {17, Tip(17, "#198", 230, 90), Tip(17, "#198", 230, 90)},
      {18, Tip(18, "#199", 230, 90), Tip(18, "#199", 230, 90)},
  };
  for (const Hover& c : cases) {
    // Each control is tried on a normal and on a bonus level.
    for (bool bonus : {false, true}) {
      Fresh();
      BonusLevel(bonus);
      // Hints are off in every case, so each tooltip shown ignores the option.
      HintsOn(false);
      TLuaHint::hint_on_mouse_hold(c.control, kX, kY, 0);
      const std::optional<Shown> expected = bonus ? c.bonus : c.normal;
      EXPECT_EQ(Made(), expected) << c.control << (bonus ? " on a bonus level" : "");
      // Only the wood keeps its pearl picture on a bonus level, where the buy buttons show the
      // not-here tooltip instead of a price.
      const bool priced = c.pearl && (!bonus || c.control == 15);
      if (expected) {
        EXPECT_EQ(Newest()->images.size(), priced ? 1u : 0u) << c.control;
      }
      // Hovering never records a key.
      EXPECT_TRUE(Player->customData.empty()) << c.control;
    }
  }
}

TEST_F(PointerRules, TheWoodsPriceIsZeroAtTheTopFireLevel) {
  Fresh();
  // At fire level 3 the wood's tooltip text becomes "#190x" instead of "#198x".
  Player->SetFireLevel(3);
  TLuaHint::hint_on_mouse_hold(15, kX, kY, 0);
  EXPECT_EQ(Newest()->text, "#190x");
}

TEST_F(PointerRules, TheCrownTellsOfItselfOnlyOnceWon) {
  // Both rules take the same arguments, so each medal row runs through hover and click alike.
  for (auto rule : {&TLuaHint::hint_on_mouse_hold, &TLuaHint::on_widget_click}) {
    Fresh();
    // Crown 19 with a last argument of 1 shows nothing and with 0 shows its tooltip, while medal
    // 16 shows its tooltip even with 1.
    rule(19, kX, kY, 1);
    EXPECT_EQ(Made(), std::nullopt);
    rule(19, kX, kY, 0);
    EXPECT_EQ(Made(), Tip(19, "#200", 230, 90));
    Fresh();
    rule(16, kX, kY, 1);
    EXPECT_EQ(Made(), Tip(16, "#0", 210, 80)) << "the other medals tell of themselves before they are won";
  }
  Fresh();
  // The click rule shows nothing for control 4, which is not a medal.
  TLuaHint::on_widget_click(4, kX, kY, 0);
  EXPECT_EQ(Made(), std::nullopt) << "the medal rule knows only medals";
}

// Refusals neither pause nor stay on leave, and tutorials pause. The fire refuses unless a piece
// is in hand, and the wood refuses at 7 pearls. The first wood bought pauses even with hints off
// and writes no key, while kWoodUsed silences later wood. First uses and purchases write their key
// even with hints off, and a refused use without stock writes it too.
TEST_F(PointerRules, PressingAControlRefusesTeachesOrDoesNothingInTableOrder) {
  struct Press {
    const char* why;
    std::int32_t control;
    std::function<void()> setup;
    std::int32_t disabled;
    std::optional<Shown> shown;
    std::vector<std::int32_t> keysAfter;
  };
  const auto refusal = [](std::int32_t id, const char* text, int w, int h) {
    return Shown{id, text, kX, kY, w, h, 5000, 0, 0};
  };
  const auto tutorial = [](std::int32_t id, const char* text, int w, int h, float show = 5000) {
    return Shown{id, text, kX, kY, w, h, show, 1, 0};
  };
  // Setup builders that set a cursor state or a pearl count after Fresh.
  const auto state = [](std::int32_t s) { return [s] { Cursor->SetState(s); }; };
  const auto pearls = [](std::int32_t n) { return [n] { Player->SetPoints(n); }; };
  const auto none = [] {};
  const Press cases[] = {
      {"the fire with nothing in hand", 14, none, 0, refusal(14, "#21", 215, 80), {}},
      {"the cooling fire with an animal cursor", 14, state(CCursor::kHammerfish), 1, refusal(14, "#21", 215, 80), {}},
      {"the fire with a piece in hand", 14, state(CCursor::kCarrying), 0, std::nullopt, {}},
      {"the fire with the octopus's piece", 14, state(CCursor::kOctopusCarrying), 0, std::nullopt, {}},
      {"the wood without pearls", 15, pearls(7), 0, refusal(15, "#22", 220, 75), {}},
      {"the first wood bought pauses, whatever the option",
       15, [this] { Player->SetPoints(8), HintsOn(false); }, 0, tutorial(15, "#23", 220, 70), {}},
      {"later wood", 15, [] { Player->SetPoints(8), Player->AddFlags(CPlayerInfo::kWoodUsed); }, 0, std::nullopt, {}},
      {"the wood with a piece in hand", 15, state(CCursor::kCarrying), 0, std::nullopt, {}},
      {"the next-piece button", 1, none, 0, tutorial(1, "#17", 200, 70, 4500), {11}},
      {"the next-piece button, hints off", 1, [this] { HintsOn(false); }, 0, std::nullopt, {11}},
      {"the next-piece button disabled", 1, none, 1, std::nullopt, {}},
      {"the next-piece button on a bonus level", 1, [this] { BonusLevel(true); }, 1, refusal(1, "#14", 195, 80), {}},
      {"a pufferfish to use, first time", 4, [] { Player->AddBonus(CPlayerInfo::kPufferfish, 1); }, 0,
       tutorial(4, "#1", 240, 90), {20}},
      {"an octopus to use, hints off", 10, [this] { Player->AddBonus(CPlayerInfo::kOctopus, 1), HintsOn(false); },
       0, std::nullopt, {23}},
      {"no snail, first time: the tutorial is used up", 6, none, 0, refusal(6, "#5", 170, 70), {21}},
      {"no hammerfish, later", 8, [] { Player->InsertCustomData(22); }, 0, refusal(8, "#5", 170, 70), {22}},
      {"a hammerfish, later", 8, [] { Player->InsertCustomData(22), Player->AddBonus(CPlayerInfo::kHammerfish, 1); },
       0, std::nullopt, {22}},
      {"a use button with another animal in hand", 4, state(CCursor::kPufferfish), 0, std::nullopt, {}},
      {"a use button on a bonus level", 4, [this] { BonusLevel(true); }, 1, refusal(4, "#14", 195, 80), {}},
      {"a pufferfish without pearls", 5, pearls(2), 0, refusal(5, "#10", 210, 80), {}},
      {"a snail without pearls", 7, pearls(0), 0, refusal(7, "#11", 210, 80), {}},
      {"a hammerfish without pearls", 9, pearls(3), 0, refusal(9, "#12", 210, 80), {}},
      {"an octopus without pearls", 11, pearls(1), 0, refusal(11, "#13", 210, 80), {}},
      {"the first pufferfish bought", 5, pearls(3), 0, tutorial(5, "#63x", 150, 70), {2}},
      {"the first octopus bought, hints off", 11, [this] { Player->SetPoints(5), HintsOn(false); }, 0, std::nullopt,
       {5}},
      {"a later snail", 7, [] { Player->SetPoints(5), Player->InsertCustomData(3); }, 0, std::nullopt, {3}},
      {"buying with a piece in hand", 9, [] { Player->SetPoints(9), Cursor->SetState(CCursor::kCarrying); }, 0,
       std::nullopt, {}},
      {"a buy button on a bonus level", 9, [this] { BonusLevel(true); }, 1, refusal(9, "#14", 195, 80), {}},
      {"the menu button", 2, none, 1, std::nullopt, {}},
      {"the close button", 13, [this] { BonusLevel(true); }, 0, std::nullopt, {}},
  };
  for (const Press& c : cases) {
    Fresh();
    c.setup();
    // This rule takes the cursor as a raw pointer.
    TLuaHint::hint_on_mouse_click(c.control, kX, kY, Cursor.get(), c.disabled);
    EXPECT_EQ(Made(), c.shown) << c.why;
    EXPECT_EQ(HeldKeys(), c.keysAfter) << c.why;
  }
}

// Where the pearl stands after the price: PriceTooltipTest.
TEST_F(PointerRules, ABoughtAnimalsTutorialCarriesItsPriceAndThePearl) {
  Fresh();
  Player->SetPoints(4);
  // Control 9 with 4 pearls, the hammerfish price set in the fixture, so its first-purchase
  // tutorial shows with one image.
  TLuaHint::hint_on_mouse_click(9, kX, kY, Cursor.get(), 0);
  const CHintPtr b = Newest();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->text, "#84x");
  EXPECT_EQ(b->images.size(), 1u);
}

}  // namespace
