// The data files the game ships, read from the embedded store as the game reads them: every
// text, constant and data element that the game's code asks for is there and usable, and
// no value would make the code divide by zero, wait forever or index out of range.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/NumberScan.h"
#include "framework/core/StringFields.h"
#include "framework/platform/Embedded.h"
#include "framework/res/ResManager.h"
#include "framework/xml/XMLReader.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/Constants.h"
#include "game/foundation/LangText.h"

namespace {

namespace fs = std::filesystem;

// The game's source tree beside the fixtures directory. It is scanned so these tests follow what
// the code actually looks up.
const fs::path kGameSources = fs::path(VANTOREL_FIXTURES) / ".." / ".." / "game";

// ---- What the code asks for ----------------------------------------------------------------

struct AskedConstant {
  std::string kind;  // Int, Float, String, Color, Vector2
  std::string group, name;
  // Filled only when an AtLeast reader passes a numeric third argument.
  std::string least;  // the lower bound of the AtLeast readers, else empty
  std::string where;
};

struct Asked {
  std::vector<AskedConstant> constants;
  // Keyed by number. emplace keeps the first source seen, so where names one of possibly several
  // callers.
  std::map<int, std::string> texts;                    // text number -> where
  std::map<std::string, std::set<std::string>> files;  // source -> properties files it reads
  std::map<std::string, std::set<std::string>> elements;  // source -> element names it looks for
};

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every game source file scanned for the look-ups it makes with fixed names.
const Asked& WhatTheCodeAsks() {
  // A static built by a lambda, so the whole tree is scanned once per test program and shared by
  // every test.
  static const Asked asked = [] {
    Asked a;
    const std::regex constant(
        R"re(GetConstant(Int|Float|String|Color|Vector2)(AtLeast)?\s*\(\s*"([^"]*)"\s*,\s*"([^"]*)"(\s*,\s*(-?[0-9.]+))?)re");
    const std::regex textId(R"re("\$([0-9]+)")re");
    const std::regex textNumber(R"re(GetLangText\s*\(\s*([0-9]+)\s*\))re");
    const std::regex file(R"re(qxReadXML\s*\(\s*"(properties/[^"]+)")re");
    // Catches comparisons such as node->name == "element", including a parenthesised ->name, and
    // records the literal as an element the source looks for.
    const std::regex element(R"re(->name\)?\s*[!=]=\s*"([A-Za-z_]+)")re");
    // Takes only the first segment of an XMLfindNode2 path, such as "fire" from "fire/".
    const std::regex path(R"re(XMLfindNode2\s*\([^,]+,\s*"([A-Za-z_]+)/")re");
    for (const auto& entry : fs::recursive_directory_iterator(kGameSources)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string text = ReadText(entry.path());
      // Paths relative to the parent of the game directory start with "game/", the form the map
      // keys in TheScanFindsWhatTheCodeAsks use.
      const std::string where = fs::relative(entry.path(), kGameSources / "..").string();
      auto each = [&](const std::regex& re, auto f) {
        for (auto m = std::sregex_iterator(text.begin(), text.end(), re); m != std::sregex_iterator(); ++m) f(*m);
      };
      each(constant, [&](const std::smatch& m) {
        // least is set only when both AtLeast and a number matched. A plain reader with a third
        // argument gets none.
        a.constants.push_back({m[1], m[3], m[4], m[2].matched && m[6].matched ? std::string(m[6]) : "", where});
      });
      each(textId, [&](const std::smatch& m) { a.texts.emplace(ScanInt(std::string(m[1])), where); });
      each(textNumber, [&](const std::smatch& m) { a.texts.emplace(ScanInt(std::string(m[1])), where); });
      each(file, [&](const std::smatch& m) { a.files[where].insert(m[1]); });
      each(element, [&](const std::smatch& m) { a.elements[where].insert(m[1]); });
      each(path, [&](const std::smatch& m) { a.elements[where].insert(m[1]); });
    }
    return a;
  }();
  return asked;
}

// ---- Reading the shipped files -------------------------------------------------------------

qxXMLnodePtr Document(const std::string& path) {
  RegisterEmbeddedFiles();
  return qxReadXML(path, 1);
}

// Walks at most childCount children and stops early on a null sibling. An empty name takes every
// child.
std::vector<qxXMLnodePtr> Rows(const qxXMLnodePtr& root, const std::string& name) {
  std::vector<qxXMLnodePtr> out;
  if (!root) return out;
  qxXMLnodePtr child = root->firstChild;
  for (std::int32_t k = 0; k < root->childCount && child; ++k, child = child->nextSibling)
    if (name.empty() || child->name == name) out.push_back(child);
  return out;
}

std::string Attr(const qxXMLnodePtr& n, const std::string& name) { return qxXMLAttrValueStr(n, name, ""); }

// The blank-separated fields of a text.
std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  // Stream extraction splits on any run of whitespace and drops empty fields.
  for (std::string f; in >> f;) out.push_back(f);
  return out;
}

bool IsInteger(const std::string& f) { return std::regex_match(f, std::regex("-?[0-9]+")); }
// No sign other than '-', no exponent, and no trailing dot: "1." and "+1" are rejected.
bool IsNumber(const std::string& f) { return std::regex_match(f, std::regex(R"(-?[0-9]+(\.[0-9]+)?)")); }
bool AllNumbers(const std::vector<std::string>& fields, std::size_t count) {
  // The count must match exactly, so three numbers fail a pair check.
  if (fields.size() != count) return false;
  for (const std::string& f : fields)
    if (!IsNumber(f)) return false;
  return true;
}
double Number(const std::string& f) { return ScanFloat(f); }

class ShippedData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Clearing first makes the list hold this load only. ExpectText counts occurrences, so entries
    // left from an earlier load would look like duplicates.
    LangList.clear();
    RegisterEmbeddedFiles();
    InitLang();
    Constants::Load();
  }
  static void TearDownTestSuite() { LangList.clear(); }

