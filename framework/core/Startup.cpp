#include "framework/core/Startup.h"

#include <malloc.h>

#include <memory>

#include "framework/audio/MusicInterface.h"
#include "framework/core/FrameSync.h"
#include "framework/gfx/Cursor.h"
#include "framework/gfx/GifLoader.h"
#include "framework/res/PakFiles.h"
#include "framework/res/ResManager.h"
#include "framework/widgets/WidgetManager.h"

namespace {

int gStarted = 0;  // bit 0: the start-up has run
int gCreated = 0;  // one bit per program-wide object, set once it exists

enum : int {
  kResManager = 1 << 0,
  kPakFiles = 1 << 1,
  kFrameSync = 1 << 2,
  kMouse = 1 << 3,
  kWidgetManager = 1 << 4,
  kFPSCounter = 1 << 5,
  kMusic = 1 << 6,
};

template <typename Make>
void CreateOnce(int bit, Make make) {
  if (gCreated & bit) return;
  make();
  gCreated |= bit;
}

}  // namespace

void Framework::FrameWork() {
  if (gStarted & 1) return;
  gStarted |= 1;
  // The software renderer takes and frees megabytes at the top of the heap in every busy
  // frame; handing them back to the system each time and faulting them in again cost more
  // than the drawing. Freed memory at the top is given back only beyond this much.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  // One heap for every thread: the picture decoders and the renderer's threads would each
  // keep an arena of their own, holding freed megabytes the others cannot reuse.
  mallopt(M_ARENA_MAX, 1);
  // The platform's clock, audio and screen start on first use; the graphics-state stack and
  // the colour globals exist from program start. Of the modules, only the GIF decoder has
  // something to start: it joins the pixmap loaders, in front of PNG and JPEG.
  InitGIFLoader();

  CreateOnce(kResManager, [] { ResManager = std::make_shared<TResManager>(); });
  CreateOnce(kPakFiles, [] { CreatePakFiles(); });
  CreateOnce(kFrameSync, [] { gFrameSync = std::make_shared<TFrameSync>(); });
  CreateOnce(kMouse, [] { gMouse = std::make_shared<TMouse>(); });
  CreateOnce(kWidgetManager, [] { gWidgetManager = std::make_shared<TWidgetmanager>(); });
  CreateOnce(kFPSCounter, [] { FPSCounter = std::make_shared<TFPSCounter>(); });
  CreateOnce(kMusic, [] { gMusic = std::make_shared<CMusicInterface>(); });
}
