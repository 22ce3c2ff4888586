#pragma once
// STAND-IN until the dialogs and menus land: the long-lived screens, the high-score
// table, the dialogs the map and the profiles open, and the layout roots that start-up
// creates or calls. The main menu is a plain window with a Quit button that runs the orderly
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

// --- The high-score table: its rows and its block of "saves.dat", as the profile file
// reads and writes it.
class TStream;
class CRecord {
 public:
  static void Constants() {}
  std::string name;
  std::int32_t score = 0, crown = 0, stars = 0, fish = 0, suns = 0, flag1 = 0, flag2 = 0, flag3 = 0;
  void Save(TStream& stream) const;
  void Load(TStream& stream);
};

class CRecordTable {
 public:
  std::vector<std::shared_ptr<CRecord>> rows;
  // Ten placeholder rows named after the text of constant records/player ("Player").
  void ClearLocal();
  void Save(TStream& stream) const;
  void Load(TStream& stream);
};
extern std::shared_ptr<CRecordTable> RecordTable;

// --- What the campaign map, the info panel and the profiles use of the dialogs.
// The new-profile window of a first run, without Cancel. The stand-in creates and selects
// the profile "Player" at once instead of asking.
void ShowFirstProfileWindow();

// A button of the window built from the `widget` element of the layouts whose window_id is
// the window's id and whose id is `name`; its clicks reach the window's DePress with
// controlId. None when the layouts have no such element.
class TDialogButton;
std::shared_ptr<TDialogButton> AddButton(const std::shared_ptr<TWindow>& window, const std::string& name,
                                         int controlId, int addToManager);

// A message dialog. The stand-in shows nothing and answers at once, as a player would:
// the next of the scripted answers m_Answers when there is one, else the answer its id has
// in m_DefaultAnswers (the try-again question tries again), else 0. Each asked dialog's id
// is recorded in m_Asked.
class CStandardDialog : public TWindow {
 public:
  static std::shared_ptr<CStandardDialog> Create(const std::string& dialogId, int removeOnPress);
  int WaitForResult(int remove);
  void SetPreferredHeight() {}
  std::string dialogId;
  std::string text;
  std::int32_t leftMargin = 0;
  static std::vector<int> m_Answers;
  static std::map<std::string, int> m_DefaultAnswers;
  static std::vector<std::string> m_Asked;
};
using CStandInDialogPtr = std::shared_ptr<CStandardDialog>;
// The ids of the dialogs added, in order (the last 1000).
std::vector<std::string>& ShownDialogs();

// The windows around a level's end: they close at once.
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
void AddDialog(const std::shared_ptr<TWidget>& dialog);

class CMainMenu : public TWindow {
 public:
  static constexpr int kQuitId = 1;
  static constexpr int kNewGameId = 2;   // level 1, a new game
  static constexpr int kContinueId = 3;  // the saved game
  void Draw() override;
  void AddedToManager() override;  // adds New game, Quit and Continue, starts the menu music
  void DePress(int id) override;
};
extern std::shared_ptr<CMainMenu> gMainMenu;

