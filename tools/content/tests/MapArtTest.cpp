// The campaign map as its layout shows it: every level's dot lies on its location's land,
// the names stay clear of the dots, the route and the frozen covers, and each cover hides
// its own land and nothing beyond its shore.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MapArt.h"
#include "Output.h"
#include "Skin.h"

namespace {

std::string DataFile(const std::string& name) {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "../../../data/properties" / name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The value of an attribute in the element that starts at `at`.
std::string Attribute(const std::string& xml, std::size_t at, const std::string& name) {
  const std::size_t end = xml.find('>', at);
  std::size_t a = xml.find(" " + name + "=\"", at);
  if (a == std::string::npos || a > end) return "";
  a += name.size() + 3;
  return xml.substr(a, xml.find('"', a) - a);
}

struct Dot {
  double x, y;
  bool big;
};

struct Picture {
  std::string folder;  // images/gui/map for the chart's own pictures
  std::string file;
  int x, y, toLevel;
};

// The layout as the map reads it from gui.xml: its dots and its pictures, with the files
// that res.xml names for the pictures' ids.
struct Layout {
  std::vector<Dot> dots;
  std::vector<Picture> pictures;
};

Layout ReadLayout() {
  // Each id of res.xml is its SetDefaults' prefix and its own id, its file under that path.
  std::map<std::string, std::pair<std::string, std::string>> files;
  const std::string res = DataFile("res.xml");
  std::string folder, prefix;
  for (std::size_t at = res.find('<'); at != std::string::npos; at = res.find('<', at + 1)) {
    if (res.compare(at, 13, "<SetDefaults ") == 0) {
      folder = Attribute(res, at, "path");
      if (!folder.empty() && folder.back() == '/') folder.pop_back();
      prefix = Attribute(res, at, "idprefix");
    } else if (res.compare(at, 7, "<Image ") == 0) {
      files[prefix + Attribute(res, at, "id")] = {folder, Attribute(res, at, "path")};
    }
  }
  Layout layout;
  const std::string gui = DataFile("gui.xml");
  for (std::size_t at = gui.find("<map_window_dot "); at != std::string::npos; at = gui.find("<map_window_dot ", at + 1)) {
    std::istringstream pos(Attribute(gui, at, "pos"));
    Dot d{};
    pos >> d.x >> d.y;
    d.big = Attribute(gui, at, "is_big") == "1";
    layout.dots.push_back(d);
  }
  for (std::size_t at = gui.find("<map_window_image "); at != std::string::npos;
       at = gui.find("<map_window_image ", at + 1)) {
    std::istringstream pos(Attribute(gui, at, "pos"));
    const auto& [folder, file] = files[Attribute(gui, at, "image")];
    Picture p{folder, file, 0, 0, std::stoi(Attribute(gui, at, "to_level"))};
    pos >> p.x >> p.y;
    layout.pictures.push_back(p);
  }
  return layout;
}

int LocationOf(int level) { return level / 10 + 1; }

bool On(const Image& mask, double x, double y) {
  const int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
  return px >= 0 && py >= 0 && px < mask.Width() && py < mask.Height() && mask.AlphaAt(px, py) >= 128;
}

// Distance from a point to the segment a-b.
double ToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

class MapArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    out = new Output("");
    MakeMapArt(*out);
    MakeSkin(*out);  // the plate under the level caption
  }
  static void TearDownTestSuite() {
    delete out;
    out = nullptr;
  }
  static const Image* Shown(const std::string& file) { return out->Find("images/gui/map", file); }

  static Output* out;
  Layout layout = ReadLayout();
};
Output* MapArt::out = nullptr;

}  // namespace

// The chart is drawn round the dots where the layout puts them, and the covers are cut
// where the layout lays them.
TEST_F(MapArt, TheChartFollowsTheLayout) {
  ASSERT_EQ(layout.dots.size(), 60u);
  for (int k = 0; k < 60; ++k) {
    EXPECT_EQ(layout.dots[k].x, MapDotX(k)) << "dot " << k + 1;
    EXPECT_EQ(layout.dots[k].y, MapDotY(k)) << "dot " << k + 1;
  }
  const std::vector<MapCover> covers = MapCovers();
  ASSERT_EQ(covers.size(), 6u);
  for (const MapCover& c : covers) {
    SCOPED_TRACE(c.file);
    auto row = std::find_if(layout.pictures.begin(), layout.pictures.end(),
                            [&](const Picture& p) { return p.file == c.file; });
    ASSERT_NE(row, layout.pictures.end()) << "no layout row shows it";
    EXPECT_EQ(row->x, c.x);
    EXPECT_EQ(row->y, c.y);
    // It hides its location until the location's last level has been reached.
    EXPECT_EQ((row->toLevel + 9) / 10, c.location);
  }
}

