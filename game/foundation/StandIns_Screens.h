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

// For the hint rules: a profile's Show Hints option.
class CProfile {
 public:
  std::int32_t showHints = 1;
  std::int32_t IsShowHints() const { return showHints; }
  void SetShowHints(std::int32_t flag) { showHints = flag; }
};

class CProfileManager {
 public:
  virtual ~CProfileManager() = default;
  // For the hint rules: the current profile, none until one is chosen.
  std::shared_ptr<CProfile> currentProfile;
  std::shared_ptr<CProfile> GetCurrentProfile() const { return currentProfile; }
  std::string currentName;
  void CreateProfile(const std::string& name, int makeCurrent) {
    if (!makeCurrent) return;
    currentProfile = std::make_shared<CProfile>();
    currentName = name;
  }
  void DeleteProfile(const std::string& name) {
    if (name == currentName) currentProfile = nullptr;
  }
  virtual void LoadProfiles() {}
  virtual void SaveProfiles() {}
  virtual void SaveCurrentProfileGame(int inLevel) {}
};
extern std::shared_ptr<CProfileManager> ProfileManager;

class CInfoPanel {
 public:
  static void LoadData() {}
};

class CMap : public TWindow {
 public:
  static void LoadData() {}
  void Init() {}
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

class CHelpWindow : public TWindow {};
extern std::shared_ptr<CHelpWindow> gHelpWindow;
