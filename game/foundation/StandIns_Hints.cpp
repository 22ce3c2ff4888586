// STAND-IN until the tutorial hints land.
#include "game/foundation/StandIns_Hints.h"

std::shared_ptr<CHintContainer> HintContainer;

std::shared_ptr<CHintControl> CHintControl::Create(int id) {
  auto control = std::make_shared<CHintControl>();
  control->id = id;
  return control;
}
