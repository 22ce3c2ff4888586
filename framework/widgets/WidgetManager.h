#pragma once
// The live widgets in one ordered list: first = drawn first (bottom) and updated first.
// Once a frame the manager hit-tests the mouse, delivers hover, move, press and release
// calls, updates the widgets from the modal one on and draws every visible widget inside
// its own saved drawing state.
//
// Widget calls may re-enter the frame loop (a modal dialog's wait runs whole frames), so
// every walk of the list survives widgets added and removed meanwhile: it goes on in list
// order, skips entries removed before it reached them and reaches entries appended.
#include <list>
#include <memory>
#include <vector>

#include "framework/widgets/Widget.h"

class TWidgetmanager {
 public:
  TWidgetmanager() = default;
  virtual ~TWidgetmanager() = default;
  TWidgetmanager(const TWidgetmanager&) = delete;
  TWidgetmanager& operator=(const TWidgetmanager&) = delete;

  float lastMouseX = 0;  // mouse position at the end of the last dispatch
  float lastMouseY = 0;
  int lastButton = 0;    // button of the last button-down dispatch; 0 after the button-up
  // These may still name a widget after its removal; the reference keeps it alive.
  TWidgetPtr hovered;
  TWidgetPtr pressed;  // the widget that took the current press
  TWidgetPtr modal;    // none, or a listed widget: it and the widgets after it are active
  // Added to the origin of every clipped widget; nothing in the game changes them.
  static float originx;
  static float originy;

  // The smallest enabled, hit-testable widget strictly containing the point, searched
  // from the modal widget on. Widgets of 4,000,000 square pixels or more are never hit.
  virtual TWidgetPtr WidgetAt(int x, int y);
  virtual void MouseMove();            // hover tracking
  virtual void MouseDown_(int button);
  virtual void MouseUp(int button);
  virtual void UpdateListener();       // the mouse dispatch of one frame
  virtual void Update(float delta);    // dispatch, then the widgets' updates
  virtual void Draw();
  // A modal w first tells every widget listed so far that it is covered.
  virtual void AddWidget(const TWidgetPtr& w);
  // Inserts w just before the first entry holding `before`; nothing when it is not listed.
  virtual void AddWidgetBefore(const TWidgetPtr& w, const TWidgetPtr& before);
  virtual void RemoveWidget(const TWidgetPtr& w);

  // The listed widgets in order (a widget added twice appears twice).
  std::vector<TWidgetPtr> Widgets() const;
  int Count() const;

 private:
  struct Entry {
    TWidgetPtr widget;  // null once removed
    int pins = 0;       // walks standing on this entry; it is erased when they leave
  };
  using Iterator = std::list<Entry>::iterator;

  template <typename Visit>
  void Walk(Visit visit);
  Iterator FindLive(const TWidgetPtr& w);

  std::list<Entry> entries_;
};

extern std::shared_ptr<TWidgetmanager> gWidgetManager;
