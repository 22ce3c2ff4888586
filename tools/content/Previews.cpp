/*
 * Builds preview screens from pictures already in the Output, placed as the game places them.
 * PutShown looks each picture up by folder and name and skips any that is missing, so a preview
 * shows only what has been drawn. MakePreviews builds the main menu, the map at four levels, start
 * and melted screens for five levels, and three screens for each of the six locations. LevelScreen
 * lays the board over LocationScreen. All of this must run after the makers have filled the
 * Output, and nothing happens unless ShowsOnly() is true.
 */
#include "Previews.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Locations.h"
#include "MapArt.h"
#include "Patterns.h"

void PutShown(Image& screen, const Output& out, const std::string& folder, const std::string& name, int x,
         int y, int frames) {
  const Image* p = out.Find(folder, name);
  if (!p) return;
  // Only the strip's leftmost frame is cut: a 2400-wide strip of 8 frames gives a 300-wide frame.
  if (frames > 1) screen.Composite(p->Crop(0, 0, p->Width() / frames, p->Height()), x, y);
  else screen.Composite(*p, x, y);
}

namespace {

Image MenuScreen(const Output& out) {
  Image screen(1024, 768);
  PutShown(screen, out, "images/gui/main", "background.png", 0, 0);
  PutShown(screen, out, "images/gui/main", "button_play.png", 285, 510);
  const int ys[] = {428, 477, 526, 575};
  if (const Image* b = out.Find("images/gui", "standardbutton.png")) {
    // A three-part button stretched to 227 pixels: ends whole, middle repeated.
    int third = b->Width() / 3;
    // Four buttons stand at x = 742, one at each y. The middle piece repeats between the end
    // pieces, and its last copy is cropped to fit.
    for (int y : ys) {
      screen.Composite(b->Crop(0, 0, third, b->Height()), 742, y);
      // For a 60-wide button third is 20, so middles sit at 762, 782 and on to 942, that last one
      // cut to 7 pixels, and the right end sits at 949.
      for (int x = 742 + third; x < 742 + 227 - third; x += third)
        screen.Composite(b->Crop(third, 0, std::min(third, 742 + 227 - third - x), b->Height()), x, y);
      screen.Composite(b->Crop(2 * third, 0, third, b->Height()), 742 + 227 - third, y);
    }
  }
  PutShown(screen, out, "images/gui/main", "grass.png", 301, 569);
  PutShown(screen, out, "images/gui/main", "snow_over.png", 742, 380);
  // Offsets of 160 and 60 centre the sun pictures on (100, 90) when they are 320 and 120 pixels
  // square.
  PutShown(screen, out, "images/sky", "sun_back.png", 100 - 160, 90 - 160);
  PutShown(screen, out, "images/sky", "sun.png", 100 - 60, 90 - 60);
  return screen;
}

// The campaign map as it shows with the level of index `level` chosen.
Image MapScreen(const Output& out, int level) {
  Image screen(1024, 768);
  const std::string map = "images/gui/map";
  // One map layer, shown while the chosen level index lies in its range.
  struct Row {
    const char* name;
    int x, y, from, to;  // level indexes shown, both ends included
  };
  // As the map's layout draws them: the covers where the chart's art cut them.
  const std::vector<MapCover> covers = MapCovers();
  // Looks up a cover's position by file name. A name not in MapCovers lands at (0, 0).
  auto cover = [&](const char* file) {
    for (const MapCover& c : covers)
      if (c.file == file) return std::pair{c.x, c.y};
    return std::pair{0, 0};
  };
  const auto [gx, gy] = cover("glacier_frozen.png");
  const auto [cx, cy] = cover("coral_frozen.png");
  const auto [fx, fy] = cover("fjord_frozen.png");
  const auto [sx, sy] = cover("seal_rocks_frozen.png");
  const auto [hx, hy] = cover("harbour_frozen.png");
  const auto [lx, ly] = cover("lighthouse_frozen.png");
  const Row rows[] = {{"back.png", 0, 0, 0, 60},
                      {"glacier_frozen.png", gx, gy, 0, 58},
                      {"coral_frozen.png", cx, cy, 0, 29},
                      {"fjord_frozen.png", fx, fy, 0, 49},
                      {"whales.png", 97, 333, 50, 59},
                      {"seal_rocks_frozen.png", sx, sy, 0, 19},
                      {"harbour_frozen.png", hx, hy, 0, 9},
                      {"lighthouse_frozen.png", lx, ly, 0, 39},
                      {"penguins1.png", 354, 500, 0, 55},
                      {"penguins2.png", 640, 513, 0, 55}};
  // Frozen covers vanish once the chosen level passes their last index, and the whales appear only
  // from index 50 to 59.
  for (const Row& r : rows)
    if (r.from <= level && level <= r.to) PutShown(screen, out, map, r.name, r.x, r.y);
  // Dots run on from the chosen one to the next big dot: level 3 shows dots 0 to 10, level 9 shows
  // up to 10, level 58 up to 59, and level 59 shows all 60.
  int last = level + 1;
  while (last < 60 && last % 10 != 0 && last != 59) ++last;
  for (int k = 0; k <= last && k < 60; ++k) {
    // Dots 0, 10, 20, 30, 40, 50 and 59 are the big ones.
    bool big = k % 10 == 0 || k == 59;
    // The chosen dot takes _press, later dots _off and earlier ones the plain name, as in
    // smalldot_off.png.
    std::string name = std::string(big ? "bigdot" : "smalldot") + (k == level ? "_press" : k > level ? "_off" : "") + ".png";
    const Image* dot = out.Find(map, name);
    if (!dot) continue;
    screen.Composite(*dot, static_cast<int>(MapDotX(k)) - dot->Width() / 2,
                     static_cast<int>(MapDotY(k)) - dot->Height() / 2);
  }
  return screen;
}

std::string Lower(std::string s) {
  // Lowercases ASCII only: 'A' to 'Z' move up by 32 and every other byte stays as it is.
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return s;
}

}  // namespace

