#pragma once
// A scripted player of the real game. It acts only through the input double: before each
// poll of the input it looks at what the screen shows and queues what a player would do
// next (a mouse move, a click, a turn of the wheel, a key), and the fake clock moves on by
// one fixed frame. In a level it takes pieces from the lane that have a place in an exact
// cover of the pattern still free (the level tool's solver over the piece types the level
// drops), turns them the shorter way (clockwise with the right button or SPACE in turn, the
// other way with the wheel) and sets them there; it solves the free region again around a piece
// the cover does not use, burns unusable pieces in the fire or smashes them with the
// hammerfish when the lane fills up, and fills single holes with the pufferfish.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tiling.h"
#include "support/DialogAnswers.h"
#include "support/FakeClock.h"
#include "support/FakeInput.h"

class CElement;
class CLevel;
class CPlayerInfo;
class TWidget;

// The input double that answers the game's windows as a player does, with a hook that
// runs before each poll, wherever the frame comes from (the test's own loop or a modal
// window's nested one).
class ScriptedInput : public DialogAnswers {
 public:
  explicit ScriptedInput(FakeClock* clock) : DialogAnswers(clock) {}
  std::function<void()> beforePoll;
  void Poll() override {
    if (beforePoll) beforePoll();
    DialogAnswers::Poll();
  }
};

// The points one player record gained since Start(), as last seen: after the last level's
// statistics the game's end replaces the record, and with it the score, by a fresh one.
class ScoreWatch {
 public:
  void Start();  // the current record from its present score on
  void Look();   // before each poll
  int Gained() const { return last_ - start_; }
  int Last() const { return last_; }

 private:
  std::weak_ptr<CPlayerInfo> record_;
  int start_ = 0, last_ = 0;
};

// What the player did in one level.
struct LevelRecord {
  int number = -1;
  bool bonus = false;
  int state = 0;  // the level's final state
  int scoreBefore = 0, scoreAfter = 0;
  int frames = 0;
  int picks = 0, pickMisses = 0, placed = 0, hurried = 0, burnt = 0, smashed = 0, filled = 0, bought = 0, resolved = 0, misses = 0;
  int refused = 0;  // drops on the planned place that the grid did not take
  float timeLeftMs = 0;  // bonus levels
};

class LevelPlayer {
 public:
  static constexpr int kFrameMs = 20;

  explicit LevelPlayer(FakeInput& input) : input_(input) {}

  // One look at the running level and the input for the next frame. False when the level
  // does not take input now (not started, paused, ending).
  bool Act();
  // The level this player looks at changed: forget the old plan.
  void Forget();

  // A click of the left or right button now; the next frame keeps the buttons up, as
  // between any two clicks of a hand (a press in the very next frame would read as held).
  void Press(int button);

  LevelRecord record;
  int rest = 0;  // frames to keep the buttons up
  // Uses the animals and the fire only every so often when set (they are always used when
  // the lane is in danger).
  bool useAnimals = true;

 private:
  enum class Aim { None, Place, Burn, Smash, Fill };
  struct Option {
    std::shared_ptr<CElement> piece;
    levels::Placement place;
  };

  levels::TriangleMask FreeMask() const;
  std::vector<int> DroppedTypes(bool withSingles) const;
  void Replan(const levels::TriangleMask& free);
  std::vector<std::shared_ptr<CElement>> LanePieces() const;
  bool Choose(Option& out);
  bool ResolveAround(const levels::TriangleMask& free, Option& out);
  bool PointOn(const std::shared_ptr<CElement>& piece, int& x, int& y) const;
  void Take(const std::shared_ptr<CElement>& piece, Aim aim);
  bool ActCarrying();
  bool ActFree();
  bool UsePufferfish(const levels::TriangleMask& free, bool stuck);
  bool ClickButton(int id);
  void Click(int x, int y, int button = 1);

  struct Pending {
    bool due = false;
    int x = 0, y = 0, button = 1;
  };

  FakeInput& input_;
  CLevel* level_ = nullptr;
  Pending pending_;
  levels::Cell fill_;
  std::vector<levels::Placement> plan_;
  levels::TriangleMask planFor_;
  bool planValid_ = false;
  Aim aim_ = Aim::None;
  levels::Placement target_;
  std::shared_ptr<CElement> taken_;
  int tries_ = 0;
  int clockwiseTurns_ = 0;
  bool stuck_ = false;
  int wait_ = 0;
  int resolveWait_ = 0;
  std::size_t gridCount_ = 0;
};

// The player of the whole game: the balloons, the main menu and the map around the levels,
// and the level player inside them. Waiting windows are left to the input double.
class GamePlayer {
 public:
  explicit GamePlayer(FakeInput& input) : level(input), input_(input) {}
  // One look at the screen and the input for the next frame.
  void Act();
  // Clicks the middle of a widget: the mouse goes there, the press follows a frame later.
  void ClickWidget(const TWidget& widget);

  LevelPlayer level;
  // At the main menu: continue the saved game, else start a new one.
  bool playFromMenu = true;
  int hintsClosed = 0, helpClosed = 0, mapPlays = 0, menuClicks = 0;

 private:
  FakeInput& input_;
  bool pressDue_ = false;
};
