#pragma once
// The level's ending: on a timeline it fades the water lane, flashes and later fades the
// grid, drops its text ("Level Complete!", "Time Up!" or the game-won text) and melts the
// location; then it dies, which lets the level report its result. From break time on a
// click ends it at once.
#include <cstdint>
#include <memory>
#include <string>

#include "game/scenery/LevelEffect.h"
#include "game/scenery/TextDropEffect.h"

class CLevel;
class CPipeline;
class CEnvironment;
class CGrid;

class CLevelComplete : public CLevelEffect {
 public:
  static std::string g_DropWinText;
  static std::string g_DropTimeUpText;
  static std::string g_DropText;
  static std::int32_t g_StartMelt;
  static std::int32_t g_MeltTime;
  static std::int32_t g_StartFade;
  static std::int32_t g_FadeTime;
  static std::int32_t g_StartFlash;
  static std::int32_t g_MinFlashDelay;
  static std::int32_t g_MaxFlashDelay;
  static std::int32_t g_CompleteTime;
  static std::int32_t g_BreakTime;
  static TVector2Ptr g_DropCoords;
  static float g_StartVel;
  static std::int32_t g_DropTime;
  static std::int32_t g_GridFadeStart;
  static std::int32_t g_GridFadeTime;
  static std::int32_t g_StartDropLetters;
  static std::int32_t g_DropPause;

  float time = 0;
  std::int32_t meltStarted = 0;
  std::int32_t fadeStarted = 0;
  std::int32_t flashStarted = 0;
  std::int32_t gridFadeStarted = 0;
  CTextDropEffectPtr textEffect;
  CPipeline* pipeline = nullptr;
  CEnvironment* environment = nullptr;
  CGrid* grid = nullptr;
  std::string text;

  static std::shared_ptr<CLevelComplete> Create(CLevel* level, CPipeline* pipeline, CEnvironment* environment,
                                                CGrid* grid);
  void Update(float ms) override;
  void Draw() override;
  std::int32_t OnMouseDown(std::int32_t x, std::int32_t y, std::int32_t flag,
                           const std::shared_ptr<CCursor>& cursor) override;
};

// Reads the ending's constants, then the pearl flight's and the level start's.
void EndLevelEffectsIniter();
