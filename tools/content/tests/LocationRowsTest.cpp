// The rows of properties/locations.xml place the location pictures where the generator
// cut them from their scenes: a patch of ice off by a pixel shows a seam.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Locations.h"

namespace {

std::string Row(int location, const LocationRow& r) {
  std::ostringstream line;
  line << "<location_image location=\"" << location << "\" image=\"" << r.image << "\" pos=\"" << r.x << " "
       << r.y << "\" z=\"" << r.z << "\"";
  if (r.maxLevel) line << " max_level=\"" << r.maxLevel << "\"";
  line << "/>";
  return line.str();
}

// The file's lines of one kind ("location_image", "path") for one location, trimmed, in
// file order.
std::vector<std::string> FileRows(int location, const std::string& kind = "location_image") {
  std::filesystem::path file =
      std::filesystem::path(__FILE__).parent_path() / "../../../data/properties/locations.xml";
  std::ifstream in(file);
  std::vector<std::string> rows;
  std::string line, key = "location=\"" + std::to_string(location) + "\"";
  while (std::getline(in, line)) {
    auto start = line.find("<" + kind + " ");
    if (start == std::string::npos || line.find(key) == std::string::npos) continue;
    rows.push_back(line.substr(start, line.find("/>", start) + 2 - start));
  }
  return rows;
}

}  // namespace

TEST(LocationRows, TheDataPlacesEveryPictureWhereItWasCut) {
  for (int n = 1; n <= 6; ++n) {
    std::vector<std::string> expected;
    for (const LocationRow& r : LocationRows(n)) expected.push_back(Row(n, r));
    std::string block;
    for (const std::string& e : expected) block += "  " + e + "\n";
    EXPECT_EQ(FileRows(n), expected) << "location " << n << " should read:\n" << block;
  }
}

TEST(LocationRows, EachLevelOfALocationMeltsSomething) {
  for (int n = 1; n <= 6; ++n) {
    std::vector<int> melts(10, 0);
    for (const LocationRow& r : LocationRows(n)) {
      if (r.maxLevel == 0) continue;
      ASSERT_GE(r.maxLevel, 10 * (n - 1) + 1) << r.image;
      ASSERT_LE(r.maxLevel, 10 * n) << r.image;
      ++melts[r.maxLevel - 10 * (n - 1) - 1];
    }
    for (int k = 0; k < 10; ++k) EXPECT_GT(melts[k], 0) << "location " << n << ", its level " << k + 1;
  }
}

// The sand of each backdrop lies along the floor the crawlers walk on.
TEST(LocationRows, TheSandFollowsTheSeaFloor) {
  for (int n = 1; n <= 6; ++n) {
    std::vector<std::string> paths = FileRows(n, "path");
    ASSERT_EQ(paths.size(), 1u) << "location " << n;
    std::string text = paths[0].substr(paths[0].find("path=\"") + 6);
    std::istringstream fields(text.substr(0, text.find('"')));
    std::vector<std::pair<double, double>> points;
    double x, y;
    while (fields >> x >> y) points.push_back({x, y});
    EXPECT_EQ(points, LocationFloor(n)) << "location " << n;
  }
}
