#pragma once
// The event hooks: what the game's objects call when an ice piece lands, is picked up or
// inserted, a grid pearl is collected, a level ends, or the pointer rests on or presses a
// control with a hint anchor. Each hook plays the event's sound, chosen by the event's
// details, then hands the event to its hint rule. A hook given what it cannot use (no
// cursor, no player state) does nothing.
#include <cstdint>
#include <memory>

class CElement;
class CLevel;
class CCursor;

class HintEvents {
 public:
  HintEvents() = delete;

  static void on_drop_element(std::int32_t controlId, const CElement& piece);
  // fits: the piece fits the pattern somewhere; inWater: 0 when caught while falling.
  static void on_pickup_element(std::int32_t controlId, const CElement& piece, std::int32_t fits,
                                std::int32_t inWater);
  // ok: 1 inserted, 0 refused. Called before the piece's animal is freed.
  static void on_insert_element(std::int32_t controlId, const CElement& piece, std::int32_t ok);
  static void on_mouse_hold(std::int32_t controlId, std::int32_t x, std::int32_t y, std::int32_t disabled);
  static void on_mouse_click(std::int32_t controlId, std::int32_t x, std::int32_t y,
                             const std::shared_ptr<CCursor>& cursor, std::int32_t disabled);
  // fromGrid: 1 for a pearl taken from the grid, 0 for one won from the score.
  static void on_pearl_count_changed(std::int32_t controlId, std::int32_t pearls, std::int32_t fromGrid);
  static void on_end_level(const CLevel& level);
};

// The name the game's objects call the hooks by.
using TLuaEvents = HintEvents;
