// The event keys, the start-up rule and the queries and commands the rules are made of.
#include "game/foundation/LangText.h"
#include "game/play/Play.h"
#include "game/hints/HintControl.h"
#include "game/hints/HintRules.h"
#include "game/play/Bonus.h"
#include "game/play/Fire.h"
#include "game/play/Level.h"
#include "game/play/PlayerInfo.h"
#include "game/screens/Profiles.h"

// The event keys and their numbers; no key has the number 8.
#define VANTOREL_HINT_KEYS(KEY) \
  KEY(event_is_first_ice, 1) \
  KEY(event_is_first_pufferfish_plus, 2) \
  KEY(event_is_first_snail_plus, 3) \
  KEY(event_is_first_hammerfish_plus, 4) \
  KEY(event_is_first_octopus_plus, 5) \
  KEY(event_first_pearl, 6) \
  KEY(event_first_may_buy_pufferfish, 7) \
  KEY(event_first_may_buy_hammerfish, 9) \
  KEY(event_first_may_buy_octopus, 10) \
  KEY(event_is_first_nextice, 11) \
  KEY(event_first_taken_ice, 12) \
  KEY(event_is_first_fire, 13) \
  KEY(event_is_first_bonus, 14) \
  KEY(event_first_not_inserted_ice, 15) \
  KEY(event_first_pearl_in_grid, 16) \
  KEY(event_is_first_crab, 17) \
  KEY(event_is_first_shark, 18) \
  KEY(event_is_first_bird, 19) \
  KEY(event_is_first_pufferfish, 20) \
  KEY(event_is_first_snail, 21) \
  KEY(event_is_first_hammerfish, 22) \
  KEY(event_is_first_octopus, 23) \
  KEY(event_is_first_bonus_appear, 24)

// Each key becomes a static int of HintRules, defined with its listed number.
#define VANTOREL_DEFINE_KEY(name, value) std::int32_t HintRules::name = value;
VANTOREL_HINT_KEYS(VANTOREL_DEFINE_KEY)
#undef VANTOREL_DEFINE_KEY

namespace {
// Free lane space is reported as a fraction of 43 slots: 43 free gives 1.0, and 21 gives about
// 0.49.
constexpr float kLaneSlots = 43.0f;
}  // namespace

std::int32_t HintRules::hint_main() {
#define VANTOREL_SET_KEY(name, value) name = value;
  // Restores every key to its listed number each time the start-up rule runs.
  VANTOREL_HINT_KEYS(VANTOREL_SET_KEY)
#undef VANTOREL_SET_KEY
  set_hint_font("FONT_DEFAULT");
  set_hint_color(255, 255, 0, 255);
  // The buy buttons answer almost at once, the wood, the use buttons and the fire soon.
  const std::int32_t delays[][2] = {{5, 10},   {7, 10},   {9, 10},   {11, 10},  {15, 50},
                                    {4, 150},  {6, 150},  {8, 150},  {10, 150}, {14, 180}};
  // Each pair is a control id and its hover delay in ms. Only anchors already registered are
  // reached; anchors made later keep kHoverDelay.
  for (const auto& [control, ms] : delays) set_control_pause(control, ms);
  return 0;
}

// Without a player every key reads as absent (0).
std::int32_t HintRules::is_in_custom_data(std::int32_t key) { return Player ? Player->IsInCustomData(key) : 0; }

std::int32_t HintRules::insert_custom_data(std::int32_t key) {
  // Without a player the key is not stored.
  if (Player) Player->InsertCustomData(key);
  return 0;
}

std::int32_t HintRules::show_hints() {
  if (!ProfileManager) return 0;
  const auto profile = ProfileManager->GetCurrentProfile();
  if (!profile) return 0;
  // Gives 0 when there is no profile manager or profile; only an exact 1 counts as on.
  return profile->IsShowHints() == 1 ? 1 : 0;
}

std::int32_t HintRules::get_level_number() {
  const auto level = gPlay ? gPlay->GetLevel() : nullptr;
  // Gives -1 when there is no play or no level.
  return level ? level->GetNumber() : -1;
}

std::int32_t HintRules::get_elements_count() { return Player ? Player->GetElementsNum() : 0; }

float HintRules::get_free_space() {
  // Without a player the lane reads as fully free (1.0).
  return Player ? static_cast<float>(Player->GetSpaceFree()) / kLaneSlots : 1.0f;
}

// Reads a single bit of the player's flags; the wood query below reads another.
std::int32_t HintRules::is_fire_used() { return Player && (Player->GetFlags() & CPlayerInfo::kFireUsed) ? 1 : 0; }

std::int32_t HintRules::is_wood_used() { return Player && (Player->GetFlags() & CPlayerInfo::kWoodUsed) ? 1 : 0; }

std::int32_t HintRules::is_bonus_level() { return Player ? Player->IsBonusLevel() : 0; }

std::int32_t HintRules::get_pearl_count() { return Player ? Player->GetPoints() : 0; }

std::int32_t HintRules::get_bonus_cost(std::int32_t type) { return CBonus::GetCost(type); }

std::int32_t HintRules::get_bonus_count(std::int32_t type) {
  // The rules' bonus type is converted to the player's bonus index before counting.
  return Player ? Player->GetBonusCount(CBonus::ConvertToPlayerBonuses(type)) : 0;
}

std::int32_t HintRules::get_fire_upgrade() { return Player ? Player->GetFireLevel() : 0; }

std::int32_t HintRules::get_fire_upgrade_cost(std::int32_t level) { return CFire::GetUpgradeCost(level); }

std::string HintRules::local_string(const std::string& id) { return GetLangTextStrID(id); }

std::int32_t HintRules::set_hint_font(const std::string& id) {
  CHint::SetTextFont(id);
  return 0;
}

std::int32_t HintRules::set_hint_color(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t a) {
  CHint::SetTextColor(r, g, b, a);
  return 0;
}

void HintRules::set_control_pause(std::int32_t controlId, std::int32_t ms) {
  if (HintContainer) HintContainer->SetControlPause(controlId, ms);
}

std::int32_t HintRules::add_hint_to_control(std::int32_t controlId, const std::string& textId, const TVector2& pos,
                                            std::int32_t width, std::int32_t height, float fadeMs, float showMs,
                                            std::int32_t pause, std::int32_t closeOnLeave) {
  // The anchor coordinates are truncated to whole pixels.
  const CHintPtr balloon = CHint::Create(TruncInt(pos.x), TruncInt(pos.y), width, height, textId, pause, fadeMs,
                                         showMs, closeOnLeave);
  // The balloon is made before the registry check; -1 comes back when there is no registry.
  return HintContainer ? HintContainer->AddHintToControl(controlId, balloon) : -1;
}

std::int32_t HintRules::add_image_to_hint(std::int32_t hintIndex, const std::string& imageId, std::int32_t x,
                                          std::int32_t y) {
  // Nothing happens when the registry is missing or no live balloon has that index.
  if (HintContainer) HintContainer->AddImageToHint(hintIndex, imageId, x, y);
  return 0;
}

TVector2Ptr HintRules::get_control_pos(std::int32_t controlId) {
  // Falls back to a fresh (0, 0) when there is no registry, as the registry does for an unknown
  // id.
  return HintContainer ? HintContainer->GetControlPos(controlId) : Vector2(0, 0);
}
