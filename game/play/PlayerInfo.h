#pragma once
// The current player's campaign state: the next level, score and pearls, the four
// bonus-animal stocks, the fire's level, the one-time dialog and hint flags, the counters
// that make the piece generator kinder after losses, the running level's statistics, the
// level-start snapshot for "try again" and the hint rules' memory.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/play/Pearls.h"

class TStream;

constexpr std::int32_t kPlayerBonusSlots = 10;
using BonusTable = std::array<std::int32_t, kPlayerBonusSlots>;

// The score that earns one pearl.
extern std::int32_t g_ScoreToPoint;

// The player's state at a level start, so that a lost level can be tried again.
class SaveInfo {
 public:
  std::int32_t fireLevel = 0, score = 0, level = 0, bonusLevel = 0, points = 0, freeSpace = 0,
               elementsNum = 0;
  BonusTable bonusCount{};

  void Save(TStream& stream) const;
  void Load(TStream& stream);
};

// The running level's statistics, shown when it ends.
class StatisticInfo {
 public:
  std::int32_t score = 0;
  std::int32_t points = 0;
  float time = 0;  // ms of real time
  std::int32_t animalsReleased = 0;
  std::int32_t animalMissed = 0;
  std::int32_t bonusUsed = 0;
  std::int32_t feedback = 0;

  void Save(TStream& stream) const;
  void Load(TStream& stream);
};

class CPlayerInfo;
using CPlayerInfoPtr = std::shared_ptr<CPlayerInfo>;

class CPlayerInfo {
 public:
  // The player bonus stocks.
  enum { kPufferfish = 0, kSnail = 1, kHammerfish = 2, kOctopus = 3 };
  // Flag bits.
  enum : std::int32_t {
    kKinderDrops = 0x1,
    kHelpOffered = 0x2,
    kBonusLevelIntroShown = 0x4,
    kLevelInProgress = 0x8,
    kFireUsed = 0x10,
    kWoodUsed = 0x20,
    kDropNowUsed = 0x40,
    kStartGameShown = 0x80,
    kLastLevelShown = 0x100,
    kHelpOfferedAgain = 0x200,
  };
  static constexpr std::int32_t kMarker = 200;

  std::int32_t lostLevelsCount = 0;
  std::int32_t lostCount = 0;
  std::int32_t flags = 0;
  std::int32_t level = 0;
  std::int32_t lostLevel = 0;
  std::int32_t fireLevel = 0;
  std::int32_t points = 0;
  std::int32_t score = 0;
  BonusTable bonusCount{};
  BonusTable usedBonus{};
  std::int32_t bonusLevel = 0;
  std::int32_t startLevel = 0;
  std::int32_t consecutivelyWinCount = 0;
  std::int32_t inHighscore = 0;
  std::int32_t freeSpace = 0;
  std::int32_t elementsNum = 0;
  SaveInfo saveInfo;
  CPearlCreatorPtr pearlCreator = std::make_shared<CPearlCreator>();
  StatisticInfo statistic;
  std::vector<std::string> customData;

  void ClearSave();
  void Save(TStream& stream, std::int32_t inLevel) const;
  // Reads the player block. A block that is not ours (wrong marker), that holds counts the
  // game never writes or that ends early prints "Wrong data!" and changes nothing: false.
  bool Load(TStream& stream, std::int32_t inLevel);

  std::int32_t LevelContainPearl(std::int32_t lvl) const { return pearlCreator->ShouldContainPearl(lvl); }
  void AnimalMissed() { statistic.animalMissed = 1; }
  std::int32_t IsInCustomData(std::int32_t key) const;
  void InsertCustomData(std::int32_t key);
  void SetFreeSpace(std::int32_t n) { freeSpace = n; }
  void SetElementsNum(std::int32_t n) { elementsNum = n; }
  std::int32_t GetElementsNum() const { return elementsNum; }
  std::int32_t GetSpaceFree() const { return freeSpace; }
  std::int32_t GetLevel() const { return level; }
  std::int32_t GetLostLevelsCount() const { return lostLevelsCount; }
  std::int32_t GetFlags() const { return flags; }
  void AddFlags(std::int32_t bits) { flags |= bits; }
  void RemFlags(std::int32_t bits) { flags &= ~bits; }
  std::int32_t GetLostCount() const { return lostCount; }
  std::int32_t GetLostLevel() const { return lostLevel; }
  std::int32_t GetFireLevel() const { return fireLevel; }
  void SetFireLevel(std::int32_t n) { fireLevel = n; }
  std::int32_t GetPoints() const { return points; }
  void SetPoints(std::int32_t n) { points = n; }
  std::int32_t GetScore() const { return score; }
  void SetScore(std::int32_t n) { score = n; }
  void AddPoints(std::int32_t n);
  void AnimalReleased() { statistic.animalsReleased += 1; }
  void AddBonus(std::int32_t index, std::int32_t n);
  std::int32_t GetBonusCount(std::int32_t index) const;
  std::int32_t CanBuyBonus(std::int32_t index) const;
  // Adds score; with convert, every multiple of g_ScoreToPoint passed earns a pearl.
  void AddScore(std::int32_t n, std::int32_t convert);
  void SetBonusLevel(std::int32_t flag) { bonusLevel = flag; }
  void BuyBonus(std::int32_t index);
  void SetUsedBonus(std::int32_t index);
  void AddLevel(std::int32_t n) { level += n; }
  void SetLevel(std::int32_t n) { level = n; }
  void SetStartLevel(std::int32_t n) { startLevel = n; }
  void OnLevelEnd(std::int32_t won);
  std::int32_t IsBonusLevel() const { return bonusLevel; }
  // "Try again": back to the level-start snapshot.
  void LoadStart();
  // The level-start snapshot, bonus stocks included.
  void SaveStart();
  StatisticInfo& GetStatistic() { return statistic; }
  void Update(float realMs) { statistic.time += realMs; }
  void OnLevelStart();
  void FeedbackOccur() { statistic.feedback = 1; }
  void SetInHighscore() { inHighscore = 1; }
  std::int32_t GetStartLevel() const { return startLevel; }
  std::int32_t GetConsecutivelyWinCount() const { return consecutivelyWinCount; }
  void SetConsecutivelyWinCount(std::int32_t n) { consecutivelyWinCount = n; }
  std::int32_t IsInHighscore() const { return inHighscore; }
};

// The current player.
extern CPlayerInfoPtr Player;
