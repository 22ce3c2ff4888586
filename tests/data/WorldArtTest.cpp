// The pictures of the world have the sizes and frame counts the game draws them by, and
// every picture that is drawn over another to hide it (a frozen twin, a dark cloud, a
// mirrored strip) matches the one it covers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Manifest.h"
#include "framework/gfx/GifLoader.h"
#include "framework/platform/Pixmap.h"

namespace {

class WorldArt : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGIFLoader();
    records = ReadManifest();
  }

  TPixmapPtr Picture(const std::string& id) {
    const ManifestRecord* r = FindRecord(records, id);
    return r ? LoadPixmap("incbin::" + r->path) : nullptr;
  }

  std::vector<ManifestRecord> records;
};

std::string Numbered(const char* stem, int n) {
  char id[64];
  std::snprintf(id, sizeof id, "%s%02d", stem, n);
  return id;
}

}  // namespace

TEST_F(WorldArt, StripsHaveTheFramesTheGameCounts) {
  struct Strip {
    const char* id;
    int width, height, frames;  // 0: any
  };
  const Strip strips[] = {
      {"IMAGE_BIRD01", 98, 60, 4},                 // hit-tested and faded by its frame size
      {"IMAGE_BIRD02", 103, 40, 6},
      {"IMAGE_SNOW", 18, 18, 18},                  // flakes animate 18 frames by hand
      {"IMAGE_ANIMAL_HAMMERFISH_MOVE", 165, 65, 9},  // the help page swims it through 9
      {"IMAGE_ANIMAL_PUFFERFISH_MOVE", 0, 0, 7},   // the help page's ping-pong counts
      {"IMAGE_ANIMAL_SNAIL_MOVE", 0, 0, 6},
      {"IMAGE_ANIMAL_OCTOPUS_MOVE", 0, 0, 7},
      {"IMAGE_ANIMAL_SHARK_MOVE", 0, 0, 12},
      {"IMAGE_ANIMAL_CRAB_MOVE", 0, 0, 8},
      {"IMAGE_ANIMAL_GOLDY_1_MOVE", 0, 0, 6},
      {"IMAGE_ANIMAL_GOLDY_3_MOVE", 0, 0, 8},
      {"IMAGE_GUI_MEDALS_FISH", 35, 36, 13},       // the help page glints frames 1 to 12
      {"IMAGE_GUI_MEDALS_STAR", 35, 36, 13},
      {"IMAGE_GUI_MEDALS_SUN", 35, 36, 13},
      {"IMAGE_GUI_MEDALS_CROWN", 45, 45, 16},
  };
  for (const Strip& s : strips) {
    SCOPED_TRACE(s.id);
    const ManifestRecord* r = FindRecord(records, s.id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->kind, "animimage");
    if (s.width) {
      EXPECT_EQ(r->width, s.width);
    }
    if (s.height) {
      EXPECT_EQ(r->height, s.height);
    }
    EXPECT_EQ(r->frames, s.frames);
  }
}

TEST_F(WorldArt, PicturesDrawnAtFixedPlacesHaveTheirSizes) {
  struct Size {
    const char* id;
    int width, height;
  };
  const Size sizes[] = {
      {"IMAGE_STANDARD_BACK", 1024, 768},       // drawn opaque under every level
      {"IMAGE_STANDARD_BACK_DARK", 1024, 768},
      {"IMAGE_GUI_MAIN_BACKGROUND", 1024, 768},
      {"IMAGE_GUI_MAP_BACK", 1024, 768},
      {"IMAGE_GUI_MAIN_GRASS", 305, 116},       // laid over the play button at (301, 569)
      {"IMAGE_GUI_MAIN_SNOW_OVER", 230, 238},   // laid over the button column at (742, 380)
  };
  for (const Size& s : sizes) {
    TPixmapPtr p = Picture(s.id);
    ASSERT_NE(p, nullptr) << s.id;
    EXPECT_EQ(p->Width(), s.width) << s.id;
    EXPECT_EQ(p->Height(), s.height) << s.id;
  }
}

