#pragma once
// A small world for the scenery tests: a fresh resource manager that also records the
// scopes asked of it, a recording audio device at full effect volume, scripted random
// numbers, and an empty render list and location state before and after each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/Campaign.h"
#include "game/scenery/LayerRenderer.h"
#include "support/FakeAudio.h"
#include "support/FakeRandom.h"
#include "support/ResSandbox.h"

// The manager of the sandbox, recording "load X" and "unload X".
class ScopeRecorder : public TResManager {
 public:
  std::vector<std::string> scopes;
  void LoadScope(const std::string& scope) override;
  void UnLoadScope(const std::string& scope) override;
};

class LocationWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A loaded sound record with that id, returned as the sound the manager gives for it.
  TSoundPtr LoadedSound(const std::string& id);
  // Bird types read from an animals document, the two bird strips at their shipped sizes
  // and a first-bird hint time of 1000 ms (plus any further constant rows given).
  void UseBirds(const std::string& animals, const std::string& moreConstants = "");
  // The paths of the sounds cued so far, in order.
  std::vector<std::string> SoundsPlayed() const;

  ResSandbox sandbox;
  std::shared_ptr<ScopeRecorder> recorder;
  FakeAudio audio;
  FakeRandom random{3};
};

// A location row: image id, position, layer and last level (0 = always).
struct Row {
  std::string image;
  float x, y;
  int z;
  int maxLevel;
};
// Level index `index` of location `number` with those picture rows.
CLevelInfoPtr LocationLevel(int number, int index, const std::vector<Row>& rows);
// The ids of the images of the render list between the layers (from included, to not).
std::vector<std::string> RenderListIds(int from = -5000, int to = 5000);
