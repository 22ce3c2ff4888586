/*
 * A TWidget test double that appends one "name.Call" entry to a shared CallLog for each call it
 * receives, so a test can check the order of calls across many widgets in a single log. Some calls
 * also store data in public fields: mouse deltas, scroll values and a count of modal coverings.
 * Optional hooks run after the entry is written, so a test can act from inside a call, for example
 * by removing widgets or running a frame. Calls filters a log by substring.
 */
#pragma once
// A widget that writes every call it gets into a shared log, for tests of the widget
// manager and the containers built on it. Hooks let a test act from inside a call.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/Widget.h"

using CallLog = std::vector<std::string>;

class Probe : public TWidget {
 public:
  // The log is held by reference, so it must outlive the probe and every widget writing to it;
  // Resize applies the bounds that were given.
  Probe(std::string name, CallLog& log, int x = 0, int y = 0, int w = 0, int h = 0)
      : name_(std::move(name)), log_(log) {
    Resize(x, y, w, h);
  }

  static std::shared_ptr<Probe> Make(const std::string& name, CallLog& log, int x = 0, int y = 0,
                                     int w = 0, int h = 0) {
    return std::make_shared<Probe>(name, log, x, y, w, h);
  }

  void Update(float delta) override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void Draw() override {
    Note("Draw");
    if (onDraw) onDraw();
  }
  void DePress(int id) override {
    Note("DePress(" + std::to_string(id) + ")");
    if (onDePress) onDePress(id);
  }
  void EventMouseLeave(int id) override { Note("EventLeave(" + std::to_string(id) + ")"); }
  void EventMouseEnter(int id) override { Note("EventEnter(" + std::to_string(id) + ")"); }
  void EventMouseOver(int id) override { Note("EventOver(" + std::to_string(id) + ")"); }
  void CheckBoxChecked(int id, int checked) override {
    Note("Checked(" + std::to_string(id) + "," + std::to_string(checked) + ")");
  }
  void ScrollBarChanged(int id, float value) override {
    Note("Scroll(" + std::to_string(id) + ")");
    values.push_back(value);
  }
  void ListClicked(int zero, int row) override {
    Note("List(" + std::to_string(zero) + "," + std::to_string(row) + ")");
  }
  // Every delta is kept in moves, (0, 0) included, but only a non-zero delta reaches the log, so
  // resting frames add no entries.
  void MouseMove(int dx, int dy) override {
    moves.push_back({dx, dy});
    if (dx != 0 || dy != 0) Note("Move(" + std::to_string(dx) + "," + std::to_string(dy) + ")");
  }
  void MouseLeave() override { Note("Leave"); }
  void MouseEnter() override { Note("Enter"); }
  void AddedToManager() override { Note("Added"); }
  void RemovedFromManager() override { Note("Removed"); }
  // Only counts and runs the hook; writing nothing to the log keeps whole-log comparisons
  // unchanged when a modal widget covers this one.
  void CoveredByModal() override {
    ++covered;
    if (onCovered) onCovered();
  }
  void MouseUp(int button) override {
    Note("Up(" + std::to_string(button) + ")");
    if (onUp) onUp();
  }
  void MouseDown(int button) override { Note("Down(" + std::to_string(button) + ")"); }
  // The entry is written before the base call runs, so in a tree the parent's Hide entry comes
  // ahead of its children's.
  void SetHided(int h) override {
    Note("Hide(" + std::to_string(h) + ")");
    TWidget::SetHided(h);
  }

  std::vector<std::pair<int, int>> moves;
  std::vector<float> values;  // of ScrollBarChanged
  int covered = 0;             // CoveredByModal calls, kept out of the log
  std::function<void(int)> onDePress;
  std::function<void()> onUpdate;
  std::function<void()> onDraw;
  std::function<void()> onUp;
  std::function<void()> onCovered;

 private:
  // For example, name "B" and call "Up(1)" give "B.Up(1)".
  void Note(const std::string& call) { log_.push_back(name_ + "." + call); }

  std::string name_;
  CallLog& log_;
};

// The entries of the log that contain `part` (such as "A." or ".Update").
inline CallLog Calls(const CallLog& log, const std::string& part) {
  CallLog out;
  // A plain substring match that keeps the log's order; a part such as "Enter" also matches
  // "EventEnter(...)" entries, which is why tests use narrow parts like "B.Up(".
  for (const std::string& line : log)
    if (line.find(part) != std::string::npos) out.push_back(line);
  return out;
}
