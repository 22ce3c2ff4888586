/*
 * Reads the statistics_window constants into the Statistics statics, draws the numbers both
 * statistics windows share, and runs the level-end window. StatIniter must run before Create,
 * which reads the medal and crown positions. Create places the medals and shows those already
 * owned; AddedToManager adds OK, disabled. Each Update animates the medals and waits out the
 * pause, then on the last level turns pearls into score, then calls Award once, which shows and
 * stores the new medals and crown, enters the high-score row and enables OK, whose press sets the
 * result.
 */
#include "game/screens/StatisticsWindow.h"

#include <algorithm>
#include <cmath>

#include "framework/gfx/AnimImage.h"
#include "framework/gfx/GraphicsState.h"
#include "framework/platform/Input.h"
#include "framework/res/ResManager.h"
#include "framework/widgets/DialogButton.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/Constants.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/LangText.h"
#include "game/foundation/ResourceBinding.h"
#include "game/foundation/Sprite.h"
#include "game/play/PlayerInfo.h"
#include "game/screens/LayoutBuilders.h"
#include "game/screens/RecordTable.h"

// Empty or zero until StatIniter fills them.
TVector2Ptr Statistics::g_LevelScorePos;
TVector2Ptr Statistics::g_ScorePos;
TVector2Ptr Statistics::g_NewRecordPos;
TVector2Ptr Statistics::g_TimePos;
TVector2Ptr Statistics::g_TimeLeftPos;
TVector2Ptr Statistics::g_AnimalsPos;
TVector2Ptr Statistics::g_PearlsPos;
TVector2Ptr Statistics::g_MedalsPos;
TVector2Ptr Statistics::g_CrownPos;
float Statistics::g_MedalsDelta = 0;
CColorPtr Statistics::g_MedalsDarkColor;
std::string Statistics::g_Font;
std::string Statistics::g_NewRecordFont;
std::int32_t Statistics::g_ScoreSpeed = 0;
std::int32_t Statistics::g_PearlSpeed = 0;
std::int32_t Statistics::g_StartPearlScore = 0;
std::int32_t Statistics::g_PearlScoreDelta = 0;
std::string Statistics::g_NewRecord;
std::int32_t Statistics::g_NewRecordPeriod = 0;
std::int32_t Statistics::g_NewRecordHeight = 0;
std::int32_t Statistics::g_PauseTime = 0;
float Statistics::g_TimeToScoreK = 0;
std::int32_t Statistics::g_TimeSpeed = 0;

void Statistics::StatIniter() {
  const std::string g = "statistics_window";
  g_LevelScorePos = GetConstantVector2(g, "level_score_pos");
  g_ScorePos = GetConstantVector2(g, "score_pos");
  g_NewRecordPos = GetConstantVector2(g, "new_record_pos");
  g_TimePos = GetConstantVector2(g, "time_pos");
  g_TimeLeftPos = GetConstantVector2(g, "time_left_pos");
  g_AnimalsPos = GetConstantVector2(g, "animals_pos");
  g_PearlsPos = GetConstantVector2(g, "pearls_pos");
  g_MedalsPos = GetConstantVector2(g, "medals_pos");
  g_CrownPos = GetConstantVector2(g, "crown_pos");
  g_MedalsDelta = GetConstantFloat(g, "medals_delta");
  g_MedalsDarkColor = GetConstantColor(g, "medals_dark_color");
  g_Font = GetConstantString(g, "font");
  g_NewRecordFont = GetConstantString(g, "new_record_font");
  g_ScoreSpeed = GetConstantInt(g, "score_speed");
  g_PearlSpeed = GetConstantInt(g, "pearl_speed");
  g_StartPearlScore = GetConstantInt(g, "pearl_score");
  g_PearlScoreDelta = GetConstantInt(g, "pearl_score_delta");
  g_NewRecord = GetLangTextStrID(GetConstantString(g, "new_record"));
  // Divided by when the pulse is drawn.
  g_NewRecordPeriod = GetConstantIntAtLeast(g, "new_record_period", 1, 900);
  g_NewRecordHeight = GetConstantInt(g, "new_record_height");
  g_PauseTime = GetConstantInt(g, "pause_time");
  g_TimeToScoreK = GetConstantFloat(g, "time_to_score_k");
  g_TimeSpeed = GetConstantInt(g, "time_speed");
}

