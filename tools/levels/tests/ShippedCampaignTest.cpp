// The campaign files the game ships: what the game relies on in them, read from the files
// themselves, and that they are what the level tool makes of the silhouettes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "Campaign.h"
#include "Pieces.h"
#include "Words.h"

namespace levels {
namespace {

const std::string kProperties = std::string(VANTOREL_SOURCE_DIR) + "/data/properties/";

using Row = std::map<std::string, std::string>;

// The rows of one element name, with their attributes, in file order.
std::vector<Row> rows(const std::string& file, const std::string& element) {
  const std::string text = readFile(kProperties + file);
  std::vector<Row> out;
  // Only self-closing rows match, and the whitespace required after the name keeps an element
  // whose name only begins the same way from matching.
  const std::regex row("<" + element + "\\s([^>]*)/>");
  const std::regex attribute("(\\w+)=\"([^\"]*)\"");
  for (auto m = std::sregex_iterator(text.begin(), text.end(), row); m != std::sregex_iterator(); ++m) {
    Row r;
    const std::string attrs = (*m)[1];
    for (auto a = std::sregex_iterator(attrs.begin(), attrs.end(), attribute); a != std::sregex_iterator(); ++a)
      r[(*a)[1]] = (*a)[2];
    out.push_back(r);
  }
  return out;
}

double number(const Row& row, const std::string& name) {
  double v = 0;
  const auto it = row.find(name);
  // A missing or unreadable attribute records a failure, but the test goes on with 0.
  EXPECT_TRUE(it != row.end() && parseNumber(it->second, v)) << name;
  return v;
}

std::vector<int> numbers(const std::string& text) {
  std::vector<int> out;
  for (const std::string& w : splitWords(text)) {
    double v = 0;
    EXPECT_TRUE(parseNumber(w, v)) << text;
    // Values are truncated to int.
    out.push_back(static_cast<int>(v));
  }
  return out;
}

// Index k is level k+1, so every fifth level is a bonus except level 60; of the twelve indices 4,
// 9, ..., 59 that leaves 11.
bool isBonusIndex(int k) { return k % 5 == 4 && k != 59; }

TEST(ShippedCampaign, FilesAreWhatTheSilhouettesMake) {
  const Campaign campaign = Campaign::load(std::string(VANTOREL_SOURCE_DIR) + "/tools/levels");
  for (const CampaignFile& f : campaignFiles(campaign, VANTOREL_SOURCE_DIR)) {
    // The whole texts are compared, so any byte of difference fails, line endings included.
    EXPECT_TRUE(readFile(kProperties + f.name) == f.text)
        << "data/properties/" << f.name << " differs from the silhouettes: run leveltool write";
  }
}

TEST(ShippedCampaign, LevelsFormSixLocationsWithTheirBonusLevels) {
  const auto levels = rows("data.xml", "level");
  ASSERT_EQ(levels.size(), 60u);
  std::vector<std::string> locations;
  int bonusLevels = 0;
  std::set<int> bonusTimes;
  for (int k = 0; k < 60; ++k) {
    const Row& l = levels[static_cast<std::size_t>(k)];
    // The first level of each ten sets the location, and all ten must carry it.
    if (k % 10 == 0) locations.push_back(l.at("location"));
    EXPECT_EQ(l.at("location"), locations.back()) << "level " << k + 1;
    const bool bonus = number(l, "bonus") != 0;
    EXPECT_EQ(bonus, isBonusIndex(k)) << "level " << k + 1;
    const double time = number(l, "time");
    if (bonus) {
      ++bonusLevels;
      bonusTimes.insert(static_cast<int>(time));
      // Bonus levels need a time from 81 to 156 s; every other level must have 0.
      EXPECT_TRUE(time >= 81 && time <= 156) << "level " << k + 1 << " lasts " << time << " s";
    } else {
      EXPECT_EQ(time, 0) << "level " << k + 1;
    }
  }
  EXPECT_EQ(std::set<std::string>(locations.begin(), locations.end()).size(), 6u);
  EXPECT_EQ(bonusLevels, 11);
  // Both ends of the range must actually appear among the bonus times.
  EXPECT_EQ(*bonusTimes.begin(), 81);
  EXPECT_EQ(*bonusTimes.rbegin(), 156);
}

TEST(ShippedCampaign, EveryPatternLiesOnThePlayField) {
  const auto levels = rows("data.xml", "level");
  for (std::size_t k = 0; k < levels.size(); ++k) {
    std::string grid = levels[k].at("grid");
    // Every character other than 0 and 1 is stripped, so separators and blanks don't count toward
    // the 800 digits.
    grid.erase(std::remove_if(grid.begin(), grid.end(), [](char c) { return c != '0' && c != '1'; }), grid.end());
    ASSERT_EQ(grid.size(), 800u) << "level " << k + 1;
    TriangleMask pattern;
    // Digit i is cell (i % kColumns, i / kColumns), so the grid is read row by row.
    for (int i = 0; i < 800; ++i) pattern.set(i % kColumns, i / kColumns, grid[static_cast<std::size_t>(i)] == '1');
    for (const std::string& problem :
         playFieldProblems(pattern, number(levels[k], "offx"), number(levels[k], "offy"))) {
      ADD_FAILURE() << "level " << k + 1 << ": " << problem;
    }
  }
}

TEST(ShippedCampaign, PicturesGrowWithinEachLocationAndAcrossTheCampaign) {
  const auto levels = rows("data.xml", "level");
  ASSERT_EQ(levels.size(), 60u);
  double lastMean = 0;
  for (int location = 0; location < 6; ++location) {
    long previous = 0, sum = 0, count = 0;
    for (int k = 10 * location; k < 10 * location + 10; ++k) {
      // Bonus levels are left out both of the non-decreasing check and of the location's mean.
      if (isBonusIndex(k)) continue;
      const std::string& grid = levels[static_cast<std::size_t>(k)].at("grid");
      // Counting '1' in the raw attribute is enough, since the separators stripped in the test
      // above are never '1'.
      const long triangles = std::count(grid.begin(), grid.end(), '1');
      EXPECT_GE(triangles, previous) << "level " << k + 1 << " is smaller than the level before it";
      previous = triangles;
      sum += triangles;
      ++count;
    }
    // count is 8 for the first five locations (bonus indices end in 4 and 9) and 9 for the last,
    // where index 59 is not a bonus; it is never zero.
    const double mean = double(sum) / count;
    // The means must rise strictly; the first location only needs a mean above 0.
    EXPECT_GT(mean, lastMean) << "location " << location + 1 << " is no larger than the one before";
    lastMean = mean;
  }
}

TEST(ShippedCampaign, CreationSpeedsUpFromFirstLevelToLast) {
  const auto config = rows("level_config.xml", "config_element_creation");
  ASSERT_EQ(config.size(), 60u);
  struct Column {
    const char* name;
    double first, last;
  };
  // Time falls from 3500 to 1920 while speed and gravity rise; the first and last values decide
  // which way each step must go.
  for (const Column& c : {Column{"time", 3500, 1920}, Column{"speed", 70, 130}, Column{"gravity", 7, 9}}) {
    EXPECT_DOUBLE_EQ(number(config.front(), c.name), c.first) << c.name;
    EXPECT_DOUBLE_EQ(number(config.back(), c.name), c.last) << c.name;
    for (std::size_t k = 1; k < config.size(); ++k) {
      const double step = number(config[k], c.name) - number(config[k - 1], c.name);
      // Equal neighbours pass: each column only has to be monotone.
      EXPECT_TRUE(c.last < c.first ? step <= 0 : step >= 0) << c.name << " at level " << k + 1;
    }
  }
  // The rows must be numbered 1 to 60 in file order.
  for (std::size_t k = 0; k < config.size(); ++k) EXPECT_EQ(number(config[k], "level"), double(k + 1));
}

TEST(ShippedCampaign, DropTablesBeginWhereTheCampaignNeedsThem) {
  struct Kind {
    const char* element;
    std::vector<int> from;
  };
  const Kind kinds[] = {
      {"config_drop", {1, 2, 3, 4, 6, 7, 9, 11, 16, 17, 21, 24, 26, 27, 31, 40, 51}},
      {"config_bonus_drop", {1, 10, 15, 20, 40, 45, 50, 55}},
  };
  for (const Kind& kind : kinds) {
    std::vector<int> from;
    // from_level values are collected in file order and compared with the whole list, so the order
    // of the tables counts too.
    for (const Row& t : rows("config.xml", kind.element)) {
      from.push_back(static_cast<int>(number(t, "from_level")));
      const std::vector<int> elements = numbers(t.at("elements"));
      const std::vector<int> weights = numbers(t.at("distribution"));
      EXPECT_EQ(elements.size(), weights.size()) << kind.element << " from " << from.back();
      // ASSERT ends the test here, before elements[1] is read on a shorter list.
      ASSERT_GE(elements.size(), 2u);
      // The kinder drops of a struggling player raise the first two: the triangle and the pair.
      EXPECT_EQ(elements[0], 1);
      EXPECT_EQ(elements[1], 2);
      // Element numbers run from 1 to kDroppableTypes inclusive.
      for (int e : elements) EXPECT_TRUE(e >= 1 && e <= kDroppableTypes) << kind.element << " drops " << e;
      for (int w : weights) EXPECT_GT(w, 0) << kind.element << " from " << from.back();
    }
    EXPECT_EQ(from, kind.from) << kind.element;
  }
  const auto first = rows("config.xml", "config_drop").front();
  // Only the weights of the first drop table are pinned exactly.
  EXPECT_EQ(numbers(first.at("distribution")), (std::vector<int>{40, 30, 30, 20, 20}));
}

TEST(ShippedCampaign, EveryNameHasItsTextApartFromTheGamesOtherTexts) {
  std::map<int, std::string> texts;
  // Texts are keyed by their numeric id; if an id repeats, its last text is kept.
  for (const Row& t : rows("strings.xml", "text")) texts[static_cast<int>(number(t, "id"))] = t.at("text");
  std::set<std::string> ids;
  for (const Row& l : rows("data.xml", "level")) {
    ids.insert(l.at("location"));
    ids.insert(l.at("name"));
  }
  EXPECT_EQ(ids.size(), 66u);  // six locations and sixty levels, each named once
  for (const std::string& id : ids) {
    // Every id must be '$' followed by a number above 309 that has a non-empty text.
    ASSERT_EQ(id.front(), '$');
    double n = 0;
    ASSERT_TRUE(parseNumber(id.substr(1), n)) << id;
    EXPECT_GT(n, 309) << id << " lies among the numbers of the game's other texts";
    // operator[] gives an empty text for an id that strings.xml lacks, so a missing text fails
    // here.
    EXPECT_FALSE(texts[static_cast<int>(n)].empty()) << id << " has no text";
  }
}

}  // namespace
}  // namespace levels