TEST_F(WorldArt, CoveringPicturesMatchWhatTheyCover) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int i = 1; i <= 9; ++i) pairs.push_back({Numbered("IMAGE_PLANT_SEAWEED", i), ""});
  for (int i = 1; i <= 5; ++i) pairs.push_back({Numbered("IMAGE_PLANT_CORAL", i), ""});
  pairs.push_back({"IMAGE_PLANT_STARFISH01", ""});
  pairs.push_back({"IMAGE_PLANT_COQUINA01", ""});
  for (auto& p : pairs) p.second = p.first + "_FROZEN01";
  for (int i = 1; i <= 11; ++i) pairs.push_back({Numbered("IMAGE_CLOUD", i), Numbered("IMAGE_CLOUD", i) + "_DARK"});
  pairs.push_back({"IMAGE_GUI_MAIN_BUTTON_PLAY", "IMAGE_GUI_MAIN_BUTTON_OVER_PLAY"});
  pairs.push_back({"IMAGE_GUI_MAIN_BUTTON_PLAY", "IMAGE_GUI_MAIN_BUTTON_PRESS_PLAY"});
  for (const char* dot : {"IMAGE_GUI_MAP_BIGDOT", "IMAGE_GUI_MAP_SMALLDOT"})
    for (const char* look : {"_OVER", "_PRESS", "_OFF"}) pairs.push_back({dot, std::string(dot) + look});
  for (const auto& [base, twin] : pairs) {
    SCOPED_TRACE(base + " and " + twin);
    TPixmapPtr a = Picture(base), b = Picture(twin);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->Width(), b->Width());
    EXPECT_EQ(a->Height(), b->Height());
  }

  // A mirrored strip is the same strip flipped: same file, same cells, flagged as mirror.
  for (const char* id : {"IMAGE_ANIMAL_SHARK_MOVE", "IMAGE_ANIMAL_SHARK_EAT"}) {
    const ManifestRecord* r = FindRecord(records, id);
    const ManifestRecord* m = FindRecord(records, std::string(id) + "_MIRROR");
    ASSERT_NE(r, nullptr) << id;
    ASSERT_NE(m, nullptr) << id;
    EXPECT_EQ(m->path, r->path);
    EXPECT_EQ(m->width, r->width);
    EXPECT_EQ(m->height, r->height);
    EXPECT_EQ(m->frames, r->frames);
  }
}

// Fish that leap out of the ice at full size stay within the 70 pixels a leap allows;
// the big swimmers are wider even at their smallest, so the leap shrinks them.
TEST_F(WorldArt, LeapingFishFitTheLeap) {
  for (const char* id : {"IMAGE_ANIMAL_PUFFERFISH_MOVE", "IMAGE_ANIMAL_GOLDY_1_MOVE", "IMAGE_ANIMAL_GOLDY_2_MOVE",
                         "IMAGE_ANIMAL_GOLDY_3_MOVE", "IMAGE_ANIMAL_GOLDY_4_MOVE"}) {
    const ManifestRecord* r = FindRecord(records, id);
    ASSERT_NE(r, nullptr) << id;
    EXPECT_LE(r->width, 70) << id;
  }
  struct Big {
    const char* id;
    double minScale;
  };
  for (const Big& b : {Big{"IMAGE_ANIMAL_HAMMERFISH_MOVE", 0.77}, Big{"IMAGE_ANIMAL_OCTOPUS_MOVE", 0.7},
                       Big{"IMAGE_ANIMAL_SHARK_MOVE", 0.77}}) {
    const ManifestRecord* r = FindRecord(records, b.id);
    ASSERT_NE(r, nullptr) << b.id;
    EXPECT_GT(r->width * b.minScale, 70) << b.id;
  }
}
