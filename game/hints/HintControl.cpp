/*
 * Hint anchors attach balloons to screen objects, and a single global registry holds them. Create
 * makes the registry on first use. The registry holds anchors weakly and balloons strongly in an
 * indexed list. An anchor's Update adds up hover time and raises the hover hook once hintPause ms
 * have passed. The registry kills every anchored balloon before handing a new one to its anchor,
 * and the anchor pulls any replaced balloon from the widget manager. Leaving an anchor resets its
 * hover state.
 */
#include "game/hints/HintControl.h"

#include <algorithm>

#include "framework/platform/Input.h"
#include "framework/platform/System.h"
#include "framework/widgets/WidgetManager.h"
#include "game/hints/HintEvents.h"
#include "game/hints/HintRules.h"
#include "game/play/Cursor.h"

std::shared_ptr<CHintContainer> HintContainer;

namespace {
void ReportMissing(std::int32_t id) { DebugLog("Control id=" + std::to_string(id) + " not found. Error"); }

// A balloon counts as gone when it is null, dead, or no longer listed by the widget manager;
// DropGone removes such entries from the indexed list.
bool Gone(const CHintPtr& balloon) { return !balloon || balloon->IsDead() || !balloon->onScreen; }
}  // namespace

// ---- The anchor ------------------------------------------------------------------------

CHintControlPtr CHintControl::Create(std::int32_t id) {
  // The registry is made here if start-up has not made it yet, so Create never finds it null.
  if (!HintContainer) HintContainer = std::make_shared<CHintContainer>();
  auto anchor = std::make_shared<CHintControl>();
  // kFreeId (-1) takes the registry's next id; right after Clear that is 101.
  anchor->id = id == kFreeId ? HintContainer->GetFreeId() : id;
  // AddControl drops any earlier anchor with the same id, so the newest anchor wins.
  HintContainer->AddControl(anchor);
  return anchor;
}

void CHintControl::SetPos(const TVector2& v) {
  pos->x = v.x;
  pos->y = v.y;
}

void CHintControl::AddHint(const CHintPtr& balloon) {
  // Only a different balloon is taken off the widget manager, so re-adding the held balloon keeps
  // it listed.
  if (hint && hint != balloon && gWidgetManager) gWidgetManager->RemoveWidget(hint);
  hint = balloon;
  // Stops the hover hook from firing again during this stay of the pointer.
  hintGiven = 1;
}

void CHintControl::UpdatePos(std::int32_t x, std::int32_t y) {
  if (hint) hint->SetHintPos(x, y);
}

void CHintControl::Update(float step) {
  // Copies the hover state into the balloon every frame.
  if (hint) hint->anchorHovered = hovered;
  if (hovered == 1) {
    hoverTime += step;
    // The hook fires once hoverTime reaches hintPause with no balloon given or held. For example,
    // with hintPause 150 and 16 ms steps, it fires on the 10th frame (160 >= 150). It keeps firing
    // each frame until a balloon is attached.
    if (hoverTime >= static_cast<float>(hintPause) && hintGiven == 0 && !hint)
      TLuaEvents::on_mouse_hold(id, ::MouseX(), ::MouseY(), disabled);
  }
  // The hover rule may have attached a balloon meanwhile.
  if (hint && hint->IsDead()) hint = nullptr;
}

void CHintControl::OnMouseClick(std::int32_t x, std::int32_t y, std::int32_t isDisabled) {
  // Restarts the rest count, so the hover hook needs a full new pause after a press.
  hoverTime = 0;
  // One press is handled once: no balloon takes it as a dismissing click.
  ::FlushMouse();
  TLuaHint::on_widget_click(id, x, y, isDisabled);
}

void CHintControl::OnMouseClick2(std::int32_t, std::int32_t, std::int32_t isDisabled) {
  hoverTime = 0;
  ::FlushMouse();
  // Uses the global Cursor, which the event hook needs to choose its sound and rule.
  TLuaEvents::on_mouse_click(id, ::MouseX(), ::MouseY(), Cursor, isDisabled);
}

void CHintControl::OnMouseEnter() {
  // This guard makes calls every frame harmless: hover time resets only on a real entry.
  if (hovered != 0) return;
  hovered = 1;
  hoverTime = 0;
}

