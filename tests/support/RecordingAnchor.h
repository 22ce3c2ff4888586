#pragma once
// A hint anchor that remembers what its owner told it, then does what a real anchor does:
// the widget clicks (a medal's) and the press clicks (a panel button's) as (id, disabled),
// and how often the pointer came and went.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/hints/Hints.h"

class RecordingAnchor : public CHintControl {
 public:
  // Registered in place of the owner's own anchor with the same id.
  static std::shared_ptr<RecordingAnchor> Create(std::int32_t anchorId) {
    auto anchor = std::make_shared<RecordingAnchor>();
    anchor->id = anchorId;
    if (HintContainer) HintContainer->AddControl(anchor);
    return anchor;
  }

  std::vector<std::vector<std::int32_t>> widgetClicks;
  std::vector<std::vector<std::int32_t>> pressClicks;
  int enters = 0;
  int leaves = 0;

  void OnMouseClick(std::int32_t x, std::int32_t y, std::int32_t isDisabled) override {
    widgetClicks.push_back({id, isDisabled});
    CHintControl::OnMouseClick(x, y, isDisabled);
  }
  void OnMouseClick2(std::int32_t x, std::int32_t y, std::int32_t isDisabled) override {
    pressClicks.push_back({id, isDisabled});
    CHintControl::OnMouseClick2(x, y, isDisabled);
  }
  void OnMouseEnter() override {
    ++enters;
    CHintControl::OnMouseEnter();
  }
  void OnMouseLeave() override {
    ++leaves;
    CHintControl::OnMouseLeave();
  }
};
