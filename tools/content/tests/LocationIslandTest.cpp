// Every level's pattern lies on its location's island, never on the sky or the sea, and
// the things that make a location what it is stand where the info panel cannot hide them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Locations.h"
#include "Output.h"
#include "Panel.h"
#include "Patterns.h"
#include "Plants.h"

namespace {

// The info panel's rectangle on the screen: the game puts its picture at the right edge.
struct Rect {
  int x0, y0, x1, y1;  // x1, y1 excluded
  bool Overlaps(int x, int y, int w, int h) const { return x < x1 && x + w > x0 && y < y1 && y + h > y0; }
};

Rect InfoPanel() {
  Output out("");
  MakePanel(out);
  const Image* panel = out.Find("images/panel", "info_panel.png");
  if (!panel) return {0, 0, 0, 0};
  return {1024 - panel->Width(), 0, 1024, panel->Height()};
}

bool OnLand(const Image& island, double x, double y) {
  const int px = static_cast<int>(x), py = static_cast<int>(y);
  if (px < 0 || py < 0 || px >= island.Width() || py >= island.Height()) return false;
  return island.AlphaAt(px, py) >= 128;
}

}  // namespace

// The centre of every cell and its corners (a little inside, where the picture's cell
// is drawn) lie on the land or the ice of the island.
TEST(LocationIslands, EveryPatternCellLiesOnItsLocationsIsland) {
  const std::vector<LevelPattern>& levels = CampaignPatterns();
  ASSERT_EQ(levels.size(), 60u);
  std::vector<Image> islands;
  for (int n = 1; n <= 6; ++n) islands.push_back(LocationIsland(n));
  for (std::size_t level = 0; level < levels.size(); ++level) {
    const LevelPattern& p = levels[level];
    ASSERT_GE(p.location, 1);
    ASSERT_LE(p.location, 6);
    const Image& island = islands[static_cast<std::size_t>(p.location - 1)];
    int off = 0;
    std::string first;
    for (int row = 0; row < 20; ++row)
      for (int column = 0; column < 40; ++column) {
        if (!p.Has(column, row)) continue;
        const CellShape c = CellOnScreen(p, column, row);
        bool whole = OnLand(island, c.cx, c.cy);
        for (int k = 0; k < 3; ++k)
          whole = whole && OnLand(island, c.x[k] + (c.cx - c.x[k]) * 0.15, c.y[k] + (c.cy - c.y[k]) * 0.15);
        if (whole) continue;
        if (off++ == 0) {
          char where[96];
          std::snprintf(where, sizeof where, "cell %d, %d at (%.0f, %.0f)", column, row, c.cx, c.cy);
          first = where;
        }
      }
    EXPECT_EQ(off, 0) << "level " << level + 1 << " (location " << p.location << "): " << off
                      << " cells off the island, the first " << first;
  }
}

// The landmarks on the horizon, on the sea and on the island, and the plants on the sea
// floor, keep clear of the panel's rectangle.
TEST(LocationLandmarks, StayClearOfTheInfoPanel) {
  const Rect panel = InfoPanel();
  ASSERT_GT(panel.x1, panel.x0);
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE("location " + std::to_string(n));
    const Image marks = LocationLandmarks(n);
    int hidden = 0, firstX = 0, firstY = 0;
    for (int y = panel.y0; y < std::min(panel.y1, marks.Height()); ++y)
      for (int x = panel.x0; x < panel.x1; ++x)
        if (marks.AlphaAt(x, y) > 8 && hidden++ == 0) firstX = x, firstY = y;
    EXPECT_EQ(hidden, 0) << "landmark pixels behind the panel, the first at (" << firstX << ", " << firstY << ")";
    for (const LocationRow& r : LocationRows(n)) {
      if (r.image.rfind("IMAGE_PLANT_", 0) != 0) continue;
      std::string name = r.image.substr(12);
      name = name.substr(0, name.find("_FROZEN"));
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      const Image art = PlantPicture(name);
      EXPECT_FALSE(panel.Overlaps(r.x, r.y, art.Width(), art.Height())) << r.image << " at x " << r.x;
    }
  }
}
