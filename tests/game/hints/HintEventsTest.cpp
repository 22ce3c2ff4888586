// The event hooks: the sound each event plays, chosen by its details, then its rule; a
// hook given what it cannot use does nothing.
#include <gtest/gtest.h>

#include <functional>

#include "HintWorld.h"
#include "framework/widgets/WidgetManager.h"
#include "game/play/Cursor.h"
#include "game/play/PlayerInfo.h"

namespace {

class HintEvents_ : public HintWorld {
 protected:
  // Each case starts with every tutorial seen, so only the event's own sound plays.
  void AllSeen() {
    // A new player, so keys and points from the previous case are gone before keys 1 to 24 go in.
    Player = std::make_shared<CPlayerInfo>();
    for (std::int32_t key = 1; key <= 24; ++key) Player->InsertCustomData(key);
    // Click sounds depend on the cursor state, so each case starts free.
    Cursor->SetState(CCursor::kFree);
    // Clearing here leaves only the event's own sounds for the check.
    sounds.Clear();
  }
};

// Drops sound by piece type (14, 0 and 1 small, 6 middle, 7 large), and water pickups likewise.
// Any pickup with the water flag 0 plays the sky sound. An inserted animal piece sounds by whether
// it was accepted, and any other piece by its size.
TEST_F(HintEvents_, PiecesSoundByTheirSizeAndByWhatHappensToThem) {
  struct Case {
    const char* why;
    std::function<void(const CElement&)> event;
    std::int32_t type, bonus;
    const char* sound;
  };
  using E = TLuaEvents;
  const auto drop = [](const CElement& p) { E::on_drop_element(p.hint->GetId(), p); };
  // The third pickup argument is fixed at 1; only the water flag varies.
  const auto pick = [](std::int32_t inWater) {
    return [inWater](const CElement& p) { E::on_pickup_element(p.hint->GetId(), p, 1, inWater); };
  };
  const auto insert = [](std::int32_t ok) {
    return [ok](const CElement& p) { E::on_insert_element(p.hint->GetId(), p, ok); };
  };
  const Case cases[] = {
      {"the filler lands", drop, 14, 0, "SOUND_DROP_ELEMENT1"},
      {"a single triangle lands", drop, 0, 0, "SOUND_DROP_ELEMENT1"},
      {"two triangles land", drop, 1, 0, "SOUND_DROP_ELEMENT1"},
      {"a middle piece lands", drop, 6, 0, "SOUND_DROP_ELEMENT2"},
      {"a large piece lands", drop, 7, 0, "SOUND_DROP_ELEMENT3"},
      {"taken from the water, small", pick(1), 1, 0, "SOUND_PICKUP_ELEMENT1"},
      {"taken from the water, middle", pick(1), 2, 0, "SOUND_PICKUP_ELEMENT2"},
      {"taken from the water, large", pick(1), 13, 0, "SOUND_PICKUP_ELEMENT3"},
      {"caught in the air, whatever its size", pick(0), 13, 0, "SOUND_PICKUP_ELEMENT_IN_SKY"},
      {"refused with an animal", insert(0), 4, 2, "SOUND_ELEMENT_CANNOT_INSERT"},
      {"inserted with an animal", insert(1), 4, 2, "SOUND_ELEMENT_WITH_BONUS"},
      {"inserted, small", insert(1), 14, 0, "SOUND_ELEMENT_INSERTED1"},
      {"inserted, middle", insert(1), 3, 0, "SOUND_ELEMENT_INSERTED2"},
      {"inserted, large", insert(1), 12, 0, "SOUND_ELEMENT_INSERTED3"},
  };
  for (const Case& c : cases) {
    AllSeen();
    const CElementPtr p = Piece(c.type, c.bonus);
    c.event(*p);
    // Exactly one sound, since with every key held no rule balloon adds the pause sound.
    EXPECT_EQ(sounds.Played(), std::vector<std::string>{c.sound}) << c.why;
  }
}

// The fire (14) burns with a piece or octopus piece in hand unless disabled. The wood (15) is
// refused at 7 pearls and clicks at 8, where its first-use balloon adds the pause sound. Menu 2
// and help 3 never show a rule balloon.
TEST_F(HintEvents_, PressesSoundByControlStateAndPriceAndReachTheRuleExceptMenuAndHelp) {
  struct Case {
    const char* why;
    std::int32_t control;
    std::int32_t cursorState, disabled, pearls;
    std::vector<std::string> sounds;
    bool ruleShows;  // the click rule answered with a balloon
  };
  const Case cases[] = {
      {"the lit fire with a piece", 14, CCursor::kCarrying, 0, 0, {"SOUND_BURN_ELEMENT"}, false},
      {"the octopus's piece into the fire", 14, CCursor::kOctopusCarrying, 0, 0, {"SOUND_BURN_ELEMENT"}, false},
      {"the cooling fire with a piece", 14, CCursor::kCarrying, 1, 0, {"SOUND_FIRE_CLICK"}, false},
      {"the fire with nothing in hand", 14, CCursor::kFree, 0, 0, {"SOUND_FIRE_CLICK"}, true},
      {"a disabled buy button", 5, CCursor::kFree, 1, 0, {"SOUND_BUTTON_DISABLED"}, true},
      {"the enabled menu button", 2, CCursor::kFree, 0, 0, {"SOUND_BUTTON_CLICK"}, false},
      {"the enabled help button", 3, CCursor::kFree, 0, 0, {"SOUND_BUTTON_CLICK"}, false},
      {"the disabled help button", 3, CCursor::kFree, 1, 0, {"SOUND_BUTTON_DISABLED"}, false},
      {"a snail", 6, CCursor::kFree, 0, 0, {"SOUND_BONUS_SNAIL"}, true},
      {"the next piece", 1, CCursor::kFree, 0, 0, {"SOUND_NEXTICE_CLICK"}, false},
      {"buying", 11, CCursor::kFree, 0, 9, {"SOUND_BUY_BONUS"}, false},
      {"the wood without the pearls", 15, CCursor::kFree, 0, 7, {"SOUND_BUTTON_DISABLED"}, true},
      {"the wood", 15, CCursor::kFree, 0, 8, {"SOUND_WOOD_CLICK", "SOUND_PAUSE_HINT_CREATED"}, true},
      {"the wood with a piece in hand", 15, CCursor::kCarrying, 0, 8, {}, false},
      {"a pufferfish", 4, CCursor::kFree, 0, 0, {"SOUND_BONUS_BUTTON_CLICK"}, true},
      {"the close button", 13, CCursor::kFree, 0, 0, {"SOUND_BONUS_BUTTON_CLICK"}, false},
  };
  for (const Case& c : cases) {
    AllSeen();
    // Drops the previous case's balloons so Newest sees only this click's.
    gWidgetManager = std::make_shared<TWidgetmanager>();
    Cursor->SetState(c.cursorState);
    Player->SetPoints(c.pearls);
    TLuaEvents::on_mouse_click(c.control, 600, 400, Cursor, c.disabled);
    EXPECT_EQ(sounds.Played(), c.sounds) << c.why;
    EXPECT_EQ(Newest() != nullptr, c.ruleShows) << c.why;
  }
}

TEST_F(HintEvents_, PearlsAndLevelEndsSoundByWhereTheyComeFromAndHowTheyEnd) {
  AllSeen();
  // A last argument of 1 gives the grid sound and 0 the score sound, in call order.
  TLuaEvents::on_pearl_count_changed(0, 5, 1);
  TLuaEvents::on_pearl_count_changed(0, 6, 0);
  EXPECT_EQ(sounds.Played(), (std::vector<std::string>{"SOUND_PEARL_ADDED_FROM_GRID", "SOUND_PEARL_ADDED_FROM_SCORE"}));
  const struct {
    std::int32_t state, number;
    std::vector<std::string> sound;
  } ends[] = {{CLevel::kLost, 59, {"SOUND_LOSE_LEVEL"}},
              {CLevel::kWon, 59, {"SOUND_WIN_GAME"}},
              {CLevel::kWon, 58, {"SOUND_WIN_LEVEL"}},
              {CLevel::kPlaying, 59, {}}};
  // Won on level 59 plays the game-win sound and won on 58 the level-win one. Lost plays the lose
  // sound, and still playing plays nothing.
  for (const auto& e : ends) {
    sounds.Clear();
    level->state = e.state;
    LevelNumber(e.number);
    TLuaEvents::on_end_level(*level);
    EXPECT_EQ(sounds.Played(), e.sound) << e.state << " " << e.number;
  }
}

TEST_F(HintEvents_, AHintThatPausesSoundsRightAfterTheEvent) {
  // A player without keys, so the first-pickup rule runs after the pickup sound and pauses the
  // game.
  Player = std::make_shared<CPlayerInfo>();
  const CElementPtr p = Piece(4);
  TLuaEvents::on_pickup_element(p->hint->GetId(), *p, 1, 1);
  EXPECT_EQ(sounds.Played(), (std::vector<std::string>{"SOUND_PICKUP_ELEMENT2", "SOUND_PAUSE_HINT_CREATED"}));
  // HolderOf finds the piece's hint among the pieces, not among the fixed anchors.
  EXPECT_EQ(HolderOf(Newest()), p->hint->GetId()) << "the balloon belongs to the piece that raised the event";
  EXPECT_EQ(gPlay->pauseState, 1);
}

TEST_F(HintEvents_, HooksWithoutACursorOrAPlayerDoNoHarm) {
  AllSeen();
  // With a null cursor the fire click plays nothing and makes no balloon.
  TLuaEvents::on_mouse_click(14, 600, 400, nullptr, 0);
  EXPECT_TRUE(sounds.Played().empty());
  EXPECT_EQ(Newest(), nullptr);

  // Without a player six hooks run; the log gets five sounds, while no rule adds a balloon.
  Player = nullptr;
  const CElementPtr p = Piece(4);
  TLuaEvents::on_drop_element(p->hint->GetId(), *p);
  TLuaEvents::on_pickup_element(p->hint->GetId(), *p, 0, 1);
  TLuaEvents::on_insert_element(p->hint->GetId(), *p, 1);
  TLuaEvents::on_pearl_count_changed(0, 1, 1);
  TLuaEvents::on_mouse_click(5, 600, 400, Cursor, 0);
  TLuaEvents::on_mouse_hold(2, 600, 400, 0);
  EXPECT_EQ(sounds.Played().size(), 5u) << "the sounds still play";
  EXPECT_EQ(Newest(), nullptr) << "no rule runs without a player to remember it";
}

TEST_F(HintEvents_, ShowHintsIsOffWithoutACurrentProfile) {
  // 1 while the fixture's Tester profile is current, 0 once it is deleted or the manager itself is
  // gone.
  EXPECT_EQ(TLuaHint::show_hints(), 1);
  ProfileManager->DeleteProfile("Tester");
  EXPECT_EQ(TLuaHint::show_hints(), 0);
  ProfileManager = nullptr;
  EXPECT_EQ(TLuaHint::show_hints(), 0);
  Player = std::make_shared<CPlayerInfo>();
  const CElementPtr p = Piece(4);
  // With no current profile the pickup rule shows nothing but still records its key.
  TLuaHint::hint_on_pickup_element(p->hint->GetId(), *p, 1);
  EXPECT_EQ(Newest(), nullptr);
  EXPECT_EQ(Key(TLuaHint::event_first_taken_ice), 1) << "the tutorial is used up silently";
}

}  // namespace