// Truncates to whole seconds and does not wrap minutes: 59999 gives "0:59", 3725000 gives "62:05".
std::string Statistics::FormatTime(float ms) {
  const int s = static_cast<int>(ms / 1000.0f);
  const int sec = s % 60;
  return std::to_string(s / 60) + ":" + (sec < 10 ? "0" : "") + std::to_string(sec);
}

void Statistics::DrawValue(const TFontPtr& font, const std::string& text, float wx, float wy,
                           const TVector2Ptr& anchor, Align align) {
  if (!anchor) return;
  const int w = font ? font->StringWidth(text) : static_cast<int>(TextWidth(text));
  const int ax = static_cast<int>(anchor->x);
  // Centred text is split around the anchor, right-aligned text ends on it: anchor x 300 and width
  // 80 start at 260 or 220.
  const int left = align == kCentred ? ax - w / 2 : ax - w;
  DrawText(text, wx + static_cast<float>(left), wy + static_cast<float>(static_cast<int>(anchor->y)));
}

void Statistics::DrawNewRecord(float wx, float wy, float elapsed, int base, int swing) {
  constexpr float kScale = 0.4f;
  constexpr double kPi = 3.14159265358979323846;
  const TFontPtr font = ResManager ? ResManager->GetFont(g_NewRecordFont) : nullptr;
  // The push and pop keep this font, scale and alpha from reaching later drawing.
  PushGraphicsState();
  SetImageFont(font);
  SetColor(255, 255, 255);
  SetOrigin(0, 0);
  SetScale(kScale, kScale);
  const double period = static_cast<double>(g_NewRecordPeriod);
  // Phase runs 0 to 1 over each period; with base 180 and swing 74, as Draw passes, alpha moves
  // between 106 and 254 out of 255, peaking a quarter period in.
  const double phase = std::fmod(static_cast<double>(elapsed), period) / period;
  SetAlpha(static_cast<float>((base + swing * std::sin(2 * kPi * phase)) / 255.0));
  const int textW = font ? font->StringWidth(g_NewRecord) : 0;
  const int fontH = font ? font->GetHeight() : 0;
  // Half the scaled width centres the text on the anchor's x; a quarter of the scaled height moves
  // it down. Without the font both are 0.
  const int dx = static_cast<int>(kScale * static_cast<float>(textW)) / 2;
  const int dy = static_cast<int>(kScale * static_cast<float>(fontH)) / 4;
  DrawText(g_NewRecord, wx + g_NewRecordPos->x - static_cast<float>(dx),
           wy + g_NewRecordPos->y + static_cast<float>(dy));
  PopGraphicsState();
}

void Statistics::DrawValues(const TFontPtr& font, float wx, float wy, std::int32_t levelScore) {
  SetImageFont(font);
  SetColor(255, 255, 255);
  SetAlpha(1);
  SetOrigin(0, 0);
  // Player must be set; Draw returns before calling when it is not.
  const StatisticInfo& stats = Player->GetStatistic();
  DrawValue(font, std::to_string(Player->GetScore()), wx, wy, g_ScorePos, kCentred);
  DrawValue(font, std::to_string(levelScore), wx, wy, g_LevelScorePos, kCentred);
  DrawValue(font, FormatTime(stats.time), wx, wy, g_TimePos, kRight);
  DrawValue(font, std::to_string(stats.points), wx, wy, g_PearlsPos, kRight);
}

namespace {

// controlId goes to CMedal::Create; bit is this medal's flag in the profile's per-level medal
// mask, the values 4, 2 and 1 letting all three fit together.
struct MedalSpec {
  TImagePtr* image;
  std::int32_t controlId;
  std::int32_t bit;
  TSoundPtr* sound;
};

// Sun, star, fish: from right to left.
const MedalSpec kMedals[] = {
    {&IMAGE_GUI_MEDALS_SUN, 16, 4, &SOUND_MEDAL1},
    {&IMAGE_GUI_MEDALS_STAR, 17, 2, &SOUND_MEDAL2},
    {&IMAGE_GUI_MEDALS_FISH, 18, 1, &SOUND_MEDAL3},
};
// kCrownSlot indexes medals; kGap spaces the delays of medals shown in one award, and the crown
// waits kCrownDelay after the last of them.
constexpr int kCrownSlot = 3;
constexpr std::int32_t kFade = 80, kGap = 280, kCrownDelay = 500;

CImagePtr MedalImage(const char* id) {
  auto image = std::make_shared<CImage>();
  image->SetImage(TAnimImage::Load2(id, -1));
  return image;
}

std::int32_t LastLevel() { return CCampaign::EnumLevels() - 1; }

}  // namespace

