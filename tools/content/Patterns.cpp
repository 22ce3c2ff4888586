/*
 * Reads the campaign's levels once from the level file and places a level's grid cells on the
 * screen. CampaignPatterns finds each "<level " element by plain string search and caches the
 * result in a function-local static, while CellOnScreen is pure arithmetic.
 */
#include "Patterns.h"

#include <filesystem>
#include <fstream>
#include <sstream>

const std::vector<LevelPattern>& CampaignPatterns() {
  static const std::vector<LevelPattern> levels = [] {
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "../../data/properties/data.xml");
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    auto attribute = [&](std::size_t at, const std::string& name) {
      // Skips the space, '=' and quote: for "offx" the value starts 7 characters past the match.
      std::size_t a = all.find(" " + name + "=\"", at) + name.size() + 3;
      return all.substr(a, all.find('"', a) - a);
    };
    std::vector<LevelPattern> found;
    std::string previous;
    int location = 0;
    for (std::size_t at = all.find("<level "); at != std::string::npos; at = all.find("<level ", at + 1)) {
      LevelPattern p;
      const std::string where = attribute(at, "location");
      // Locations number runs of equal names: A, A, B gives 1, 1, 2.
      if (where != previous) ++location, previous = where;
      p.location = location;
      p.offx = std::stod(attribute(at, "offx"));
      p.offy = std::stod(attribute(at, "offy"));
      const std::size_t g = all.find("grid=\"", at) + 6;
      // Only '0' and '1' are kept, so separators inside the grid text drop out.
      for (std::size_t i = g; i < all.size() && all[i] != '"'; ++i)
        if (all[i] == '0' || all[i] == '1') p.cells += all[i];
      found.push_back(p);
    }
    return found;
  }();
  return levels;
}

CellShape CellOnScreen(const LevelPattern& level, int column, int row) {
  const double x = level.offx + 20 * column, y = level.offy + 35 * row;
  // Up cells have their apex at (x + 20, y) and their centre lower, at y + 23; down cells have
  // theirs at y + 12.
  if ((column + row) % 2 == 0) return {{x, x + 20, x + 40}, {y + 35, y, y + 35}, x + 20, y + 23};
  return {{x, x + 40, x + 20}, {y, y, y + 35}, x + 20, y + 12};
}
