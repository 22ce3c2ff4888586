/*
 * Draws and updates the backdrop: a plain back picture and a dark overlay that fades in when the
 * current level's feedback band turns on and fades out when it turns off. DarkBackUpdate notices
 * band changes and moves the overlay's alpha at one full fade per second. BackUpdate then hides or
 * shows the back picture to match. Bonus levels and frames without a level change nothing.
 */
#include "game/scenery/Sky.h"

#include "game/foundation/ResourceBinding.h"
#include "game/foundation/StandIns_Play.h"
#include "game/play/Level.h"
#include "game/scenery/Feedback.h"

std::shared_ptr<TBack> m_Back;

TBack::TBack() : backImage(IMAGE_STANDARD_BACK), darkImage(IMAGE_STANDARD_BACK_DARK) {}

const TFeedback* TBack::Current() {
  if (!gPlay) return nullptr;
  const std::shared_ptr<CLevel> level = gPlay->GetLevel();
  return level ? level->feedback.get() : nullptr;
}

void TBack::Draw() {
  if (showBack == 1 && backImage) {
    // The solid blend draws the back without alpha; alpha blending is then restored for what
    // follows.
    SetBlend(SOLIDBLEND);
    DrawImage(backImage, 0, 0, 0);
    SetBlend(ALPHABLEND);
  }
  if (showDark == 1 && darkImage) {
    SetAlpha(darkAlpha);
    DrawImage(darkImage, 0, 0, 0);
    SetAlpha(1);
  }
}

void TBack::Update(float dt) {
  BackUpdate(dt);
  DarkBackUpdate(dt);
}

void TBack::BackUpdate(float dt) {
  const TFeedback* f = Current();
  if (!f || (f->level && f->level->IsBonus() != 0)) return;
  if (backPending != 1) return;
  if (f->band == 0) {
    showBack = 1;
    backPending = 0;
  } else if (f->bandSetAtOnce == 1) {
    showBack = 0;
    backPending = 0;
  } else {
    backTime += dt;
    // 1000 ms matches a full fade-in, so the back is hidden only once the overlay is opaque.
    if (backTime >= 1000) {
      backPending = 0;
      showBack = 0;
    }
  }
}

void TBack::DarkBackUpdate(float dt) {
  const TFeedback* f = Current();
  if (!f || (f->level && f->level->IsBonus() != 0)) return;
  // With fadeDirection 1, 500 ms of fading from 0 gives an alpha of 0.5.
  darkAlpha += static_cast<float>(fadeDirection) * dt / 1000.0f;
  if (darkAlpha >= 1) {
    darkAlpha = 1;
    showBack = 0;
    showDark = 1;
  } else if (darkAlpha <= 0) {
    darkAlpha = 0;
    showDark = 0;
    showBack = 1;
  }
  if (darkMode == 0 && f->band != 0) {
    darkMode = 1;
    showDark = 1;
    if (f->bandSetAtOnce == 1) {
      darkAlpha = 1;
      fadeDirection = 0;
    } else {
      darkAlpha = 0;
      fadeDirection = 1;
    }
    backPending = 1;
    backTime = 0;
  } else if (darkMode == 1 && f->band == 0) {
    darkMode = 0;
    if (f->bandSetAtOnce == 1) {
      showDark = 0;
      darkAlpha = 0;
      fadeDirection = 0;
    } else {
      showDark = 1;
      darkAlpha = 1;
      fadeDirection = -1;
    }
    backPending = 1;
    backTime = 0;
  }
}
