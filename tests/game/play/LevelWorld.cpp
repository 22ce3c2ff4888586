/*
 * Runs one level for tests inside the lane world. SetUp keeps a copy of the fire table, reads the
 * constants, texts and fire data, and makes the play screen and cursor; Build or BuildOnly then
 * makes the level and restarts the state log. Frame steps the level itself, or leaves that to the
 * widget manager once ShowScreen has run, and always ends in Record. TearDown lets go of the level
 * and puts the campaign and fire table back.
 */
#include "LevelWorld.h"

#include "framework/platform/Input.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/Constants.h"
#include "game/scenery/LevelComplete.h"

void LevelWorld::SetUp() {
  LaneWorld::SetUp();
  // Taken before CFire::LoadData so TearDown can put the table back as it was found.
  savedFire_ = CFire::m_FireInfo;
  Constants::Load();
  // The level's titles are texts: their length sets how long the intro runs.
  LangList.clear();
  InitLang();
  CFire::LoadData();
  gPlay = std::make_shared<CPlay>();
  Cursor = CCursor::Cursor();
  EndLevelEffectsIniter();
}

void LevelWorld::TearDown() {
  if (gPlay) gPlay->level = nullptr;
  level = nullptr;
  CCampaign::LoadFrom({});
  CFire::m_FireInfo = savedFire_;
  LaneWorld::TearDown();
}

void LevelWorld::ShowScreen() {
  gMouse = std::make_shared<TMouse>();
  gPlay->Resize(0, 0, 1024, 768);
  gWidgetManager->AddWidget(gPlay);
  gWidgetManager->AddWidget(Cursor);
  screen_ = true;
}

void LevelWorld::Build(int n) {
  level = std::make_shared<CLevel>();
  level->pipeline->water->anim = StillWave();
  gPlay->level = level;
  level->LoadLevel(n);
  states = {level->GetState()};
  endingSeen = false;
}

void LevelWorld::BuildOnly(const CLevelInfoPtr& record) {
  CCampaign::LoadFrom({});
  record->number = 0;
  CCampaign::m_LevelsInfo.push_back(record);
  Build(0);
}

void LevelWorld::Frame(float ms) {
  input.Poll();
  if (screen_) {
    gMouse->Update();
    clock.Advance(static_cast<std::int64_t>(ms));
    gWidgetManager->Update(ms);
  } else {
    clock.Advance(static_cast<std::int64_t>(ms));
    for (int b = 1; b <= 3; ++b)
      if (MouseDown(b)) level->MouseDown(b, 1);
    Cursor->Update(ms);
    level->MouseMove();
    level->Update(ms, ms);
  }
  Record();
}

void LevelWorld::Record() {
  if (!level || states.empty()) return;
  // Only a change is appended, so playing, playing, ending logs two entries.
  if (states.back() != level->GetState()) states.push_back(level->GetState());
  for (const CLevelEffectPtr& e : level->effects) endingSeen = endingSeen || std::dynamic_pointer_cast<CLevelComplete>(e);
}

void LevelWorld::Frames(int n, float ms) {
  for (int k = 0; k < n; ++k) Frame(ms);
}

void LevelWorld::PastIntro() {
  // Capped at 1000 frames, 20 s at the default step, so a level that never starts still ends the
  // loop.
  for (int k = 0; k < 1000 && !level->IsStarted(); ++k) Frame();
}

void LevelWorld::ClickAt(float x, float y, int button) {
  // Presses reach the level before the cursor follows the mouse, so the pointer is there
  // one frame before the press.
  input.MoveMouse(static_cast<int>(x), static_cast<int>(y));
  Frame();
  input.ClickMouse(button);
  Frame();
}
