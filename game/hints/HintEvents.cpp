/*
 * Each hook chooses a sound from the event's details and plays it. It then calls the matching
 * HintRules function only when Player exists. Piece sounds are picked by size group, derived from
 * the piece's type id. Click sounds depend on the control id, its disabled flag and what the
 * cursor carries. on_end_level plays a sound and calls no rule.
 */
#include "game/hints/HintEvents.h"

#include "game/foundation/GameSound.h"
#include "game/foundation/ResourceBinding.h"
#include "game/hints/HintRules.h"
#include "game/play/Bonus.h"
#include "game/play/Cursor.h"
#include "game/play/Element.h"
#include "game/play/Level.h"
#include "game/play/PlayerInfo.h"

namespace {

constexpr std::int32_t kFillerType = 14;  // the single-triangle filler piece
constexpr std::int32_t kLastLevel = 59;   // the campaign's last level, 0-based

// The piece-size group of a type id: 1 small, 2 middle, 3 large.
int SizeGroup(const CElement& piece) {
  const std::int32_t type = piece.GetId();
  // Types 0, 1 and 14 are small, 2 to 6 are middle, and everything else is large. For example,
  // type 5 gives 2 and type 9 gives 3.
  if (type <= 1 || type == kFillerType) return 1;
  return type <= 6 ? 2 : 3;
}

const TSoundPtr& BySize(const CElement& piece, const TSoundPtr& small, const TSoundPtr& middle,
                        const TSoundPtr& large) {
  const int group = SizeGroup(piece);
  return group == 1 ? small : group == 2 ? middle : large;
}

// A piece without a bonus counts as type 0, which the insert hook treats as plain.
std::int32_t BonusTypeOf(const CElement& piece) { return piece.GetBonus() ? piece.GetBonus()->GetType() : 0; }

// The rules keep what they show in the player's state.
bool RulesCanRun() { return Player != nullptr; }

// Returns null when the click should be silent.
const TSoundPtr* ClickSound(std::int32_t controlId, const CCursor& cursor, std::int32_t disabled) {
  // The fire is checked before the disabled test. The burn sound needs a carried piece and an
  // enabled fire; otherwise the plain fire click plays, even when disabled.
  if (controlId == 14) return cursor.IsCarrying() && disabled == 0 ? &SOUND_BURN_ELEMENT : &SOUND_FIRE_CLICK;
  // Every other disabled control shares the disabled sound.
  if (disabled != 0) return &SOUND_BUTTON_DISABLED;
  switch (controlId) {
    case 2:
    case 3:
      return &SOUND_BUTTON_CLICK;
    case 6:
      return &SOUND_BONUS_SNAIL;
    case 1:
      return &SOUND_NEXTICE_CLICK;
    case 5:
    case 7:
    case 9:
    case 11:
      return &SOUND_BUY_BONUS;
    case 15:
      // The wood stays silent while the cursor is not free.
      if (cursor.GetState() != CCursor::kFree) return nullptr;
      // The disabled sound plays when pearls fall short of the next fire level's cost. For
      // example, at fire level 2 the cost of level 3 is compared with the pearl count.
      return HintRules::get_pearl_count() <
                     HintRules::get_fire_upgrade_cost(HintRules::get_fire_upgrade() + 1)
                 ? &SOUND_BUTTON_DISABLED
                 : &SOUND_WOOD_CLICK;
    default:
      return &SOUND_BONUS_BUTTON_CLICK;
  }
}

}  // namespace

void HintEvents::on_drop_element(std::int32_t controlId, const CElement& piece) {
  PlayGameSound(BySize(piece, SOUND_DROP_ELEMENT1, SOUND_DROP_ELEMENT2, SOUND_DROP_ELEMENT3));
  if (RulesCanRun()) HintRules::hint_on_drop_element(controlId, piece);
}

void HintEvents::on_pickup_element(std::int32_t controlId, const CElement& piece, std::int32_t fits,
                                   std::int32_t inWater) {
  // A piece caught while falling (inWater 0) gets the sky sound whatever its size.
  PlayGameSound(inWater == 1 ? BySize(piece, SOUND_PICKUP_ELEMENT1, SOUND_PICKUP_ELEMENT2, SOUND_PICKUP_ELEMENT3)
                             : SOUND_PICKUP_ELEMENT_IN_SKY);
  if (RulesCanRun()) HintRules::hint_on_pickup_element(controlId, piece, fits);
}

void HintEvents::on_insert_element(std::int32_t controlId, const CElement& piece, std::int32_t ok) {
  // A refusal sounds first, even for a piece carrying a bonus.
  if (ok == 0) {
    PlayGameSound(SOUND_ELEMENT_CANNOT_INSERT);
  } else if (BonusTypeOf(piece) != 0) {
    PlayGameSound(SOUND_ELEMENT_WITH_BONUS);
  } else {
    PlayGameSound(BySize(piece, SOUND_ELEMENT_INSERTED1, SOUND_ELEMENT_INSERTED2, SOUND_ELEMENT_INSERTED3));
  }
  if (RulesCanRun()) HintRules::hint_on_insert_element(controlId, piece, ok);
}

void HintEvents::on_mouse_hold(std::int32_t controlId, std::int32_t x, std::int32_t y, std::int32_t disabled) {
  if (RulesCanRun()) HintRules::hint_on_mouse_hold(controlId, x, y, disabled);
}

void HintEvents::on_mouse_click(std::int32_t controlId, std::int32_t x, std::int32_t y,
                                const std::shared_ptr<CCursor>& cursor, std::int32_t disabled) {
  // The sound and the rule both depend on what the player has in hand.
  if (!cursor) return;
  // With no sound chosen the click stays silent, but the rule below still runs.
  if (const TSoundPtr* sound = ClickSound(controlId, *cursor, disabled)) PlayGameSound(*sound);
  // The enabled menu and help buttons act at once; no hint gets in their way.
  if ((controlId == 2 || controlId == 3) && disabled == 0) return;
  if (RulesCanRun()) HintRules::hint_on_mouse_click(controlId, x, y, cursor.get(), disabled);
}

void HintEvents::on_pearl_count_changed(std::int32_t controlId, std::int32_t pearls, std::int32_t fromGrid) {
  PlayGameSound(fromGrid == 0 ? SOUND_PEARL_ADDED_FROM_SCORE : SOUND_PEARL_ADDED_FROM_GRID);
  if (RulesCanRun()) HintRules::hint_on_pearl_count_changed(controlId, pearls);
}

void HintEvents::on_end_level(const CLevel& level) {
  // Any level state other than lost or won plays nothing.
  if (level.GetState() == CLevel::kLost) {
    PlayGameSound(SOUND_LOSE_LEVEL);
  } else if (level.GetState() == CLevel::kWon) {
    // Only the 0-based level 59 plays the game-won sound.
    PlayGameSound(level.GetNumber() == kLastLevel ? SOUND_WIN_GAME : SOUND_WIN_LEVEL);
  }
}
