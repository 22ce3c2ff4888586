#pragma once
// The hint rules: which tutorial hint or tooltip each game event and each pointer event
// raises. A tutorial hint records its event key in the player's state so that it shows once
// per player, and shows only while the current profile's Show Hints option is on (its key is
// written even when the option is off); a tooltip ignores the option, does not pause and
// records nothing. Each rule is an ordered table of branches: the first branch whose
// conditions all hold is taken.
//
// Every function is class-level; nothing here is instantiated.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/Values.h"

class CElement;
class CCursor;

class HintRules {
 public:
  HintRules() = delete;

  // ---- Event keys, kept in the player's custom data --------------------------------------
  static std::int32_t event_is_first_ice;
  static std::int32_t event_is_first_pufferfish_plus;
  static std::int32_t event_is_first_snail_plus;
  static std::int32_t event_is_first_hammerfish_plus;
  static std::int32_t event_is_first_octopus_plus;
  static std::int32_t event_first_pearl;
  static std::int32_t event_first_may_buy_pufferfish;
  static std::int32_t event_first_may_buy_hammerfish;
  static std::int32_t event_first_may_buy_octopus;
  static std::int32_t event_is_first_nextice;
  static std::int32_t event_first_taken_ice;
  static std::int32_t event_is_first_fire;
  static std::int32_t event_is_first_bonus;
  static std::int32_t event_first_not_inserted_ice;  // no rule reads or sets it
  static std::int32_t event_first_pearl_in_grid;
  static std::int32_t event_is_first_crab;
  static std::int32_t event_is_first_shark;
  static std::int32_t event_is_first_bird;
  static std::int32_t event_is_first_pufferfish;
  static std::int32_t event_is_first_snail;
  static std::int32_t event_is_first_hammerfish;
  static std::int32_t event_is_first_octopus;
  static std::int32_t event_is_first_bonus_appear;

  // Start-up: the keys, the balloon's font and colour and the panel controls' hover delays.
  static std::int32_t hint_main();

  // ---- Queries and commands ---------------------------------------------------------------
  static std::int32_t is_in_custom_data(std::int32_t key);
  static std::int32_t insert_custom_data(std::int32_t key);
  // The current profile's Show Hints option; 0 without a current profile.
  static std::int32_t show_hints();
  // The running level's number; -1 without one.
  static std::int32_t get_level_number();
  static std::int32_t get_elements_count();
  // The water lane's free share: free slots / 43.
  static float get_free_space();
  static std::int32_t is_fire_used();
  static std::int32_t is_wood_used();
  static std::int32_t is_bonus_level();
  static std::int32_t get_pearl_count();
  static std::int32_t get_bonus_cost(std::int32_t type);
  static std::int32_t get_bonus_count(std::int32_t type);
  static std::int32_t get_fire_upgrade();
  static std::int32_t get_fire_upgrade_cost(std::int32_t level);
  static std::string local_string(const std::string& id);
  static std::int32_t set_hint_font(const std::string& id);
  static std::int32_t set_hint_color(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t a);
  static void set_control_pause(std::int32_t controlId, std::int32_t ms);
  // Makes a balloon pointing at pos and gives it to the anchor controlId: its registry
  // index, or -1 when no anchor has the id.
  static std::int32_t add_hint_to_control(std::int32_t controlId, const std::string& textId, const TVector2& pos,
                                          std::int32_t width, std::int32_t height, float fadeMs, float showMs,
                                          std::int32_t pause, std::int32_t closeOnLeave);
  static std::int32_t add_image_to_hint(std::int32_t hintIndex, const std::string& imageId, std::int32_t x,
                                        std::int32_t y);
  static TVector2Ptr get_control_pos(std::int32_t controlId);

  // ---- Game-event rules -------------------------------------------------------------------
  static std::int32_t hint_on_drop_element(std::int32_t controlId, const CElement& piece);
  static std::int32_t hint_on_pickup_element(std::int32_t controlId, const CElement& piece, std::int32_t fits);
  static std::int32_t hint_on_insert_element(std::int32_t controlId, const CElement& piece, std::int32_t ok);
  static std::int32_t on_bird_created(std::int32_t controlId, std::int32_t x, std::int32_t y);
  static std::int32_t hint_on_pearl_creation(std::int32_t controlId);
  static std::int32_t hint_on_pearl_count_changed(std::int32_t controlId, std::int32_t pearls);

  // ---- Pointer rules ----------------------------------------------------------------------
  static std::int32_t hint_on_mouse_hold(std::int32_t controlId, std::int32_t x, std::int32_t y,
                                         std::int32_t disabled);
  static std::int32_t hint_on_mouse_click(std::int32_t controlId, std::int32_t x, std::int32_t y,
                                          const CCursor* cursor, std::int32_t disabled);
  static std::int32_t on_widget_click(std::int32_t controlId, std::int32_t x, std::int32_t y,
                                      std::int32_t disabled);
};

// The name the game's objects call the hint rules by.
using TLuaHint = HintRules;
