// The art of play has the sizes and frame counts the game draws it by, its records stand in
// the order the scope binders read them, and the splash logos sit where the loading screen
// expects them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Manifest.h"
#include "framework/gfx/GifLoader.h"
#include "framework/platform/Embedded.h"
#include "framework/platform/Pixmap.h"

namespace {

class PlayArt : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGIFLoader();
    records = ReadManifest();
  }
  TPixmapPtr Picture(const std::string& path) { return LoadPixmap("incbin::" + path); }
  std::vector<ManifestRecord> records;
};

TEST_F(PlayArt, PicturesHaveTheSizesTheGameDrawsThemBy) {
  struct Size {
    const char* id;
    const char* scope;
    int width, height;  // of one frame; 0: any
    int frames;         // 0: a plain image
  };
  const Size sizes[] = {
      // The pattern picture is composed of 40 x 35 cells.
      {"IMAGE_GRID_TRI_UP", "Game", 40, 35, 0},
      {"IMAGE_GRID_TRI_DOWN", "Game", 40, 35, 0},
      {"IMAGE_GRID_TRI_EDGE01", "Game", 40, 35, 0},
      {"IMAGE_GRID_TRI_EDGE02", "Game", 40, 35, 0},
      {"IMAGE_GRID_TRI_EDGE03", "Game", 40, 35, 0},
      {"IMAGE_GRID_TRI_EDGE04", "Game", 40, 35, 0},
      {"IMAGE_GRID_TRI_EDGE05", "Game", 40, 35, 0},
      {"IMAGE_GRID_TRI_EDGE06", "Game", 40, 35, 0},
      // Tiled across the lane in frame order.
      {"IMAGE_WATER_ANIM", "General", 300, 22, 22},
      // The flame is placed and hit-tested by its frame size.
      {"IMAGE_FIRE", "General", 84, 120, 8},
      {"IMAGE_FIRE_ON", "General", 84, 120, 8},
      {"IMAGE_PEARL", "General", 16, 16, 5},
      {"IMAGE_PEARL_GLOW", "General", 56, 56, 0},
      {"IMAGE_EFFECTS_STARS", "Game", 28, 28, 13},
      // The balloon is cut into nine equal parts; the arrow overlaps it by height - 40.
      {"IMAGE_GUI_HINTS_BACK", "Game", 84, 84, 0},
      {"IMAGE_GUI_HINTS_ARROW", "Game", 68, 49, 0},
      {"IMAGE_GUI_HINTS_ARROWUP", "Game", 68, 49, 0},
      {"IMAGE_GUI_LOGO_OMBRISK", "General", 188, 85, 0},
      // The close button sits in the top-right corner at x 1002.
      {"IMAGE_GUI_CLOSE", "Game", 20, 20, 0},
      {"IMAGE_GUI_CLOSE_ON", "Game", 20, 20, 0},
      // The panel stands at the right edge from top to bottom.
      {"IMAGE_GUI_INFO_PANEL", "Game", 0, 768, 0},
  };
  for (const Size& s : sizes) {
    SCOPED_TRACE(s.id);
    const ManifestRecord* r = FindRecord(records, s.id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->scope, s.scope);
    EXPECT_EQ(r->kind, s.frames ? "animimage" : "image");
    TPixmapPtr p = Picture(r->path);
    ASSERT_NE(p, nullptr);
    if (s.frames) {
      EXPECT_EQ(r->width, s.width);
      EXPECT_EQ(r->height, s.height);
      EXPECT_EQ(r->frames, s.frames);
      EXPECT_EQ(p->Width(), s.width * s.frames);
      EXPECT_EQ(p->Height(), s.height);
    } else {
      if (s.width) {
        EXPECT_EQ(p->Width(), s.width);
      }
      EXPECT_EQ(p->Height(), s.height);
    }
  }
  // The panel leaves room for its buttons, which start at x 881.
  TPixmapPtr panel = Picture(FindRecord(records, "IMAGE_GUI_INFO_PANEL")->path);
  EXPECT_GE(panel->Width(), 1024 - 881);

  // A light strip is the piece picture eight times over.
  for (int i = 1; i <= 15; ++i) {
    char id[32];
    std::snprintf(id, sizeof id, "IMAGE_ICE%02d", i);
    SCOPED_TRACE(id);
    const ManifestRecord* piece = FindRecord(records, id);
    const ManifestRecord* light = FindRecord(records, std::string(id) + "_LIGHT");
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(light, nullptr);
    TPixmapPtr p = Picture(piece->path), l = Picture(light->path);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(light->frames, 8);
    EXPECT_EQ(light->width, p->Width());
    EXPECT_EQ(light->height, p->Height());
    EXPECT_EQ(l->Width(), 8 * p->Width());
  }
}

