/*
 * Keeps the ordered list of widgets and drives them each frame. Update reads the mouse through
 * UpdateListener, which delivers enter, leave, move, press and release calls. It then updates the
 * widgets from the modal one onward. Draw paints every visible widget in list order, so later ones
 * are on top. A removal only blanks an entry, and Walk erases it once no call on it is running.
 */
#include "framework/widgets/WidgetManager.h"

#include <cstdint>

#include "framework/gfx/GraphicsState.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/Input.h"

// The widgets shown here check it for null before adding or removing themselves.
std::shared_ptr<TWidgetmanager> gWidgetManager;

// Added to the drawing origin of every clipped widget.
float TWidgetmanager::originx = 0;
float TWidgetmanager::originy = 0;

template <typename Visit>
void TWidgetmanager::Walk(Visit visit) {
  for (Iterator it = entries_.begin(); it != entries_.end();) {
    if (!it->widget) {
      ++it;
      continue;
    }
    // Pinned, the entry outlives a removal made by the call; the local reference keeps
    // the widget alive while it runs.
    ++it->pins;
    TWidgetPtr w = it->widget;
    visit(w);
    --it->pins;
    Iterator done = it++;
    // An entry blanked during the visit, and not pinned by an outer walk, is dropped here; the
    // next position was already taken.
    if (!done->widget && done->pins == 0) entries_.erase(done);
  }
}

TWidgetmanager::Iterator TWidgetmanager::FindLive(const TWidgetPtr& w) {
  for (Iterator it = entries_.begin(); it != entries_.end(); ++it) {
    // Blanked entries are skipped, so a removed widget is not found again.
    if (it->widget && it->widget == w) return it;
  }
  return entries_.end();
}

TWidgetPtr TWidgetmanager::WidgetAt(int px, int py) {
  TWidgetPtr result;
  // The smallest hit area wins, and on equal areas the earlier entry keeps the pick; an area of
  // 4000000 or more is never picked.
  std::int32_t best = 4000000;
  // Without a modal widget every entry counts; with one, only it and the entries after it.
  bool active = !modal;
  const float fx = static_cast<float>(px);
  const float fy = static_cast<float>(py);
  for (const Entry& e : entries_) {
    const TWidgetPtr& w = e.widget;
    if (!w) continue;
    if (w == modal) active = true;
    if (!active) continue;
    // The edges are exclusive, so a point exactly on the left or top edge misses.
    if (fx > w->x && fx < w->x + static_cast<float>(w->width) && fy > w->y &&
        fy < w->y + static_cast<float>(w->height) && w->hitTest && w->enabled) {
      // The area as a 32-bit product, wrapping like one.
      const auto area = static_cast<std::int32_t>(static_cast<std::uint32_t>(w->width) *
                                                  static_cast<std::uint32_t>(w->height));
      if (best > area) {
        best = area;
        result = w;
      }
    }
  }
  return result;
}

void TWidgetmanager::MouseMove() {
  TWidgetPtr w = WidgetAt(::MouseX(), ::MouseY());
  if (w) {
    // The old widget gets its leave before the new one gets its enter.
    if (w != hovered) {
      if (TWidgetPtr old = hovered) {
        old->mouseOver = 0;
        old->MouseLeave();
      }
      w->mouseOver = 1;
      w->MouseEnter();
    }
    hovered = w;
  } else {
    if (TWidgetPtr old = hovered) {
      old->mouseOver = 0;
      old->MouseLeave();
    }
    hovered = nullptr;
  }
}

void TWidgetmanager::MouseDown_(int button) {
  TWidgetPtr w = WidgetAt(::MouseX(), ::MouseY());
  // While a widget holds the press, others under the mouse get no MouseDown; the holder gets one
  // every frame the button stays down.
  if (w && (!pressed || pressed == w)) {
    w->MouseDown(button);
    pressed = w;
  }
  lastButton = button;
}

void TWidgetmanager::MouseUp(int button) {
  // The release goes to the widget that got the press, wherever the mouse now is.
  if (TWidgetPtr p = pressed) {
    p->MouseUp(button);
    pressed = nullptr;
  }
  lastButton = 0;
}

