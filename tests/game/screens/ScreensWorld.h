#pragma once
// The screens' world: the offscreen screen, the framework's objects made anew, the shipped
// layouts, texts, constants, campaign and art (loaded once per test program, the art into a
// resource manager of the world's own), a temporary home with its per-user folder, a fresh
// profile manager, high-score table, player, in-game screen and play cursor, and scripted
// input (which answers dialogs), clock and notices. The process is given back as the test
// found it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/TempHome.h"
#include "game/play/Level.h"
#include "game/play/Play.h"
#include "support/FakeClock.h"
#include "support/DialogAnswers.h"
#include "support/FakeNotice.h"
#include "support/OffscreenScreen.h"
#include "support/ProgramState.h"

// A level that only reports: its state, started and bonus flags are set by the test, and
// DropElement counts.
class ReportingLevel : public CLevel {
 public:
  int drops = 0;
  void DropElement() override { ++drops; }
};

// The in-game screen, recording the levels it is asked to load instead of building them;
// its own frame is left out, so the screens under test run alone.
class RecordingPlay : public CPlay {
 public:
  std::vector<std::int32_t> loadedLevels;
  void LoadLevel(std::int32_t n) override { loadedLevels.push_back(n); }
  void Update(float) override {}
};
inline RecordingPlay& PlayRecorder() { return static_cast<RecordingPlay&>(*gPlay); }

class ScreensWorld : public OffscreenScreenTest {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // One frame of the widget manager on the input queued since the last.
  void Frame(float ms = 20.0f);
  void Frames(int n, float ms = 20.0f);
  // Moves the mouse there for a frame, clicks the button, then lets two frames pass.
  void ClickAt(int x, int y, int button = 1);
  // A running level in the given state, attached to the in-game screen.
  std::shared_ptr<ReportingLevel> RunLevel(std::int32_t state, std::int32_t started = 1, std::int32_t bonus = 0);
  // The bytes of a file of the per-user folder (empty when there is none).
  std::vector<std::uint8_t> UserFile(const std::string& name) const;
  std::string UserPath(const std::string& name) const { return home.UserFolder() + name; }

  TempHome home;
  DialogAnswers input{&clock};  // answers the modal dialogs a test chooses
  FakeNotice notice;
  FakeClock clock{1000};
  SavedProgramState state;  // given back before the doubles above go
};

// Little-endian building blocks of the game's files.
void PutInt(std::vector<std::uint8_t>& out, std::int32_t v);
void PutText(std::vector<std::uint8_t>& out, const std::string& s);
