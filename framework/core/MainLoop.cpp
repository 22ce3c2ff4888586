/*
 * Runs the game one frame at a time. FrameWorkRun resets the game clock and the timing, then calls
 * FrameWorkStep until gFrameWorkRun is 0. Each step reads the mouse and the timing before any
 * update, so widgets and music see this frame's mouse and step.
 */
#include "framework/core/MainLoop.h"

#include "framework/audio/MusicInterface.h"
#include "framework/core/FrameSync.h"
#include "framework/gfx/Cursor.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/Input.h"
#include "framework/platform/System.h"
#include "framework/widgets/WidgetManager.h"

int gFrameWorkRun = 0;
void (*gQuitRequestHandler)() = nullptr;

void FrameWorkRun() {
  gFrameWorkRun = 1;
  SetBlend(ALPHABLEND);
  GameTime = 0;
  if (gFrameSync) gFrameSync->Init();
  if (FPSCounter) FPSCounter->lastSecond = static_cast<int>(Millisecs());
  while (gFrameWorkRun != 0) FrameWorkStep();
}

void FrameWorkStep() {
  Cls();
  if (gMouse) gMouse->Update();
  if (gFrameSync) gFrameSync->Update();
  if (FPSCounter) FPSCounter->GetFPS();
  GameTime = static_cast<float>(Millisecs());
  // Both updates get the same step, so widget motion and music fades advance together.
  const float step = gFrameSync ? gFrameSync->step : 0.0f;
  if (gWidgetManager) gWidgetManager->Update(step);
  if (gMusic) gMusic->Update(step);
  if (gWidgetManager) gWidgetManager->Draw();
  if (gMouse) gMouse->Draw();
  PollSystem();
  if (gQuitRequestHandler && Input().QuitRequested()) gQuitRequestHandler();
  Flip();
}
