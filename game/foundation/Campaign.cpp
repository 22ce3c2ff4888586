/*
 * Builds the campaign's static tables from four XML documents. LoadFrom clears every table and
 * reads the drop tables first, because ReadLevels picks each level's table by that level's index.
 * Levels come next and create the locations as they go. Location settings address locations by
 * 1-based number, and creation settings address levels the same way, so both can only be applied
 * afterwards. LoadData supplies the embedded files and then loads the fire data.
 */
#include "game/foundation/Campaign.h"

#include <algorithm>

#include "framework/core/NumberScan.h"
#include "framework/core/StringFields.h"
#include "game/play/Fire.h"
#include "framework/platform/System.h"
#include "framework/xml/XMLReader.h"

LocationsInfoT CCampaign::m_LocationsInfo;
LevelsInfoT CCampaign::m_LevelsInfo;
DropChancesT CCampaign::m_Chances;
DropChancesT CCampaign::m_BonusChances;
EdgesT CCampaign::m_Edges;

namespace {

// Calls visit for each child of root, in document order.
template <typename Visit>
void ForEachChild(const qxXMLnodePtr& root, Visit visit) {
  if (!root) return;
  qxXMLnodePtr child = root->firstChild;
  // Visits at most childCount children along the sibling chain, stopping early at a null sibling.
  for (std::int32_t k = 0; k < root->childCount && child; ++k, child = child->nextSibling) visit(child);
}

void ReadDropTables(const qxXMLnodePtr& config, const std::string& element, DropChancesT& into) {
  ForEachChild(config, [&](const qxXMLnodePtr& row) {
    // Rows with other names are skipped, and the tables keep document order.
    if (row->name == element) into.push_back(ReadDropChances(row));
  });
}

// The last table whose first level is at or before index; the first table when none is.
CDropChancesPtr ChooseDropTable(const DropChancesT& tables, std::int32_t index) {
  CDropChancesPtr chosen;
  for (const CDropChancesPtr& t : tables) {
    // The first table is always taken, and each later one starting at or before index replaces it.
    // For tables from 0, 5 and 10 and index 7, the table from 5 wins. The result is null only for
    // an empty list.
    if (!chosen || index >= t->fromIndex) chosen = t;
  }
  return chosen;
}

// The location of a 1-based number in a row; null (the row is skipped) when there is none.
CLocationInfoPtr RowLocation(const qxXMLnodePtr& row) {
  // Attribute value 1 gives index 0. A missing attribute reads 0, becomes -1 and is rejected.
  const std::int32_t i = qxXMLAttrValueInt(row, "location", 0) - 1;
  if (i < 0 || i >= CCampaign::EnumLocations()) return nullptr;
  return CCampaign::m_LocationsInfo[static_cast<std::size_t>(i)];
}

void ReadLevels(const qxXMLnodePtr& data) {
  ForEachChild(data, [](const qxXMLnodePtr& row) {
    auto level = std::make_shared<CLevelInfo>();
    level->name = qxXMLAttrValueStr(row, "name", "");
    level->offset = Vector2(qxXMLAttrValueFloat(row, "offx", 0), qxXMLAttrValueFloat(row, "offy", 0));
    level->color = qxXMLAttrValueInt(row, "color", 0);
    level->bonus = qxXMLAttrValueInt(row, "bonus", 0);
    level->time = qxXMLAttrValueInt(row, "time", 0);
    ReadLevelGrid(*level, qxXMLAttrValueStr(row, "grid", ""));

    auto& locations = CCampaign::m_LocationsInfo;
    const std::string location = qxXMLAttrValueStr(row, "location", "");
    // A new location starts whenever the name differs from the previous row's. Names A, A, B, A
    // make three locations, and the second run of A is number 3.
    if (locations.empty() || locations.back()->name != location) {
      auto info = std::make_shared<CLocationInfo>();
      info->name = location;
      info->number = static_cast<std::int32_t>(locations.size()) + 1;
      locations.push_back(info);
    }
    level->location = locations.back();

    // k is the level's 0-based index, which is the number of levels read so far. Bonus levels draw
    // from m_BonusChances.
    const std::int32_t k = static_cast<std::int32_t>(CCampaign::m_LevelsInfo.size());
    // When the chosen list is empty, this replaces the default table with null.
    level->drop = ChooseDropTable(level->bonus != 0 ? CCampaign::m_BonusChances : CCampaign::m_Chances, k);
    if (!level->drop) Print("Level " + std::to_string(k + 1) + " has no drop table");
    level->number = k;
    CCampaign::m_LevelsInfo.push_back(level);
  });
}

// Makes three passes over the same children, each keeping only rows of one element name. Settings
// apply only to locations that ReadLevels has already created.
void ReadLocationSettings(const qxXMLnodePtr& locations) {
  ForEachChild(locations, [](const qxXMLnodePtr& row) {
    if (row->name != "location_config") return;
    const CLocationInfoPtr info = RowLocation(row);
    if (!info) return;
    info->levelZ = qxXMLAttrValueInt(row, "level_z", 0);
    info->firePos = qxXMLAttrValueVector2(row, "fire_pos", nullptr);
    info->minFishY = qxXMLAttrValueInt(row, "min_fish_y", 0);
    info->maxFishY = qxXMLAttrValueInt(row, "max_fish_y", 0);
  });
  ForEachChild(locations, [](const qxXMLnodePtr& row) {
    if (row->name != "location_image") return;
    auto image = std::make_shared<CImageInfo>();
    image->image = qxXMLAttrValueStr(row, "image", "");
    image->pos = qxXMLAttrValueVector2(row, "pos", nullptr);
    image->z = qxXMLAttrValueInt(row, "z", 0);
    image->maxLevel = qxXMLAttrValueInt(row, "max_level", 0);
    // The image is built before its location is checked and is dropped when the row names none.
    if (const CLocationInfoPtr info = RowLocation(row)) info->images.push_back(image);
  });
  ForEachChild(locations, [](const qxXMLnodePtr& row) {
    if (row->name != "path") return;
    if (const CLocationInfoPtr info = RowLocation(row)) info->paths.push_back(qxXMLAttrValueStr(row, "path", ""));
  });
}

void ReadCreationSettings(const qxXMLnodePtr& levelConfig) {
  ForEachChild(levelConfig, [](const qxXMLnodePtr& row) {
    // The level attribute is 1-based, so 0 or a missing one gives -1 and GetLevel returns null.
    const CLevelInfoPtr level = CCampaign::GetLevel(qxXMLAttrValueInt(row, "level", 0) - 1);
    if (!level) return;
    level->creationTime = qxXMLAttrValueFloat(row, "time", 0);
    level->speed = qxXMLAttrValueFloat(row, "speed", 0);
    level->gravity = qxXMLAttrValueFloat(row, "gravity", 0);
  });
}

}  // namespace

