/*
 * Tracks the pointer's role in play: free, carrying a piece, or holding an animal whose picture
 * replaces the system cursor. SetState switches the role and the images. Update follows the mouse
 * each frame and finishes an animal's release once its one-shot animation ends. The right button
 * and the wheel rotate a carried piece.
 */
#include "game/play/Cursor.h"

#include <algorithm>

#include "framework/gfx/AnimImage.h"
#include "framework/gfx/Cursor.h"
#include "framework/platform/Input.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/ResourceBinding.h"
#include "game/play/Play.h"
#include "game/play/PlayerInfo.h"

CCursorPtr Cursor;

CCursorPtr CCursor::Cursor() {
  auto c = std::make_shared<CCursor>();
  c->state = kFree;
  c->hitTest = 0;
  c->clip = 0;
  return c;
}

// Sets state directly, so no sound plays and the system cursor is left as it is.
void CCursor::Clear() {
  state = 0;
  bonusImage = std::make_shared<CImage>();
  element = nullptr;
  pos = Vector2(0, 0);
  lastWheel = 0;
}

std::int32_t CCursor::GetBonus() const {
  switch (state) {
    case kHammerfish: return CPlayerInfo::kHammerfish;
    case kPufferfish: return CPlayerInfo::kPufferfish;
    case kOctopus: return CPlayerInfo::kOctopus;
    default: return -1;
  }
}

void CCursor::ReleaseAnimalImage() {
  if (gMouse) gMouse->SetCursor(1);
  bonusImage->anim = nullptr;
}

void CCursor::SetState(std::int32_t s) {
  if (s != state) {
    if (s == kFree || s == kCarrying) {
      if (state != kFree && state != kCarrying) PlayGameSound(SOUND_BONUS_OFF);
      // While the use animation plays the animal stays; Update finishes the change.
      if (!bonusImage->IsAnimatingOnce() && gMouse && gMouse->GetCursor() == 0) ReleaseAnimalImage();
      if (s == kFree) element = nullptr;
    } else {
      bonusImage->flags |= CImage::FLAG_HOLD | CImage::FLAG_CENTRED;
      if (gMouse) gMouse->SetCursor(0);
      const char* id = s == kHammerfish   ? "IMAGE_GUI_CURSOR_HAMMERFISH"
                       : s == kPufferfish ? "IMAGE_GUI_CURSOR_PUFFERFISH"
                                          : "IMAGE_GUI_CURSOR_OCTOPUS";
      bonusImage->anim = TAnimImage::Load2(id, -1);
    }
  }
  state = s;
}

void CCursor::OnRightMouseDown() {
  if (IsCarrying()) {
    if (element && !element->IsRotating()) {
      element->RotateClockwise();
      PlayGameSound(SOUND_ELEMENT_ROTATION);
    }
    return;
  }
  // With nothing carried, the right button cancels an animal state back to free.
  SetState(kFree);
}

// A negative change turns the piece clockwise and a positive one counterclockwise, one step
// whatever the size of the change.
void CCursor::OnMouseWheel(std::int32_t delta) {
  if (!IsCarrying() || !element || element->IsRotating()) return;
  if (delta < 0)
    element->RotateClockwise();
  else
    element->RotateCounterclockwise();
  PlayGameSound(SOUND_ELEMENT_ROTATION);
}

void CCursor::PlaceCarried() {
  // Caps x at kRightLimit minus the image centre's x; with a centre of 40, the piece stops at
  // kRightLimit − 40.
  const float limit = kRightLimit - element->GetImageCenter()->x;
  element->SetPos(TVector2{std::min(pos->x, limit), pos->y});
}

void CCursor::Update(float step) {
  // lastWheel is not updated while the game is paused, so wheel turns made then come out as one
  // rotation on the first frame after the pause.
  if (gPlay && gPlay->IsPaused()) return;
  pos->x = static_cast<float>(MouseX());
  pos->y = static_cast<float>(MouseY());
  if (state == kFree && bonusImage->anim && !bonusImage->IsAnimatingOnce()) ReleaseAnimalImage();
  const std::int32_t delta = MouseZ() - lastWheel;
  if (delta != 0) OnMouseWheel(delta);
  lastWheel = MouseZ();
  if (IsCarrying() && element) {
    PlaceCarried();
    element->Update(step);
  }
  bonusImage->Update(step);
}

void CCursor::Draw() {
  if (IsCarrying() && element) {
    // Placed again here so the piece is drawn at the capped position even on frames that Update
    // skipped.
    PlaceCarried();
    element->Draw();
  }
  if (bonusImage->anim && bonusImage->anim->image)
    bonusImage->Draw(static_cast<int>(pos->x), static_cast<int>(pos->y));
}
