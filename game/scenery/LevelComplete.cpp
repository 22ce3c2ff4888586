/*
 * Runs the end-of-level sequence from static timings that EndLevelEffectsIniter reads. Create
 * picks the message. Update advances one clock and starts each stage (melt, lane fade, grid flash,
 * grid fade, text drop) once, when the clock passes that stage's start. The effect dies at
 * g_CompleteTime, or on a click after g_BreakTime. The environment, lane and grid are borrowed
 * pointers, and any of them may be null.
 */
#include "game/scenery/LevelComplete.h"

#include "game/foundation/Campaign.h"
#include "game/foundation/Constants.h"
#include "game/foundation/LangText.h"
#include "game/foundation/ResourceBinding.h"
#include "game/play/Level.h"
#include "game/scenery/PearlEffect.h"
#include "game/scenery/StartLevel.h"

std::string CLevelComplete::g_DropWinText;
std::string CLevelComplete::g_DropTimeUpText;
std::string CLevelComplete::g_DropText;
std::int32_t CLevelComplete::g_StartMelt = 0;
std::int32_t CLevelComplete::g_MeltTime = 0;
std::int32_t CLevelComplete::g_StartFade = 0;
std::int32_t CLevelComplete::g_FadeTime = 0;
std::int32_t CLevelComplete::g_StartFlash = 0;
std::int32_t CLevelComplete::g_MinFlashDelay = 0;
std::int32_t CLevelComplete::g_MaxFlashDelay = 0;
std::int32_t CLevelComplete::g_CompleteTime = 0;
std::int32_t CLevelComplete::g_BreakTime = 0;
TVector2Ptr CLevelComplete::g_DropCoords = Vector2(0, 0);
float CLevelComplete::g_StartVel = 0;
std::int32_t CLevelComplete::g_DropTime = 0;
std::int32_t CLevelComplete::g_GridFadeStart = 0;
std::int32_t CLevelComplete::g_GridFadeTime = 0;
std::int32_t CLevelComplete::g_StartDropLetters = 0;
std::int32_t CLevelComplete::g_DropPause = 0;

void EndLevelEffectsIniter() {
  using C = CLevelComplete;
  const char* const g = "level_complete_effect";
  // The constants hold text ids; the stored strings are what those ids resolve to in the current
  // language.
  C::g_DropWinText = GetLangTextStrID(GetConstantString(g, "drop_win_text"));
  C::g_DropTimeUpText = GetLangTextStrID(GetConstantString(g, "drop_time_up_text"));
  C::g_DropText = GetLangTextStrID(GetConstantString(g, "drop_text"));
  C::g_StartMelt = GetConstantInt(g, "start_melt");
  C::g_MeltTime = GetConstantInt(g, "melt_time");
  C::g_StartFade = GetConstantInt(g, "start_fade");
  C::g_FadeTime = GetConstantInt(g, "fade_time");
  C::g_StartFlash = GetConstantInt(g, "start_flash");
  C::g_MinFlashDelay = GetConstantInt(g, "min_flash_delay");
  C::g_MaxFlashDelay = GetConstantInt(g, "max_flash_delay");
  C::g_CompleteTime = GetConstantInt(g, "complete_time");
  C::g_BreakTime = GetConstantInt(g, "break_time");
  const TVector2Ptr coords = GetConstantVector2(g, "drop_coords");
  // A missing drop_coords falls back to the origin, so Update can dereference g_DropCoords without
  // a check.
  C::g_DropCoords = coords ? coords : Vector2(0, 0);
  C::g_StartVel = GetConstantFloat(g, "start_vel");
  C::g_DropTime = GetConstantInt(g, "drop_time");
  C::g_GridFadeStart = GetConstantInt(g, "grid_fade_start");
  C::g_GridFadeTime = GetConstantInt(g, "grid_fade_time");
  C::g_StartDropLetters = GetConstantInt(g, "start_drop");
  C::g_DropPause = GetConstantInt(g, "drop_pause");
  CPearlEffect::Initer();
  CStartLevel::Initer();
}

std::shared_ptr<CLevelComplete> CLevelComplete::Create(CLevel* level, CPipeline* pipeline,
                                                       CEnvironment* environment, CGrid* grid) {
  auto e = std::make_shared<CLevelComplete>();
  e->pipeline = pipeline;
  e->environment = environment;
  e->grid = grid;
  // The campaign's last level shows the win text. A bonus level shows the time-up text only when
  // its time ran out with the grid not full. Every other ending, including a null level, shows the
  // plain text.
  if (level && level->GetNumber() == CCampaign::EnumLevels() - 1)
    e->text = g_DropWinText;
  else if (level && level->IsBonus() != 0 && level->GetTimeLeft() <= 0 && !(grid && grid->IsFull() != 0))
    e->text = g_DropTimeUpText;
  else
    e->text = g_DropText;
  return e;
}

void CLevelComplete::Update(float ms) {
  time += ms;
  // Dying does not return early: stages due in the same frame still start, and the text effect is
  // still updated.
  if (time >= static_cast<float>(g_CompleteTime)) SetDead(1);
  // Each flag makes its stage fire only once however many frames pass its start; one long frame
  // can start several stages together.
  if (meltStarted == 0 && time >= static_cast<float>(g_StartMelt)) {
    meltStarted = 1;
    if (environment) environment->Melt(g_MeltTime);
  }
  if (fadeStarted == 0 && time >= static_cast<float>(g_StartFade)) {
    fadeStarted = 1;
    if (pipeline) pipeline->Fade(g_FadeTime);
  }
  if (flashStarted == 0 && time >= static_cast<float>(g_StartFlash)) {
    flashStarted = 1;
    if (grid) grid->Flash(g_MinFlashDelay, g_MaxFlashDelay);
  }
  if (gridFadeStarted == 0 && time >= static_cast<float>(g_GridFadeStart)) {
    gridFadeStarted = 1;
    if (grid) grid->Fade(g_GridFadeTime);
  }
  // The text starts one font height above the top at the drop x and falls to the drop y; once
  // textEffect is set it is never started again.
  if (!textEffect && time >= static_cast<float>(g_StartDropLetters)) {
    textEffect = CTextDropEffect::TextDropEffect(FONT_BIG);
    const auto h = static_cast<float>(FONT_BIG ? FONT_BIG->GetHeight() : 0);
    textEffect->Start(text, TVector2{g_DropCoords->x, -h}, g_DropCoords->y, CColor::Create(255, 255, 255, 255),
                      g_StartVel, g_DropTime, g_DropPause);
  }
  if (textEffect) textEffect->Update(ms);
}

std::int32_t CLevelComplete::OnMouseDown(std::int32_t, std::int32_t, std::int32_t, const std::shared_ptr<CCursor>&) {
  // Before break time the press is left to others (0); after it, the effect ends at once and
  // claims the press.
  if (time < static_cast<float>(g_BreakTime)) return 0;
  SetDead(1);
  return 1;
}

void CLevelComplete::Draw() {
  if (textEffect) textEffect->Draw();
}