void ReadLevelGrid(CLevelInfo& level, const std::string& text) {
  int c = 0;
  for (char ch : text) {
    if (ch != '0' && ch != '1') continue;
    // c counts only accepted digits, filling row 0 first. The 41st digit (c = 40) goes to column
    // 0, row 1.
    level.grid[c % CLevelInfo::kColumns][c / CLevelInfo::kColumns] = ch == '1' ? 1 : 0;
    if (++c == CLevelInfo::kColumns * CLevelInfo::kRows) break;
  }
}

CDropChancesPtr ReadDropChances(const qxXMLnodePtr& row) {
  auto table = std::make_shared<CDropChances>();
  // from_level 1, 0, a negative value or a missing one all give fromIndex 0.
  table->fromIndex = std::max(0, qxXMLAttrValueInt(row, "from_level", 0) - 1);
  const std::string elements = PrepareString(qxXMLAttrValueStr(row, "elements", ""), " ");
  const std::string weights = PrepareString(qxXMLAttrValueStr(row, "distribution", ""), " ");
  // An empty elements string gives a table with no chances.
  const int m = elements.empty() ? 0 : CountParam(elements, " ");
  std::int32_t sum = 0;
  for (int j = 1; j <= m; ++j) {
    auto chance = std::make_shared<CChance>();
    chance->type = ScanInt(GetParam(j, elements, " "));
    const std::int32_t w = ScanInt(GetParam(j, weights, " "));
    // Each piece covers start..end of the running sum. Weights 3, 0 and 2 give 0..2, 3..2 and
    // 3..4, with a total of 5.
    chance->start = sum;
    chance->end = sum + w - 1;
    sum += w;
    table->chances.push_back(chance);
  }
  table->total = sum;
  if (sum <= 0) Print("A drop table from level " + std::to_string(table->fromIndex + 1) + " has no weight");
  return table;
}

std::int32_t CCampaign::EnumLocations() { return static_cast<std::int32_t>(m_LocationsInfo.size()); }
std::int32_t CCampaign::EnumEdges() { return static_cast<std::int32_t>(m_Edges.size()); }
std::int32_t CCampaign::EnumLevels() { return static_cast<std::int32_t>(m_LevelsInfo.size()); }

CLevelInfoPtr CCampaign::GetLevel(std::int32_t index) {
  if (index < 0 || index >= EnumLevels()) return nullptr;
  return m_LevelsInfo[static_cast<std::size_t>(index)];
}

void CCampaign::LoadFrom(const CampaignFiles& files) {
  // Clears everything first, so calling it again rebuilds the tables rather than adding to them.
  m_LocationsInfo.clear();
  m_LevelsInfo.clear();
  m_Chances.clear();
  m_BonusChances.clear();
  m_Edges.clear();
  // Drop tables are read before levels, because ReadLevels chooses from them.
  ReadDropTables(files.config, "config_drop", m_Chances);
  ReadDropTables(files.config, "config_bonus_drop", m_BonusChances);
  ReadLevels(files.data);
  ReadLocationSettings(files.locations);
  ReadCreationSettings(files.levelConfig);
}

void CCampaign::LoadData() {
  LoadFrom({qxReadXML("properties/config.xml", 1), qxReadXML("properties/data.xml", 1),
            qxReadXML("properties/locations.xml", 1), qxReadXML("properties/level_config.xml", 1)});
  CFire::LoadData();
}
