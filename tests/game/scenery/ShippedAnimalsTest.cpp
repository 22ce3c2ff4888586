// The shipped animals and seas, read as the game reads them: every animal is of a kind the
// game can run, names animations that exist and take time, and every sea leaves the leaps'
// targets below the water surface, where each leap can reach and brake to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "framework/core/NumberScan.h"
#include "framework/core/StringFields.h"
#include "framework/res/Manifest.h"
#include "framework/res/Res.h"
#include "framework/xml/XMLReader.h"
#include "game/play/Water.h"
#include "support/ResSandbox.h"

namespace {

// The fields of a blank-separated text.
std::vector<std::string> Fields(const std::string& text) {
  // Splits the prepared text on blanks.
  const std::string s = PrepareString(text, " ");
  std::vector<std::string> out;
  // An empty text gives no fields rather than one empty field.
  if (s.empty()) return out;
  // GetParam counts from 1.
  for (int i = 1; i <= CountParam(s, " "); ++i) out.push_back(GetParam(i, s, " "));
  return out;
}

// True only when ScanFloat consumes the whole string, so "" and "3x" both fail.
bool IsNumber(const std::string& s) {
  std::size_t used = 0;
  ScanFloat(s, &used);
  return used == s.size() && used > 0;
}

class ShippedAnimalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddRes("properties/res.xml");
    // The records are keyed by their stored ids. Period lowercases its query before looking one
    // up.
    for (const TResPtr& r : res.manager().entries) records[r->id] = r;
  }
  // Milliseconds of one run of the named animation; -1 when the manifest has no such record.
  int Period(const std::string& id) {
    // A still image counts as 0 ms and an animation strip as its total run time. Anything else,
    // including an absent id, gives -1. So a check for "> 0" needs an animation, while ">= 0" also
    // accepts a still image.
    const auto it = records.find(Lower(id));
    if (it == records.end()) return -1;
    if (std::dynamic_pointer_cast<TResImage>(it->second)) return 0;
    const auto strip = std::dynamic_pointer_cast<TResAnimImage>(it->second);
    if (!strip) return -1;
    TAnimImage anim;
    anim.frames = strip->frames;
    anim.speed = strip->animSpeed;
    anim.mode = strip->animMode;
    // Per-frame delays are a comma list of integers that replace the uniform speed in the total.
    if (!strip->perFrameDelay.empty()) {
      anim.hasDelays = 1;
      for (int i = 1; i <= CountParam(strip->perFrameDelay, ","); ++i)
        anim.delays.push_back(ScanInt(GetParam(i, strip->perFrameDelay, ",")));
    }
    return anim.GetTotalAnimTime();
  }
  static std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }

  ResSandbox res;
  std::map<std::string, TResPtr> records;
};

