/*
 * Holds the base widget's geometry setters and its enable and visible flags. It also keeps the
 * child list, and hiding cascades through the children.
 */
#include "framework/widgets/Widget.h"

void TWidget::Resize(int newX, int newY, int w, int h) {
  x = static_cast<float>(newX);
  y = static_cast<float>(newY);
  width = w;
  height = h;
}

void TWidget::SetPosition(int newX, int newY) {
  x = static_cast<float>(newX);
  y = static_cast<float>(newY);
}

void TWidget::SetEnable(int e) {
  enabled = e;
  mouseOver = 0;
}

void TWidget::SetVisible(int v) { visible = v; }

void TWidget::SetHided(int h) {
  // A child may change the list from its own SetHided; walk a copy.
  const std::vector<TWidgetPtr> walk = children;
  for (const TWidgetPtr& child : walk) {
    if (child) child->SetHided(h);
  }
  // Hiding also disables, so the manager stops hit-testing and updating the widget; showing
  // enables it again even if it was disabled before.
  SetEnable(h == 0 ? 1 : 0);
  SetVisible(h == 0 ? 1 : 0);
}

void TWidget::AddWidget(const TWidgetPtr& w) { children.push_back(w); }