  // A text that exists once and says something.
  static void ExpectText(const std::string& id, const std::string& where) {
    // An ASSERT in this helper returns only from the helper, so the calling test goes on with its
    // next item.
    ASSERT_TRUE(!id.empty() && id[0] == '$' && IsInteger(id.substr(1))) << where << ": \"" << id << "\" is no text id";
    const int n = ScanInt(id.substr(1));
    int found = 0;
    for (const LangDat& d : LangList) found += d.id == n;
    EXPECT_EQ(found, 1) << "strings.xml: text " << n << " (" << where << ") is there " << found << " times";
    EXPECT_FALSE(GetLangText(n).empty()) << "strings.xml: text " << n << " (" << where << ") is empty";
  }
};

TEST_F(ShippedData, TheScanFindsWhatTheCodeAsks) {
  // The readers of this subsystem ask for these; the scan must see them.
  const Asked& a = WhatTheCodeAsks();
  auto has = [&](const std::string& g, const std::string& n) {
    for (const auto& c : a.constants)
      if (c.group == g && c.name == n) return true;
    return false;
  };
  EXPECT_TRUE(has("grid_blink", "blink_time"));
  EXPECT_TRUE(has("bonus_effect", "max_color"));
  // at throws if the scan missed the source entirely, so that case errors instead of failing
  // quietly.
  EXPECT_TRUE(a.elements.at("game/play/ElementType.cpp").count("element"));
  EXPECT_TRUE(a.files.at("game/foundation/Campaign.cpp").count("properties/locations.xml"));
}

TEST_F(ShippedData, EveryConstantTheCodeAsksForIsThereInItsForm) {
  for (const AskedConstant& c : WhatTheCodeAsks().constants) {
    SCOPED_TRACE("constants.xml: " + c.group + "/" + c.name + " (" + c.where + ")");
    qxXMLnodePtr row;
    for (const qxXMLnodePtr& r : Rows(Constants::XMLConstants, ""))
      if (!row && Attr(r, "group") == c.group && Attr(r, "name") == c.name) row = r;
    ASSERT_NE(row, nullptr) << "missing";
    const std::string value = Attr(row, "value");
    const std::vector<std::string> fields = Fields(value);
    // A value starting with '$' refers to a text, whatever kind the reader asks for.
    if (!value.empty() && value[0] == '$') {
      ExpectText(value, c.group + "/" + c.name);
    } else if (c.kind == "Int") {
      EXPECT_TRUE(IsInteger(value)) << "\"" << value << "\" is not an integer";
    } else if (c.kind == "Float") {
      EXPECT_TRUE(IsNumber(value)) << "\"" << value << "\" is not a number";
    } else if (c.kind == "Vector2") {
      EXPECT_TRUE(AllNumbers(fields, 2)) << "\"" << value << "\" is not a pair";
    } else if (c.kind == "Color") {
      ASSERT_TRUE(fields.size() == 4) << "\"" << value << "\" is not red green blue alpha";
      for (const std::string& f : fields) EXPECT_TRUE(IsInteger(f) && ScanInt(f) >= 0 && ScanInt(f) <= 255) << value;
    } else {
      EXPECT_FALSE(value.empty());
    }
    if (!c.least.empty()) {
      // Compared as numbers: with a least of "1", a value of "0.5" fails.
      EXPECT_GE(Number(value), Number(c.least)) << "below its least value";
    }
  }
}

