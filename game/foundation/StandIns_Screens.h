#pragma once
// STAND-IN until the menus land: the main menu. The main menu is a plain window with New game, Quit and Continue. Delete
// this file (and its .cpp) when the real ones arrive.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/widgets/Window.h"
#include "game/screens/LayoutBuilders.h"
#include "game/screens/StandardDialog.h"

class CMainMenu : public TWindow {
 public:
  static constexpr int kQuitId = 1;
  static constexpr int kNewGameId = 2;   // level 1, a new game
  static constexpr int kContinueId = 3;  // the saved game
  void Draw() override;
  void AddedToManager() override;  // adds New game, Quit and Continue, starts the menu music
  void DePress(int id) override;
};
extern std::shared_ptr<CMainMenu> gMainMenu;
