#pragma once
// The process-wide state that the game's start-up builds and the test worlds replace: the
// framework's and the game's program-wide objects, the resource handles, the constants,
// texts and layout roots, the logos, the per-user file names, the options, the quit handler
// and the location whose pictures are loaded, and whether the screen is open. Kept as found
// while this lives and given back at its end, the game's objects first and in reverse
// start-up order, then the framework's, then the screen: a screen the game opened is closed
// again, and the video system stopped when it had not run (a child forked later could not
// draw with the driver's threads gone). A test that starts the whole game calls MakeFresh
// first, so each start in one process builds as the only one in a new process.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/res/ResManager.h"
#include "framework/xml/XMLNode.h"
#include "game/foundation/LangText.h"

class SavedProgramState {
 public:
  SavedProgramState();
  ~SavedProgramState();
  SavedProgramState(const SavedProgramState&) = delete;
  SavedProgramState& operator=(const SavedProgramState&) = delete;

  // Everything as a new process has it before the game's start-up: the framework's objects
  // (ResManager, PakFiles, gFrameSync, gMouse, gWidgetManager, FPSCounter and gMusic) new, the
  // game's objects, handles and layout roots empty. The framework's own start-up runs once
  // per process, so a second start of the game would otherwise build into the first one's
  // widget manager and resources.
  void MakeFresh();
  // The framework's objects as before its start-up: no resource manager (the game looks no
  // picture up), no framework mouse (the level reads the platform's), no widget manager.
  void EmptyFramework();

 private:
  template <class T>
  void Keep(T& global, bool clear = true) {
    restore_.push_back([&global, value = global] { global = value; });
    if (clear) clear_.push_back([&global] { global = T{}; });
  }
  // Kept, and set to the value it has at program start.
  template <class T>
  void KeepFrom(T& global, T atStart) {
    restore_.push_back([&global, value = global] { global = value; });
    clear_.push_back([&global, atStart] { global = atStart; });
  }

  struct Screen {
    Screen();
    ~Screen();
    bool wasStarted, wasOpen;
  };
  Screen screen_;  // closed, when it was, after everything else is back
  std::vector<std::function<void()>> restore_, clear_;
  std::size_t frameworkObjects_ = 0;  // the first clear_ entries
};

// What a test world loads once per test program: the shipped constants, texts and layout
// roots, and the resources of some scopes in a resource manager of the world's own. Loading
// leaves the process as it found it; PutInPlace sets the globals to them for one test.
struct WorldResources {
  TResManagerPtr manager;
  qxXMLnodePtr constants, gui, mainmenu;
  std::vector<LangDat> texts;

  void Load(std::initializer_list<const char*> scopes);
  void PutInPlace() const;
};