TEST_F(ShippedData, EveryTextTheCodeAsksForIsThere) {
  for (const auto& [n, where] : WhatTheCodeAsks().texts) ExpectText("$" + std::to_string(n), where);
}

TEST_F(ShippedData, EveryElementTheCodeLooksForIsInAFileItReads) {
  const Asked& a = WhatTheCodeAsks();
  for (const auto& [source, names] : a.elements) {
    // Sources that read no properties file are skipped, because their element names cannot be tied
    // to a file.
    if (!a.files.count(source)) continue;
    for (const std::string& name : names) {
      bool found = false;
      for (const std::string& file : a.files.at(source)) {
        const qxXMLnodePtr root = Document(file);
        ASSERT_NE(root, nullptr) << file << " (" << source << ") cannot be read";
        // Only the root's direct children are compared, ignoring case. One match in any of the
        // source's files is enough.
        for (const qxXMLnodePtr& r : Rows(root, ""))
          found = found || ResLower(r->name) == ResLower(name);
      }
      EXPECT_TRUE(found) << source << " looks for <" << name << "> in files that have none";
    }
  }
}

TEST_F(ShippedData, TextsAreCleanBase64WithUniqueNumbers) {
  std::set<int> seen;
  for (const qxXMLnodePtr& row : Rows(Document("properties/strings.xml"), "text")) {
    const std::string id = Attr(row, "id");
    const std::string b64 = Attr(row, "text");
    SCOPED_TRACE("strings.xml: text " + id);
    ASSERT_TRUE(IsInteger(id));
    EXPECT_TRUE(seen.insert(ScanInt(id)).second) << "number used twice";
    // Whole groups of four characters with an optional padded tail. The round trip below also
    // rejects an encoding that decodes but is not written canonically.
    EXPECT_TRUE(std::regex_match(b64, std::regex("([A-Za-z0-9+/]{4})*([A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?")))
        << "not padded standard Base64";
    EXPECT_FALSE(base64_dec(b64).empty());
    EXPECT_EQ(base64_enc(base64_dec(b64)), b64);
  }
}

