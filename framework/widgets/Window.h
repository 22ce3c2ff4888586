#pragma once
// A widget with a layout id: the game's builders attach buttons, labels, sliders and
// check boxes to the window whose id their layout element names.
#include <string>

#include "framework/widgets/Widget.h"

class TWindow : public TWidget {
 public:
  std::string id;
};
