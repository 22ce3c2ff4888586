#pragma once
// The window builders: every window outside the playfield takes its size, place, buttons,
// sliders, check boxes, labels and standard message boxes from properties/gui.xml and
// properties/mainmenu.xml. A window is found by its id (TWindow::id), its widgets and
// labels by their window_id; gui.xml is searched before mainmenu.xml and the first
// matching element wins.
//
// A window sets its id in its constructor, the opener calls AddDialog, whose joining the
// widget manager runs the window's AddedToManager, which builds the children with the
// functions below; AddDialog then places them all with the window.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/Values.h"
#include "framework/xml/XMLNode.h"

class TWidget;
class TWindow;
class TDialog;
class TDialogButton;
class TScrollBarH;
class TCheckbox;

// The two parsed layout files; set once at start-up, only read afterwards.
class TDialogHelper {
 public:
  static qxXMLnodePtr XML;   // properties/gui.xml
  static qxXMLnodePtr XML2;  // properties/mainmenu.xml
};

// One `dialog` element: a standard message or question box. Texts are resolved; on_enter
// and on_escape hold the attribute as written.
struct StandardDialogInfo {
  std::string id;
  TVector2Ptr size;  // none when the element has none
  std::string title;
  std::string text;
  std::string left;
  std::string right;
  std::string center;
  float left_right_balance = 0;
  std::int32_t left_blink = 0;
  std::int32_t right_blink = 0;
  std::int32_t center_blink = 0;
  std::string on_enter;
  std::string on_escape;
};
using StandardDialogInfoPtr = std::shared_ptr<StandardDialogInfo>;

// Frames the dialog, sizes and places it from its `window` element (none: size kept,
// centred), adds it to the widget manager (so its AddedToManager builds its children) and
// then places every child at the dialog's corner plus the child's offset.
void AddDialog(const std::shared_ptr<TDialog>& dialog);
// The button of the window's `widget` element with that id; it reports intId to the
// window's DePress. None when no element matches.
std::shared_ptr<TDialogButton> AddButton(const std::shared_ptr<TWindow>& window,
                                         const std::string& id, std::int32_t intId,
                                         std::int32_t addToManager);
// A standard button with that caption and no layout element, at 0,0 for the caller to place.
std::shared_ptr<TDialogButton> AddButton2(const std::shared_ptr<TWindow>& window,
                                          const std::string& text, std::int32_t intId,
                                          std::int32_t addToManager);
// Every label of the window, gui.xml's first, each in file order.
void AddLabels(const std::shared_ptr<TWindow>& window);
void AddLabel(const std::shared_ptr<TWidget>& window, const qxXMLnodePtr& node);
// The `dialog` element of that id; every field at its default when there is none.
StandardDialogInfoPtr GetDialog(const std::string& id);
// Sliders and check boxes are looked up in gui.xml only.
std::shared_ptr<TScrollBarH> AddScrollBarH(const std::shared_ptr<TWindow>& window,
                                           const std::string& id, std::int32_t intId,
                                           std::int32_t addToManager);
std::shared_ptr<TCheckbox> AddCheckBox(const std::shared_ptr<TWindow>& window,
                                       const std::string& id, std::int32_t intId,
                                       std::int32_t checked, std::int32_t addToManager);
