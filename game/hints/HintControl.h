#pragma once
// Hint anchors and their registry. An anchor is the point of a screen object (a panel
// button, the fire, the wood, a medal, a piece, a bird, a pearl) that hints attach to, with
// a control id the hint rules address it by. It times how long the pointer rests on its
// owner and raises the hover hook, passes presses to the click hooks and holds the balloon
// shown for it. The registry finds anchors by id and attaches new balloons to them.
//
// Fixed control ids: 0 the pearl counter, 1-13 the info panel's buttons, 14 the fire,
// 15 the wood, 16-19 the medals (sun, star, fish, crown), 20 every bird; pieces and grid
// pearls get ids from 101 upward.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Values.h"
#include "game/hints/Hint.h"

class CHintControl;
using CHintControlPtr = std::shared_ptr<CHintControl>;

class CHintControl {
 public:
  static constexpr std::int32_t kFreeId = -1;  // Create takes the registry's next free id
  static constexpr std::int32_t kHoverDelay = 1000;

  virtual ~CHintControl() = default;

  std::int32_t hovered = 0;
  float hoverTime = 0;         // ms the pointer has rested since it came or last clicked
  std::int32_t hintGiven = 0;  // a balloon came during this stay of the pointer
  std::int32_t id = 0;
  TVector2Ptr pos = Vector2(0, 0);
  std::int32_t hintPause = kHoverDelay;  // ms of rest before the hover hook
  std::int32_t disabled = 0;
  CHintPtr hint;

  // A new anchor, registered with HintContainer (which forgets it once its owner drops it).
  // The owner keeps the anchor for its own lifetime.
  static CHintControlPtr Create(std::int32_t id);
  virtual std::int32_t GetId() const { return id; }
  // The anchor's own position object.
  virtual TVector2Ptr GetPos() const { return pos; }
  virtual void SetPos(const TVector2& v);
  virtual void SetHintPause(std::int32_t ms) { hintPause = ms; }
  // Called by the registry only: the new balloon replaces the held one at once.
  virtual void AddHint(const CHintPtr& balloon);
  // Moves the held balloon's arrow to (x, y); the anchor's own position stays.
  virtual void UpdatePos(std::int32_t x, std::int32_t y);
  virtual void Update(float step);
  // A click on a medal: the medal rule.
  virtual void OnMouseClick(std::int32_t x, std::int32_t y, std::int32_t disabled);
  // A press on a panel button, the fire or the wood: the click hook, with the pointer's
  // position of this moment (x and y are not used).
  virtual void OnMouseClick2(std::int32_t x, std::int32_t y, std::int32_t disabled);
  virtual void Disable(std::int32_t flag) { disabled = flag; }
  // Owners may call these every frame.
  virtual void OnMouseEnter();
  virtual void OnMouseLeave();
  virtual void MouseLeave() {}
  virtual void MouseEnter() {}
};

class CHintContainer {
 public:
  static constexpr std::int32_t kFirstId = 101;

  virtual ~CHintContainer() = default;

  // Forgets every balloon and starts the free ids at 101 again; the anchors stay.
  virtual void Clear();
  virtual std::int32_t GetFreeId();
  virtual void SetControlPause(std::int32_t id, std::int32_t ms);
  // Every anchored balloon dies.
  virtual void KillHints();
  // Lists the balloon, makes every anchored balloon die and gives the balloon to the anchor
  // with that id. Its registry index, or -1 when no anchor has the id (it shows unanchored).
  virtual std::int32_t AddHintToControl(std::int32_t id, const CHintPtr& balloon);
  // Registers the anchor in place of any other with its id.
  virtual void AddControl(const CHintControlPtr& anchor);
  // The position object of the anchor with that id; (0, 0) when there is none.
  virtual TVector2Ptr GetControlPos(std::int32_t id);
  virtual void AddImageToHint(std::int32_t index, const std::string& imageId, std::int32_t x, std::int32_t y);
  // The balloon with that registry index while it lives; none otherwise.
  virtual CHintPtr GetHint(std::int32_t index);
  virtual void RemoveHintControl(const CHintControl* anchor);

  // What the pieces and pearls call as they go.
  void Unregister(const CHintControl* anchor) { RemoveHintControl(anchor); }
  bool IsRegistered(const CHintControl* anchor) const;
  // The anchor registered with that id; none when there is none.
  CHintControlPtr FindControl(std::int32_t id);
  // Registered anchors whose owners still hold them, and listed balloons still alive.
  std::size_t ControlCount();
  std::size_t HintCount();

 private:
  struct Listed {
    std::int32_t index = 0;
    CHintPtr balloon;
  };
  // Anchors whose owners are gone and balloons that died or left the screen go, so that a
  // long session keeps both lists small.
  void DropGone();

  std::vector<Listed> hints;
  std::int32_t hintsMade = 0;  // registry indexes handed out so far
  std::vector<std::weak_ptr<CHintControl>> controls;
  std::int32_t lastId = kFirstId - 1;
};

// The program's one registry, made by the start-up sequence before any anchor.
extern std::shared_ptr<CHintContainer> HintContainer;
