#include "Campaign.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Pieces.h"
#include "Words.h"

namespace levels {

const FileBlock kDropTablesBlock{
    "  <!-- campaign drop tables: written by leveltool from tools/levels/campaign.txt -->",
    "  <!-- end of campaign drop tables -->",
    ""};
const FileBlock kNamesBlock{
    "  <!-- campaign names: written by leveltool from tools/levels -->",
    "  <!-- end of campaign names -->",
    "  <base64/>\n"};

Box cellBox(int c, int r, double offsetX, double offsetY) {
  const double left = offsetX + c * kColumnStep;
  const double top = offsetY + r * kRowHeight;
  return {left, top, left + kCellWidth, top + kRowHeight};
}

bool fitsPlayField(const TriangleMask& pattern, double offsetX, double offsetY) {
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      if (!pattern.at(c, r)) continue;
      const Box b = cellBox(c, r, offsetX, offsetY);
      if (b.left < 0 || b.top < 0 || b.right > PlayField::kRight || b.bottom > PlayField::kWater ||
          (b.left < PlayField::kFireRight && b.bottom > PlayField::kFireTop)) {
        return false;
      }
    }
  }
  return pattern.count() > 0;
}

std::vector<std::string> playFieldProblems(const TriangleMask& pattern, double offsetX, double offsetY) {
  std::vector<std::string> problems;
  if (pattern.count() == 0) problems.push_back("the pattern is empty");
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      if (!pattern.at(c, r)) continue;
      const Box b = cellBox(c, r, offsetX, offsetY);
      const std::string cell = "cell " + std::to_string(c) + ", " + std::to_string(r);
      if (b.left < 0 || b.top < 0) problems.push_back(cell + " is off the screen");
      if (b.right > PlayField::kRight) problems.push_back(cell + " reaches under the info panel");
      if (b.bottom > PlayField::kWater) problems.push_back(cell + " reaches into the water");
      if (b.left < PlayField::kFireRight && b.bottom > PlayField::kFireTop) problems.push_back(cell + " covers the fire");
    }
  }
  return problems;
}

std::vector<int> DropTable::typeIds() const {
  std::vector<int> ids;
  for (int e : elements) ids.push_back(e - 1);
  return ids;
}

const DropTable* tableFor(const std::vector<DropTable>& tables, int levelIndex) {
  const DropTable* chosen = nullptr;
  for (const DropTable& t : tables) {
    if (chosen == nullptr || levelIndex >= t.fromLevel - 1) chosen = &t;
  }
  return chosen;
}

