#pragma once
// The campaign as the level tool builds it: locations, levels with their patterns and
// places on screen, drop tables and piece-creation rows, and the files the game reads.
#include <cstdint>
#include <string>
#include <vector>

#include "Lattice.h"
#include "Silhouette.h"

namespace levels {

// The play field as the level screen lays it out: the info panel takes x 877 and beyond,
// the water lane's surface lies at about y 610, and the fire stands at the left above the
// lane (its corner near (40, 480); flame, fireplace and wood reach about x 230 and up to
// y 460 at the highest fire level).
struct PlayField {
  static constexpr double kRight = 877;
  static constexpr double kWater = 610;
  static constexpr double kFireRight = 240;
  static constexpr double kFireTop = 440;
};

// The screen box of cell (c, r) of a pattern placed at the offset.
Box cellBox(int c, int r, double offsetX, double offsetY);
// What keeps a placed pattern from lying on the play field; empty when it lies well.
std::vector<std::string> playFieldProblems(const TriangleMask& pattern, double offsetX, double offsetY);
bool fitsPlayField(const TriangleMask& pattern, double offsetX, double offsetY);

struct DropTable {
  int fromLevel = 1;          // 1-based first level
  std::vector<int> elements;  // piece type id + 1
  std::vector<int> weights;
  std::vector<int> typeIds() const;
};

struct Location {
  std::string name;
  int levels = 0;
};

struct Level {
  int index = 0;  // 0-based
  int location = 0;
  std::string file;
  Silhouette silhouette;
  TriangleMask pattern;
  double offsetX = 0;
  double offsetY = 0;
  int shiftColumns = 0;  // how far the sampled picture moved in the lattice
  int shiftRows = 0;
  const DropTable* drop = nullptr;
  double creationTime = 0;  // ms between pieces
  double speed = 0;
  double gravity = 0;
  bool bonus() const { return silhouette.bonus; }
};

struct Range {
  double first = 0;
  double last = 0;
};

class Campaign {
public:
  // Reads campaign.txt and the silhouettes from the tool's folder. Throws on any error, but
  // given a list for them, notes a level's problem there and leaves its pattern empty.
  static Campaign load(const std::string& toolDir, std::vector<std::string>* levelProblems = nullptr);

  const std::vector<Location>& locations() const { return locations_; }
  const std::vector<Level>& levels() const { return levels_; }
  const std::vector<DropTable>& drops() const { return drops_; }
  const std::vector<DropTable>& bonusDrops() const { return bonusDrops_; }
  int locationTextId(int location) const { return locationTexts_ + location; }
  int levelTextId(int index) const { return levelTexts_ + index; }

  // The campaign files, or the campaign's block of them.
  std::string dataXml() const;
  std::string levelConfigXml() const;
  std::string dropTablesBlock() const;
  std::string namesBlock() const;

private:
  std::vector<Location> locations_;
  std::vector<Level> levels_;
  std::vector<DropTable> drops_, bonusDrops_;
  int locationTexts_ = 0, levelTexts_ = 0;
  Range time_, speed_, gravity_;
};

// Places the sampled triangles of a picture: centred in the lattice (moved by whole
// triangles of the same direction), and on the play field, clear of the fire.
struct Layout {
  TriangleMask pattern;
  double offsetX = 0, offsetY = 0;
  int shiftColumns = 0, shiftRows = 0;  // from the picture's own cells to the lattice's
};
Layout layOut(const std::vector<Cell>& sampled);

// The drop table a level uses, as the game chooses it: the last table whose first level is
// not after it, else the first table.
const DropTable* tableFor(const std::vector<DropTable>& tables, int levelIndex);

// A campaign file updated with a block of rows, which replaces the old block between the
// same marker comments or, when there is none, goes in before the closing root tag. An
// empty file becomes a new file of that block.
struct FileBlock {
  std::string begin;     // marker comment line that opens the block
  std::string end;       // marker comment line that closes it
  std::string preamble;  // rows a new file starts with after its root tag
};
std::string withBlock(const std::string& file, const FileBlock& block, const std::string& rows);
extern const FileBlock kDropTablesBlock;
extern const FileBlock kNamesBlock;

std::string base64(const std::string& bytes);
// Whether a name can stand in the campaign files as it is: printable ASCII, and nothing that
// would end the comment beside its text ('<', '>', '&', '"' or "--").
bool isPlainName(const std::string& name);
// A number as the campaign files write it: at most the given decimals, no trailing zeros.
std::string formatNumber(double value, int decimals);

// The campaign files under data/properties that the tool writes.
struct CampaignFile {
  std::string name;  // file name under data/properties
  std::string text;  // what the file should hold
};
// What each of the four files should hold, given what they hold now (read from repoDir).
std::vector<CampaignFile> campaignFiles(const Campaign& campaign, const std::string& repoDir);

std::string readFile(const std::string& path);  // empty when missing


// The pieces a level's proof of completion may use: its drop table's, less the single
// triangle, which alone would cover any pattern and so prove nothing.
std::vector<int> proofPieces(const Level& level);

// The step budget of one proof: a few seconds at the most.
constexpr std::uint64_t kProofSteps = 20'000'000;

}  // namespace levels
