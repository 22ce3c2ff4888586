#pragma once
// The play world with a water lane and a generator (with the shipped settings) bound to
// it: every piece type gets a picture as wide as its lane spaces, and the water a still
// wave strip (300 px wide, 22 frames, at frame 0), so the surface is the same at every
// frame of a test.
#include "PlayWorld.h"
#include "game/play/PieceGenerator.h"
#include "game/play/WaterLane.h"
#include "support/FakeClock.h"

class LaneWorld : public PlayWorld {
 protected:
  void SetUp() override;
  void TearDown() override;

  FakeClock clock{1000};
  CPipelinePtr lane;
  std::shared_ptr<CGrid> grid;
  CElementCreatorPtr creator;  // bound to lane and grid, not yet to a level

  static float CentreX(int type) { return CElementType::GetElementType(type)->GetImageCenter()->x; }
  static float CentreY(int type) { return CElementType::GetElementType(type)->GetImageCenter()->y; }
  static int SizeOf(int type) { return CElementType::GetElementType(type)->GetElementSize(); }
  // The space each lane piece holds, in lane order (-1 waiting).
  std::vector<int> SpacePositions() const;
  // Gives every piece type a picture as wide as its lane spaces.
  static void UseLaneWidePictures();
  // Lets every falling piece reach the water and float home.
  void Settle(int frames = 400);
};

// A still water strip: frame f of 22, 300 px wide.
TAnimImagePtr StillWave(int frame = 0);
