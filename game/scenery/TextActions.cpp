/*
 * Implements the text actions and the action text that runs them. Each frame CActionText::Update
 * passes itself to every action's Update, so an action can move the text through SetPos or change
 * the list through AddAction or ClearActions. Dead actions are removed after the walk. Delayed
 * actions count down and then hand another action to the text; the clearing variant first empties
 * the list. The accelerate action brings the text to a target height, and the hover action bobs it
 * there.
 */
#include "game/scenery/TextActions.h"

#include "framework/platform/System.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/ResourceBinding.h"

CTextActionPtr CTextAction::TextActio(const CActionTextPtr&, std::int32_t id) {
  auto a = std::make_shared<CTextAction>();
  a->id = id;
  return a;
}

// --- Hover.

std::shared_ptr<CTextHoverAction> CTextHoverAction::TextHoverAction(const CActionTextPtr&, std::int32_t baseY,
                                                                    std::int32_t amplitude, std::int32_t period) {
  auto a = std::make_shared<CTextHoverAction>();
  a->baseY = static_cast<float>(baseY);
  a->amplitude = amplitude;
  a->period = static_cast<float>(period);
  return a;
}

void CTextHoverAction::Update(float step, CActionText& text) {
  if (started == 0) {
    started = 1;
    PlayGameSound(SOUND_BUTTON_DROP);
  }
  time += step;
  const std::int32_t whole = TruncInt(period);
  // A period of no length holds the text at its base height.
  const double phase = whole > 0 ? static_cast<double>(TruncInt(time) % whole) / period : 0.0;
  const double y = baseY + amplitude * SinDeg(360.0 * phase);
  text.SetPos(Vector2(text.GetPos()->x, static_cast<float>(y)));
}

// --- Delays.

std::shared_ptr<CTextDelayedAction> CTextDelayedAction::TextDelayedAction(const CActionTextPtr&,
                                                                          const CTextActionPtr& action,
                                                                          std::int32_t delay) {
  auto a = std::make_shared<CTextDelayedAction>();
  a->delay = a->remaining = delay;
  a->action = action;
  return a;
}

bool CTextDelayedAction::RunOut(float step) {
  if (dead) return false;
  // The remainder is truncated to whole ms each frame: 100 minus a step of 16.7 leaves 83. A delay
  // of 0 runs out on the first update.
  remaining = TruncInt(static_cast<float>(remaining) - step);
  if (remaining > 0) return false;
  dead = 1;
  // Being dead, the action is erased at the end of this walk, and any later call returns false, so
  // the hand-over happens once.
  return true;
}

void CTextDelayedAction::Update(float step, CActionText& text) {
  // The walk in CActionText::Update rereads the list size, so the appended action already runs in
  // this same frame.
  if (RunOut(step)) text.AddAction(action);
}

std::shared_ptr<CTextDelayedClearAction> CTextDelayedClearAction::TextDelayedClearAction(
    const CActionTextPtr&, const CTextActionPtr& action, std::int32_t delay) {
  auto a = std::make_shared<CTextDelayedClearAction>();
  a->delay = a->remaining = delay;
  a->action = action;
  return a;
}

void CTextDelayedClearAction::Update(float step, CActionText& text) {
  if (!RunOut(step)) return;
  // The clear bumps clears_, which ends the walk. This action is dropped with the rest, and the
  // new action runs from the next frame.
  text.ClearActions();
  text.AddAction(action);
}

// --- Fall.

std::shared_ptr<CTextAccelerateAction> CTextAccelerateAction::TextAccelerateAction(const CActionTextPtr&,
                                                                                   std::int32_t targetY,
                                                                                   float startVel,
                                                                                   std::int32_t time) {
  auto a = std::make_shared<CTextAccelerateAction>();
  a->targetY = static_cast<float>(targetY);
  a->startVel = startVel;
  a->totalTime = a->remaining = static_cast<float>(time);
  return a;
}

void CTextAccelerateAction::Update(float step, CActionText& text) {
  if (started == 0) {
    startY = text.GetPos()->y;
    const float t = totalTime / 1000.0f;
    // A fall of no length lands at once; there is no acceleration to work out.
    accel = t > 0 ? 2.0f * ((targetY - startY) - startVel * t) / (t * t) : 0.0f;
    started = 1;
  }
  remaining -= step;
  // Once the time has run out the text is set exactly on targetY every frame, with no overshoot
  // from a long last step; the action never marks itself dead.
  float y = targetY;
  if (remaining > 0) {
    const float t = (totalTime - remaining) / 1000.0f;
    y = startY + startVel * t + accel * t * t / 2.0f;
  }
  text.SetPos(Vector2(text.GetPos()->x, y));
}

// --- The text.

CActionTextPtr CActionText::ActionText(const std::string& text, const TVector2Ptr& pos, const CColorPtr& color,
                                       const TFontPtr& font) {
  auto t = std::make_shared<CActionText>();
  t->text = text;
  // A null position keeps the default (0, 0).
  if (pos) t->pos = pos;
  t->color = color;
  t->font = font;
  return t;
}

void CActionText::Update(float step) {
  if (dead) return;
  const std::int32_t clearsBefore = clears_;
  // An index loop is used because actions may be appended during the walk. The local copy keeps
  // the action alive even if a clear empties the vector under it.
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const CTextActionPtr a = actions[i];
    a->Update(step, *this);
    // After a clear the remaining indices no longer refer to the old list, so the walk stops.
    if (clears_ != clearsBefore) break;
  }
  std::erase_if(actions, [](const CTextActionPtr& a) { return a->IsDead() != 0; });
}

void CActionText::Draw() {
  if (!font) return;
  // The text is drawn at its position truncated to whole pixels.
  font->DrawString(TruncInt(pos->x), TruncInt(pos->y), text, CColor::Create(255, 255, 255, 255));
}

void CActionText::AddAction(const CTextActionPtr& action) {
  if (action) actions.push_back(action);
}

void CActionText::ClearActions() {
  actions.clear();
  ++clears_;
}
