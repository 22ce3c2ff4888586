#pragma once
// The window that ends a bonus level, won or lost: a win pays 1000 points and a pearl at
// once; after a pause the time left on the bonus clock counts down into score, then the
// total enters the high-score table and OK closes the window.
#include <cstdint>
#include <memory>

#include "framework/gfx/Font.h"
#include "framework/widgets/Dialog.h"

class TDialogButton;

class CBonusStatisticWindow : public TDialog {
 public:
  static constexpr std::int32_t kOkId = 1;
  static constexpr std::int32_t kWinScore = 1000;
  static constexpr std::int32_t kCountSoundMs = 4000;  // of bonus time per count sound

  std::shared_ptr<TDialogButton> okButton;
  TFontPtr font;
  std::int32_t newRecord = 0;
  float levelScore = 0;  // before the win's points
  std::int32_t timeLeft = 0;
  std::int32_t pause = 0;
  float elapsed = 0;
  std::int32_t countCarry = 0;  // ms counted since the last count sound
  // Time counted down so far and the points it has paid: each frame pays what the whole
  // count so far is worth less what was paid, so no frame's fraction is lost and the total
  // does not depend on the frame rate.
  std::int64_t countedMs = 0;
  std::int64_t paidScore = 0;

  CBonusStatisticWindow();
  static std::shared_ptr<CBonusStatisticWindow> Create(std::int32_t won, std::int32_t timeLeft);

  void Update(float step) override;
  void Draw() override;
  void DePress(int id) override;
  void AddedToManager() override;
};
