// The road of a click on the play field: birds, pick-up from the lane, drop into the grid or
// back into the lane, the fire, and the pufferfish, octopus and hammerfish cursors.
#include "game/play/LevelInput.h"

#include "framework/gfx/Cursor.h"
#include "framework/platform/Input.h"
#include "game/foundation/Constants.h"
#include "game/foundation/StandIns_Play.h"
#include "game/play/Bonus.h"
#include "game/play/Cursor.h"
#include "game/play/Element.h"
#include "game/play/Fire.h"
#include "game/play/PlayerInfo.h"
#include "game/scenery/FadeImageEffect.h"
#include "game/scenery/FloatingScoreEffect.h"
#include "game/scenery/PearlEffect.h"
#include "game/scenery/SpreadEffect.h"

namespace {
// Uses the frame's mouse record when there is one, and the platform's position otherwise.
float FrameMouseX() { return gMouse ? gMouse->x : static_cast<float>(MouseX()); }
float FrameMouseY() { return gMouse ? gMouse->y : static_cast<float>(MouseY()); }
// Gives the score of the animal a piece carries, or 0 for a plain piece.
std::int32_t AnimalScore(const CElement& piece) {
  const CBonusPtr animal = piece.GetBonus();
  return animal ? CBonus::GetScore(animal->GetType()) : 0;
}
// One animal of that index is used up and marked as used; UseAnimal passes 0 for the pufferfish, 2
// for the hammerfish and 3 for the octopus.
void SpendAnimal(std::int32_t index) {
  if (!Player) return;
  Player->AddBonus(index, -1);
  Player->SetUsedBonus(index);
}
}  // namespace

void CLevel::ScoreAt(std::int32_t amount, const TVector2& pos) {
  // The floating score shows even when no player is loaded.
  if (Player) Player->AddScore(amount, 1);
  AddEffect(CFloatingScoreEffect::Create(amount, pos));
}

std::int32_t CLevel::MouseMove() {
  const auto mx = static_cast<std::int32_t>(FrameMouseX());
  const auto my = static_cast<std::int32_t>(FrameMouseY());
  pipeline->fire->OnMouseMove(mx, my);
  // Answers 1 when the pointer is over a bird.
  return birds->GetBird(mx, my) ? 1 : 0;
}

std::int32_t CLevel::MouseDown(std::int32_t button, std::int32_t held) {
  if (gPlay && gPlay->IsPaused()) return 0;
  // Holding a button acts only on its fresh press.
  const int hits = MouseHit(button);
  if (held == 1 && hits == 0) return 0;
  if (!Cursor) return 0;
  const auto mx = static_cast<std::int32_t>(FrameMouseX());
  const auto my = static_cast<std::int32_t>(FrameMouseY());
  // Effects see the click first, at the frame's position, through a copy, since handling it may
  // change the list.
  const std::list<CLevelEffectPtr> offered = effects;
  for (const CLevelEffectPtr& e : offered) e->OnMouseDown(mx, my, 1, Cursor);
  if (button == 2) Cursor->OnRightMouseDown();
  // A free cursor tries the lane pick-up first; a successful pick ends the click there, before the
  // fire sees it.
  if (Cursor->GetState() == CCursor::kFree && PickUp(mx, my)) return 1;
  pipeline->fire->OnMouseDown(mx, my, button);
  // The fire gets every click that picked nothing up; then a carried piece is dropped, or else an
  // animal cursor acts.
  if (Cursor->IsCarrying()) return Drop();
  return UseAnimal(mx, my);
}

std::int32_t CLevel::PickUp(std::int32_t mx, std::int32_t my) {
  // A bird is scored and dismissed whether or not a piece also lies under the pointer, and the
  // click goes on.
  if (CBirdPtr bird = birds->GetBird(mx, my)) {
    AddEffect(CFadeImageEffect::Create(bird->GetImage(), *bird->GetPos(), 500));
    ScoreAt(bird->GetScore(), *bird->GetPos());
    bird->OnClick();
  }
  CElementPtr piece = pipeline->FindElement(mx, my);
  if (!piece) return 0;
  Cursor->SetState(CCursor::kCarrying);
  Cursor->element = piece;
  piece->SetTremble(0);
  // Whether the piece was in the water must be read before the lane lets go of it.
  const std::int32_t inWater = pipeline->IsInWater(piece.get());
  if (!inWater && !pipeline->WasInserted(piece.get())) {
    // A catch in the air, neither in the water nor put back into the lane, scores, and the number
    // floats above the piece but never above y 30: pointer y 50 with an image centre of 40 gives
    // 10, which is raised to 30.
    float y = static_cast<float>(my) - piece->GetImageCenter()->y;
    if (y < 30.0f) y = 30.0f;
    ScoreAt(GetConstantInt("scores", "get_element_in_air"), TVector2{static_cast<float>(mx), y});
  }
  pipeline->RemoveElement(piece.get(), 0, 0);
  piece->OnPickUp(grid->IsElementFit(piece), inWater);
  return 1;
}

