#pragma once
// The whole game started on the offscreen screen with an empty temporary home, driven by a
// scripted player: each frame polls the next queued step (a mouse move, a press, a key)
// and the clock moves 10 ms, so every frame step is the same. Each test starts the game as
// a new process would, and the process is given back as the test found it.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/Widget.h"
#include "game/foundation/TempHome.h"
#include "support/FakeAudio.h"
#include "support/FakeClock.h"
#include "support/DialogAnswers.h"
#include "support/FakeNotice.h"
#include "support/FakeRandom.h"
#include "support/ProgramState.h"

// Start-up without profiles asks for one: the player types "player" and presses OK.
class ScriptedPlayer : public DialogAnswers {
 public:
  void Poll() override;
  std::deque<std::function<void()>> steps;
  FakeClock* clock = nullptr;
  ScriptedPlayer() {
    answerAll = false;
    typing["createprofile"] = "player";
    defaults["createprofile"] = 1;  // OK
  }
  // Called when the script has run dry for many frames: a wait that never ends fails the
  // test instead of hanging it.
  std::function<void()> onStuck;

 private:
  int idle_ = 0;
};

class MenuWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Queues a click of the left button on the middle of what `target` gives when the step
  // runs (a press in one frame, the release in the next).
  void ClickOn(const std::function<TWidgetPtr()>& target);
  void ClickAt(int x, int y);
  // Queues a step that does nothing but let a frame pass.
  void Idle(int frames = 1);
  // Runs frames until the script is used up (and one more).
  void RunScript();

  // The paths of the sounds cued since the last call, in order (music included).
  std::vector<std::string> SoundsPlayed();

  TempHome home;
  ScriptedPlayer player;
  FakeAudio audio;
  FakeNotice notice;
  FakeRandom random{7};
  std::unique_ptr<FakeClock> clock;
  std::vector<std::string> printed;
  SavedProgramState state;  // given back before the doubles above go

 private:
  std::size_t soundsSeen_ = 0;
};
