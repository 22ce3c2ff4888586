#pragma once
// STAND-IN until the screens, dialogs and profiles land: the long-lived screens, the
// high-score table, the profile manager and the layout roots that start-up creates or
// calls. The main menu is a plain window with a Quit button that runs the orderly
// shutdown. Delete this file (and its .cpp) when the real ones arrive.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/widgets/Window.h"
#include "framework/xml/XMLNode.h"

class TDialogHelper {
 public:
  static qxXMLnodePtr XML;   // properties/gui.xml
  static qxXMLnodePtr XML2;  // properties/mainmenu.xml
};

class Statistics {
 public:
  static void StatIniter() {}
};
class CRecord {
 public:
  static void Constants() {}
};

class CRecordTable {
 public:
  void ClearLocal() {}
};
extern std::shared_ptr<CRecordTable> RecordTable;

// --- What the menus use of a profile (menus): its name, its saved game and its hints.
class TGameData {
 public:
  std::int32_t inLevel = 0;  // 1: the game was saved inside a level
};
class CProfile {
 public:
  std::string name;
  std::int32_t savedGame = 0;
  std::int32_t showHints = 1;
  std::int32_t pendingLoad = 0;
  TGameData gameData;
  const std::string& GetName() const { return name; }
  std::int32_t IsSavedGame() const { return savedGame; }
  void ClearSave() {
    savedGame = 0;
    gameData.inLevel = 0;
  }
  std::int32_t IsShowHints() const { return showHints; }
  void SetShowHints(std::int32_t flag) { showHints = flag; }
};
using CProfilePtr = std::shared_ptr<CProfile>;

class CProfileManager {
 public:
  virtual ~CProfileManager() = default;
  virtual void LoadProfiles() {}
  virtual void SaveProfiles() {}
  virtual void SaveCurrentProfileGame(int inLevel) {}
  // --- What the menus use (menus): the current profile and the load of its saved game.
  CProfilePtr current;
  virtual CProfilePtr GetCurrentProfile() { return current; }
  virtual void LoadCurrentProfileGame(int withLevel, int restart) {}
};
extern std::shared_ptr<CProfileManager> ProfileManager;

class CInfoPanel {
 public:
  static void LoadData() {}
};

class CMap : public TWindow {
 public:
  static void LoadData() {}
  void Init() { ++inits; }
  // --- What the main menu uses (menus): the mode for the next Init and the level start.
  std::int32_t mode = 0;  // 0 advance, 1 new game or browse
  int inits = 0, plays = 0;
  void Play_() { ++plays; }
};
extern std::shared_ptr<CMap> gMap;

class CMainMenu : public TWindow {
 public:
  static constexpr int kQuitId = 1;
  void Draw() override;
  void AddedToManager() override;  // adds the Quit button, starts the menu music
  void DePress(int id) override;
};
extern std::shared_ptr<CMainMenu> gMainMenu;

