#pragma once
// How the hint rules are written down: each rule is an ordered table of branches, each a
// list of conditions on the event and the game state, at most one balloon, whether that
// balloon waits for the Show Hints option, and the event key the branch records. The first
// branch whose conditions all hold is taken; a taken branch makes its balloon (if the gate
// allows), then records its key.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CElement;
class CCursor;

namespace hintrules {

// What a rule is told about its event.
struct HintEvent {
  std::int32_t controlId = 0;  // the anchor the event came from
  const CElement* piece = nullptr;
  std::int32_t fits = 0;
  std::int32_t x = 0, y = 0;  // the pointer, or the bird's position
  const CCursor* cursor = nullptr;
  std::int32_t disabled = 0;
};

using Condition = std::function<bool(const HintEvent&)>;

constexpr std::int32_t kEventAnchor = -1;  // the anchor the event came from

// Where a balloon's arrow points.
enum class At { kPiece, kControl, kPointer };

struct Balloon {
  std::int32_t anchor = kEventAnchor;  // the anchor that holds the balloon
  std::string text{};  // a text id
  At at = At::kPointer;
  std::int32_t atControl = kEventAnchor;  // for At::kControl
  std::int32_t width = 0, height = 0;     // height: the least box height
  float showMs = 5000;
  float fadeMs = 150;
  std::int32_t pause = 0;
  std::int32_t closeOnLeave = 0;
  // A price balloon: the text, the price and "x", then the pearl picture just after the
  // price, wherever the text wraps.
  std::function<std::int32_t()> price = nullptr;
};

enum class Gate { kNone, kShowHints };

struct Branch {
  std::string name{};
  std::vector<Condition> conditions{};
  std::optional<Balloon> balloon{};
  Gate gate = Gate::kNone;
  const std::int32_t* key = nullptr;  // the event key recorded, when there is one
};
using Rule = std::vector<Branch>;

// Runs the first branch whose conditions all hold; that branch, or none. Nothing runs
// without a player state to keep the keys in.
const Branch* RunRule(const Rule& rule, const HintEvent& event);

// ---- Conditions shared by the tables ----
Condition KeyNotSet(const std::int32_t* key);
Condition ControlIs(std::int32_t id);
Condition NormalLevel();
Condition BonusLevel();
Condition CursorFree();
Condition ShowHintsOn();

}  // namespace hintrules
