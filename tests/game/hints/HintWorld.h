#pragma once
// A small world for the hint tests: a widget manager, the registry with the panel's, fire's
// and wood's anchors at known places, a player, a current profile with Show Hints on, the
// in-game screen running level 0, a free play cursor, the shipped animal and fire prices,
// the log of game sounds, and the numbered texts standing in as "#<number>" so a balloon's
// text tells which text it is. The framework has not started: there is no resource manager
// (a test that draws brings its own pictures) and no framework mouse. The program-wide
// objects are given back as the test found them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/widgets/WidgetManager.h"
#include "game/play/Play.h"
#include "game/hints/Hints.h"
#include "game/play/Cursor.h"
#include "game/play/Element.h"
#include "game/play/Level.h"
#include "game/play/PlayerInfo.h"
#include "support/FakeClock.h"
#include "support/FakeInput.h"
#include "support/GameSoundLog.h"
#include "support/ProgramState.h"
#include "game/screens/Profiles.h"

class HintWorld : public ::testing::Test {
 public:
  // What a balloon is, in one line, for the rule tables.
  struct Shown {
    std::int32_t anchor = -1;
    std::string text;
    std::int32_t x = 0, y = 0;  // where it points
    std::int32_t width = 0, height = 0;
    float showMs = 0;
    std::int32_t pause = 0;
    std::int32_t leave = 0;
    float fadeMs = 150;
    bool operator==(const Shown&) const = default;
  };

 protected:
  void SetUp() override;
  void TearDown() override;

  // Where the fixture's anchors stand: control id k at (100 + 40 k, 300 + k).
  static TVector2 PlaceOf(std::int32_t id);
  void HintsOn(bool on);
  void BonusLevel(bool on);
  void LevelNumber(std::int32_t n);
  static std::int32_t Key(std::int32_t key);
  // The player's keys in the order written.
  static std::vector<std::int32_t> HeldKeys();
  // A fresh player and screen on level 0 with hints on and a free cursor: no keys, no balloons.
  void Fresh();
  // A piece of that type with that animal; its anchor stays known to the world.
  CElementPtr Piece(std::int32_t type, std::int32_t bonus = 0);

  // The balloons on screen, oldest first, and the newest one not dead (none when none).
  static std::vector<CHintPtr> Balloons();
  static CHintPtr Newest();
  // The id of the anchor holding the balloon; -1 when none does.
  std::int32_t HolderOf(const CHintPtr& balloon) const;
  // One frame of the widget manager.
  void Frame(float ms = 20);

  Shown Describe(const CHintPtr& balloon) const;

  FakeClock clock{10000};
  FakeInput input;
  GameSoundLog sounds;
  std::map<std::int32_t, CHintControlPtr> anchors;
  std::vector<CElementPtr> pieces;
  CLevelPtr level;

 private:
  // Kept from the start of set-up and given back at the end of tear-down, while the doubles
  // of the worlds built on this one still live.
  std::optional<SavedProgramState> state_;
};

std::ostream& operator<<(std::ostream& out, const HintWorld::Shown& s);
