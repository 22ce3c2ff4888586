#pragma once
// A small action framework for animated titles: an action text is one piece of text (a
// letter) with a position and an ordered list of actions; every frame each action runs
// once and may move the text or start further actions.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Values.h"
#include "framework/gfx/Font.h"

class CActionText;
using CActionTextPtr = std::shared_ptr<CActionText>;
class CTextAction;
using CTextActionPtr = std::shared_ptr<CTextAction>;

class CTextAction {
 public:
  virtual ~CTextAction() = default;

  std::int32_t dead = 0;
  std::int32_t id = 0;

  // A plain action that does nothing.
  static CTextActionPtr TextActio(const CActionTextPtr& text, std::int32_t id);
  virtual std::int32_t GetId() const { return id; }
  virtual std::int32_t IsDead() const { return dead; }
  virtual void SetDead(std::int32_t flag) { dead = flag; }
  virtual void Update(float step, CActionText& text) {}
};

// Bobs the text around baseY on a sine; plays the drop sound when it first runs.
class CTextHoverAction : public CTextAction {
 public:
  float baseY = 0;
  float period = 0;  // ms
  float time = 0;
  std::int32_t amplitude = 0;
  std::int32_t started = 0;

  static std::shared_ptr<CTextHoverAction> TextHoverAction(const CActionTextPtr& text, std::int32_t baseY,
                                                           std::int32_t amplitude, std::int32_t period);
  void Update(float step, CActionText& text) override;
};

// Hands its action to the text once a whole number of ms has run out.
class CTextDelayedAction : public CTextAction {
 public:
  std::int32_t delay = 0;
  std::int32_t remaining = 0;
  CTextActionPtr action;

  static std::shared_ptr<CTextDelayedAction> TextDelayedAction(const CActionTextPtr& text,
                                                               const CTextActionPtr& action, std::int32_t delay);
  void Update(float step, CActionText& text) override;

 protected:
  // Counts the delay down; true in the frame it runs out (the action is then dead).
  bool RunOut(float step);
};

// Like the delayed action, but throws every action of the text away before handing over.
class CTextDelayedClearAction : public CTextDelayedAction {
 public:
  static std::shared_ptr<CTextDelayedClearAction> TextDelayedClearAction(const CActionTextPtr& text,
                                                                         const CTextActionPtr& action,
                                                                         std::int32_t delay);
  void Update(float step, CActionText& text) override;
};

// Moves the text vertically to targetY in totalTime ms with a constant acceleration from
// startVel (px/s, down positive); then keeps it there.
class CTextAccelerateAction : public CTextAction {
 public:
  float targetY = 0;
  float remaining = 0;
  float accel = 0;  // px/s^2, set on the first update
  float startVel = 0;
  float totalTime = 0;
  float startY = 0;
  std::int32_t started = 0;

  static std::shared_ptr<CTextAccelerateAction> TextAccelerateAction(const CActionTextPtr& text,
                                                                     std::int32_t targetY, float startVel,
                                                                     std::int32_t time);
  void Update(float step, CActionText& text) override;
};

class CActionText : public std::enable_shared_from_this<CActionText> {
 public:
  virtual ~CActionText() = default;

  std::vector<CTextActionPtr> actions;
  std::string text;
  TVector2Ptr pos = Vector2(0, 0);
  CColorPtr color;
  TFontPtr font;  // none: not drawn
  std::int32_t dead = 0;

  static CActionTextPtr ActionText(const std::string& text, const TVector2Ptr& pos, const CColorPtr& color,
                                   const TFontPtr& font);
  // Runs every action once; one appended meanwhile runs in the same walk, a clear ends it.
  virtual void Update(float step);
  virtual void Draw();
  virtual void AddAction(const CTextActionPtr& action);
  virtual void RemoveAcion(const CTextActionPtr&) {}
  virtual void ClearActions();
  virtual void SetText(const std::string& t) { text = t; }
  virtual void SetPos(const TVector2Ptr& p) { pos = p; }
  virtual void SetColor(const CColorPtr& c) { color = c; }
  virtual std::string GetText() const { return text; }
  virtual TVector2Ptr GetPos() const { return pos; }
  virtual CColorPtr GetColor() const { return color; }
  virtual std::int32_t IsDead() const { return dead; }
  virtual void SetDead(std::int32_t flag) { dead = flag; }

 private:
  std::int32_t clears_ = 0;  // counts ClearActions, so a walk sees one happen
};