CStatisticWindow::CStatisticWindow() { id = "statistics_window"; }

std::shared_ptr<CStatisticWindow> CStatisticWindow::Create(std::int32_t lvl) {
  auto w = std::make_shared<CStatisticWindow>();
  w->font = ResManager ? ResManager->GetFont(Statistics::g_Font) : nullptr;
  // The level's score is taken here, before any pearls count into the total.
  w->levelScore = Player ? Player->GetStatistic().score : 0;
  w->level = lvl;
  w->pause = kPauseMs;
  w->pearlValue = Statistics::g_StartPearlScore;
  const CProfilePtr profile = ProfileManager ? ProfileManager->GetCurrentProfile() : nullptr;
  const std::int32_t owned = profile ? profile->GetMedals(lvl) : 0;
  const char* ids[] = {"IMAGE_GUI_MEDALS_SUN", "IMAGE_GUI_MEDALS_STAR", "IMAGE_GUI_MEDALS_FISH"};
  // Each medal moves left by its own width, stands with its bottom on the medals' y, then x moves
  // by the delta: x 600, widths 50 and delta 10 place sun, star and fish at 550, 510 and 470.
  float x = Statistics::g_MedalsPos->x;
  const float y = Statistics::g_MedalsPos->y;
  for (int slot = 0; slot < 3; ++slot) {
    const CImagePtr image = MedalImage(ids[slot]);
    const TVector2Ptr size = image->GetDimensions();
    x -= size->x;
    image->SetPos(static_cast<int>(x), static_cast<int>(y - size->y));
    image->RandomizeTime();
    w->medals[slot] = CMedal::Create(image, Statistics::g_MedalsDarkColor, kMedals[slot].controlId);
    x += Statistics::g_MedalsDelta;
    // A medal already owned shows at once, with no fade, delay or sound.
    if (owned & kMedals[slot].bit) w->medals[slot]->Show(0, 0, nullptr);
  }
  const CImagePtr crown = MedalImage("IMAGE_GUI_MEDALS_CROWN");
  crown->AddFlags(16);
  crown->SetPos(static_cast<int>(Statistics::g_CrownPos->x), static_cast<int>(Statistics::g_CrownPos->y));
  crown->RandomizeTime();
  w->medals[kCrownSlot] = CMedal::Create(crown, CColor::Create(0, 0, 0, 0), 19);
  if (profile && profile->HasCrown()) w->medals[kCrownSlot]->Show(0, 0, nullptr);
  return w;
}

void CStatisticWindow::AddedToManager() {
  auto self = std::static_pointer_cast<TWindow>(shared_from_this());
  okButton = AddButton(self, "ok", kOkId, 1);
  AddLabels(self);
  // The flag alone: the button still takes the mouse, but ignores presses.
  if (okButton) okButton->disabled = 1;
}

// Medals animate every frame; the rest waits for the pause, counted down in the same units as
// step, then for the pearl count, and Award runs once since it sets awarded.
void CStatisticWindow::Update(float step) {
  TDialog::Update(step);
  elapsed += step;
  for (const CMedalPtr& m : medals) {
    if (m) m->Update(step);
  }
  pause = static_cast<std::int32_t>(static_cast<float>(pause) - step);
  if (pause > 0) return;
  if (CountPearls(step)) return;
  if (!awarded) Award();
}

