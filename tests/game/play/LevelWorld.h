#pragma once
// A running level in the lane world: the level is built from a campaign record the test
// gives (or the shipped campaign), with the in-game screen, the play cursor and the input
// double installed, and the language texts and the fire's table read as start-up reads
// them (given back as they were found, as the play world gives back every program-wide
// object). One frame is what the game does in a
// frame: the input is polled, a held button reaches the level, the cursor follows the mouse
// and the level updates with a fixed step; once the screen is shown, the widget manager
// hands the input to the screen, its panel's buttons and the cursor as the main loop does.
#include "LaneWorld.h"
#include "game/foundation/LangText.h"
#include "framework/gfx/Cursor.h"
#include "game/play/Fire.h"
#include "game/play/Play.h"
#include "game/play/Cursor.h"
#include "game/play/Level.h"
#include "support/DialogAnswers.h"

class LevelWorld : public LaneWorld {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds level n of the campaign tables as they stand.
  void Build(int n);
  // Puts the in-game screen into the widget manager as start-up does (the screen, which
  // adds its panel's buttons, then the play cursor) with the framework's mouse; from then
  // on every frame is the main loop's.
  void ShowScreen();
  // Makes the campaign hold just this level (as level 0) and builds it.
  void BuildOnly(const CLevelInfoPtr& record);
  // One frame of `ms` milliseconds, both clocks.
  void Frame(float ms = 20.0f);
  void Frames(int n, float ms = 20.0f);
  // Runs frames until the titles have gone and the level started.
  void PastIntro();
  // Moves the mouse there for a frame, then presses (and releases) a button.
  void ClickAt(float x, float y, int button = 1);
  // The level states seen after each frame, without repeats.
  std::vector<int> states;
  // Whether the level-complete sequence ran since the level was built.
  bool endingSeen = false;

  DialogAnswers input{&clock};  // presses the first button of every dialog unless told otherwise
  CLevelPtr level;

 private:
  void Record();
  bool screen_ = false;
  fire_info savedFire_;
};
