#include "support/FrameworkObjects.h"

#include "framework/core/Startup.h"

namespace {
// The framework's start-up, which runs once per process, is run before anything is kept: a
// process whose framework has started has its objects, whatever test ran first.
bool Started() {
  Framework::FrameWork();
  return true;
}
}  // namespace

SavedFrameworkObjects::SavedFrameworkObjects()
    : started_(Started()),
      resManager_(ResManager),
      pakFiles_(PakFiles),
      pakInited_(PakInited),
      frameSync_(gFrameSync),
      mouse_(gMouse),
      widgetManager_(gWidgetManager),
      fpsCounter_(FPSCounter),
      music_(gMusic) {}

SavedFrameworkObjects::~SavedFrameworkObjects() {
  gMusic = music_;
  FPSCounter = fpsCounter_;
  gWidgetManager = widgetManager_;
  gMouse = mouse_;
  gFrameSync = frameSync_;
  PakInited = pakInited_;
  PakFiles = pakFiles_;
  ResManager = resManager_;
}

void SavedFrameworkObjects::MakeFresh() {
  gMusic = nullptr;
  FPSCounter = nullptr;
  gWidgetManager = nullptr;
  gMouse = nullptr;
  gFrameSync = nullptr;
  ResManager = std::make_shared<TResManager>();
  CreatePakFiles();
  PakInited = 0;
  gFrameSync = std::make_shared<TFrameSync>();
  gMouse = std::make_shared<TMouse>();
  gWidgetManager = std::make_shared<TWidgetmanager>();
  FPSCounter = std::make_shared<TFPSCounter>();
  gMusic = std::make_shared<CMusicInterface>();
}
