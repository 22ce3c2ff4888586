#include "game/foundation/Startup.h"

#include "framework/audio/MusicInterface.h"
#include "framework/core/MainLoop.h"
#include "framework/core/Startup.h"
#include "framework/gfx/Cursor.h"
#include "framework/platform/Embedded.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/System.h"
#include "framework/res/Manifest.h"
#include "framework/res/ResManager.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/xml/XMLReader.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/Constants.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/HomeFolder.h"
#include "game/foundation/LangText.h"
#include "game/foundation/Options.h"
#include "game/foundation/ResourceBinding.h"
#include "game/play/Cursor.h"
#include "game/play/Fire.h"
#include "game/play/PieceGenerator.h"
#include "game/foundation/Splash.h"
#include "game/foundation/Sprite.h"
#include "game/hints/Hints.h"
#include "game/play/Level.h"
#include "game/play/Play.h"
#include "game/play/Bonus.h"
#include "game/play/PlayerInfo.h"
#include "game/screens/InfoPanel.h"
#include "game/screens/Map.h"
#include "game/screens/Profiles.h"
#include "game/scenery/FloatingScoreEffect.h"
#include "game/scenery/LevelComplete.h"
#include "game/scenery/Sky.h"
#include "game/screens/LayoutBuilders.h"
#include "game/screens/RecordTable.h"
#include "game/screens/StatisticsWindow.h"
#include "game/play/ElementType.h"
#include "game/screens/HelpWindow.h"
#include "game/scenery/BirdController.h"
#include "game/scenery/Sun.h"
#include "game/scenery/Zoo.h"
#include "game/screens/MainMenu.h"

namespace {

// A long-lived screen covers the whole screen and joins the widget manager.
template <class Screen>
std::shared_ptr<Screen> AddScreen(std::shared_ptr<Screen> screen) {
  screen->Resize(0, 0, GraphicsWidth(), GraphicsHeight());
  gWidgetManager->AddWidget(screen);
  return screen;
}

}  // namespace

int StartGame() {
  // 1. Every embedded file, under its lower-case relative path.
  RegisterEmbeddedFiles();
  // 2-3. The platform's modules and the framework's program-wide objects: ResManager,
  // PakFiles, gFrameSync, gMouse, gWidgetManager, FPSCounter and gMusic.
  Framework::FrameWork();
  // 4. Class-level start values. The lists and vectors of the data-driven classes start
  // empty by their own definitions; the three XML roots are read here.
  Constants::Load();
  TDialogHelper::XML = qxReadXML("properties/gui.xml", 1);
  TDialogHelper::XML2 = qxReadXML("properties/mainmenu.xml", 1);
  // 5. The sprite finds its pictures through the resource manager.
  CImage::m_ResMan = ResManager;
  // 6. The drawing layer is OpenGL only: nothing to choose.
  // 7. The language texts.
  LangList.clear();
  InitLang();
  // 8. The four logo slots start empty (Splash).
  // 9. Named constants into class-level fields.
  BonusEffectConstantIniter();
  GridConstantIniter();
  CFloatingScoreEffect::Initer();
  EndLevelEffectsIniter();
  Statistics::StatIniter();
  CRecord::Constants();
  // 10. The high-score table, then the hint registry.
  RecordTable = std::make_shared<CRecordTable>();
  HintContainer = std::make_shared<CHintContainer>();
  // 11. The hint anchors of the fire and of the wood.
  CFire::m_FireHint = CHintControl::Create(14);
  CFire::m_WoodHint = CHintControl::Create(15);
  // 12-13. The per-user folder and the options file's name; the folder is made when
  // missing.
  PrepareUserFolder();
  // 14. The profile manager, which names its files after the per-user folder.
  ProfileManager = std::make_shared<CProfileManager>();
  // 15. The window's title is the game's name (the screen layer gives it every window).
  // 16. The resource manifest declares its scopes; nothing loads yet.
  AddRes("properties/res.xml");
  // 17. The loading screen's two pictures.
  ResManager->LoadScope("Init");
  ResExtractInitScope();
  // 18. The options, written with the defaults when missing.
  TOptions::Load();
  // 19. The screen, full screen or windowed.
  if (TOptions::FullScreen == 1) TOptions::SetFullScreen();
  else TOptions::SetWindowed();
  if (!GraphicsOpen()) return 1;
  // 20. The logos and their places.
  PreLoad();
  // 21. The loading screen, drawn while the start-up scopes load and bind.
  LoadResources();
  // 22. The six music tracks.
  InitMusic();
  // 23. The custom cursor's pictures.
  gMouse->SetCursorImage(1, "IMAGE_GUI_CURSOR_NORMAL");
  gMouse->SetCursorImage(2, "IMAGE_GUI_CURSOR_TEXT");
  gMouse->SetCursorImage(3, "IMAGE_GUI_CURSOR_DRAG");
  gMouse->SetCursorImage(4, "IMAGE_GUI_CURSOR_HAND");
  // 24. The data tables, in this order.
  CCampaign::LoadData();
  CElementType::LoadData();
  CElementCreator::LoadData();
  CBonus::LoadData();
  CSun::LoadData();
  CInfoPanel::LoadData();
  CZoo::LoadData();
  CBirdController::LoadData();
  CPearlCreator::LoadData();
  CMap::LoadData();
  // 25. The player's campaign state.
  Player = std::make_shared<CPlayerInfo>();
  // 26. The in-game screen, hidden.
  gPlay = AddScreen(std::make_shared<CPlay>());
  gPlay->SetHided(1);
  // 27. The sky; the in-game screen updates and draws it.
  m_Back = std::make_shared<TBack>();
  // 28. The play cursor, not resized.
  Cursor = CCursor::Cursor();
  gWidgetManager->AddWidget(Cursor);
  // 29. The campaign map, hidden.
  gMap = AddScreen(std::make_shared<CMap>());
  gMap->Init();
  gMap->SetHided(1);
  // 30. The main menu: the first screen, shown.
  gMainMenu = AddScreen(std::make_shared<CMainMenu>());
  // 31. The help window, hidden.
  gHelpWindow = AddScreen(std::make_shared<CHelpWindow>());
  gHelpWindow->SetHided(1);
  // 32. The first hint rule.
  TLuaHint::hint_main();
  // 33.
  if (IsOpenGLDriver()) Print("it be Used OpenGL");
  // 34. The high-score table's placeholder rows, which the profile file may replace.
  RecordTable->ClearLocal();
  // From here on the window's close button ends the game in order. A request made while
  // loading waits for this moment.
  gQuitRequestHandler = [] { QuitRequested(); };
  // 35. The profiles; on a first run the create-profile dialog runs its frames here.
  ProfileManager->LoadProfiles();
  return 0;
}

int RunGame() {
  const int failed = StartGame();
  if (failed) return failed;
  // 36. The main loop; it never returns.
  FrameWorkRun();
  return 0;
}

void SafeShutdown() {
  if (gMusic) gMusic->StopAll();
  TOptions::Save();
  if (ProfileManager) ProfileManager->SaveProfiles();
  // The running level and a carried piece go while the hint registry their pieces are
  // registered in still stands.
  if (gPlay) gPlay->level = nullptr;
  if (Cursor) Cursor->element = nullptr;
  EndProgram(0);
}

void QuitRequested() {
  if (gPlay) gPlay->SaveForQuit();
  SafeShutdown();
}