TEST_F(ShippedData, EachTextsCommentSaysWhatItsBase64Holds) {
  // The rows are read by people through their comments; a comment that went stale misleads.
  const EmbeddedFile* file = FindEmbeddedFile("properties/strings.xml");
  ASSERT_NE(file, nullptr);
  // Reads the raw bytes, because the comments are lost when the XML is parsed.
  const std::string raw(reinterpret_cast<const char*>(file->data), file->size);
  const std::regex row(R"re(<text id="([0-9]+)" text="([^"]*)"/> <!-- (.*) -->)re");
  int rows = 0;
  for (auto m = std::sregex_iterator(raw.begin(), raw.end(), row); m != std::sregex_iterator(); ++m, ++rows) {
    std::string plain = base64_dec((*m)[2]);
    // "--" cannot appear inside an XML comment, so it is written "- -". Repeated search handles
    // runs: "---" becomes "- --" and then "- - -".
    for (std::size_t at; (at = plain.find("--")) != std::string::npos;) plain.replace(at, 2, "- -");
    std::replace(plain.begin(), plain.end(), '\xA0', ' ');  // a no-break space reads as a blank
    EXPECT_EQ(std::string((*m)[3]), plain) << "strings.xml: text " << (*m)[1];
  }
  // A row not written on one line with its comment escapes the regex, so the count differs from
  // the parsed rows.
  EXPECT_EQ(rows, static_cast<int>(Rows(Document("properties/strings.xml"), "text").size()))
      << "strings.xml: every text row is written on one line with its comment";
}

TEST_F(ShippedData, ConstantsAreUniqueAndPeriodsArePositive) {
  std::set<std::pair<std::string, std::string>> seen;
  for (const qxXMLnodePtr& row : Rows(Constants::XMLConstants, "")) {
    EXPECT_EQ(row->name, "constant");
    EXPECT_TRUE(seen.insert({Attr(row, "group"), Attr(row, "name")}).second)
        << "constants.xml: " << Attr(row, "group") << "/" << Attr(row, "name") << " is there twice";
    EXPECT_FALSE(Attr(row, "value").empty()) << Attr(row, "group") << "/" << Attr(row, "name");
  }
  // Values that are divided by or that time something that must end.
  const std::pair<const char*, const char*> positive[] = {
      {"floating_score", "period"},         {"floating_score", "time"},
      {"pearl_effect", "time"},             {"statistics_window", "new_record_period"},
      {"statistics_window", "pearl_speed"}, {"statistics_window", "time_speed"},
      {"grid_blink", "blink_time"},         {"grid_blink", "max_blink_pause"},
      {"bonus_effect", "flash_time"},       {"bonus_effect", "max_flash_pause"},
      {"level_complete_effect", "melt_time"}, {"level_complete_effect", "fade_time"},
      {"level_complete_effect", "grid_fade_time"}, {"level_complete_effect", "drop_time"},
      {"level_complete_effect", "complete_time"}, {"level_start_effect", "drop_time"},
      {"main_menu", "melt_time"},           {"main_menu", "dot_show_time"},
      {"player", "score_to_pearl"},         {"records_window", "line_space"},
      {"bird", "hint_time"},
  };
  // Each listed value must be above zero. The three checks after it keep each minimum at or below
  // its matching maximum.
  for (auto [g, n] : positive) EXPECT_GT(GetConstantFloat(g, n), 0) << "constants.xml: " << g << "/" << n;
  EXPECT_LE(GetConstantInt("bonus_effect", "min_delay"), GetConstantInt("bonus_effect", "max_delay"));
  EXPECT_LE(GetConstantFloat("bonus_effect", "min_flash_pause"), GetConstantFloat("bonus_effect", "max_flash_pause"));
  EXPECT_LE(GetConstantFloat("level_complete_effect", "break_time"), GetConstantFloat("level_complete_effect", "complete_time"));
}

TEST_F(ShippedData, CampaignLevelsNameTheirTextsAndLocations) {
  CCampaign::LoadData();
  // Sixty levels in six locations. level->number counts from 0, hence the +1 in messages.
  ASSERT_EQ(CCampaign::EnumLevels(), 60);
  ASSERT_EQ(CCampaign::EnumLocations(), 6);
  for (const CLevelInfoPtr& level : CCampaign::m_LevelsInfo) {
    const std::string where = "data.xml level " + std::to_string(level->number + 1);
    ExpectText(level->name, where);
    ExpectText(level->location->name, where);
    // A level's title shows its location's name and its own: the level's does not say the
    // location's again.
    const std::string name = ResLower(GetLangTextStrID(level->name));
    const std::string location = ResLower(GetLangTextStrID(level->location->name));
    // Both names are lower-cased, so a repeat that differs only in letter case is also caught.
    EXPECT_EQ(name.find(location), std::string::npos) << where << ": " << name;
    ASSERT_NE(level->drop, nullptr) << where;
    EXPECT_GT(level->drop->total, 0) << where;
    EXPECT_GT(level->creationTime, 0) << "level_config.xml level " << level->number + 1;
    for (const CChancePtr& c : level->drop->chances) {
      // Piece numbers count the types from 1; the filler (15) is never dropped.
      EXPECT_TRUE(c->type >= 1 && c->type <= 14) << where << " drops piece number " << c->type;
    }
  }
  // Loading an empty list empties the campaign data again.
  CCampaign::LoadFrom({});
}

TEST_F(ShippedData, EveryLocationHasItsSettingsPicturesAndFloor) {
  CCampaign::LoadData();
  // Where the level patterns leave room for the fire: left of x 240, below y 440, above
  // the water at y 610. The flame (84 x 120 at up to 1.15 times) stands centred half a
  // frame right of and below the corner, its foot 65 px lower.
  constexpr double kFireRight = 240, kFireTop = 440, kWater = 610;
  for (const CLocationInfoPtr& loc : CCampaign::m_LocationsInfo) {
    SCOPED_TRACE("locations.xml: location " + std::to_string(loc->number));
    ASSERT_NE(loc->firePos, nullptr);
    // The flame's centre is half its 84 px width right of the corner, and its foot is 60 + 65 px
    // below. With firePos (40, 460): flameX 82 and 82 - 48.3 >= 0. The wood ends at 40 + 190 = 230
    // <= 240. The foot is 585, and 585 - 138 = 447 >= 440 while 585 <= 610.
    const double flameX = loc->firePos->x + 42, foot = loc->firePos->y + 60 + 65;
    EXPECT_GE(flameX - 42 * 1.15, 0);
    EXPECT_LE(loc->firePos->x + 90 + 100, kFireRight);  // the wood, about 100 px wide
    EXPECT_GE(foot - 120 * 1.15, kFireTop);
    EXPECT_LE(foot, kWater);
    EXPECT_GT(loc->minFishY, static_cast<int>(kWater));
    EXPECT_LT(loc->minFishY, loc->maxFishY);
    EXPECT_LE(loc->maxFishY, 768);

    ASSERT_FALSE(loc->paths.empty());
    for (const std::string& path : loc->paths) {
      const std::vector<std::string> f = Fields(path);
      ASSERT_TRUE(f.size() >= 4 && f.size() % 2 == 0) << path;
      // Fields are x, y pairs: every x must be greater than the x before it, and every y must be
      // greater than maxFishY.
      for (std::size_t i = 2; i < f.size(); i += 2) EXPECT_LT(Number(f[i - 2]), Number(f[i])) << path;
      for (std::size_t i = 1; i < f.size(); i += 2) EXPECT_GT(Number(f[i]), loc->maxFishY) << path;
    }

    ASSERT_FALSE(loc->images.empty());
    // The location's first level: location 3 gives levels 21 to 30 for the maxLevel check. A
    // maxLevel of 0 is not checked.
    const int first = (loc->number - 1) * 10 + 1;
    for (const CImageInfoPtr& image : loc->images) {
      // The location's own pictures, or the sea-floor plants that all locations share.
      const bool own = image->image.rfind("IMAGE_LOC" + std::to_string(loc->number) + "_", 0) == 0;
      EXPECT_TRUE(own || image->image.rfind("IMAGE_PLANT_", 0) == 0) << image->image;
      EXPECT_NE(image->pos, nullptr) << image->image;
      // z must not be 129, so that the image is drawn by one of the passes.
      EXPECT_NE(image->z, 129) << image->image << " would be drawn by neither pass";
      EXPECT_TRUE(image->z >= -5000 && image->z < 5000) << image->image;
      if (image->maxLevel != 0) {
        EXPECT_TRUE(image->maxLevel >= first && image->maxLevel < first + 10) << image->image << " melts outside its location";
      }
    }
  }
  CCampaign::LoadFrom({});
}

TEST_F(ShippedData, TheFireCanBeFedAndCoolsDown) {
  const qxXMLnodePtr fire = XMLfindNode2(Document("properties/locations.xml"), "fire/");
  ASSERT_NE(fire, nullptr);
  int lastCost = 0;
  for (const char* delay : {"delay_0", "delay_1", "delay_2", "delay_3"})
    EXPECT_GT(qxXMLAttrValueInt(fire, delay, 0), 0) << "locations.xml: fire " << delay;
  for (const char* cost : {"cost_1", "cost_2", "cost_3"}) {
    // lastCost starts at 0, so the costs must be positive and strictly rising: cost_1 < cost_2 <
    // cost_3.
    EXPECT_GT(qxXMLAttrValueInt(fire, cost, 0), lastCost) << "locations.xml: fire " << cost;
    lastCost = qxXMLAttrValueInt(fire, cost, 0);
  }
  for (const char* pair : {"wood_offset", "fireplace_offset"}) EXPECT_TRUE(AllNumbers(Fields(Attr(fire, pair)), 2)) << pair;
  for (const char* image : {"fireplace_image", "wood_image", "wood_light", "image", "image_on", "wood_image_1",
                            "wood_image_2", "fireplace_image_1", "fireplace_image_2", "fireplace_image_3"})
    EXPECT_FALSE(Attr(fire, image).empty()) << "locations.xml: fire " << image;
}

TEST_F(ShippedData, GeneratorSunAndPearlSettingsAreUsable) {
  const qxXMLnodePtr config = Document("properties/config.xml");
  const std::vector<qxXMLnodePtr> creator = Rows(config, "element_creator");
  ASSERT_EQ(creator.size(), 1u);
  for (const char* boost : {"chance_boost", "chance_boost_2", "lose_chance_boost"}) {
    const std::vector<std::string> f = Fields(Attr(creator[0], boost));
    ASSERT_TRUE(AllNumbers(f, 2)) << "config.xml: element_creator " << boost;
    // The boosted table keeps some weight for its other pieces.
    EXPECT_TRUE(Number(f[0]) >= 0 && Number(f[1]) >= 0 && Number(f[0]) + Number(f[1]) < 0.5) << boost;
  }
  EXPECT_GE(qxXMLAttrValueInt(creator[0], "must_lose_levels", 0), 1);

  const std::vector<qxXMLnodePtr> pearls = Rows(config, "pearl_creator");
  ASSERT_EQ(pearls.size(), 1u);
  EXPECT_GT(qxXMLAttrValueInt(pearls[0], "cycle", 0), 0) << "config.xml: pearl_creator cycle";

  const qxXMLnodePtr sun = XMLfindNode2(config, "sun/");
  ASSERT_NE(sun, nullptr);
  // Each period must be positive and each range a pair with its first number no greater than its
  // second.
  for (const char* period : {"scaling_time", "back_scaling_time", "alpha_time", "back_alpha_time"})
    EXPECT_GT(qxXMLAttrValueFloat(sun, period, 0), 0) << "config.xml: sun " << period;
  for (const char* range : {"scaling", "back_scaling", "alpha", "back_alpha"}) {
    const std::vector<std::string> f = Fields(Attr(sun, range));
    ASSERT_TRUE(AllNumbers(f, 2)) << "config.xml: sun " << range;
    EXPECT_LE(Number(f[0]), Number(f[1])) << range;
  }
}

TEST_F(ShippedData, BonusRowsNameAnimalsTheZooKnows) {
  const qxXMLnodePtr animals = Document("properties/animals.xml");
  std::map<std::string, qxXMLnodePtr> zoo;
  for (const qxXMLnodePtr& a : Rows(animals, "animal")) {
    EXPECT_TRUE(zoo.emplace(Attr(a, "id"), a).second) << "animals.xml: animal " << Attr(a, "id") << " twice";
  }
  const std::vector<qxXMLnodePtr> bonus = Rows(animals, "bonus");
  // The row's place is the bonus type, so there must be exactly eight rows, and row 0 lists no
  // animals.
  ASSERT_EQ(bonus.size(), 8u);  // the row's place is the bonus type
  EXPECT_TRUE(Fields(Attr(bonus[0], "animals")).empty());
  int sum = 0;
  for (std::size_t type = 0; type < bonus.size(); ++type) {
    SCOPED_TRACE("animals.xml: bonus " + std::to_string(type));
    sum += qxXMLAttrValueInt(bonus[type], "chance", 0);
    EXPECT_GE(qxXMLAttrValueInt(bonus[type], "chance", 0), 0);
    const float percent = qxXMLAttrValueFloat(bonus[type], "min_percent", 0);
    // min_percent must lie in [0, 1). The chances may be 0 one by one, but their sum must be
    // positive.
    EXPECT_TRUE(percent >= 0 && percent < 1);
    if (type > 0) {
      EXPECT_FALSE(Fields(Attr(bonus[type], "animals")).empty());
    }
    for (const std::string& id : Fields(Attr(bonus[type], "animals"))) EXPECT_TRUE(zoo.count(id)) << id << " is no animal";
  }
  EXPECT_GT(sum, 0);
  // Only types 1 to 4 must have a positive cost.
  for (std::size_t type = 1; type <= 4; ++type) EXPECT_GT(qxXMLAttrValueInt(bonus[type], "cost", 0), 0) << type;
}

TEST_F(ShippedData, AnimalsCanMoveTurnAndThink) {
  // The least number of move fields for each type. A type not listed here fails the animal.
  const std::map<std::string, std::size_t> moveFields = {{"creeper", 4}, {"fish", 4}, {"octopus", 5}, {"shark", 5}};
  for (const qxXMLnodePtr& a : Rows(Document("properties/animals.xml"), "animal")) {
    SCOPED_TRACE("animals.xml: animal " + Attr(a, "id"));
    ASSERT_TRUE(moveFields.count(Attr(a, "type"))) << "unknown type " << Attr(a, "type");
    const std::vector<std::string> behavior = Fields(Attr(a, "behavior"));
    ASSERT_GE(behavior.size(), 3u);
    const bool swims = Attr(a, "type") == "fish" || Attr(a, "type") == "shark";
    // Fish and sharks need exactly five behaviour fields. Other types need at least three.
    if (swims) {
      ASSERT_EQ(behavior.size(), 5u);
    }
    int weights = 0;
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(IsInteger(behavior[static_cast<std::size_t>(i)]));
      EXPECT_GE(ScanInt(behavior[static_cast<std::size_t>(i)]), 0);
      // The first three behaviour fields are non-negative integer weights. Their sum and the first
      // weight must both be positive.
      weights += ScanInt(behavior[static_cast<std::size_t>(i)]);
    }
    EXPECT_GT(weights, 0);
    EXPECT_GT(ScanInt(behavior[0]), 0) << "an animal that never moves never leaves its ice";

    const std::vector<std::string> move = Fields(Attr(a, "move"));
    ASSERT_GE(move.size(), moveFields.at(Attr(a, "type")));
    // A shark's move fields are numbers from index 2, other types' from index 1.
    const std::size_t firstNumber = Attr(a, "type") == "shark" ? 2 : 1;
    for (std::size_t i = firstNumber; i < move.size(); ++i) EXPECT_TRUE(IsNumber(move[i])) << move[i];
    // Fewest and most cycles per leg are the last two (or, for a crab, before the water flag).
    const std::size_t most = moveFields.at(Attr(a, "type")) - 1;
    EXPECT_GE(Number(move[most - 1]), 1);
    EXPECT_LE(Number(move[most - 1]), Number(move[most]));

    const std::vector<std::string> think = Fields(Attr(a, "think"));
    // A think animation is required only when the third weight is above zero. It needs four
    // fields, think[1] <= think[2] and think[3] >= 1.
    if (ScanInt(behavior[2]) > 0) {
      ASSERT_EQ(think.size(), 4u) << "it thinks but has no think animation";
      EXPECT_LE(Number(think[1]), Number(think[2]));
      EXPECT_GE(Number(think[3]), 1);
    }
    const std::vector<std::string> scale = Fields(Attr(a, "scale"));
    ASSERT_TRUE(AllNumbers(scale, 2));
    EXPECT_TRUE(Number(scale[0]) > 0 && Number(scale[0]) <= Number(scale[1]));
    const int minZ = qxXMLAttrValueInt(a, "min_z", 0), maxZ = qxXMLAttrValueInt(a, "max_z", 0);
    // z must be at least 130, ordered, and keep maxZ + 1 below 2000.
    EXPECT_TRUE(minZ >= 130 && minZ <= maxZ && maxZ + 1 < 2000) << "animals swim in front of the board";
    EXPECT_FALSE(Attr(a, "logo_image").empty());
  }
}

TEST_F(ShippedData, BirdsFlyAcrossTheSky) {
  const qxXMLnodePtr animals = Document("properties/animals.xml");
  const std::vector<qxXMLnodePtr> controller = Rows(animals, "bird_controller");
  ASSERT_EQ(controller.size(), 1u);
  const int chance = qxXMLAttrValueInt(controller[0], "chance_per_second", 0);
  // chance_per_second must be in 1..1000.
  EXPECT_TRUE(chance > 0 && chance <= 1000);
  const std::vector<qxXMLnodePtr> birds = Rows(animals, "bird");
  ASSERT_FALSE(birds.empty());
  for (const qxXMLnodePtr& b : birds) {
    SCOPED_TRACE("animals.xml: bird " + Attr(b, "image"));
    EXPECT_FALSE(Attr(b, "image").empty());
    EXPECT_FALSE(Attr(b, "sound").empty());
    EXPECT_LT(qxXMLAttrValueInt(b, "miny", 0), qxXMLAttrValueInt(b, "maxy", 0));
    // The flight band miny..maxy widened by deltay must stay at 0 or above and below y 440.
    EXPECT_GE(qxXMLAttrValueInt(b, "miny", 0) - qxXMLAttrValueInt(b, "deltay", 0), 0);
    EXPECT_LT(qxXMLAttrValueInt(b, "maxy", 0) + qxXMLAttrValueInt(b, "deltay", 0), 440);  // above the island
    EXPECT_GT(qxXMLAttrValueInt(b, "speed", 0), 0);
    EXPECT_GT(qxXMLAttrValueInt(b, "score", 0), 0);
  }
}

}  // namespace
