#pragma once
// STAND-IN until the tutorial hints land: the registry, the hint anchors that the fire,
// pieces and pearls own, the event hooks they raise and the hint rules that start-up and
// the pearls call. Every hook call is recorded so that tests can read what the game asked
// of the hints. Delete this file (and its .cpp) when the real ones arrive.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Values.h"

class CElement;
class CLevel;

class CHintControl;
using CHintControlPtr = std::shared_ptr<CHintControl>;

// A hint anchor with a control id; balloons of the anchor point at its position.
class CHintControl {
 public:
  // Id -1 takes the next free control id (from 101 upward).
  static CHintControlPtr Create(std::int32_t id);
  std::int32_t GetId() const { return id; }
  void SetPos(const TVector2& v);
  void UpdatePos(std::int32_t x, std::int32_t y);
  void Update(float step);
  // Hover and click of the anchor's screen object (the fire and its wood): recorded as
  // "enter", "leave" and "click" with the id (and the disabled flag for a click).
  void OnMouseEnter();
  void OnMouseLeave();
  void OnMouseClick2(std::int32_t x, std::int32_t y, std::int32_t disabled);
  // --- What the medals use: the widget-click rule ("widget_click" with the id and the
  // disabled flag) and the anchor's disabled flag.
  void OnMouseClick(std::int32_t x, std::int32_t y, std::int32_t disabled);
  void Disable(std::int32_t d) { disabled = d; }
  std::int32_t disabled = 0;

  std::int32_t id = 0;
  float x = 0, y = 0;
  std::int32_t balloonX = 0, balloonY = 0;  // where a balloon of the anchor would be moved
  float hoverTime = 0;  // the stand-in adds every step here
};

// The registry of anchors.
class CHintContainer {
 public:
  std::vector<CHintControlPtr> anchors;
  std::int32_t nextId = 101;
  void Register(const CHintControlPtr& anchor) { anchors.push_back(anchor); }
  void Unregister(const CHintControl* anchor);
  bool IsRegistered(const CHintControl* anchor) const;
  // Closes every balloon; the stand-in counts the calls.
  void KillHints() { ++killed; }
  std::int32_t killed = 0;
};
extern std::shared_ptr<CHintContainer> HintContainer;

// One recorded hook call: its name and its numbers (the piece's type id where it has one).
struct HintCall {
  std::string hook;
  std::vector<std::int32_t> values;
};
// The last calls (the oldest half is dropped now and then, so a running game stays small).
std::vector<HintCall>& HintCalls();

struct TLuaEvents {
  static void on_insert_element(std::int32_t id, CElement& piece, std::int32_t ok);
  static void on_drop_element(std::int32_t id, CElement& piece);
  static void on_pickup_element(std::int32_t id, CElement& piece, std::int32_t fits, std::int32_t inWater);
  static void on_pearl_count_changed(std::int32_t value, std::int32_t count, std::int32_t fromGrid);
  static void on_end_level(CLevel& level);
};

struct TLuaHint {
  static void hint_main() {}
  static void hint_on_pearl_creation(std::int32_t controlId);
  // The first bird of a player's career (recorded, until the hints land).
  static void on_bird_created(std::int32_t controlId, std::int32_t x, std::int32_t y);
};
