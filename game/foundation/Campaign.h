#pragma once
// The campaign tables, read once at start-up: levels (properties/data.xml and
// level_config.xml), their locations (runs of equal location names, with the settings of
// properties/locations.xml) and the drop tables of properties/config.xml from which the
// next-piece generator draws.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Values.h"
#include "framework/xml/XMLNode.h"

class CImageInfo {
 public:
  TVector2Ptr pos = Vector2(0, 0);  // none when the row has no `pos`
  std::int32_t z = 0;               // render layer
  std::string image;                // image resource id
  std::int32_t maxLevel = 0;        // last 1-based level that shows it; 0 = always
};
using CImageInfoPtr = std::shared_ptr<CImageInfo>;
using ImagesInfoT = std::vector<CImageInfoPtr>;

class CLocationInfo {
 public:
  std::string name;  // text id
  std::int32_t levelZ = 0;
  std::int32_t number = 0;              // 1-based
  TVector2Ptr firePos = Vector2(0, 0);  // none when the row has no `fire_pos`
  ImagesInfoT images;
  std::vector<std::string> paths;  // "x y  x y ..." as written
  std::int32_t minFishY = 0;
  std::int32_t maxFishY = 0;
};
using CLocationInfoPtr = std::shared_ptr<CLocationInfo>;
using LocationsInfoT = std::vector<CLocationInfoPtr>;

// One weighted piece of a drop table. `type` counts the piece types from 1.
class CChance {
 public:
  std::int32_t type = 0;
  std::int32_t start = 0;
  std::int32_t end = 0;  // inclusive; start - 1 for a weight of 0
};
using CChancePtr = std::shared_ptr<CChance>;
using ChancesT = std::vector<CChancePtr>;

class CDropChances {
 public:
  ChancesT chances;
  std::int32_t total = 0;
  std::int32_t fromIndex = 0;  // 0-based first level
  std::int32_t extra = 0;
};
using CDropChancesPtr = std::shared_ptr<CDropChances>;
using DropChancesT = std::vector<CDropChancesPtr>;

class CEdge {
 public:
  std::int32_t matrix[3][2] = {};
};
using CEdgePtr = std::shared_ptr<CEdge>;
using EdgesT = std::vector<CEdgePtr>;

class CLevelInfo {
 public:
  static constexpr int kColumns = 40;
  static constexpr int kRows = 20;

  std::string name;  // text id
  std::int32_t number = 0;
  std::int32_t grid[kColumns][kRows] = {};  // [column][row], 1 = part of the pattern
  TVector2Ptr offset = Vector2(0, 0);
  std::int32_t color = 0;
  std::int32_t bonus = 0;
  std::int32_t time = 0;  // seconds of a bonus level
  float speed = 0;
  float gravity = 0;
  float creationTime = 0;  // ms between new pieces
  CLocationInfoPtr location = std::make_shared<CLocationInfo>();
  CDropChancesPtr drop = std::make_shared<CDropChances>();
};
using CLevelInfoPtr = std::shared_ptr<CLevelInfo>;
using LevelsInfoT = std::vector<CLevelInfoPtr>;

// The four documents the campaign is read from.
struct CampaignFiles {
  qxXMLnodePtr config;
  qxXMLnodePtr data;
  qxXMLnodePtr locations;
  qxXMLnodePtr levelConfig;
};

class CCampaign {
 public:
  static LocationsInfoT m_LocationsInfo;
  static LevelsInfoT m_LevelsInfo;
  static DropChancesT m_Chances;
  static DropChancesT m_BonusChances;
  static EdgesT m_Edges;

  static std::int32_t EnumLocations();
  static std::int32_t EnumEdges();
  static std::int32_t EnumLevels();
  // Reads the embedded files.
  static void LoadData();
  // Empties the tables and builds them from the documents (null ones add nothing).
  static void LoadFrom(const CampaignFiles& files);
  // The level of that 0-based index; null outside 0 .. EnumLevels() - 1.
  static CLevelInfoPtr GetLevel(std::int32_t index);
};

// Fills the pattern from '0' and '1' characters, row by row; others are skipped and
// characters after the 800th are ignored.
void ReadLevelGrid(CLevelInfo& level, const std::string& text);
// A drop table from a row's `elements` and `distribution`.
CDropChancesPtr ReadDropChances(const qxXMLnodePtr& row);