// The binders bind each scope's globals in manifest order; these are the play art's ids in
// the order the game's binders list them (other art stands between them).
TEST_F(PlayArt, RecordsStandInTheBindersOrder) {
  const std::vector<std::string> game = {
      "IMAGE_GRID_TRI_UP", "IMAGE_GRID_TRI_DOWN", "IMAGE_GRID_TRI01", "IMAGE_GRID_TRI02",
      "IMAGE_GRID_TRI03", "IMAGE_GRID_TRI_EDGE", "IMAGE_GRID_TRI_EDGE01", "IMAGE_GRID_TRI_EDGE02",
      "IMAGE_GRID_TRI_EDGE03", "IMAGE_GRID_TRI_EDGE04", "IMAGE_GRID_TRI_EDGE05",
      "IMAGE_GRID_TRI_EDGE06", "IMAGE_WATER_ALFA", "IMAGE_GUI_INFO_PANEL", "IMAGE_GUI_BUTTON_SHADOW",
      "IMAGE_GUI_PEARL_X", "IMAGE_GUI_MINIMIZE", "IMAGE_GUI_MINIMIZE_ON", "IMAGE_GUI_CLOSE",
      "IMAGE_GUI_CLOSE_ON", "IMAGE_EFFECTS_STARS", "IMAGE_EFFECTS_HAZE", "IMAGE_EFFECTS_BUBBLE",
      "IMAGE_EFFECTS_CLOCK", "IMAGE_EFFECTS_CLOCK_GLOW", "IMAGE_EFFECTS_CLOCK_SHADOW",
      "IMAGE_EFFECTS_SPREAD", "IMAGE_GUI_OCTOPUS", "IMAGE_GUI_PUFFERFISH", "IMAGE_GUI_SNAIL",
      "IMAGE_GUI_HAMMERFISH", "IMAGE_GUI_CURSOR_PUFFERFISH", "IMAGE_GUI_CURSOR_OCTOPUS",
      "IMAGE_GUI_HINTS_BACK", "IMAGE_GUI_HINTS_ARROW", "IMAGE_GUI_HINTS_ARROWUP"};
  std::vector<std::string> general = {"IMAGE_LOGO_TARNWICK", "IMAGE_LOGO_OMBRISK",
                                      "IMAGE_LOGO_BRANCH",   "IMAGE_GUI_LOGO_OMBRISK",
                                      "IMAGE_PEARL",         "IMAGE_PEARL_GLOW",
                                      "IMAGE_GUI_NEXTICE"};
  for (const char* suffix : {"", "_LIGHT"})
    for (int i = 1; i <= 15; ++i) {
      char id[32];
      std::snprintf(id, sizeof id, "IMAGE_ICE%02d%s", i, suffix);
      general.push_back(id);
    }
  for (const char* id : {"IMAGE_WATER_ANIM", "IMAGE_FIRE", "IMAGE_FIRE_ON", "IMAGE_FIREPLACE_GLOW",
                         "IMAGE_FIREPLACE", "IMAGE_FIREPLACE01", "IMAGE_FIREPLACE02",
                         "IMAGE_FIREPLACE03", "IMAGE_WOOD", "IMAGE_WOOD01", "IMAGE_WOOD02",
                         "IMAGE_WOOD_LIGHT", "IMAGE_GUI_CURSOR_HAMMERFISH"})
    general.push_back(id);

  for (const auto& [scope, ids] : {std::pair{std::string("Game"), game}, {std::string("General"), general}}) {
    std::vector<std::string> seen;
    for (const ManifestRecord& r : records)
      if (r.scope == scope && std::find(ids.begin(), ids.end(), r.id) != ids.end()) seen.push_back(r.id);
    EXPECT_EQ(seen, ids) << "scope " << scope;
  }
}

TEST_F(PlayArt, SplashLogosAndTheirPlaces) {
  struct Logo {
    const char* path;
    int width, height;
  };
  const Logo logos[] = {{"branches/logo_1.png", 136, 61},
                        {"branches/logo_2.png", 65, 65},
                        {"branches/logo_3.png", 1, 1},
                        {"branches/logo_4.png", 1, 1}};
  for (const Logo& l : logos) {
    SCOPED_TRACE(l.path);
    TPixmapPtr p = Picture(l.path);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Width(), l.width);
    EXPECT_EQ(p->Height(), l.height);
  }
  // The two empty slots are fully transparent.
  EXPECT_EQ(Picture("branches/logo_3.png")->ReadPixel(0, 0) >> 24, 0u);
  EXPECT_EQ(Picture("branches/logo_4.png")->ReadPixel(0, 0) >> 24, 0u);

  const EmbeddedFile* xml = FindEmbeddedFile("branches/branches.xml");
  ASSERT_NE(xml, nullptr);
  std::string text(reinterpret_cast<const char*>(xml->data), xml->size);
  for (const char* row : {"name=\"branch1\" value=\"16 670\"", "name=\"branch2\" value=\"941 662\"",
                          "name=\"branch3\" value=\"0 0\"", "name=\"branch4\" value=\"0 0\""})
    EXPECT_NE(text.find(row), std::string::npos) << row;
}

}  // namespace
