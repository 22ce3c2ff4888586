#pragma once
// STAND-IN until the screens, dialogs and profiles land: the long-lived screens, the
// high-score table, the profile manager and the layout roots that start-up creates or
// calls. The main menu is a plain window with a Quit button that runs the orderly
// shutdown. Delete this file (and its .cpp) when the real ones arrive.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

// What a profile keeps of its last save.
class TGameData {
 public:
  std::int32_t savedLevel = 0;
  std::int32_t inLevel = 0;
  void ClearSave() { savedLevel = inLevel = 0; }
};

// One profile, "Player", whose saved game is DataFilePath + "Player.sav".
class CProfile {
 public:
  std::string name = "Player";
  std::int32_t pendingLoad = 0;  // the next level start continues the saved game
  std::int32_t savedGame = 0;
  std::int32_t showHints = 0;
  TGameData gameData;
  std::int32_t IsShowHints() const { return showHints; }
  std::string SavePath() const;
  // Writes the saved game (with the running level when inLevel); false when not written.
  bool SaveGame(std::int32_t inLevel);
  void LoadGame(std::int32_t inLevel, std::int32_t restart);
  void LoadPlayerData();
  // A new game: a new player keeping what the saved player block carries over.
  void ClearSave();
  // Makes the next level start continue the saved game; false when there is none to
  // continue (missing or damaged: a damaged one is set aside).
  bool PrepareContinue();
};

class CProfileManager {
 public:
  virtual ~CProfileManager() = default;
  virtual void LoadProfiles() {}
  virtual void SaveProfiles() {}
  std::shared_ptr<CProfile> current = std::make_shared<CProfile>();
  std::shared_ptr<CProfile> GetCurrentProfile() const { return current; }
  virtual void SaveCurrentProfileGame(int inLevel) {
    if (current) current->SaveGame(inLevel);
  }
  virtual void LoadCurrentProfileGame(int inLevel, int restart) {
    if (current) current->LoadGame(inLevel, restart);
  }
};
extern std::shared_ptr<CProfileManager> ProfileManager;

class CPlay;
// The in-game info panel: no buttons yet; it keeps the snail button's cool-down.
class CInfoPanel {
 public:
  static void LoadData() {}
  static std::shared_ptr<CInfoPanel> Create(CPlay*) { return std::make_shared<CInfoPanel>(); }
  float snailLeft = 0;   // ms
  float snailTotal = 0;  // ms
  void AddedToManager() {}
  void Draw() {}
  void SetHided(int) {}
  void Update(float, float realMs) { snailLeft = snailLeft > realMs ? snailLeft - realMs : 0; }
  void DePress(int) {}
};

// --- The dialogs and windows around a level. They answer at once, as a player would:
// the statistics close, the story dialogs are read, and the try-again question answers
// `m_Answers` of its id (1, try again, unless a test says otherwise). Each shown dialog is
// recorded by id.
class CStandInDialog {
 public:
  virtual ~CStandInDialog() = default;
  std::string id;
  std::string text;
  std::int32_t leftMargin = 0;
  std::int32_t answer = 0;
  void SetPreferredHeight() {}
  int WaitForResult(int remove);
};
using CStandInDialogPtr = std::shared_ptr<CStandInDialog>;
std::vector<std::string>& ShownDialogs();
void AddDialog(const CStandInDialogPtr& dialog);

class CStandardDialog : public CStandInDialog {
 public:
  static std::map<std::string, std::int32_t> m_Answers;
  static CStandInDialogPtr Create(const std::string& id, int removeOnPress);
};
class CStatisticWindow {
 public:
  static CStandInDialogPtr Create(std::int32_t levelNumber);
};
class CBonusStatisticWindow {
 public:
  static CStandInDialogPtr Create(std::int32_t won, std::int32_t timeLeftMs);
};
class CRecordsWindow {
 public:
  static CStandInDialogPtr Create(std::int32_t inHighscore);
};

// The campaign map: in its advancing mode (0) its Init moves the player on by one level
// and, as a player would, plays that level at once.
class CMap : public TWindow {
 public:
  static void LoadData() {}
  std::int32_t mode = 1;
  void Init();
};
extern std::shared_ptr<CMap> gMap;

class CMainMenu : public TWindow {
 public:
  static constexpr int kQuitId = 1;
  static constexpr int kNewGameId = 2;   // level 1, a new game
  static constexpr int kContinueId = 3;  // the saved game
  void Draw() override;
  void AddedToManager() override;  // adds the Quit button, starts the menu music
  void DePress(int id) override;
};
extern std::shared_ptr<CMainMenu> gMainMenu;

class CHelpWindow : public TWindow {
 public:
  std::int32_t page = 0;
  void FlipPage() { page = 1 - page; }
  int WaitForResult(int);  // read at once
};
extern std::shared_ptr<CHelpWindow> gHelpWindow;
