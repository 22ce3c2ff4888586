#pragma once
// A small world for the play tests: the piece types built from the level tool's shapes
// (type 14 the filler triangle), a fresh player, widget manager and hint registry, an empty
// recorder of the scenery stand-in, a log of the game sounds the hint hooks play, and
// scripted random numbers. The framework has not started: no resource manager and no
// framework mouse, so the headless level reads the platform's. The program-wide objects are
// given back as the test found them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/play/Element.h"
#include "game/play/Grid.h"
#include "game/play/PlayerInfo.h"
#include "framework/widgets/WidgetManager.h"
#include "support/FakeRandom.h"
#include "support/GameSoundLog.h"
#include "support/ProgramState.h"

class PlayWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  FakeRandom random{7};
  // Every event hook plays its sound first: what the game told the hints, heard.
  GameSoundLog sounds;

  // The score-to-pearl star streams that joined the widget manager.
  static int ScorePearlStreams();

 private:
  // Kept from the start of set-up and given back at the end of tear-down, while the doubles
  // of the worlds built on this one still live.
  std::optional<SavedProgramState> state_;
};

// Types 0..13 with the tool's masks; each direction's pivot is the centre of its first
// triangle (a little below it for an up one, as the shipped pivots lie), the image centre
// that of direction 0; score 10 per triangle. Type 14 is the single-triangle filler, score 0.
void UseToolPieceTypes();

// A level whose pattern is the given cells, at the offset.
CLevelInfoPtr LevelOf(const std::vector<std::pair<int, int>>& cells, float offx = 0, float offy = 0);
// A level whose pattern is a block of columns [c0, c1] and rows [r0, r1].
CLevelInfoPtr BlockLevel(int c0, int c1, int r0, int r1, float offx = 0, float offy = 0);

// A piece of that type and rotation placed so that its anchor is the up cell (col, row) of
// the grid: its left-up point on the anchor's corner, moved by (dx, dy).
CElementPtr PieceAt(const CGrid& grid, int typeId, int rotation, int col, int row, float dx = 0, float dy = 0);
