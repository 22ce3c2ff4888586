/*
 * Runs the end-of-bonus-level tally. Create pays the win bonus at once and records the level score
 * from before it. AddedToManager must run before updates, because it makes the OK button,
 * disabled. Update then goes through three phases: it waits out the pause, counts the remaining
 * time into score, and finally enables OK and offers the total to the record table a single time.
 * Draw shows the stored level score and the shrinking time, and DePress turns an OK press into the
 * result.
 */
#include "game/screens/BonusStatisticsWindow.h"

#include "framework/res/ResManager.h"
#include "framework/widgets/DialogButton.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/ResourceBinding.h"
#include "game/screens/Profiles.h"
#include "game/play/PlayerInfo.h"
#include "game/screens/LayoutBuilders.h"
#include "game/screens/RecordTable.h"
#include "game/screens/StatisticsWindow.h"

CBonusStatisticWindow::CBonusStatisticWindow() { id = "bonus_statistics_window"; }

std::shared_ptr<CBonusStatisticWindow> CBonusStatisticWindow::Create(std::int32_t won,
                                                                     std::int32_t left) {
  auto w = std::make_shared<CBonusStatisticWindow>();
  w->font = ResManager ? ResManager->GetFont(Statistics::g_Font) : nullptr;
  // This is read before the win's points below are added, so the level score shown leaves them
  // out.
  w->levelScore = Player ? static_cast<float>(Player->GetStatistic().score) : 0;
  w->timeLeft = left;
  w->pause = Statistics::g_PauseTime;
  if (won != 0 && Player) {
    Player->AddScore(kWinScore, 1);
    Player->AddPoints(1);
  }
  return w;
}

void CBonusStatisticWindow::AddedToManager() {
  auto self = std::static_pointer_cast<TWindow>(shared_from_this());
  okButton = AddButton(self, "ok", kOkId, 1);
  // The flag alone: the button still takes the mouse, but ignores presses.
  if (okButton) okButton->disabled = 1;
  AddLabels(self);
}

void CBonusStatisticWindow::Update(float step) {
  elapsed += step;
  TDialog::Update(step);
  // The pause is truncated to whole milliseconds each frame: a pause of 1000 after a 16.7 ms step
  // becomes 983.
  pause = static_cast<std::int32_t>(static_cast<float>(pause) - step);
  if (pause > 0) return;
  if (timeLeft > 0) {
    // d is the bonus time counted this frame, scaled from the real step by the speed and clamped
    // to what is left.
    std::int32_t d = static_cast<std::int32_t>(step / 1000.0f * static_cast<float>(Statistics::g_TimeSpeed));
    if (d > timeLeft) d = timeLeft;
    timeLeft -= d;
    countedMs += d;
    // The factor as stored (a 32-bit float just below 0.01): 1000 ms pay 9 points.
    const double k = static_cast<double>(Statistics::g_TimeToScoreK);
    const auto due = static_cast<std::int64_t>(static_cast<double>(countedMs) * k);
    // Only the growth of the truncated total is paid. With the stored factor, 1500 counted ms are
    // due 14 points; 500 more make 19, so that frame pays 5.
    if (due > paidScore && Player) Player->AddScore(static_cast<std::int32_t>(due - paidScore), 1);
    paidScore = due;
    countCarry += d;
    if (countCarry >= kCountSoundMs) {
      PlayGameSound(SOUND_COUNT);
      // The modulo keeps the overshoot, so the count sounds stay 4000 counted ms apart even when a
      // frame crosses the mark.
      countCarry %= kCountSoundMs;
    }
    // OK is enabled one frame at the earliest after the clock reaches 0.
    return;
  }
  // The disabled flag marks the phase: after the first pass it is 0, so this block never runs
  // again and the record is added once.
  if (!okButton || okButton->disabled != 1) return;
  okButton->disabled = 0;
  const CProfilePtr profile = ProfileManager ? ProfileManager->GetCurrentProfile() : nullptr;
  // A result of -1 from AddRecord means the score did not enter the table.
  if (RecordTable && Player && RecordTable->AddRecord(profile, Player->GetScore()) != -1) {
    newRecord = 1;
    // As after a level: the high-scores window then marks the row.
    Player->SetInHighscore();
    if (ProfileManager) ProfileManager->SaveProfiles();
  }
}

void CBonusStatisticWindow::Draw() {
  TDialog::Draw();
  // elapsed, summed from the first update, is passed as the banner's clock.
  if (newRecord) Statistics::DrawNewRecord(x, y, elapsed, 200, 54);
  if (!Player) return;
  Statistics::DrawValues(font, x, y, static_cast<std::int32_t>(levelScore));
  Statistics::DrawValue(font, Statistics::FormatTime(static_cast<float>(timeLeft)), x, y,
                        Statistics::g_TimeLeftPos, Statistics::kRight);
}

void CBonusStatisticWindow::DePress(int pressed) {
  PlayGameSound(SOUND_BUTTON_CLICK);
  // Every press plays the click, but only OK sets the result.
  if (okButton && pressed == okButton->id) result = 1;
}
