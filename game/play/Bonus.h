#pragma once
// Animals frozen in ice pieces: the kinds, their odds, from which level and at which fill
// of the water lane they turn up, what freeing one scores and what buying one costs (the
// `bonus` rows of properties/animals.xml; the row index is the bonus type, 0 = none).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/xml/XMLNode.h"

class CElement;

class bonus_info {
 public:
  std::vector<std::string> animals;
  std::int32_t chanceFrom = 0;
  std::int32_t chanceTo = 0;  // chanceFrom + chance - 1
  std::int32_t fromLevel = 0;  // 0-based
  float minPercent = 0;
  std::int32_t cost = 0;
  std::int32_t count = 0;
  std::int32_t score = 0;

  // A random id of the row's animals; "" when it has none.
  std::string GetRandomAnimal() const;
};
using bonus_infoPtr = std::shared_ptr<bonus_info>;

class CBonus;
using CBonusPtr = std::shared_ptr<CBonus>;

class CBonus {
 public:
  static std::vector<bonus_infoPtr> m_Info;
  static std::int32_t m_ChanceSumm;

  CElement* owner = nullptr;  // the piece that holds the animal and owns this bonus
  std::string animalId;
  std::int32_t bonusType = 0;

  std::int32_t GetType() const { return bonusType; }
  std::int32_t GetTypeInt() const { return bonusType; }
  // type: 0 none, a row index, or 8 for one drawn at random. Single triangles hold none.
  static CBonusPtr Create(CElement* piece, std::int32_t type);
  // Frees the animal: statistics, a swimming animal, score, and the player's stock.
  void Apply();
  static std::int32_t GetScore(std::int32_t type);
  static std::int32_t GetCost(std::int32_t type);
  // Player stock index -> bonus type (0 -> 1, 1 -> 3, 2 -> 2, 3 -> 4, else 0).
  static std::int32_t ConvertPlayerBonuses(std::int32_t index);
  // Bonus type -> player stock index (1 -> 0, 3 -> 1, 2 -> 2, 4 -> 3, else 4).
  static std::int32_t ConvertToPlayerBonuses(std::int32_t type);
  static std::int32_t GetRandomBonusType();
  static void LoadData();
  // Empties the rows and reads them from the document's `bonus` children.
  static void LoadFrom(const qxXMLnodePtr& root);
};

// Cuts the text into ids made of letters, digits and "_"; everything else separates.
std::vector<std::string> SplitAnimalIds(const std::string& text);