// A dot's middle (a disc as wide as its gem's snow crystal) lies on dry land of its own
// location, and on no other location's land.
TEST_F(MapArt, EveryDotLiesOnItsLocationsLand) {
  std::vector<Image> land, whole;
  for (int n = 1; n <= 6; ++n) land.push_back(MapIsland(n, false)), whole.push_back(MapIsland(n, true));
  for (std::size_t k = 0; k < layout.dots.size(); ++k) {
    const Dot& d = layout.dots[k];
    const int n = LocationOf(static_cast<int>(k));
    bool dry = On(land[n - 1], d.x, d.y);
    for (int a = 0; a < 8; ++a)
      dry = dry && On(land[n - 1], d.x + 6 * std::cos(a * M_PI / 4), d.y + 6 * std::sin(a * M_PI / 4));
    EXPECT_TRUE(dry) << "dot " << k + 1 << " at (" << d.x << ", " << d.y << ") is off the land of location " << n;
    for (int other = 1; other <= 6; ++other) {
      if (other != n) {
        EXPECT_FALSE(On(whole[other - 1], d.x, d.y)) << "dot " << k + 1 << " on location " << other;
      }
    }
  }
}

// The names are written on open sea: no dot, no stretch of the route and no frozen cover
// touches their lettering, so they read the same frozen and thawed.
TEST_F(MapArt, NamesStayClearOfDotsRouteAndCovers) {
  const std::vector<MapLabel> labels = MapLabels();
  ASSERT_EQ(labels.size(), 6u);
  for (const MapLabel& l : labels) {
    SCOPED_TRACE(l.text);
    ASSERT_GT(l.width, 0);
    for (std::size_t k = 0; k < layout.dots.size(); ++k) {
      const Dot& d = layout.dots[k];
      const Image* dot = Shown(d.big ? "bigdot.png" : "smalldot.png");
      ASSERT_NE(dot, nullptr);
      const int x = static_cast<int>(d.x) - dot->Width() / 2, y = static_cast<int>(d.y) - dot->Height() / 2;
      EXPECT_FALSE(x < l.x + l.width && x + dot->Width() > l.x && y < l.y + l.height && y + dot->Height() > l.y)
          << "dot " << k + 1;
    }
    // The route is drawn 6 pixels wide along the lines between the dots.
    double nearest = 1e9;
    for (std::size_t k = 0; k + 1 < layout.dots.size(); ++k)
      for (int y = l.y; y < l.y + l.height; ++y)
        for (int x = l.x; x < l.x + l.width; ++x)
          nearest = std::min(nearest, ToSegment(x, y, layout.dots[k].x, layout.dots[k].y, layout.dots[k + 1].x,
                                                layout.dots[k + 1].y));
    EXPECT_GT(nearest, 6.0) << "the route passes within " << nearest << " pixels";
    for (const Picture& p : layout.pictures) {
      if (p.file == "back.png") continue;  // the chart itself, which the names are written on
      const Image* picture = out->Find(p.folder, p.file);
      ASSERT_NE(picture, nullptr) << p.file;
      int touching = 0;
      for (int y = l.y; y < l.y + l.height; ++y)
        for (int x = l.x; x < l.x + l.width; ++x) {
          const int px = x - p.x, py = y - p.y;
          if (px >= 0 && py >= 0 && px < picture->Width() && py < picture->Height() && picture->AlphaAt(px, py) > 8)
            ++touching;
        }
      EXPECT_EQ(touching, 0) << p.file << " lies over the name";
    }
  }
}

// Laid where the layout puts it, a cover hides every pixel of its land (its waters too)
// and reaches no further than a little over the beach.
TEST_F(MapArt, EachCoverHidesItsLandAndNothingBeyondItsShore) {
  const int reach = 10;
  for (const MapCover& c : MapCovers()) {
    SCOPED_TRACE(c.file);
    auto row = std::find_if(layout.pictures.begin(), layout.pictures.end(),
                            [&](const Picture& p) { return p.file == c.file; });
    ASSERT_NE(row, layout.pictures.end());
    const Image* cover = Shown(c.file);
    ASSERT_NE(cover, nullptr);
    const Image land = MapIsland(c.location, true);
    auto coverAlpha = [&](int x, int y) {
      const int px = x - row->x, py = y - row->y;
      return px >= 0 && py >= 0 && px < cover->Width() && py < cover->Height() ? cover->AlphaAt(px, py) : 0;
    };
    // The land grown by the reach, as a square around each pixel.
    const int w = land.Width(), h = land.Height();
    std::vector<char> across(static_cast<std::size_t>(w) * h, 0), near(across.size(), 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (land.AlphaAt(x, y) > 0)
          for (int k = std::max(0, x - reach); k <= std::min(w - 1, x + reach); ++k) across[y * w + k] = 1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (across[y * w + x])
          for (int k = std::max(0, y - reach); k <= std::min(h - 1, y + reach); ++k) near[k * w + x] = 1;
    int bare = 0, beyond = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (land.AlphaAt(x, y) >= 128 && coverAlpha(x, y) < 200) ++bare;
        if (coverAlpha(x, y) > 8 && !near[y * w + x]) ++beyond;
      }
    EXPECT_EQ(bare, 0) << "pixels of the land left uncovered";
    EXPECT_EQ(beyond, 0) << "pixels of ice out on the sea";
  }
}
