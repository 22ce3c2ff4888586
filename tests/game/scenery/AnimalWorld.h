#pragma once
// A small sea for the animal tests: a clock and random numbers the test drives, test
// strips (each with its mirrored twin), the fish range 640 to 720 over a floor like the
// first location's, a running level whose lane the animals take, and its aquarium.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/FrameSync.h"
#include "game/play/Play.h"
#include "game/play/Level.h"
#include "game/scenery/Zoo.h"
#include "support/FakeClock.h"
#include "support/FakeRandom.h"
#include "support/ResSandbox.h"

class AnimalWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Strips: SWIM 100 x 40, 4 frames of 100 ms (a 400 ms cycle); WIDE 200 x 80, the same
  // timing; EAT 200 x 90, 2 frames of 50 ms; TURN 60 x 40, 4 frames of 100 ms ping-pong
  // (800 ms both ways); THINK 60 x 40, 3 frames of 100 ms.
  ResSandbox res;
  FakeClock clock{1000};
  FakeRandom random{11};
  CAquariumPtr aquarium;
  std::shared_ptr<CLevel> level;

  CPipeline& Lane() const { return *level->GetPipeline(); }
  // A new running level, its water still; its aquarium is the one animals join.
  void NewLevel();
  // Floats pieces of these types (and bonus types) into the lane until they rest.
  void FloatPieces(const std::vector<std::pair<int, int>>& pieces);
  // The types of the pieces in the lane, in lane order.
  std::vector<int> LaneTypes() const;
  // Reads the one `animal` row and frees an animal of it at (x, y), scripting the draws of
  // its facing (0 right, 1 left) and layer; the first update has not run yet.
  CConcreteAnimalPtr Free(const std::string& row, float x, float y, int facing = 0);
  // The floor of the first location: "0 735  32 732  144 748  319 760  593 752  769 759  871 752".
  static CPathPtr FirstFloor();
};

// Piece types for a lane: type 0 the single triangle (2 spaces), type 1 three in a row (4
// spaces); each as wide as its spaces and 40 high.
void UseTestPieceTypes();

// Positions compare exactly here.
inline bool operator==(const TVector2& a, const TVector2& b) { return a.x == b.x && a.y == b.y; }
inline void PrintTo(const TVector2& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ")"; }

// Runs a behaviour's Do in steps of `step` ms until it reports done, at most `limit` steps;
// the number of steps it took (limit + 1 when it never finished).
int RunUntilDone(TAnimalExt& behaviour, float step, int limit = 10000);