TEST_F(ShippedAnimalsTest, EveryAnimalIsOfAKindTheGameRunsWithAnimationsThatTakeTime) {
  const qxXMLnodePtr root = qxReadXML("properties/animals.xml", 1);
  ASSERT_TRUE(root);
  // The number of move fields each kind expects. A creeper may also have 5.
  const std::map<std::string, std::size_t> moveFields = {{"creeper", 4}, {"fish", 4}, {"octopus", 5}, {"shark", 5}};
  std::set<std::string> ids;
  int rows = 0;
  for (qxXMLnodePtr n = root->firstChild; n; n = n->nextSibling) {
    if (n->name != "animal") continue;
    ++rows;
    const std::string id = qxXMLAttrValueStr(n, "id", ""), type = qxXMLAttrValueStr(n, "type", "");
    SCOPED_TRACE(id);
    EXPECT_TRUE(ids.insert(id).second) << "one row per id";
    ASSERT_TRUE(moveFields.count(type)) << "unknown kind " << type;

    const std::vector<std::string> behavior = Fields(qxXMLAttrValueStr(n, "behavior", ""));
    // The first three fields are non-negative integers whose sum must be positive. A positive
    // third field requires a think entry.
    ASSERT_GE(behavior.size(), 3u);
    if (type == "fish" || type == "shark") {
      ASSERT_EQ(behavior.size(), 5u) << "the bob";
    }
    for (const std::string& f : behavior) EXPECT_TRUE(IsNumber(f)) << f;
    int total = 0;
    for (int k = 0; k < 3; ++k) {
      EXPECT_GE(ScanInt(behavior[k]), 0);
      total += ScanInt(behavior[k]);
    }
    EXPECT_GT(total, 0) << "something to choose";

    const std::vector<std::string> move = Fields(qxXMLAttrValueStr(n, "move", ""));
    // A shark's move starts with two animation ids; every other kind starts with one.
    const std::size_t images = type == "shark" ? 2 : 1;
    ASSERT_TRUE(move.size() == moveFields.at(type) || (type == "creeper" && move.size() == 5)) << move.size();
    for (std::size_t i = 0; i < images; ++i) EXPECT_GT(Period(move[i]), 0) << move[i] << ": no running time";
    for (std::size_t i = images; i < move.size(); ++i) EXPECT_TRUE(IsNumber(move[i])) << move[i];
    // least and most are the last two fields, or the two before the last for a 5-field creeper. So
    // a creeper always uses indexes 2 and 3, a fish 2 and 3, and an octopus or a shark 3 and 4.
    const int least = ScanInt(move[move.size() - (type == "creeper" && move.size() == 5 ? 3 : 2)]);
    const int most = ScanInt(move[move.size() - (type == "creeper" && move.size() == 5 ? 2 : 1)]);
    EXPECT_LE(0, least);
    // For integers this is least ≤ most.
    EXPECT_LT(least, most + 1);
    EXPECT_GT(most, 0) << "legs of some length";
    if (type != "octopus") {
      // move[images] is the first numeric field. The octopus is exempt from a positive speed.
      EXPECT_GT(ScanFloat(move[images]), 0) << "a speed";
    }

    const std::vector<std::string> rotate = Fields(qxXMLAttrValueStr(n, "rotate", ""));
    if (!rotate.empty()) {
      EXPECT_GT(Period(rotate[0]), 0) << rotate[0];
    }
    const std::vector<std::string> think = Fields(qxXMLAttrValueStr(n, "think", ""));
    if (ScanInt(behavior[2]) > 0) {
      ASSERT_EQ(think.size(), 4u) << "thinking needs its animation";
    }
    // The think fields are an animation, a range whose first value is at most its second, and a
    // final count of at least 1.
    if (!think.empty()) {
      EXPECT_GT(Period(think[0]), 0) << think[0];
      EXPECT_LE(0, ScanInt(think[1]));
      EXPECT_LE(ScanInt(think[1]), ScanInt(think[2]));
      EXPECT_GE(ScanInt(think[3]), 1);
    }
    // A missing attribute reads as "" and gives -1, so every row must name a logo; a still image
    // is enough.
    EXPECT_GE(Period(qxXMLAttrValueStr(n, "logo_image", "")), 0);

    const std::vector<std::string> scale = Fields(qxXMLAttrValueStr(n, "scale", ""));
    ASSERT_EQ(scale.size(), 2u);
    EXPECT_GT(ScanFloat(scale[0]), 0);
    EXPECT_LE(ScanFloat(scale[0]), ScanFloat(scale[1]));
    // A missing min_z defaults to 0 and fails the 130 bound. maxZ + 1 < 5000 allows up to 4998.
    const int minZ = qxXMLAttrValueInt(n, "min_z", 0), maxZ = qxXMLAttrValueInt(n, "max_z", 0);
    EXPECT_GE(minZ, 130) << "in front of the board";
    EXPECT_LE(minZ, maxZ);
    EXPECT_LT(maxZ + 1, 5000);
  }
  EXPECT_EQ(rows, 10);
  // Every animal a piece can carry has a row.
  for (qxXMLnodePtr n = root->firstChild; n; n = n->nextSibling) {
    if (n->name != "bonus") continue;
    for (const std::string& id : Fields(qxXMLAttrValueStr(n, "animals", ""))) EXPECT_TRUE(ids.count(id)) << id;
  }
}

TEST_F(ShippedAnimalsTest, EverySeaLiesBelowTheWaterSurface) {
  // Leaps start on the island, above the surface; they land at least 1 px below it, with
  // room for the tallest crawler's half height above the floor.
  const int surface = CWater().GetY();
  // The tallest creeper's half height, taken from its first move image.
  int halfHeight = 0;
  for (qxXMLnodePtr n = qxReadXML("properties/animals.xml", 1)->firstChild; n; n = n->nextSibling) {
    if (n->name != "animal" || qxXMLAttrValueStr(n, "type", "") != "creeper") continue;
    const auto strip = std::dynamic_pointer_cast<TResAnimImage>(
        records[Lower(GetParam(1, qxXMLAttrValueStr(n, "move", ""), " "))]);
    ASSERT_TRUE(strip);
    halfHeight = std::max(halfHeight, strip->height / 2);
  }
  ASSERT_GT(halfHeight, 0);
  const qxXMLnodePtr root = qxReadXML("properties/locations.xml", 1);
  ASSERT_TRUE(root);
  std::set<int> withRange, withFloor;
  for (qxXMLnodePtr n = root->firstChild; n; n = n->nextSibling) {
    const int location = qxXMLAttrValueInt(n, "location", 0);
    if (n->name == "location_config") {
      withRange.insert(location);
      const int minY = qxXMLAttrValueInt(n, "min_fish_y", 0), maxY = qxXMLAttrValueInt(n, "max_fish_y", 0);
      // The fish depth range must start strictly beyond the surface and be non-empty.
      EXPECT_GT(minY, surface) << location;
      EXPECT_LT(minY, maxY) << location;
    }
    if (n->name == "path") {
      withFloor.insert(location);
      // The path is x y pairs, at least two points. Each y less the half height must still exceed
      // the surface; for example, with a surface of 300 and a half height of 20, y must be at
      // least 321.
      const std::vector<std::string> f = Fields(qxXMLAttrValueStr(n, "path", ""));
      ASSERT_GE(f.size(), 4u) << location;
      ASSERT_EQ(f.size() % 2, 0u) << location;
      for (std::size_t i = 0; i < f.size(); i += 2) {
        EXPECT_TRUE(IsNumber(f[i]) && IsNumber(f[i + 1])) << location;
        EXPECT_GT(ScanInt(f[i + 1]) - halfHeight, surface) << location << " point " << i / 2;
      }
    }
  }
  // Locations 1 to 6 each need both a fish range and a floor path.
  EXPECT_EQ(withRange, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(withFloor, withRange);
}

}  // namespace