Image LocationScreen(const Output& out, int n, int level) {
  Image screen(1024, 768);
  PutShown(screen, out, "images/sky", "standard_back.png", 0, 0);
  // The sun crosses a half-ellipse over the campaign: level 1 puts it at (125, 125), level 31 at
  // its highest (410, 85) and level 61 at (695, 125).
  double a = (level - 1) / 60.0 * M_PI;
  int sx = static_cast<int>(410 - 285 * std::cos(a)), sy = static_cast<int>(125 - 40 * std::sin(a));
  PutShown(screen, out, "images/sky", "sun_back.png", sx - 160, sy - 160);
  PutShown(screen, out, "images/sky", "sun.png", sx - 60, sy - 60);
  std::vector<LocationRow> rows = LocationRows(n);
  // The stable sort keeps rows of equal z in their given order, so of those the later ones draw on
  // top.
  std::stable_sort(rows.begin(), rows.end(), [](const LocationRow& a, const LocationRow& b) { return a.z < b.z; });
  for (const LocationRow& r : rows) {
    // A maxLevel of 0 keeps the row for good; otherwise the row disappears once the level passes
    // maxLevel.
    if (r.maxLevel != 0 && r.maxLevel < level) continue;
    std::string id = Lower(r.image);
    // "image_plant_" is 12 characters long, so "image_plant_coral01" gives coral01.png from the
    // plants folder. Any other id uses its last underscore-separated word as a file in the
    // location's folder.
    if (id.rfind("image_plant_", 0) == 0) {
      PutShown(screen, out, "images/plants", id.substr(12) + ".png", r.x, r.y);
    } else {
      std::string word = id.substr(id.rfind('_') + 1);
      PutShown(screen, out, "images/locations/" + std::to_string(n), word + ".png", r.x, r.y);
    }
  }
  return screen;
}

namespace {

// A level as the play screen will show it: the location as thawed by the levels before
// it, the pattern on the island, the water, the fire and the panel. `melted` shows the
// end of the level, after its own ice has gone.
Image LevelScreen(const Output& out, int level, bool melted) {
  // Ten levels per location: levels 1 to 10 are location 1 and level 11 is location 2.
  int n = (level - 1) / 10 + 1;
  // The melted view passes the next level, so rows whose maxLevel is this level drop out.
  Image screen = LocationScreen(out, n, melted ? level + 1 : level);
  // level is 1-based, and at() throws for a level beyond those read from the level file.
  const LevelPattern& p = CampaignPatterns().at(static_cast<std::size_t>(level - 1));
  // Each set cell gets the up or down grid triangle by the same parity as CellOnScreen, drawn at
  // the corner of the triangle's box.
  for (int r = 0; r < 20; ++r)
    for (int c = 0; c < 40; ++c)
      if (p.Has(c, r))
        PutShown(screen, out, "images/board", (c + r) % 2 == 0 ? "grid_tri_up.png" : "grid_tri_down.png",
                 static_cast<int>(p.offx) + 20 * c, static_cast<int>(p.offy) + 35 * r);
  PutShown(screen, out, "images/board", "fireplace.png", 40, 480 + 92);
  PutShown(screen, out, "images/board", "fire.png", 40, 480 - 10, 8);
  // Three tiles, at x = 0, 300 and 600, show frame 0 of the 22-frame water strip.
  for (int x = 0; x < 877; x += 300) PutShown(screen, out, "images/board", "water_anim.png", x, 610, 22);
  // The panel is aligned to the screen's right edge.
  if (const Image* panel = out.Find("images/panel", "info_panel.png"))
    screen.Composite(*panel, 1024 - panel->Width(), 0);
  return screen;
}

}  // namespace

void MakePreviews(Output& out) {
  if (!out.ShowsOnly()) return;
  out.Show("preview", "main menu", MenuScreen(out));
  // Map indexes are 0-based, so the titles add 1.
  for (int level : {0, 10, 30, 59}) out.Show("preview", "map at level " + std::to_string(level + 1), MapScreen(out, level));
  for (int level : {1, 15, 31, 45, 60}) {
    out.Show("preview/levels", "level " + std::to_string(level) + " start", LevelScreen(out, level, false));
    out.Show("preview/levels", "level " + std::to_string(level) + " melted", LevelScreen(out, level, true));
  }
  for (int n = 1; n <= 6; ++n)
    for (int k : {1, 6, 11}) {
      // k = 1 and 6 show a location at its first and sixth level; k = 11 is the next location's
      // first level, by which point every row with a maxLevel in this location is gone.
      int level = 10 * (n - 1) + k;
      std::string name = "location " + std::to_string(n) + (k == 11 ? " thawed" : ", level " + std::to_string(level));
      out.Show("preview/locations", name, LocationScreen(out, n, level));
    }
}
