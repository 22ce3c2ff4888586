// The tutorial hints of game events: each rule's branches in order, the first that holds
// taken, its key written whether or not the balloon may show.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "HintWorld.h"
#include "game/play/Bonus.h"
#include "game/play/PlayerInfo.h"

namespace {

// Stands for the piece's own hint: Made rewrites that hint's id to this value, so a row need not
// know the id a piece gets. It differs from the -1 that HolderOf gives when no anchor holds a
// balloon.
constexpr std::int32_t kPiece = -2;  // stands for the piece's own anchor in the tables

// Runs tables of rule cases against one hint event at a time and reports the newest live balloon,
// with the piece's anchor folded into kPiece.
class GameEventRules : public HintWorld {
 protected:
  struct Case {
    const char* why;
    std::function<void()> setup;
    std::int32_t bonus;  // the piece's animal
    std::int32_t value;  // what the event says: fits, ok, or the pearls
    std::optional<Shown> shown;
    std::vector<std::int32_t> keysAfter;  // in the order written
  };
  using Event = std::function<void(const CElement& piece, std::int32_t value)>;

  // Each case on a fresh player: the balloon the event makes, if any, and the keys after.
  void Run(const std::vector<Case>& cases, const Event& event) {
    for (const Case& c : cases) {
      Fresh();
      // A roomy lane by default. Setup runs after this, so Lane and rows that set free space
      // themselves override it, as the first-level row does with 0.
      Player->SetFreeSpace(40);
      c.setup();
      // Type 5 for every row, so only the animal and the event's value vary.
      const CElementPtr piece = Piece(5, c.bonus);
      event(*piece, c.value);
      EXPECT_EQ(Made(piece), c.shown) << c.why;
      EXPECT_EQ(HeldKeys(), c.keysAfter) << c.why;
    }
  }
  void Keys(const std::vector<std::int32_t>& keys) {
    for (std::int32_t k : keys) Player->InsertCustomData(k);
  }
  std::optional<Shown> Made(const CElementPtr& piece) {
    const CHintPtr b = Newest();
    if (!b) return std::nullopt;
    Shown s = Describe(b);
    // Only the piece's own hint is folded. A null piece leaves the anchor as found, which the bird
    // and grid-pearl test relies on.
    if (piece && s.anchor == piece->hint->GetId()) s.anchor = kPiece;
    return s;
  }
  // A later level whose lane holds n pieces and has `free` slots left.
  void Lane(std::int32_t n, std::int32_t free) {
    // Level 2 rather than the level 0 that Fresh sets, so the first-level branch no longer holds.
    LevelNumber(2);
    Player->SetElementsNum(n);
    Player->SetFreeSpace(free);
  }
};

// Held by the piece and pointing at (500, 520), where Piece places it. It always pauses and keeps
// the default fade of 150.
const HintWorld::Shown AtPiece(const char* text, int w, int h, float show, int leave) {
  return {kPiece, text, 500, 520, w, h, show, 1, leave};
}

TEST_F(GameEventRules, ALandingPieceIntroducesTheGameTheNextPieceButtonAndTheFire) {
  // Held by the piece yet pointing at (140, 301), which is PlaceOf(1).
  const Shown nextPiece{kPiece, "#17", 140, 301, 200, 70, 5000, 1, 0};
  // Key 1 is written even with hints off, and key 12 silences the rule. Off the first level, lanes
  // of 3 and 8 pieces give the next-piece hint and key 11, while 2 and 9 give nothing. With key 11
  // held, 4 free slots give the hint at PlaceOf(14) and key 13 but 5 do not, and a used fire or a
  // bonus level stops it.
  Run({
          {"first landing on the first level", [] {}, 0, 0, AtPiece("#24", 195, 70, 5500, 1), {1}},
          {"the same with hints off: the key is used up", [this] { HintsOn(false); }, 0, 0, std::nullopt, {1}},
          {"a piece was taken before: never again", [this] { Keys({12}); }, 0, 0, std::nullopt, {12}},
          {"a later level with 3 pieces in the lane", [this] { Lane(3, 40); }, 0, 0, nextPiece, {11}},
          {"8 pieces", [this] { Lane(8, 30); }, 0, 0, nextPiece, {11}},
          {"9 pieces", [this] { Lane(9, 30); }, 0, 0, std::nullopt, {}},
          {"2 pieces", [this] { Lane(2, 30); }, 0, 0, std::nullopt, {}},
          {"4 of 43 slots free", [this] { Lane(3, 4), Keys({11}); }, 0, 0,
           Shown{kPiece, "#18", 660, 314, 210, 70, 5000, 1, 0}, {11, 13}},
          {"5 slots free is not nearly full", [this] { Lane(3, 5), Keys({11}); }, 0, 0, std::nullopt, {11}},
          {"the fire was used already", [this] { Lane(3, 0), Keys({11}), Player->AddFlags(CPlayerInfo::kFireUsed); },
           0, 0, std::nullopt, {11}},
          {"a bonus level has no fire hint", [this] { Lane(3, 0), Keys({11}), BonusLevel(true); }, 0, 0,
           std::nullopt, {11}},
          {"the first level's hint comes before the fire's", [] { Player->SetFreeSpace(0); }, 0, 0,
           AtPiece("#24", 195, 70, 5500, 1), {1}},
      },
      [](const CElement& p, std::int32_t) { TLuaHint::hint_on_drop_element(p.hint->GetId(), p); });
}

TEST_F(GameEventRules, APickedUpPieceTeachesTurningTheFireAndTheFrozenAnimal) {
  // After the first pickup (key 12), a piece fitting nowhere gets the fire hint and key 13 unless
  // the fire was used. An animal piece that fits, or any animal piece once the fire was used, gets
  // the animal hint and key 14, written even with hints off.
  Run({
          {"the first piece taken", [] {}, 3, 0, AtPiece("#25", 200, 115, 7000, 0), {12}},
          {"one that fits nowhere", [this] { Keys({12}); }, 3, 0, AtPiece("#18", 210, 70, 4000, 0), {12, 13}},
          {"one that fits, with an animal", [this] { Keys({12}); }, 3, 1, AtPiece("#26", 200, 80, 4500, 1),
           {12, 14}},
          {"one that fits nowhere once the fire was used: the animal",
           [this] { Keys({12}), Player->AddFlags(CPlayerInfo::kFireUsed); }, 2, 0, AtPiece("#26", 200, 80, 4500, 1),
           {12, 14}},
          {"the animal with hints off", [this] { Keys({12, 13}), HintsOn(false); }, 2, 1, std::nullopt, {12, 13, 14}},
          {"a plain piece that fits, all else seen", [this] { Keys({12, 13}); }, 0, 1, std::nullopt, {12, 13}},
      },
      [](const CElement& p, std::int32_t fits) { TLuaHint::hint_on_pickup_element(p.hint->GetId(), p, fits); });
}

TEST_F(GameEventRules, AnInsertedPieceIntroducesItsCrabSharkOrFreedAnimal) {
  // Held by the control id and pointing at its PlaceOf spot, e.g. id 4 at (260, 304).
  const auto useButton = [](std::int32_t id, int x, int y) { return Shown{id, "#255", x, y, 210, 90, 5000, 1, 1}; };
  // Crab 5 and shark 6 write keys 17 and 18 even with hints off, and a refusal (ok 0) writes
  // nothing. Animals 1 to 4 point at buttons 4, 6, 8 and 10 with key 24, but with hints off they
  // write no key.
  Run({
          {"a refused crab piece", [] {}, 5, 0, std::nullopt, {}},
          {"a crab", [] {}, 5, 1, AtPiece("#34", 200, 90, 5000, 1), {17}},
          {"a crab with hints off", [this] { HintsOn(false); }, 5, 1, std::nullopt, {17}},
          {"a shark", [] {}, 6, 1, AtPiece("#35", 200, 90, 5000, 1), {18}},
          {"a pufferfish: its use button", [] {}, 1, 1, useButton(4, 260, 304), {24}},
          {"a snail", [] {}, 3, 1, useButton(6, 340, 306), {24}},
          {"a hammerfish", [] {}, 2, 1, useButton(8, 420, 308), {24}},
          {"an octopus", [] {}, 4, 1, useButton(10, 500, 310), {24}},
          {"a freed animal with hints off keeps its hint for later", [this] { HintsOn(false); }, 1, 1, std::nullopt,
           {}},
          {"a shark seen before", [this] { Keys({18}); }, 6, 1, std::nullopt, {18}},
          {"no animal", [] {}, 0, 1, std::nullopt, {}},
      },
      [](const CElement& p, std::int32_t ok) { TLuaHint::hint_on_insert_element(p.hint->GetId(), p, ok); });
}

TEST_F(GameEventRules, CollectedPearlsTellOfTheFirstPearlAndOfWhatTheyBuy) {
  const auto buy = [](std::int32_t id, const char* text) {
    // Price balloons point at the buy control's PlaceOf spot, never pause and stay when the
    // pointer leaves.
    const TVector2 at = PlaceOf(id);
    return Shown{id, text, static_cast<int>(at.x), static_cast<int>(at.y), 190, 90, 4000, 0, 0};
  };
  // With the fixture's prices, 2, 3 and 4 pearls match buttons 11, 5 and 9 with keys 10, 7 and 9.
  // 8 pearls point at PlaceOf(15) on every call until the fire level is set to 1.
  Run({
          {"the first pearl", [] {}, 0, 1, Shown{0, "#27", 100, 300, 195, 90, 5000, 1, 0}, {6}},
          {"the first pearl with hints off", [this] { HintsOn(false); }, 0, 1, std::nullopt, {6}},
          {"2 buy an octopus", [] {}, 0, 2, buy(11, "#31"), {10}},
          {"3 buy a pufferfish, whatever the option", [this] { HintsOn(false); }, 0, 3, buy(5, "#28"), {7}},
          {"4 buy a hammerfish", [] {}, 0, 4, buy(9, "#30"), {9}},
          {"a pufferfish told of before", [this] { Keys({7}); }, 0, 3, std::nullopt, {7}},
          {"8 light the fire, every time", [this] { Keys({6, 7, 9, 10}); }, 0, 8,
           Shown{15, "#32", 700, 315, 200, 130, 5000, 0, 0}, {6, 7, 9, 10}},
          {"8 once the fire is lit", [] { Player->SetFireLevel(1); }, 0, 8, std::nullopt, {}},
          {"a bonus level sells nothing", [this] { BonusLevel(true); }, 0, 3, std::nullopt, {}},
          {"equal prices: the pufferfish first", [] { CBonus::m_Info[2]->cost = 3; }, 0, 3, buy(5, "#28"), {7}},
      },
      [](const CElement&, std::int32_t pearls) {
        Player->SetPoints(pearls);
        TLuaHint::hint_on_pearl_count_changed(0, pearls);
        // Puts the hammerfish price back after the rule, since the equal-prices row lowers it to 3
        // in setup.
        CBonus::m_Info[2]->cost = 4;
      });
}

TEST_F(GameEventRules, TheFirstBirdAndTheFirstGridPearlAreShownOnce) {
  Fresh();
  // Held by anchor 20 and pointing where the bird was made; key 19 silences it.
  TLuaHint::on_bird_created(20, 333, 144);
  EXPECT_EQ(Made(nullptr), (Shown{20, "#201", 333, 144, 210, 90, 5000, 1, 1}));
  Fresh();
  Keys({19});
  TLuaHint::on_bird_created(20, 333, 144);
  EXPECT_EQ(Made(nullptr), std::nullopt);

  // Registered in anchors so HolderOf can name the pearl's anchor.
  const CHintControlPtr pearl = CHintControl::Create(-1);
  pearl->SetPos(TVector2{222, 333});
  anchors[pearl->GetId()] = pearl;
  for (bool on : {false, true}) {
    Fresh();
    HintsOn(on);
    TLuaHint::hint_on_pearl_creation(pearl->GetId());
    EXPECT_EQ(Made(nullptr), on ? std::optional<Shown>(Shown{pearl->GetId(), "#33", 222, 333, 245, 90, 6500, 1, 0})
                                : std::nullopt);
    // Key 16 is written whether or not the balloon showed.
    EXPECT_EQ(HeldKeys(), std::vector<std::int32_t>{16});
    // A new widget manager drops the balloon but keeps the player, so the repeat call meets key 16
    // and shows nothing.
    gWidgetManager = std::make_shared<TWidgetmanager>();
    TLuaHint::hint_on_pearl_creation(pearl->GetId());
    EXPECT_EQ(Made(nullptr), std::nullopt) << "once";
  }
}

}  // namespace
