#pragma once
// The whole program as main starts it: in a temporary home, on the offscreen screen, with
// the scripted input, the fake clock, silent audio, recorded notices and seeded random
// numbers. Frames run as the main loop runs them; most skip the drawing to stay fast.
// Each run starts the game as a new process would, and gives the process back as it found
// it once the game has ended in order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "../foundation/TempHome.h"
#include "CampaignPlayer.h"
#include "support/FakeAudio.h"
#include "support/FakeNotice.h"
#include "support/ProgramState.h"
#include "support/FakeRandom.h"

// What the screen shows now (the waiting dialog, the screens shown, the running level), for
// the message of a game that did not get where it should.
std::string ScreenText();
// The id of the modal window that waits for an answer now, else empty.
std::string ModalId();

class GameRun {
 public:
  // Every run's random numbers follow the seed in VANTOREL_CAMPAIGN_SEED, else 1.
  static std::uint32_t Seed();
  // A whole number from the environment, else the fallback.
  static long EnvNumber(const char* name, long fallback);

  // A run in its own temporary home, or in the given one (a restart).
  GameRun();
  explicit GameRun(const std::string& home);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // Start-up up to the main menu; false when it failed.
  bool Start();
  // One frame of the main loop; drawn when `draw` (and then the picture is checked for
  // being more than a flat colour).
  void Frame(bool draw);
  // Frames until done() or the limit; every drawEvery-th frame is drawn. True when done.
  bool RunUntil(const std::function<bool()>& done, long maxFrames);

  std::string UserFolder() const;
  // How the player answers the game's windows: a first profile of that name, typed; a lost
  // level tried again.
  void AnswerAsAPlayer(const std::string& profileName);

  // Called before each poll of the input, after the clock moved on by one frame.
  std::function<void()> beforePoll;
  long frames = 0;
  long drawn = 0;
  long flatPictures = 0;  // drawn frames that showed a single colour
  int drawEvery = 200;
  // Drawn frames are read back and checked for being more than a flat colour.
  bool checkPictures = true;

  FakeClock clock{1000};
  ScriptedInput input{&clock};
  FakeAudio audio;
  FakeNotice notice;
  FakeRandom random{Seed()};

 private:
  SavedProgramState state_;  // given back before the doubles above go
  bool started_ = false;
  std::unique_ptr<TempHome> home_;
  std::string homePath_;
  std::string savedHome_;
};
