// The hints over a player's sessions: a new player sees each first-time hint once, and a
// restarted game with the same player's saved state sees none of them again.
#include <gtest/gtest.h>

#include "HintWorld.h"
#include "framework/platform/Stream.h"
#include "framework/widgets/WidgetManager.h"
#include "game/play/PlayerInfo.h"

namespace {

class HintSession : public HintWorld {
 protected:
  // The first minute of the first level, told through the game's own hooks: two pieces land,
  // the player takes one, a pearl shows on the grid, a bird flies by, the pearl is taken.
  // The texts of the balloons shown, each clicked away as it comes.
  std::vector<std::string> PlayFirstMinutes() {
    std::vector<std::string> shown;
    const auto note = [&] {
      if (const CHintPtr b = Newest()) {
        shown.push_back(b->text);
        b->SetDead();
        Frame();
        Frame();
      }
    };
    Player->SetFreeSpace(40);
    const CElementPtr first = Piece(3), second = Piece(8, 2);
    TLuaEvents::on_drop_element(first->hint->GetId(), *first);
    note();
    TLuaEvents::on_drop_element(second->hint->GetId(), *second);
    note();
    TLuaEvents::on_pickup_element(first->hint->GetId(), *first, 1, 1);
    note();
    TLuaEvents::on_insert_element(first->hint->GetId(), *first, 1);
    note();
    const CHintControlPtr pearl = CHintControl::Create(-1);
    TLuaHint::hint_on_pearl_creation(pearl->GetId());
    note();
    const CHintControlPtr bird = CHintControl::Create(20);
    TLuaHint::on_bird_created(20, 200, 100);
    note();
    Player->SetPoints(1);
    TLuaEvents::on_pearl_count_changed(0, 1, 1);
    note();
    return shown;
  }

  // The game closes and starts again with the player's saved state.
  void Restart() {
    const TStreamPtr saved = LittleEndianStream(CreateMemoryStream());
    Player->Save(*saved, 0);
    Player = std::make_shared<CPlayerInfo>();
    const TStreamPtr reread = LittleEndianStream(CreateMemoryStream(MemoryStreamBytes(saved)));
    ASSERT_TRUE(Player->Load(*reread, 0));
    gWidgetManager = std::make_shared<TWidgetmanager>();
  }
};

TEST_F(HintSession, ANewPlayerSeesEachFirstHintOnceAndNeverAgainAfterARestart) {
  EXPECT_EQ(PlayFirstMinutes(), (std::vector<std::string>{"#24", "#25", "#33", "#201", "#27"}));
  EXPECT_EQ(gPlay->pauseState, 0) << "every pausing hint resumed the game";
  EXPECT_TRUE(PlayFirstMinutes().empty()) << "the same session";
  Restart();
  EXPECT_TRUE(PlayFirstMinutes().empty()) << "after a restart";
}

TEST_F(HintSession, WithHintsOffOnlyWhatIgnoresTheOptionShowsAndTheTutorialsAreUsedUp) {
  HintsOn(false);
  EXPECT_TRUE(PlayFirstMinutes().empty());
  Player->SetPoints(3);
  TLuaEvents::on_pearl_count_changed(0, 3, 1);
  ASSERT_NE(Newest(), nullptr);
  EXPECT_EQ(Newest()->text, "#28") << "the pufferfish's price shows whatever the option";
  Restart();
  HintsOn(true);
  EXPECT_TRUE(PlayFirstMinutes().empty()) << "the tutorials passed with hints off stay passed";
}

}  // namespace
