#pragma once
// The next-piece generator: on a timer of real milliseconds it draws a piece type from the
// level's drop table (with a guard against long repeats and a kinder table late in a level)
// and drops the piece from the sky into the water lane; on a bonus level it keeps the
// drifting train supplied instead. Losing a level makes its table kinder by moving weight
// to its first two pieces.
#include <cstdint>
#include <memory>

#include "framework/core/Values.h"
#include "framework/xml/XMLNode.h"
#include "game/foundation/Campaign.h"

class CPipeline;
class CGrid;
class TStream;

class CElementCreator;
using CElementCreatorPtr = std::shared_ptr<CElementCreator>;

class CElementCreator {
 public:
  static float m_GridComplete;
  static float m_PipelineFull;
  static std::int32_t m_MustLoseLevels;
  static TVector2Ptr m_AddPercL1;
  static TVector2Ptr m_AddPercL2;
  static TVector2Ptr m_LoseAddPerc;

  std::int32_t enabled = 0;
  CPipeline* pipeline = nullptr;  // the level's lane; not owned
  CGrid* grid = nullptr;          // the level's grid; not owned
  CDropChancesPtr drop;
  CDropChancesPtr lateDrop;
  float speed = 0;
  float gravity = 0;
  float interval = 0;
  std::int32_t lastType = 0;
  std::int32_t chancesSpare = 0;
  std::int32_t repeatCount = 0;
  std::int32_t lastAddFailed = 0;
  float reserved = 0;
  float countdown = 0;
  std::int32_t bonusLevel = 0;
  std::int32_t levelIndex = 0;
  std::int64_t lastMs = 0;

  void SkipPause() { countdown = 0; }
  void SetEnabled(std::int32_t value) { enabled = value; }
  std::int32_t IsEnabled() const { return enabled; }
  std::int32_t GetTypeID() const { return 113; }
  void Save(TStream& stream) const;
  void LoadGame(TStream& stream);
  // Drops a piece of that type id from the sky now.
  void Create(std::int32_t type);
  static CElementCreatorPtr ElementCreator(CPipeline* lane, CGrid* grid);
  void Load(const CLevelInfo& record);
  static void BoostChances(CDropChances& table, const TVector2Ptr& boost);
  void CalcChances(const CDropChancesPtr& table);
  void CreateRandomElement(std::int32_t inWater);
  static void LoadData();
  // Reads the settings of the document's `element_creator` rows.
  static void LoadFrom(const qxXMLnodePtr& config);
  void Update(float step);

 private:
  // The piece type id a draw from the table gives; -1 when no entry holds r.
  static std::int32_t TypeAt(const CDropChances& table, std::int32_t r);
};
