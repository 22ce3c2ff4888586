/*
 * SavedProgramState copies program-wide values through Keep as it is built, and its destructor
 * restores them newest first. MakeFresh clears them all and then builds new framework objects.
 * EmptyFramework clears only the framework objects. WorldResources loads constants, texts, dialog
 * XML and resource scopes into fresh objects and keeps them, and PutInPlace later installs them in
 * the globals.
 */
#include "support/ProgramState.h"

#include "framework/audio/MusicInterface.h"
#include "framework/core/FrameSync.h"
#include "framework/core/MainLoop.h"
#include "framework/core/Startup.h"
#include "framework/gfx/Cursor.h"
#include "framework/platform/Graphics.h"
#include "framework/res/Manifest.h"
#include "framework/res/PakFiles.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/xml/XMLReader.h"
#include "game/foundation/Constants.h"
#include "game/foundation/HomeFolder.h"
#include "game/foundation/Options.h"
#include "game/foundation/ResourceBinding.h"
#include "game/foundation/Splash.h"
#include "game/foundation/Sprite.h"
#include "game/hints/HintControl.h"
#include "game/play/Cursor.h"
#include "game/play/Fire.h"
#include "game/play/Play.h"
#include "game/play/PlayerInfo.h"
#include "game/scenery/Location.h"
#include "game/scenery/Sky.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/LayoutBuilders.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Map.h"
#include "game/screens/Profiles.h"
#include "game/screens/RecordTable.h"

SavedProgramState::SavedProgramState() {
  // The framework's start-up runs once per process; a process whose framework has started has
  // its objects, whatever test ran first.
  Framework::FrameWork();
  // In start-up order.
  Keep(ResManager);
  Keep(PakFiles);
  Keep(PakInited);
  Keep(gFrameSync);
  Keep(gMouse);
  Keep(gWidgetManager);
  Keep(FPSCounter);
  Keep(gMusic);
  // Marks where the framework objects' clear actions end, so EmptyFramework can clear just those.
  frameworkObjects_ = clear_.size();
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
// Each scope macro gets Keep in all four slots, so every handle those scopes declare is kept.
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
  // A fresh resource manager holds no location's pictures.
  KeepFrom(CLocation::g_LastLoadedLocation, -1);
}

// Remembers the screen's state so the destructor undoes only what came after. It ends graphics if
// they had not started, or otherwise closes a screen that was not open.
SavedProgramState::Screen::Screen() : wasStarted(GraphicsStarted()), wasOpen(GraphicsOpen()) {}

SavedProgramState::Screen::~Screen() {
  if (!wasStarted) EndGraphics();
  else if (!wasOpen) CloseGraphics();
}

SavedProgramState::~SavedProgramState() {
  // Runs newest first, so the framework objects come back last, in reverse start-up order.
  for (auto it = restore_.rbegin(); it != restore_.rend(); ++it) (*it)();
}

void SavedProgramState::EmptyFramework() {
  // k runs down from frameworkObjects_ - 1 to 0. The test k-- > 0 stops at zero without wrapping
  // the unsigned index.
  for (std::size_t k = frameworkObjects_; k-- > 0;) clear_[k]();
}

void SavedProgramState::MakeFresh() {
  // Every clear runs, newest first, before anything is rebuilt.
  for (auto it = clear_.rbegin(); it != clear_.rend(); ++it) (*it)();
  ResManager = std::make_shared<TResManager>();
  CreatePakFiles();
  gFrameSync = std::make_shared<TFrameSync>();
  gMouse = std::make_shared<TMouse>();
  gWidgetManager = std::make_shared<TWidgetmanager>();
  FPSCounter = std::make_shared<TFPSCounter>();
  gMusic = std::make_shared<CMusicInterface>();
}

void WorldResources::Load(std::initializer_list<const char*> scopes) {
  // loading's destructor restores every kept value when Load returns. The loaded state therefore
  // survives only in this object's members until PutInPlace.
  SavedProgramState loading;
  loading.MakeFresh();
  Constants::Load();
  InitLang();
  constants = Constants::XMLConstants;
  texts = LangList;
  gui = qxReadXML("properties/gui.xml", 1);
  mainmenu = qxReadXML("properties/mainmenu.xml", 1);
  AddRes("properties/res.xml");
  // Scopes load into the fresh ResManager in the order given.
  for (const char* scope : scopes) ResManager->LoadScope(scope);
  manager = ResManager;
}

void WorldResources::PutInPlace() const {
  ResManager = manager;
  Constants::XMLConstants = constants;
  LangList = texts;
  TDialogHelper::XML = gui;
  TDialogHelper::XML2 = mainmenu;
}