std::int32_t CLevel::Drop() {
  CElementPtr piece = Cursor->GetElement();
  if (!piece) return 0;
  // An ordinary carry returns the cursor to free; an octopus carry returns it to the octopus,
  // ready for another use.
  const std::int32_t afterDrop = Cursor->GetState() == CCursor::kCarrying ? CCursor::kFree : CCursor::kOctopus;
  const std::int32_t animalScore = AnimalScore(*piece);
  std::int32_t pearlTaken = 0;
  std::int32_t offPattern = 0;
  // The animal's score and the pearl are paid only when the grid takes the piece.
  if (grid->AddElement(piece, pearlTaken, offPattern)) {
    if (animalScore != 0) ScoreAt(animalScore, *piece->GetPos());
    // The pearl flies in the widget manager, not in the level.
    if (pearlTaken) CPearlEffect::PearlEffect(*piece->GetPos());
    Cursor->SetState(afterDrop);
    Cursor->element = nullptr;
    return 1;
  }
  const TVector2Ptr at = Cursor->Pos();
  // A refused piece goes back into the lane only on an ordinary level, when the grid reported it
  // off the pattern, the cursor is outside the fire and the lane takes it; otherwise it stays on
  // the cursor, and either way Drop answers 0.
  if (!IsBonus() && offPattern &&
      !pipeline->fire->IsInFire(static_cast<std::int32_t>(at->x), static_cast<std::int32_t>(at->y)) &&
      pipeline->InsertElement(piece, 90.0f, 30.0f)) {
    Cursor->SetState(afterDrop);
    Cursor->element = nullptr;
  }
  return 0;
}

std::int32_t CLevel::UseAnimal(std::int32_t mx, std::int32_t my) {
  const std::int32_t state = Cursor->GetState();
  // Only the three animal cursors act, and only while the player has at least one of the cursor's
  // animal.
  if (state != CCursor::kPufferfish && state != CCursor::kOctopus && state != CCursor::kHammerfish) return 0;
  if (!Player || Player->GetBonusCount(Cursor->GetBonus()) < 1) return 0;
  if (state == CCursor::kPufferfish) {
    TCell* cell = grid->GetCellByScreenPos(mx, my);
    if (!cell || !cell->free || !cell->pattern) return 0;
    std::int32_t pearl = 0;
    // The pufferfish fills one free pattern cell, as CompleteLevel does for all of them; a refused
    // fill spends nothing.
    if (!FillCell(*cell, pearl)) return 0;
    if (pearl) CPearlEffect::PearlEffect(*cell->center);
    Cursor->OnBonusUse();
    SpendAnimal(0);
    // Spending the last pufferfish leaves the mode as a right click would.
    if (Player->GetBonusCount(0) <= 0) Cursor->OnRightMouseDown();
    return 1;
  }
  if (state == CCursor::kOctopus) {
    // The octopus prefers a piece in the grid, and lifting one from there scores nothing.
    if (CElementPtr piece = grid->FindElement(mx, my)) {
      Cursor->OnBonusUse();
      SpendAnimal(3);
      Cursor->SetState(CCursor::kOctopusCarrying);
      Cursor->element = piece;
      piece->SetTremble(0);
      grid->RemoveElement(piece);
      return 1;
    }
    CElementPtr piece = pipeline->FindElement(mx, my);
    if (!piece) return 0;
    // A lane piece caught in the air scores as in PickUp, but placed by the cursor's position
    // rather than the click's.
    if (!pipeline->IsInWater(piece.get()) && !pipeline->WasInserted(piece.get())) {
      const TVector2Ptr at = Cursor->Pos();
      float y = at->y - piece->GetImageCenter()->y;
      if (y < 30.0f) y = 30.0f;
      ScoreAt(GetConstantInt("scores", "get_element_in_air"), TVector2{at->x, y});
    }
    Cursor->OnBonusUse();
    SpendAnimal(3);
    Cursor->SetState(CCursor::kOctopusCarrying);
    Cursor->element = piece;
    piece->SetTremble(0);
    pipeline->RemoveElement(piece.get(), 0, 0);
    return 1;
  }
  // Hammerfish: the lane's piece first, then the grid's.
  CElementPtr piece = pipeline->FindElement(mx, my);
  const bool fromLane = piece != nullptr;
  if (!piece) piece = grid->FindElement(mx, my);
  if (!piece) return 0;
  // The spread effect runs with 4000 for the piece, wherever it came from.
  AddEffect(CSpreadEffect::Create(piece, 4000, 1.0f, -1));
  Cursor->OnBonusUse();
  // Only a lane piece pays its animal's score, and it is removed with 1 as the last argument where
  // PickUp passes 0.
  if (fromLane) {
    const std::int32_t animalScore = AnimalScore(*piece);
    if (animalScore != 0) ScoreAt(animalScore, *piece->GetPos());
    pipeline->RemoveElement(piece.get(), 0, 1);
  } else {
    grid->RemoveElement(piece);
  }
  // The hammerfish cursor stays after use; Update leaves the mode once none are left.
  SpendAnimal(2);
  return 1;
}
