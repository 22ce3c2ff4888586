#pragma once
// The base of every element on the screen. Screens, dialogs and controls derive from it;
// the widget manager hit-tests, updates and draws them. Controls report to their owner
// through the listener calls below, so any widget can be a listener.
#include <memory>
#include <vector>

class TWidget;
using TWidgetPtr = std::shared_ptr<TWidget>;

class TWidget : public std::enable_shared_from_this<TWidget> {
 public:
  TWidget() = default;
  virtual ~TWidget() = default;
  TWidget(const TWidget&) = delete;
  TWidget& operator=(const TWidget&) = delete;

  float x = 0;  // left edge, screen pixels
  float y = 0;  // top edge
  int width = 0;
  int height = 0;
  // Added to the drawing origin of a clipped widget; nothing in the game changes them.
  float offsetX = 0;
  float offsetY = 0;
  int mouseOver = 0;  // 1 while the manager counts the mouse as over the widget
  int modal = 0;      // adding a widget with this set makes it the manager's modal widget
  int hitTest = 1;    // 0: never picked by the hit test (decorations)
  int enabled = 1;    // hit-tested, updated and sent MouseMove
  int visible = 1;    // drawn
  int clip = 1;       // 1: drawn with the origin at its corner, clipped to its rectangle
  int relX = 0;       // offset inside a parent dialog
  int relY = 0;
  // Child widgets; whoever creates a child also adds it to the manager.
  std::vector<TWidgetPtr> children;

  virtual void Update(float delta) {}
  virtual void Draw() {}
  virtual void Resize(int x, int y, int w, int h);
  virtual void SetPosition(int x, int y);
  // Listener calls: a control with this id was clicked / left / entered / is hovered.
  virtual void DePress(int id) {}
  virtual void EventMouseLeave(int id) {}
  virtual void EventMouseEnter(int id) {}
  virtual void EventMouseOver(int id) {}
  virtual void CheckBoxChecked(int id, int checked) {}
  virtual void ScrollBarChanged(int id, float value) {}
  virtual void InputFinished() {}
  // Mouse calls from the widget manager.
  virtual void MouseMove(int dx, int dy) {}
  virtual void MouseLeave() {}
  virtual void MouseEnter() {}
  virtual void AddedToManager() {}
  virtual void RemovedFromManager() {}
  // A modal widget was just added over this listed one: until it goes, this widget is drawn
  // under it but gets no update.
  virtual void CoveredByModal() {}
  virtual void MouseUp(int button) {}
  virtual void MouseDown(int button) {}
  // Clears mouseOver without a MouseLeave.
  virtual void SetEnable(int e);
  virtual void SetVisible(int v);
  // Children first, then this widget's enabled and visible flags become !h.
  virtual void SetHided(int h);
  // Appends to the children only; the manager is not touched.
  virtual void AddWidget(const TWidgetPtr& w);
  virtual void ListClicked(int unused, int row) {}
};
