// The location backdrop: which pictures a level shows, the scope swaps between locations,
// and the melt with its sound, sparkles and fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "LocationWorld.h"
#include "game/foundation/ResourceBinding.h"
#include "game/scenery/Location.h"

namespace {

class LocationTest : public LocationWorld {};

// The star's current position as an (x, y) pair, for comparing against scripted placements.
std::pair<float, float> XY(const CStar2& star) { return {star.layerImage->GetPos()->x, star.layerImage->GetPos()->y}; }

// A layer image without a picture shows as "(none)".
std::vector<std::string> Ids(const std::vector<CLayerImagePtr>& items) {
  std::vector<std::string> ids;
  for (const CLayerImagePtr& i : items) ids.push_back(i->GetImage() ? i->GetImage()->id : "(none)");
  return ids;
}

TEST_F(LocationTest, MaxLevelChoosesShownMeltingAndGone) {
  for (const char* id : {"BACK", "ICE5", "ICE6", "FRONT"}) sandbox.LoadedImage(id, 4, 4);
  // Index i is level i + 1. A row with maxLevel above i + 1 is shown. A row with maxLevel equal to
  // i + 1 goes into the melt list. A row with a lower maxLevel is dropped, and 0 always shows. At
  // index 4, ICE5 (5) melts while ICE6 (6) stays; at index 6 both are gone.
  const std::vector<Row> rows = {
      {"BACK", 0, 0, 70, 0}, {"ICE5", 10, 20, 75, 5}, {"ICE6", 30, 40, 71, 6}, {"FRONT", 0, 600, 150, 0}};
  const struct {
    int index;
    std::vector<std::string> images, melt;
  } cases[] = {
      {0, {"BACK", "ICE5", "ICE6", "FRONT"}, {}},
      {4, {"BACK", "ICE6", "FRONT"}, {"ICE5"}},  // level 5: its ice melts at the end
      {5, {"BACK", "FRONT"}, {"ICE6"}},
      {6, {"BACK", "FRONT"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level index " + std::to_string(c.index));
    CLayerRenderer::Clear();
    CLocation location;
    location.Load(*LocationLevel(1, c.index, rows));
    EXPECT_EQ(Ids(location.images), c.images);
    EXPECT_EQ(Ids(location.meltImages), c.melt);
    EXPECT_EQ(location.levelIndex, c.index);
    // In the render list at their layers, with a copy of the row's position.
    std::vector<std::string> byLayer;
    // The expected order is by z (BACK 70, ICE6 71, ICE5 75, FRONT 150), and the images waiting to
    // melt are in the render list too.
    for (const char* id : {"BACK", "ICE6", "ICE5", "FRONT"}) {
      if (std::find(c.images.begin(), c.images.end(), id) != c.images.end() ||
          std::find(c.melt.begin(), c.melt.end(), id) != c.melt.end())
        byLayer.push_back(id);
    }
    EXPECT_EQ(RenderListIds(), byLayer);
  }
  CLevelInfoPtr level = LocationLevel(1, 0, rows);
  CLocation location;
  location.Load(*level);
  // Moving the loaded image must leave the row's pos untouched.
  location.images[1]->GetPos()->x = 99;
  EXPECT_EQ(level->location->images[1]->pos->x, 10) << "the row's position is copied";
}

TEST_F(LocationTest, TheLocationScopeIsSwappedOnlyWhenTheLocationChanges) {
  const struct {
    int locationNumber;
    std::vector<std::string> scopes;
  } steps[] = {
      {1, {"unload LOCATION-1", "load LOCATION1"}},
      {1, {}},
      {3, {"unload LOCATION1", "load LOCATION3"}},
      {0, {}},  // a level without a location keeps everything
  };
  // SetUp resets the last location to -1, so the first load unloads LOCATION-1. Loading the same
  // location again swaps nothing. A level whose location is null leaves the scopes alone and keeps
  // the last loaded number at 3.
  for (const auto& s : steps) {
    recorder->scopes.clear();
    // A callback is set before each load. It is found cleared after a location's scope loads, and
    // it stays set when nothing was loaded.
    recorder->progressCallback = [](float) {};
    CLevelInfoPtr level = LocationLevel(s.locationNumber, 4, {{"X", 0, 0, 70, 0}});
    if (s.locationNumber == 0) level->location = nullptr;
    CLocation fresh;
    fresh.Load(*level);
    EXPECT_EQ(recorder->scopes, s.scopes) << "location " << s.locationNumber;
    if (s.locationNumber == 0) {
      EXPECT_TRUE(fresh.images.empty());
      EXPECT_TRUE(recorder->progressCallback) << "nothing touched";
    } else {
      EXPECT_FALSE(recorder->progressCallback) << "a location's scope loads without the loading screen";
    }
  }
  EXPECT_EQ(CLocation::g_LastLoadedLocation, 3);
}

TEST_F(LocationTest, AMeltPlaysOnceSparklesAndFadesOverItsTime) {
  sandbox.LoadedImage("SMALL", 28, 28);
  sandbox.LoadedImage("WIDE", 200, 100);
  sandbox.LoadedImage("STAYS", 10, 10);
  sandbox.LoadedStrip("IMAGE_EFFECTS_STARS", 13, 40, 1, "", 28, 28);
  SOUND_MELT = LoadedSound("melt");
  CLocation location;
  // Index 2 is level 3, so the two rows with maxLevel 3 melt and STAYS, with 4, remains shown.
  location.Load(*LocationLevel(1, 2, {{"SMALL", 5, 6, 71, 3}, {"WIDE", 300, 400, 72, 3}, {"STAYS", 0, 0, 73, 4}}));
  location.Melt(1800);
  EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"melt"});
  // SMALL's 28 x 28 area is 784 and yields the first five stars, all sharing one rectangle. WIDE's
  // 200 x 100 area is 20000 and yields the other fifty.
  ASSERT_EQ(location.stars.size(), 5u + 50u);  // 784 / 400 raised to 5; 20000 / 400
  EXPECT_EQ(location.stars[0]->area, location.stars[4]->area) << "one rectangle per picture";
  for (const CStar2Ptr& s : location.stars) {
    const TRect& a = *s->area;
    const TVector2& p = *s->layerImage->GetPos();
    // Each star sits inside its picture's rectangle, on the star layer.
    EXPECT_TRUE(p.x >= a.x && p.x < a.x + a.w && p.y >= a.y && p.y < a.y + a.h);
    EXPECT_EQ(s->layerImage->layer, CStar2::kLayer);
  }
  EXPECT_FLOAT_EQ(location.stars[5]->area->w, 200);

  location.Melt(500);  // ignored while melting
  EXPECT_EQ(SoundsPlayed().size(), 1u);
  for (int step = 1; step <= 19; ++step) {
    location.Update(100);
    // Each 100 ms takes 100 / 1800 off the alpha, so after 18 steps (1800 ms) it is 0 and melting
    // ends.
    const float expected = step >= 18 ? 0.0f : (1800.0f - 100.0f * static_cast<float>(step)) / 1800.0f;
    for (const CLayerImagePtr& m : location.meltImages) EXPECT_FLOAT_EQ(m->alpha, expected) << "step " << step;
    EXPECT_EQ(location.melting, step < 18 ? 1 : 0) << "step " << step;
  }
  EXPECT_FLOAT_EQ(location.images[0]->alpha, 1.0f) << "later ice stays";

  // Once the previous melt has finished, a new Melt starts from full alpha and plays the sound
  // again: 900 of 1800 ms leaves 0.5.
  location.Melt(1800);  // after the fade: again, from full
  location.Update(900);
  EXPECT_FLOAT_EQ(location.meltImages[0]->alpha, 0.5f);
  EXPECT_EQ(SoundsPlayed().size(), 2u);
}

TEST_F(LocationTest, AMeltWithNothingToMeltIsSilentButRunsItsTime) {
  CLocation location;
  location.Load(*LocationLevel(1, 0, {}));
  // With no rows there is nothing to sound or sparkle, yet the 300 ms still runs: still melting at
  // 200 ms, done at 300.
  location.Melt(300);
  EXPECT_TRUE(SoundsPlayed().empty());
  EXPECT_TRUE(location.stars.empty());
  location.Update(200);
  EXPECT_EQ(location.melting, 1);
  location.Update(100);
  EXPECT_EQ(location.melting, 0);
}

TEST_F(LocationTest, ASparkleJumpsToANewPointOnlyWhileTheMeltRuns) {
  sandbox.LoadedStrip("IMAGE_EFFECTS_STARS", 13, 40, 1, "", 28, 28);
  // The draws 7 and 30 place the star at (100 + 30, 200 + 7). y is drawn first, within the height
  // of 10, and x within the width of 60. The third value goes to RandomizeTime. Then 2 and 50 give
  // the next point, (150, 202).
  random.ScriptInts({7, 30, /* RandomizeTime: */ 0, /* next jump, y then x: */ 2, 50});
  CStar2Ptr star = CStar2::Create("IMAGE_EFFECTS_STARS", Rect(100, 200, 60, 10));
  EXPECT_EQ(XY(*star), std::make_pair(130.0f, 207.0f));
  EXPECT_EQ(random.calls[0].high, 9) << "y first, within the height";
  EXPECT_EQ(random.calls[1].high, 59);
  const TAnimImagePtr anim = star->layerImage->GetImage();
  EXPECT_EQ(anim->mode, TAnimImage::MODE_ONCE);
  EXPECT_FLOAT_EQ(anim->scale, 0.65f);

  // A stopped animation jumps only when the second Update argument is 1. The jump restarts the
  // animation.
  anim->stopped = 1;  // its play is over
  star->Update(16, 0);
  EXPECT_EQ(XY(*star), std::make_pair(130.0f, 207.0f)) << "the melt has ended: it stays";
  star->Update(16, 1);
  EXPECT_EQ(XY(*star), std::make_pair(150.0f, 202.0f));
  EXPECT_EQ(anim->stopped, 0);
}

}  // namespace
