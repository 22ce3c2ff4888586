#pragma once
// A world for the screen tests: the offscreen screen, the game's texts, constants, layout
// files and the "General", "MainMenu" and "Sound" resources loaded once per test program
// into a resource manager of the world's own, and per test the framework's objects made
// anew with that manager and those files in place, scripted input, a still clock and
// recorded sounds. The process is given back as the test found it.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "framework/platform/Audio.h"
#include "framework/widgets/Dialog.h"
#include "framework/xml/XMLNode.h"
#include "support/FakeAudio.h"
#include "support/FakeClock.h"
#include "support/EmbeddedSandbox.h"
#include "support/FakeInput.h"
#include "support/OffscreenScreen.h"
#include "support/ProgramState.h"

// Input whose every poll first runs the next step of a script, so a test can act inside
// the nested frame loops of modal windows.
class ScriptedInput : public FakeInput {
 public:
  std::deque<std::function<void()>> script;
  void Poll() override;
};

class DialogWorld : public OffscreenScreenTest {
 protected:
  static constexpr int kNoAnswer = 99;  // the watchdog's answer
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Whole frames of the main loop.
  void Frames(int n);
  // Moves the pointer there and clicks the button; the frames that deliver the click run.
  void ClickAt(int x, int y, int button = 1);
  // Taps a key; the frame that delivers it runs.
  void Tap(int key);
  // How often the sound was cued since the test began.
  int Played(const TSoundPtr& sound) const;
  // Runs the dialog's wait; a watchdog answers kNoAnswer when nothing has after `frames` frames.
  // Queue the input first: it reaches the dialog in the wait's frames.
  int Wait(const std::shared_ptr<TDialog>& dialog, int frames = 40);
  // Parses the XML text as an embedded file under that path (for this test) and returns its
  // root.
  qxXMLnodePtr ParseLayout(const std::string& path, const std::string& xml);

  FakeClock clock{1000};
  FakeAudio audio;
  ScriptedInput input;
  EmbeddedSandbox files;
  SavedProgramState state;  // given back before the doubles above go
};
