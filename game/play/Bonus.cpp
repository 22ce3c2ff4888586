/*
 * Loads the bonus rows and turns them into frozen animals. LoadFrom fills the static m_Info and
 * m_ChanceSumm, giving each row a slice [chanceFrom, chanceTo] of the chance total.
 * GetRandomBonusType draws within those slices, Create gives a piece its type and an animal id,
 * and Apply frees the animal into score and stock. Until rows are loaded, every type finds no row.
 */
#include "game/play/Bonus.h"

#include "framework/platform/System.h"
#include "framework/xml/XMLReader.h"
#include "game/play/Element.h"
#include "game/play/PlayerInfo.h"
#include "game/play/Play.h"
#include "game/scenery/Zoo.h"
#include "game/play/Level.h"

std::vector<bonus_infoPtr> CBonus::m_Info;
std::int32_t CBonus::m_ChanceSumm = 0;

namespace {
// Null for a negative type or one past the loaded rows; GetScore and GetCost turn that into 0.
const bonus_info* Row(std::int32_t type) {
  if (type < 0 || type >= static_cast<std::int32_t>(CBonus::m_Info.size())) return nullptr;
  return CBonus::m_Info[static_cast<std::size_t>(type)].get();
}
}  // namespace

// "a1, b_2;;c" gives a1, b_2 and c. Runs of separators make no empty ids, and any byte outside
// ASCII letters and digits separates.
std::vector<std::string> SplitAnimalIds(const std::string& text) {
  std::vector<std::string> ids;
  std::string word;
  for (char ch : text) {
    const bool idChar = ch == '_' || (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
    if (idChar) {
      word += ch;
    } else if (!word.empty()) {
      ids.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) ids.push_back(word);
  return ids;
}

std::string bonus_info::GetRandomAnimal() const {
  if (animals.empty()) return "";
  const int n = static_cast<int>(animals.size());
  const int k = Rand(0, n - 1);
  return animals[static_cast<std::size_t>(std::clamp(k, 0, n - 1))];
}

CBonusPtr CBonus::Create(CElement* piece, std::int32_t type) {
  auto b = std::make_shared<CBonus>();
  b->owner = piece;
  b->bonusType = type;
  // A piece whose id is 0 gets type 0 and no animal, whatever type was asked for.
  if (piece && piece->GetId() == 0) {
    b->bonusType = 0;
    return b;
  }
  // The drawn type may be 0. A type with no row keeps an empty animal id.
  if (type == 8) b->bonusType = GetRandomBonusType();
  if (const bonus_info* row = Row(b->bonusType)) b->animalId = row->GetRandomAnimal();
  return b;
}

void CBonus::Apply() {
  if (bonusType == 0) return;
  if (Player) Player->AnimalReleased();
  if (CAnimalPtr animal = CZoo::CreateAnimal(animalId)) {
    if (owner) {
      const TVector2Ptr p = owner->GetPos();
      animal->pos->x = p->x;
      // The animal starts at the piece's x, raised 0.7 of its image centre's height above the
      // piece's y.
      animal->pos->y = p->y - 0.7f * owner->GetImageCenter()->y;
    }
  }
  if (Player) {
    Player->AddScore(GetScore(bonusType), 1);
    // Score is added for any non-zero type; only types 1 to 4 reach the stock.
    if (bonusType >= 1 && bonusType <= 4) Player->AddBonus(ConvertToPlayerBonuses(bonusType), 1);
  }
}

std::int32_t CBonus::GetScore(std::int32_t type) {
  const bonus_info* row = Row(type);
  return row ? row->score : 0;
}

std::int32_t CBonus::GetCost(std::int32_t type) {
  const bonus_info* row = Row(type);
  return row ? row->cost : 0;
}

std::int32_t CBonus::ConvertPlayerBonuses(std::int32_t index) {
  switch (index) {
    case 0: return 1;
    case 1: return 3;
    case 2: return 2;
    case 3: return 4;
    default: return 0;
  }
}

std::int32_t CBonus::ConvertToPlayerBonuses(std::int32_t type) {
  switch (type) {
    case 1: return 0;
    case 3: return 1;
    case 2: return 2;
    case 4: return 3;
    default: return 4;
  }
}

// Makes 20 draws and keeps the type from the last draw that lands in a row allowed at the current
// level and lane fill. Draws that land in a barred row, or outside every slice, leave the result
// as it is. Chances of 60, 30 and 10 give the slices 0–59, 60–89 and 90–99.
std::int32_t CBonus::GetRandomBonusType() {
  if (m_ChanceSumm <= 0) return 0;
  const CLevelPtr running = gPlay ? gPlay->GetLevel() : nullptr;
  const float fill = running ? running->pipeline->GetFullPercents() : 0.0f;
  const std::int32_t level = Player ? Player->GetLevel() : 0;
  std::int32_t result = 0;
  for (int draw = 0; draw < 20; ++draw) {
    const std::int32_t v = TruncInt(Rnd(0, m_ChanceSumm));
    for (std::size_t t = 0; t < m_Info.size(); ++t) {
      const bonus_info& row = *m_Info[t];
      if (v < row.chanceFrom || v > row.chanceTo) continue;
      if (row.fromLevel <= level && row.minPercent <= fill) result = static_cast<std::int32_t>(t);
      break;
    }
  }
  return result;
}

void CBonus::LoadFrom(const qxXMLnodePtr& root) {
  m_Info.clear();
  m_ChanceSumm = 0;
  if (!root) return;
  qxXMLnodePtr row = root->firstChild;
  for (std::int32_t k = 0; k < root->childCount && row; ++k, row = row->nextSibling) {
    if (row->name != "bonus") continue;
    auto info = std::make_shared<bonus_info>();
    info->animals = SplitAnimalIds(qxXMLAttrValueStr(row, "animals", ""));
    const std::int32_t chance = qxXMLAttrValueInt(row, "chance", 0);
    info->chanceFrom = m_ChanceSumm;
    // A chance of 0 puts chanceTo below chanceFrom, so that row is never drawn.
    info->chanceTo = m_ChanceSumm + chance - 1;
    m_ChanceSumm += chance;
    info->cost = qxXMLAttrValueInt(row, "cost", 0);
    info->count = qxXMLAttrValueInt(row, "count", 0);
    info->score = qxXMLAttrValueInt(row, "score", 0);
    info->minPercent = qxXMLAttrValueFloat(row, "min_percent", 0.0f);
    // from_level is 1-based in the file: 3 becomes 2, and a missing or 0 value becomes 0.
    info->fromLevel = std::max(0, qxXMLAttrValueInt(row, "from_level", 0) - 1);
    m_Info.push_back(info);
  }
}

void CBonus::LoadData() { LoadFrom(qxReadXML("properties/animals.xml", 1)); }
