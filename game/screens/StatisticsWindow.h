#pragma once
// The windows that end a level: the level-end statistics with the medals and the crown,
// and the constants both statistics windows share (group statistics_window).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/Values.h"
#include "framework/gfx/Font.h"
#include "framework/widgets/Dialog.h"
#include "game/screens/Medal.h"
#include "game/screens/Profiles.h"

class TDialogButton;

// The constants of group statistics_window, read once at start-up, and the drawing both
// statistics windows share.
class Statistics {
 public:
  static void StatIniter();

  static TVector2Ptr g_LevelScorePos;
  static TVector2Ptr g_ScorePos;
  static TVector2Ptr g_NewRecordPos;
  static TVector2Ptr g_TimePos;
  static TVector2Ptr g_TimeLeftPos;
  static TVector2Ptr g_AnimalsPos;
  static TVector2Ptr g_PearlsPos;
  static TVector2Ptr g_MedalsPos;
  static TVector2Ptr g_CrownPos;
  static float g_MedalsDelta;
  static CColorPtr g_MedalsDarkColor;
  static std::string g_Font;
  static std::string g_NewRecordFont;
  static std::int32_t g_ScoreSpeed;
  static std::int32_t g_PearlSpeed;
  static std::int32_t g_StartPearlScore;
  static std::int32_t g_PearlScoreDelta;
  static std::string g_NewRecord;
  static std::int32_t g_NewRecordPeriod;
  static std::int32_t g_NewRecordHeight;
  static std::int32_t g_PauseTime;
  static float g_TimeToScoreK;
  static std::int32_t g_TimeSpeed;

  // A time in ms as minutes and two-digit seconds: 65432 gives "1:05".
  static std::string FormatTime(float ms);
  enum Align { kCentred, kRight };
  // A value at the anchor inside the window at (wx, wy), in white.
  static void DrawValue(const TFontPtr& font, const std::string& text, float wx, float wy,
                        const TVector2Ptr& anchor, Align align);
  // In white: the player's total score, the level score, the level's time and pearls.
  static void DrawValues(const TFontPtr& font, float wx, float wy, std::int32_t levelScore);
  // "New Record!", pulsing once a period around `base` alpha (out of 255) by `swing`.
  static void DrawNewRecord(float wx, float wy, float elapsed, int base, int swing);
};

// The window of a won level: the level's numbers, then after a pause the medals earned,
// the crown on the last level (whose remaining pearls first count into the score), the
// high-score entry and the OK button.
class CStatisticWindow : public TDialog {
 public:
  static constexpr std::int32_t kOkId = 1;
  static constexpr std::int32_t kPauseMs = 700;

  std::array<CMedalPtr, 6> medals;  // sun, star, fish, crown; the last two stay empty
  std::shared_ptr<TDialogButton> okButton;
  TFontPtr font;
  std::int32_t newRecord = 0;
  std::int32_t levelScore = 0;
  std::int32_t level = 0;
  std::int32_t awarded = 0;
  std::int32_t pause = 0;
  float elapsed = 0;
  float pearlCarry = 0;
  std::int32_t pearlValue = 0;

  CStatisticWindow();
  static std::shared_ptr<CStatisticWindow> Create(std::int32_t level);

  void Update(float step) override;
  void Draw() override;
  void DePress(int id) override;
  void MouseMove(int dx, int dy) override;
  void AddedToManager() override;
  void MouseDown(int button) override;

 private:
  bool CountPearls(float step);
  void Award();
};
