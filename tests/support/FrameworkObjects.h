#pragma once
// The framework's program-wide objects (ResManager, PakFiles, gFrameSync, gMouse,
// gWidgetManager, FPSCounter and gMusic), as a test found them once the framework has
// started: they come back, in reverse order of creation, when this ends.
#include <memory>

#include "framework/audio/MusicInterface.h"
#include "framework/core/FrameSync.h"
#include "framework/gfx/Cursor.h"
#include "framework/res/PakFiles.h"
#include "framework/res/ResManager.h"
#include "framework/widgets/WidgetManager.h"

class SavedFrameworkObjects {
 public:
  SavedFrameworkObjects();
  ~SavedFrameworkObjects();
  SavedFrameworkObjects(const SavedFrameworkObjects&) = delete;
  SavedFrameworkObjects& operator=(const SavedFrameworkObjects&) = delete;

  // Gives every one of them anew, as the framework's start-up leaves them in a new process;
  // that start-up runs once per process, so a second start of the game in one process
  // would otherwise build into the first one's widget manager and resources.
  void MakeFresh();

 private:
  bool started_;
  TResManagerPtr resManager_;
  std::shared_ptr<TPakFileList> pakFiles_;
  std::int32_t pakInited_;
  std::shared_ptr<TFrameSync> frameSync_;
  std::shared_ptr<TMouse> mouse_;
  std::shared_ptr<TWidgetmanager> widgetManager_;
  std::shared_ptr<TFPSCounter> fpsCounter_;
  CMusicInterfacePtr music_;
};
