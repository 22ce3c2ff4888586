#pragma once
// STAND-IN until the screens, dialogs and profiles land: the long-lived screens, the
// high-score table, and the profile manager that start-up creates or
// calls. The main menu is a plain window with a Quit button that runs the orderly
// shutdown. Delete this file (and its .cpp) when the real ones arrive.
#include <memory>

#include "framework/widgets/Window.h"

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

class CProfileManager {
 public:
  virtual ~CProfileManager() = default;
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
