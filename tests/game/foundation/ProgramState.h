#pragma once
// The process-wide state that the game's start-up builds and the test worlds replace: the
// framework's and the game's program-wide objects, the resource handles, the constants,
// texts and layout roots, the logos, the per-user file names, the options and the quit
// handler. Kept as found while this lives and given back at its end, the game's objects first
// and in reverse start-up order, then the framework's. A test that starts the whole game
// calls MakeFresh first, so each start in one process builds as the only one in a new process.
#include <functional>
#include <initializer_list>
#include <vector>

#include "framework/core/MainLoop.h"
#include "framework/res/Manifest.h"
#include "framework/xml/XMLReader.h"
#include "game/foundation/Constants.h"
#include "game/foundation/HomeFolder.h"
#include "game/foundation/LangText.h"
#include "game/foundation/Options.h"
#include "game/foundation/ResourceBinding.h"
#include "game/foundation/Splash.h"
#include "game/foundation/Sprite.h"
#include "game/hints/HintControl.h"
#include "game/play/Cursor.h"
#include "game/play/Fire.h"
#include "game/play/Play.h"
#include "game/play/PlayerInfo.h"
#include "game/scenery/Sky.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/LayoutBuilders.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Map.h"
#include "game/screens/Profiles.h"
#include "game/screens/RecordTable.h"
#include "support/FrameworkObjects.h"

class SavedProgramState {
 public:
  SavedProgramState() {
    // In start-up order.
    Keep(Constants::XMLConstants);
    Keep(TDialogHelper::XML);
    Keep(TDialogHelper::XML2);
    Keep(CImage::m_ResMan);
    Keep(LangList);
    Keep(RecordTable);
    Keep(HintContainer);
    Keep(CFire::m_FireHint);
    Keep(CFire::m_WoodHint);
    Keep(GAME_DATA_PATH);
    Keep(OptionsFileName);
    Keep(CProfileManager::DataFilePath);
    Keep(CProfileManager::DataFileName);
    Keep(ProfileManager);
#define VANTOREL_KEEP_HANDLE(id) Keep(id);
#define VANTOREL_KEEP_SCOPE(SCOPE) \
  SCOPE(VANTOREL_KEEP_HANDLE, VANTOREL_KEEP_HANDLE, VANTOREL_KEEP_HANDLE, VANTOREL_KEEP_HANDLE)
    VANTOREL_KEEP_SCOPE(VANTOREL_SCOPE_INIT)
    VANTOREL_KEEP_SCOPE(VANTOREL_SCOPE_SOUND)
    VANTOREL_KEEP_SCOPE(VANTOREL_SCOPE_MUSIC)
    VANTOREL_KEEP_SCOPE(VANTOREL_SCOPE_MAINMENU)
    VANTOREL_KEEP_SCOPE(VANTOREL_SCOPE_GAME)
    VANTOREL_KEEP_SCOPE(VANTOREL_SCOPE_GENERAL)
#undef VANTOREL_KEEP_SCOPE
#undef VANTOREL_KEEP_HANDLE
    Keep(TOptions::FullScreen, false);
    Keep(TOptions::SoundVolume, false);
    Keep(TOptions::MusicVolume, false);
    Keep(branch_image);
    Keep(branch_pos);
    Keep(Player);
    Keep(gPlay);
    Keep(m_Back);
    Keep(Cursor);
    Keep(gMap);
    Keep(gMainMenu);
    Keep(gHelpWindow);
    Keep(gQuitRequestHandler);
  }
  ~SavedProgramState() {
    for (auto it = restore_.rbegin(); it != restore_.rend(); ++it) (*it)();
  }
  SavedProgramState(const SavedProgramState&) = delete;
  SavedProgramState& operator=(const SavedProgramState&) = delete;

  // Everything as a new process has it before the game's start-up: the framework's objects
  // new, the game's objects, handles and layout roots empty.
  void MakeFresh() {
    for (auto it = clear_.rbegin(); it != clear_.rend(); ++it) (*it)();
    framework_.MakeFresh();
  }

 private:
  template <class T>
  void Keep(T& global, bool clear = true) {
    restore_.push_back([&global, value = global] { global = value; });
    if (clear) clear_.push_back([&global] { global = T{}; });
  }

  SavedFrameworkObjects framework_;  // made first, given back last
  std::vector<std::function<void()>> restore_, clear_;
};

// What a test world loads once per test program: the shipped constants, texts and layout
// roots, and the resources of some scopes in a resource manager of the world's own. Loading
// leaves the process as it found it; PutInPlace sets the globals to them for one test.
struct WorldResources {
  TResManagerPtr manager;
  qxXMLnodePtr constants, gui, mainmenu;
  std::vector<LangDat> texts;

  void Load(std::initializer_list<const char*> scopes) {
    SavedProgramState loading;
    loading.MakeFresh();
    Constants::Load();
    InitLang();
    constants = Constants::XMLConstants;
    texts = LangList;
    gui = qxReadXML("properties/gui.xml", 1);
    mainmenu = qxReadXML("properties/mainmenu.xml", 1);
    AddRes("properties/res.xml");
    for (const char* scope : scopes) ResManager->LoadScope(scope);
    manager = ResManager;
  }
  void PutInPlace() const {
    ResManager = manager;
    Constants::XMLConstants = constants;
    LangList = texts;
    TDialogHelper::XML = gui;
    TDialogHelper::XML2 = mainmenu;
  }
};
