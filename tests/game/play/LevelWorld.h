#pragma once
// A running level in the lane world: the level is built from a campaign record the test
// gives (or the shipped campaign), with the in-game screen's stand-in, the play cursor and
// the input double installed. One frame is what the game does in a frame: the input is
// polled, a held button reaches the level, the cursor follows the mouse and the level
// updates with a fixed step.
#include "LaneWorld.h"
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
};
