#pragma once
// STAND-IN until the dialogs and menus land: the long-lived screens, the high-score
// table, the dialogs the map and the profiles open, and the layout roots that start-up
// creates or calls. Delete this file (and its .cpp) when the real ones arrive.
#include <cstdint>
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

// A message dialog. The stand-in shows nothing: WaitForResult gives the next of the
// scripted answers (0 when none is left) and records the dialog's id.
class CStandardDialog : public TWindow {
 public:
  static std::shared_ptr<CStandardDialog> Create(const std::string& dialogId, int removeOnPress);
  int WaitForResult(int remove);
  std::string dialogId;
  static std::vector<int> m_Answers;
  static std::vector<std::string> m_Asked;
};
void AddDialog(const std::shared_ptr<TWidget>& dialog);


