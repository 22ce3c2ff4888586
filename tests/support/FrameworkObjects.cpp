#include "support/FrameworkObjects.h"

#include "framework/core/Startup.h"

SavedFrameworkObjects::SavedFrameworkObjects()
    : resManager_(ResManager),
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
  Framework::FrameWork();  // the modules start once per process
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