void CHintControl::OnMouseLeave() {
  if (hovered != 1) return;
  hovered = 0;
  hoverTime = 0;
  // Clearing hintGiven lets the next stay raise the hover hook again.
  hintGiven = 0;
  // A closeOnLeave balloon dies here, and Update drops it from the anchor on the next frame.
  if (hint && hint->closeOnLeave) hint->SetDead();
}

// ---- The registry ----------------------------------------------------------------------

void CHintContainer::Clear() {
  hints.clear();
  // The next GetFreeId returns 101. hintsMade is not reset, so registry indexes keep rising across
  // Clear.
  lastId = kFirstId - 1;
}

// Pre-increment: after Clear the first id handed out is kFirstId.
std::int32_t CHintContainer::GetFreeId() { return ++lastId; }

void CHintContainer::DropGone() {
  std::erase_if(controls, [](const std::weak_ptr<CHintControl>& a) { return a.expired(); });
  std::erase_if(hints, [](const Listed& l) { return Gone(l.balloon); });
}

CHintControlPtr CHintContainer::FindControl(std::int32_t id) {
  for (const std::weak_ptr<CHintControl>& weak : controls) {
    if (CHintControlPtr anchor = weak.lock(); anchor && anchor->GetId() == id) return anchor;
  }
  return nullptr;
}

void CHintContainer::SetControlPause(std::int32_t id, std::int32_t ms) {
  if (CHintControlPtr anchor = FindControl(id)) anchor->SetHintPause(ms);
}

void CHintContainer::KillHints() {
  for (const std::weak_ptr<CHintControl>& weak : controls) {
    if (CHintControlPtr anchor = weak.lock(); anchor && anchor->hint) anchor->hint->SetDead();
  }
}

std::int32_t CHintContainer::AddHintToControl(std::int32_t id, const CHintPtr& balloon) {
  // Pruning before each addition keeps both lists small over a long session.
  DropGone();
  const std::int32_t index = hintsMade++;
  hints.push_back(Listed{index, balloon});
  // Kills all earlier anchored balloons, including the target anchor's own. The new balloon is not
  // held by any anchor yet, so it survives.
  KillHints();
  if (CHintControlPtr anchor = FindControl(id)) {
    anchor->AddHint(balloon);
    return index;
  }
  // The balloon stays listed under its index even though -1 is returned.
  ReportMissing(id);
  return -1;
}

void CHintContainer::AddControl(const CHintControlPtr& anchor) {
  if (!anchor) return;
  const std::int32_t id = anchor->GetId();
  std::erase_if(controls, [id](const std::weak_ptr<CHintControl>& weak) {
    const CHintControlPtr a = weak.lock();
    // Expired entries are pruned in the same pass.
    return !a || a->GetId() == id;
  });
  controls.push_back(anchor);
}

TVector2Ptr CHintContainer::GetControlPos(std::int32_t id) {
  if (CHintControlPtr anchor = FindControl(id)) return anchor->GetPos();
  ReportMissing(id);
  return Vector2(0, 0);
}

CHintPtr CHintContainer::GetHint(std::int32_t index) {
  for (const Listed& l : hints) {
    // The first entry with the index decides; a dead balloon yields null rather than a search
    // further on.
    if (l.index == index) return l.balloon && !l.balloon->IsDead() ? l.balloon : nullptr;
  }
  return nullptr;
}

void CHintContainer::AddImageToHint(std::int32_t index, const std::string& imageId, std::int32_t x, std::int32_t y) {
  if (CHintPtr balloon = GetHint(index)) balloon->AddImage(imageId, x, y);
}

void CHintContainer::RemoveHintControl(const CHintControl* anchor) {
  std::erase_if(controls, [anchor](const std::weak_ptr<CHintControl>& weak) {
    const CHintControlPtr a = weak.lock();
    return !a || a.get() == anchor;
  });
}

bool CHintContainer::IsRegistered(const CHintControl* anchor) const {
  return std::any_of(controls.begin(), controls.end(),
                     [anchor](const std::weak_ptr<CHintControl>& weak) { return weak.lock().get() == anchor; });
}

std::size_t CHintContainer::ControlCount() {
  DropGone();
  return controls.size();
}

std::size_t CHintContainer::HintCount() {
  DropGone();
  return hints.size();
}