// The last level turns the player's pearls into score, each worth more than the one
// before. True while pearls are left to count.
bool CStatisticWindow::CountPearls(float step) {
  if (!Player || Player->GetPoints() <= 0 || level < LastLevel()) return false;
  // Pearls per second gather as a fraction: speed 20 and 16 ms steps add 0.32 a frame, so the
  // first pearl goes on the fourth frame; n never exceeds the pearls left.
  pearlCarry += static_cast<float>(Statistics::g_PearlSpeed) * step / 1000.0f;
  const std::int32_t n = std::min(static_cast<std::int32_t>(pearlCarry), Player->GetPoints());
  if (n > 0) {
    Player->AddPoints(-n);
    pearlCarry -= static_cast<float>(n);
    PlayGameSound(SOUND_COUNT);
    // Each pearl is worth the current value, which then rises by the delta and carries over to
    // later frames: start 100 and delta 10 make three pearls 100, 110 and 120.
    for (std::int32_t i = 0; i < n; ++i) {
      Player->AddScore(pearlValue, 0);
      pearlValue += Statistics::g_PearlScoreDelta;
    }
  }
  return true;
}

void CStatisticWindow::Award() {
  awarded = 1;
  const CProfilePtr profile = ProfileManager ? ProfileManager->GetCurrentProfile() : nullptr;
  if (profile && Player) {
    const StatisticInfo& stats = Player->GetStatistic();
    const std::int32_t owned = profile->GetMedals(level);
    // Sun when feedback is 0, star when bonusUsed is 0, fish when animalMissed is 0, in kMedals
    // order; only medals not yet owned appear and are stored.
    const bool earned[] = {stats.feedback == 0, stats.bonusUsed == 0, stats.animalMissed == 0};
    std::int32_t delay = 0;
    for (int slot = 0; slot < 3; ++slot) {
      if (!earned[slot] || (owned & kMedals[slot].bit)) continue;
      medals[slot]->Show(kFade, delay, *kMedals[slot].sound);
      // With sun and fish new, they show at delays 0 and 280, and a crown at 560 plus 500, so
      // 1060.
      delay += kGap;
      profile->AddMedals(level, kMedals[slot].bit);
    }
    if (level >= LastLevel() && !profile->HasCrown()) {
      medals[kCrownSlot]->Show(kFade, delay + kCrownDelay, SOUND_MEDAL1);
      profile->AddCrown();
    }
    // The row counts the medals and the crown just won.
    if (RecordTable && RecordTable->AddRecord(profile, Player->GetScore()) != -1) {
      // AddRecord gave a place, so the score entered the table; newRecord starts the pulsing
      // banner in Draw.
      Player->SetInHighscore();
      newRecord = 1;
      // The medals went to the file as they came; the new row goes now.
      ProfileManager->SaveProfiles();
    }
  }
  // OK, if present, is enabled even without a profile or player, so the window can be closed.
  if (okButton) okButton->disabled = 0;
}

void CStatisticWindow::Draw() {
  TDialog::Draw();
  // Medals and values are drawn in window coordinates from here; without a player only the medals
  // and banner appear.
  SetOrigin(x, y);
  for (const CMedalPtr& m : medals) {
    if (m) m->Draw();
  }
  if (newRecord) Statistics::DrawNewRecord(x, y, elapsed, 180, 74);
  if (!Player) return;
  Statistics::DrawValues(font, x, y, levelScore);
  Statistics::DrawValue(font, std::to_string(Player->GetStatistic().animalsReleased), x, y,
                        Statistics::g_AnimalsPos, Statistics::kRight);
}

void CStatisticWindow::MouseMove(int dx, int dy) {
  const int mx = MouseX() - static_cast<int>(x);
  const int my = MouseY() - static_cast<int>(y);
  for (const CMedalPtr& m : medals) {
    if (m) m->OnMouseMove(mx, my);
  }
  TDialog::MouseMove(dx, dy);
}

void CStatisticWindow::MouseDown(int button) {
  if (MouseHit(1) > 0) {
    const int sx = MouseX(), sy = MouseY();
    for (const CMedalPtr& m : medals) {
      // A medal that takes the click ends the handling; it receives both window and screen
      // coordinates.
      if (m && m->OnMouseClick(sx - static_cast<int>(x), sy - static_cast<int>(y), sx, sy)) return;
    }
  }
  TDialog::MouseDown(button);
}

void CStatisticWindow::DePress(int pressed) {
  if (okButton && pressed == okButton->id) result = 1;
}
