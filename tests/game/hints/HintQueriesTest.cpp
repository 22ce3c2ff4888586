// What the rules ask of the game: keys kept once, the lane's free share, stocks and prices.
#include <gtest/gtest.h>

#include "HintWorld.h"

namespace {

class HintQueries : public HintWorld {};

// Inserting 7 twice keeps one string "7", and 70 is not found even though it begins with 7.
TEST_F(HintQueries, AKeyIsKeptOnceAndOnlyKeysInsertedAreFound) {
  EXPECT_EQ(TLuaHint::is_in_custom_data(7), 0);
  TLuaHint::insert_custom_data(7);
  TLuaHint::insert_custom_data(7);
  EXPECT_EQ(TLuaHint::is_in_custom_data(7), 1);
  EXPECT_EQ(Player->customData, std::vector<std::string>{"7"});
  EXPECT_EQ(TLuaHint::is_in_custom_data(70), 0);
}

TEST_F(HintQueries, TheGameStateAsTheRulesSeeIt) {
  Player->SetFreeSpace(4);
  // The 0.1 threshold lies between 4 and 5 free slots.
  EXPECT_LT(TLuaHint::get_free_space(), 0.1f);
  Player->SetFreeSpace(5);
  EXPECT_GT(TLuaHint::get_free_space(), 0.1f);

  Player->bonusCount[4] = 7;
  Player->AddBonus(CPlayerInfo::kSnail, 2);
  EXPECT_EQ(TLuaHint::get_bonus_count(3), 2) << "the snail's stock";
  EXPECT_EQ(TLuaHint::get_bonus_count(5), 0) << "a crab is never in stock";
  EXPECT_EQ(TLuaHint::get_bonus_cost(4), 2);

  Player->SetFireLevel(3);
  // At fire level 3 the next level costs 0, while level 1 costs 8, the first of the fixture's fire
  // prices.
  EXPECT_EQ(TLuaHint::get_fire_upgrade_cost(TLuaHint::get_fire_upgrade() + 1), 0) << "nothing above the top";
  EXPECT_EQ(TLuaHint::get_fire_upgrade_cost(1), 8);

  LevelNumber(12);
  EXPECT_EQ(TLuaHint::get_level_number(), 12);
  gPlay->level = nullptr;
  // Without a level the number is -1.
  EXPECT_EQ(TLuaHint::get_level_number(), -1);

  // The $ form is looked up in LangList, which the fixture fills with "#<id>"; other text passes
  // unchanged.
  EXPECT_EQ(TLuaHint::local_string("$24"), "#24");
  EXPECT_EQ(TLuaHint::local_string("plain"), "plain");
  EXPECT_FLOAT_EQ(TLuaHint::get_control_pos(9)->x, PlaceOf(9).x);
}

}  // namespace