Layout layOut(const std::vector<Cell>& sampled) {
  if (sampled.empty()) throw std::runtime_error("the picture covers no triangle");
  Bounds b{sampled[0].column, sampled[0].column, sampled[0].row, sampled[0].row};
  for (const Cell& c : sampled) {
    b.minColumn = std::min(b.minColumn, c.column);
    b.maxColumn = std::max(b.maxColumn, c.column);
    b.minRow = std::min(b.minRow, c.row);
    b.maxRow = std::max(b.maxRow, c.row);
  }
  const int width = b.maxColumn - b.minColumn + 1;
  const int height = b.maxRow - b.minRow + 1;
  if (width > kColumns || height > kRows) {
    throw std::runtime_error("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                             " triangles, more than the lattice holds");
  }
  // Centred in the lattice; a move must keep every triangle pointing the same way.
  int dc = (kColumns - width) / 2 - b.minColumn;
  int dr = (kRows - height) / 2 - b.minRow;
  if ((dc + dr) % 2 != 0) {
    if (b.maxColumn + dc + 1 < kColumns) {
      ++dc;
    } else if (b.minColumn + dc > 0) {
      --dc;
    } else if (b.maxRow + dr + 1 < kRows) {
      ++dr;
    } else {
      --dr;
    }
  }
  Layout out;
  TriangleMask& pattern = out.pattern;
  double& offsetX = out.offsetX;
  double& offsetY = out.offsetY;
  for (const Cell& c : sampled) {
    if (!TriangleMask::inside(c.column + dc, c.row + dr)) throw std::runtime_error("the picture does not fit the lattice");
    pattern.set(c.column + dc, c.row + dr, true);
  }
  out.shiftColumns = dc;
  out.shiftRows = dr;
  const Bounds p = pattern.bounds();
  const double boxWidth = kColumnStep * (width + 1);
  const double boxHeight = kRowHeight * height;
  if (boxWidth > PlayField::kRight || boxHeight > PlayField::kWater) {
    throw std::runtime_error("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                             " triangles, more than the play field holds above the water");
  }
  // Centred on the field when it lies clear of the fire there; else as near the centre as
  // it lies clear.
  const double centreLeft = std::round(PlayField::kRight / 2 - boxWidth / 2);
  const double centreTop = std::round(PlayField::kWater / 2 - boxHeight / 2);
  auto place = [&](double left, double top) {
    offsetX = left - kColumnStep * p.minColumn;
    offsetY = top - kRowHeight * p.minRow;
  };
  place(centreLeft, centreTop);
  if (!playFieldProblems(pattern, offsetX, offsetY).empty()) {
    double best = -1, bestLeft = centreLeft, bestTop = centreTop;
    for (double top = 0; top + boxHeight <= PlayField::kWater; top += 5) {
      for (double left = 0; left + boxWidth <= PlayField::kRight; left += 5) {
        const double d = (left - centreLeft) * (left - centreLeft) + (top - centreTop) * (top - centreTop);
        if (best >= 0 && d >= best) continue;
        place(left, top);
        if (fitsPlayField(pattern, offsetX, offsetY)) {
          best = d;
          bestLeft = left;
          bestTop = top;
        }
      }
    }
    place(bestLeft, bestTop);
  }
  const std::vector<std::string> problems = playFieldProblems(pattern, offsetX, offsetY);
  if (!problems.empty()) throw std::runtime_error("the picture does not fit the play field: " + problems.front());
  return out;
}

namespace {

Range range(Statement& st) {
  const double first = st.number();
  const Range r{first, st.number()};
  st.end();
  return r;
}

DropTable table(Statement& st) {
  DropTable t;
  t.fromLevel = st.integer();
  bool weights = false;
  while (!st.done()) {
    const std::string w = st.word();
    if (w == "/") {
      if (weights) st.fail("a drop table has one '/'");
      weights = true;
      continue;
    }
    double v = 0;
    if (!parseNumber(w, v) || v != std::floor(v) || v < 0) st.fail("'" + w + "' is not a piece number or weight");
    (weights ? t.weights : t.elements).push_back(static_cast<int>(v));
  }
  if (t.elements.empty() || t.elements.size() != t.weights.size())
    st.fail("a drop table needs its pieces, '/', and one weight per piece");
  for (int e : t.elements) {
    if (e < 1 || e > kDroppableTypes) st.fail("piece number " + std::to_string(e) + " cannot be dropped");
  }
  return t;
}

double along(const Range& r, int index, int count) {
  return count <= 1 ? r.first : r.first + (r.last - r.first) * index / (count - 1);
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Campaign Campaign::load(const std::string& toolDir, std::vector<std::string>* levelProblems) {
  Campaign c;
  const std::string source = toolDir + "/campaign.txt";
  const std::string text = readFile(source);
  if (text.empty()) throw std::runtime_error("cannot read " + source);
  forEachStatement(text, source, [&](Statement& r) {
    const std::string key = r.word();
    if (key == "texts") {
      c.locationTexts_ = r.integer();
      c.levelTexts_ = r.integer();
      r.end();
    } else if (key == "location") {
      Location l;
      l.levels = r.integer();
      l.name = r.rest();
      if (l.levels < 1 || !isPlainName(l.name)) r.fail("a location needs a level count and a plain name");
      c.locations_.push_back(l);
    } else if (key == "creation") {
      const std::string what = r.word();
      if (what == "time") {
        c.time_ = range(r);
      } else if (what == "speed") {
        c.speed_ = range(r);
      } else if (what == "gravity") {
        c.gravity_ = range(r);
      } else {
        r.fail("creation takes time, speed or gravity");
      }
    } else if (key == "drop") {
      c.drops_.push_back(table(r));
    } else if (key == "bonus-drop") {
      c.bonusDrops_.push_back(table(r));
    } else {
      r.fail("unknown statement '" + key + "'");
    }
  });
  if (c.locations_.empty() || c.drops_.empty() || c.bonusDrops_.empty())
    throw std::runtime_error(source + ": the campaign needs locations and both kinds of drop table");

  int total = 0;
  for (const Location& l : c.locations_) total += l.levels;
  int index = 0;
  for (std::size_t loc = 0; loc < c.locations_.size(); ++loc) {
    for (int k = 0; k < c.locations_[loc].levels; ++k, ++index) {
      Level level;
      level.index = index;
      level.location = static_cast<int>(loc);
      level.file = toolDir + "/silhouettes/" + twoDigits(index + 1) + ".txt";
      try {
        level.silhouette = loadSilhouette(level.file);
        if (!isPlainName(level.silhouette.name)) throw std::runtime_error("the name is not plain text");
        const Layout l = layOut(level.silhouette.sample());
        level.pattern = l.pattern;
        level.offsetX = l.offsetX;
        level.offsetY = l.offsetY;
        level.shiftColumns = l.shiftColumns;
        level.shiftRows = l.shiftRows;
      } catch (const std::exception& e) {
        const std::string problem = std::string(e.what()).starts_with(level.file) ? e.what() : level.file + ": " + e.what();
        if (levelProblems == nullptr) throw std::runtime_error(problem);
        levelProblems->push_back(problem);
      }
      level.drop = tableFor(level.bonus() ? c.bonusDrops_ : c.drops_, index);
      level.creationTime = std::round(along(c.time_, index, total));
      level.speed = along(c.speed_, index, total);
      level.gravity = along(c.gravity_, index, total);
      c.levels_.push_back(std::move(level));
    }
  }
  return c;
}

std::string formatNumber(double value, int decimals) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (ec != std::errc{}) throw std::runtime_error("a number too long to write");
  std::string s(buf, end);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

bool isPlainName(const std::string& name) {
  if (name.empty() || name.find("--") != std::string::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return c >= ' ' && c <= '~' && c != '<' && c != '>' && c != '&' && c != '"';
  });
}

std::string base64(const std::string& bytes) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    unsigned group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? alphabet[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

std::string Campaign::dataXml() const {
  std::string s = "<?xml version=\"1.0\"?>\n"
                  "<!-- The campaign: written by leveltool from tools/levels, do not edit by hand -->\n"
                  "<data>\n";
  for (const Level& l : levels_) {
    s += "  <!-- " + std::to_string(l.index + 1) + ": " + l.silhouette.name + " -->\n";
    s += "  <level location=\"$" + std::to_string(locationTextId(l.location)) + "\" name=\"$" +
         std::to_string(levelTextId(l.index)) + "\" offx=\"" + formatNumber(l.offsetX, 2) + "\" offy=\"" +
         formatNumber(l.offsetY, 2) + "\" color=\"0\" bonus=\"" + (l.bonus() ? "1" : "0") + "\" time=\"" +
         std::to_string(l.bonus() ? l.silhouette.bonusSeconds : 0) + "\" grid=\"\n";
    const std::string grid = l.pattern.text();
    for (int r = 0; r < kRows; ++r) s += "    " + grid.substr(static_cast<std::size_t>(r * kColumns), kColumns) + "\n";
    s += "  \"/>\n";
  }
  s += "</data>\n";
  return s;
}

std::string Campaign::levelConfigXml() const {
  std::string s = "<?xml version=\"1.0\"?>\n"
                  "<!-- Piece creation per level: written by leveltool from tools/levels/campaign.txt -->\n"
                  "<data>\n";
  for (const Level& l : levels_) {
    s += "  <config_element_creation level=\"" + std::to_string(l.index + 1) + "\" time=\"" +
         formatNumber(l.creationTime, 0) + "\" speed=\"" + formatNumber(l.speed, 2) + "\" gravity=\"" +
         formatNumber(l.gravity, 3) + "\"/>\n";
  }
  s += "</data>\n";
  return s;
}

std::string Campaign::dropTablesBlock() const {
  auto rows = [](const std::vector<DropTable>& tables, const char* element) {
    std::string s;
    for (const DropTable& t : tables) {
      std::string elements, weights;
      for (std::size_t i = 0; i < t.elements.size(); ++i) {
        elements += (i ? " " : "") + std::to_string(t.elements[i]);
        weights += (i ? " " : "") + std::to_string(t.weights[i]);
      }
      s += std::string("  <") + element + " from_level=\"" + std::to_string(t.fromLevel) + "\" elements=\"" +
           elements + "\" distribution=\"" + weights + "\"/>\n";
    }
    return s;
  };
  return rows(drops_, "config_drop") + rows(bonusDrops_, "config_bonus_drop");
}

std::string Campaign::namesBlock() const {
  std::string s;
  auto text = [&s](int id, const std::string& english) {
    s += "  <text id=\"" + std::to_string(id) + "\" text=\"" + base64(english) + "\"/> <!-- " + english + " -->\n";
  };
  for (std::size_t i = 0; i < locations_.size(); ++i) text(locationTextId(static_cast<int>(i)), locations_[i].name);
  for (const Level& l : levels_) text(levelTextId(l.index), l.silhouette.name);
  return s;
}

std::string withBlock(const std::string& file, const FileBlock& block, const std::string& rows) {
  const std::string body = block.begin + "\n" + rows + block.end + "\n";
  if (file.empty()) return "<?xml version=\"1.0\"?>\n<data>\n" + block.preamble + body + "</data>\n";
  const std::size_t begin = file.find(block.begin);
  const std::size_t end = file.find(block.end);
  if (begin != std::string::npos && end != std::string::npos && begin < end) {
    const std::size_t lineEnd = file.find('\n', end);
    const std::size_t after = lineEnd == std::string::npos ? file.size() : lineEnd + 1;
    return file.substr(0, begin) + body + file.substr(after);
  }
  const std::size_t close = file.rfind("</data>");
  if (close == std::string::npos) throw std::runtime_error("the file has no closing root tag to add the block before");
  const std::size_t lineStart = file.rfind('\n', close);
  const std::size_t at = lineStart == std::string::npos ? close : lineStart + 1;
  return file.substr(0, at) + body + file.substr(at);
}

std::vector<CampaignFile> campaignFiles(const Campaign& campaign, const std::string& repoDir) {
  const std::string dir = repoDir + "/data/properties/";
  return {
      {"data.xml", campaign.dataXml()},
      {"level_config.xml", campaign.levelConfigXml()},
      {"config.xml", withBlock(readFile(dir + "config.xml"), kDropTablesBlock, campaign.dropTablesBlock())},
      {"strings.xml", withBlock(readFile(dir + "strings.xml"), kNamesBlock, campaign.namesBlock())},
  };
}


std::vector<int> proofPieces(const Level& level) {
  std::vector<int> ids;
  for (int id : level.drop->typeIds()) {
    if (id != 0) ids.push_back(id);
  }
  return ids;
}

}  // namespace levels