void TWidgetmanager::UpdateListener() {
  // A widget shown or enabled under a resting mouse is entered without moving it.
  if (TWidgetPtr w = WidgetAt(::MouseX(), ::MouseY()); w && w->mouseOver == 0) {
    w->mouseOver = 1;
    w->MouseEnter();
  }
  const int dx = static_cast<int>(static_cast<float>(::MouseX()) - lastMouseX);
  const int dy = static_cast<int>(static_cast<float>(::MouseY()) - lastMouseY);
  // Hover is rechecked only when the mouse moved by a whole pixel.
  if (dx != 0 || dy != 0) MouseMove();
  // Every enabled widget gets MouseMove each frame, with 0, 0 while the mouse is still, regardless
  // of the modal widget.
  Walk([&](const TWidgetPtr& w) {
    if (w->enabled) w->MouseMove(dx, dy);
  });
  int held = 0;
  // Only one button is tracked: 3 outranks 2, which outranks 1.
  if (::MouseDown(3)) {
    held = 3;
  } else if (::MouseDown(2)) {
    held = 2;
  } else if (::MouseDown(1)) {
    held = 1;
  }
  if (held > 0) MouseDown_(held);
  // MouseDown_ has just stored held in lastButton, so this passes only on a frame with no button
  // down; holding 1 and then 3 sends MouseDown(3) and no MouseUp(1).
  if (lastButton != held && lastButton > 0) MouseUp(lastButton);
  lastMouseX = static_cast<float>(::MouseX());
  lastMouseY = static_cast<float>(::MouseY());
}

void TWidgetmanager::Update(float delta) {
  UpdateListener();
  // Entries before the modal one are skipped, so a covered dialog stays drawn but frozen.
  bool active = !modal;
  Walk([&](const TWidgetPtr& w) {
    if (w == modal) active = true;
    if (active && w->enabled) w->Update(delta);
  });
}

void TWidgetmanager::Draw() {
  Walk([](const TWidgetPtr& w) {
    if (!w->visible) return;
    PushGraphicsState();
    if (w->clip) {
      // The origin adds the shared originx, originy shift and the widget's offsets, while the
      // viewport uses the plain position.
      SetOrigin(w->x + w->offsetX + originx, w->y + w->offsetY + originy);
      SetViewport(static_cast<int>(w->x), static_cast<int>(w->y), w->width, w->height);
    }
    w->Draw();
    PopGraphicsState();
  });
}

void TWidgetmanager::AddWidget(const TWidgetPtr& w) {
  if (!w) return;
  // The widgets already listed are told before the new one joins the list.
  if (w->modal) Walk([](const TWidgetPtr& under) { under->CoveredByModal(); });
  entries_.push_back(Entry{w});
  if (w->modal) modal = w;
  w->AddedToManager();
}

void TWidgetmanager::AddWidgetBefore(const TWidgetPtr& w, const TWidgetPtr& before) {
  if (!w) return;
  Iterator at = FindLive(before);
  // With an unlisted anchor, the widget is not added and gets no AddedToManager; a widget added
  // here never becomes the modal one.
  if (at == entries_.end()) return;
  entries_.insert(at, Entry{w});
  w->AddedToManager();
}

void TWidgetmanager::RemoveWidget(const TWidgetPtr& w) {
  if (!w) return;
  Iterator at = FindLive(w);
  if (at != entries_.end()) {
    // Blanking first lets a Walk that is running over this entry erase it once its call returns.
    at->widget = nullptr;
    if (at->pins == 0) entries_.erase(at);
  }
  if (w == modal) {
    // The enclosing modal dialog, if any, becomes modal again.
    TWidgetPtr last;
    // The last listed entry with modal set wins; if there is none, modal becomes null.
    for (const Entry& e : entries_) {
      if (e.widget && e.widget->modal) last = e.widget;
    }
    modal = last;
  }
  // Called even when the widget was not listed.
  w->RemovedFromManager();
}

// A copy of the live widgets in list order, without blanked entries.
std::vector<TWidgetPtr> TWidgetmanager::Widgets() const {
  std::vector<TWidgetPtr> out;
  for (const Entry& e : entries_) {
    if (e.widget) out.push_back(e.widget);
  }
  return out;
}

// Counts only live entries, so during a walk it can be below the list's size.
int TWidgetmanager::Count() const {
  int n = 0;
  for (const Entry& e : entries_) {
    if (e.widget) ++n;
  }
  return n;
}
