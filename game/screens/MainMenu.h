#pragma once
// The main menu: the game's first screen and the hub of its screens. It shows the menu
// picture, the makers' logos, a greeting with the current player's name, a link to the
// profiles, and Play, High Scores, Options, Help and Quit; its moving layer (snow, sun,
// water, grass) is a widget of its own drawn above the buttons. One menu lives for the
// whole run and is only hidden and shown.
#include <memory>
#include <string>

#include "framework/core/Values.h"
#include "framework/widgets/HyperLink.h"
#include "framework/widgets/Window.h"
#include "game/screens/MainMenuBack.h"

class CMainMenu : public TWindow {
 public:
  enum { kPlay = 2, kHighScores = 3, kOptions = 4, kHelp = 5, kQuit = 6, kLink = 7 };
  // Answers of the question before a saved game goes on.
  enum { kContinueNewGame = 0, kContinueContinue = 1, kContinueCancel = 2 };

  CMainMenu();

  std::shared_ptr<THyperLink> link;
  std::string greeting;
  TVector2Ptr greetingPos = Vector2(0, 0);
  CMainMenuBackPtr back;

  void Update(float step) override {}
  void Draw() override;
  void DePress(int id) override;
  // Builds the buttons, the link and the moving layer, and starts the menu's music.
  void AddedToManager() override;
  // 0 shows the menu and switches the music to the menu's track; 1 hides it.
  void SetHided(int h) override;

  // The greeting for the current profile, centred near the top.
  virtual void UpdateGreeting();

 private:
  void Play();
};
using CMainMenuPtr = std::shared_ptr<CMainMenu>;

extern CMainMenuPtr gMainMenu;
