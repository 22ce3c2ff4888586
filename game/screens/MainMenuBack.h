#pragma once
// The main menu's moving layer: falling snow over the whole screen, the sun in the upper
// left corner, the water along the bottom edge, and the grass and the cap of snow on the
// column of menu buttons. A widget without area, drawn above the menu's buttons; it moves
// only in the frames in which it is drawn, so it stands still while the menu is hidden.
#include <memory>

#include "framework/widgets/Widget.h"
#include "game/foundation/Particle.h"
#include "game/scenery/Sun.h"
#include "game/play/Water.h"

class CMainMenuBack : public TWidget {
 public:
  // Flakes owed grow by this many per second; an emission pays whole flakes out of them.
  static constexpr float kFlakesPerSecond = 20;
  static constexpr float kMaxBudget = 350;
  static constexpr float kEmitEvery = 100;  // ms between emissions

  // Runs the layer 12.5 s ahead, so the first frame already shows snow across the screen.
  CMainMenuBack();

  CParticleSystemPtr snowParticles = std::make_shared<CParticleSystem>();
  float snowTimer = 0;   // ms since the last emission
  float snowBudget = 0;  // flakes owed, at most kMaxBudget
  CSunPtr sun;
  CWaterPtr water;

  // Advances by the frame step, then draws grass, snow cap, sun, water and flakes.
  void Draw() override;
  // Everything moves by one step of `step` ms.
  virtual void BackUpdate(float step);
  // Turns the budget into flakes: while it is above 0, one flake costs 1.
  virtual void SnowEmit();
};
using CMainMenuBackPtr = std::shared_ptr<CMainMenuBack>;
