/*
 * Keeps the current player's campaign state and moves it to and from a stream. Save writes one
 * fixed-order block and Load reads that order into a scratch CPlayerInfo, taking it over only
 * after every size check passes. AddScore turns score into pearls, which BuyBonus spends on the
 * four bonus stocks. SaveStart and LoadStart copy a subset of fields into and out of the
 * level-start snapshot. OnLevelStart and OnLevelEnd bracket each level with the in-progress flag
 * and the loss counters.
 */
#include "game/play/PlayerInfo.h"

#include <algorithm>

#include "framework/core/NumberScan.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "game/play/Bonus.h"
#include "game/foundation/StandIns_Scenery.h"
#include "game/scenery/ScorePearlEffect.h"

// At 5000, a score going from 4800 to 5200 earns one pearl; zero or less turns conversion off in
// AddScore.
std::int32_t g_ScoreToPoint = 5000;
CPlayerInfoPtr Player;

namespace {
// Hint keys a player can collect: far more than the hint rules know.
constexpr std::int32_t kMostCustomKeys = 100000;
// Bytes of the player block before its two lists and between them.
constexpr std::int64_t kBlockHead = 208;
constexpr std::int64_t kStatisticBytes = 28;

// Writes every one of the kPlayerBonusSlots entries in index order, which is 40 bytes for 10
// slots; ReadTable reads the same count back.
void WriteTable(TStream& s, const BonusTable& t) {
  for (std::int32_t v : t) s.WriteInt(v);
}
void ReadTable(TStream& s, BonusTable& t) {
  for (std::int32_t& v : t) v = s.ReadInt();
}
// The cast turns a negative index into a large unsigned value, so only 0..3, the four stocks,
// pass.
bool InStock(std::int32_t index) { return static_cast<std::uint32_t>(index) < 4u; }
}  // namespace

void SaveInfo::Save(TStream& s) const {
  for (std::int32_t v : {fireLevel, score, level, bonusLevel, points, freeSpace, elementsNum}) s.WriteInt(v);
  WriteTable(s, bonusCount);
}

void SaveInfo::Load(TStream& s) {
  for (std::int32_t* v : {&fireLevel, &score, &level, &bonusLevel, &points, &freeSpace, &elementsNum})
    *v = s.ReadInt();
  ReadTable(s, bonusCount);
}

void StatisticInfo::Save(TStream& s) const {
  s.WriteInt(score);
  s.WriteInt(points);
  s.WriteFloat(time);
  s.WriteInt(animalsReleased);
  s.WriteInt(animalMissed);
  s.WriteInt(bonusUsed);
  s.WriteInt(feedback);
}

void StatisticInfo::Load(TStream& s) {
  score = s.ReadInt();
  points = s.ReadInt();
  time = s.ReadFloat();
  animalsReleased = s.ReadInt();
  animalMissed = s.ReadInt();
  bonusUsed = s.ReadInt();
  feedback = s.ReadInt();
}

// Resets the progress counters and flags; the bonus tables, snapshot, statistics, hint keys,
// high-score mark, free space and piece count keep their values.
void CPlayerInfo::ClearSave() {
  lostLevelsCount = lostCount = flags = level = lostLevel = fireLevel = points = score = 0;
  bonusLevel = startLevel = consecutivelyWinCount = 0;
}

// The inLevel argument is unused; the field order here must match Load below and CheckPlayer in
// SavedGame.cpp.
void CPlayerInfo::Save(TStream& s, std::int32_t) const {
  s.WriteInt(kMarker);
  for (std::int32_t v : {lostLevelsCount, lostCount, flags, level, lostLevel, fireLevel, points, score})
    s.WriteInt(v);
  WriteTable(s, bonusCount);
  WriteTable(s, usedBonus);
  for (std::int32_t v : {bonusLevel, startLevel, consecutivelyWinCount, inHighscore, freeSpace, elementsNum})
    s.WriteInt(v);
  saveInfo.Save(s);
  pearlCreator->Save(s);
  statistic.Save(s);
  s.WriteInt(static_cast<std::int32_t>(customData.size()));
  // Keys are held as decimal strings and written back as integers, 4 bytes each.
  for (const std::string& key : customData) s.WriteInt(ScanInt(key));
}

bool CPlayerInfo::Load(TStream& s, std::int32_t) {
  // Read into a fresh state and take it over only when the whole block was sound.
  CPlayerInfo in;
  const auto wrong = [] {
    PrintError("Wrong data!");
    return false;
  };
  // The 208 bytes cover everything before the pearl block, so the fixed part cannot run short.
  if (BytesLeft(s) < kBlockHead || s.ReadInt() != kMarker) return wrong();
  for (std::int32_t* v : {&in.lostLevelsCount, &in.lostCount, &in.flags, &in.level, &in.lostLevel,
                          &in.fireLevel, &in.points, &in.score})
    *v = s.ReadInt();
  ReadTable(s, in.bonusCount);
  ReadTable(s, in.usedBonus);
  for (std::int32_t* v : {&in.bonusLevel, &in.startLevel, &in.consecutivelyWinCount, &in.inHighscore,
                          &in.freeSpace, &in.elementsNum})
    *v = s.ReadInt();
  in.saveInfo.Load(s);
  // The pearl block has its own check; after it, 28 bytes of statistics plus the 4-byte key count
  // must remain.
  if (!in.pearlCreator->Load(s) || BytesLeft(s) < kStatisticBytes + 4) return wrong();
  in.statistic.Load(s);
  const std::int32_t m = s.ReadInt();
  // A negative or oversized count, or one whose keys would run past the stream, is refused before
  // any key is read: 10 keys need 40 bytes.
  if (m < 0 || m > kMostCustomKeys || BytesLeft(s) < 4 * static_cast<std::int64_t>(m)) return wrong();
  for (std::int32_t i = 0; i < m; ++i) in.customData.push_back(std::to_string(s.ReadInt()));
  *this = std::move(in);
  return true;
}

std::int32_t CPlayerInfo::IsInCustomData(std::int32_t key) const {
  return std::any_of(customData.begin(), customData.end(),
                     [key](const std::string& entry) { return ScanInt(entry) == key; })
             ? 1
             : 0;
}

void CPlayerInfo::InsertCustomData(std::int32_t key) {
  if (!IsInCustomData(key)) customData.push_back(std::to_string(key));
}

void CPlayerInfo::AddPoints(std::int32_t n) {
  points += n;
  if (n > 0) statistic.points += n;
}

void CPlayerInfo::AddBonus(std::int32_t index, std::int32_t n) {
  if (!InStock(index)) return;
  bonusCount[static_cast<std::size_t>(index)] = std::max(0, bonusCount[static_cast<std::size_t>(index)] + n);
}

std::int32_t CPlayerInfo::GetBonusCount(std::int32_t index) const {
  return InStock(index) ? bonusCount[static_cast<std::size_t>(index)] : 0;
}

std::int32_t CPlayerInfo::CanBuyBonus(std::int32_t index) const {
  return points >= CBonus::GetCost(CBonus::ConvertPlayerBonuses(index)) ? 1 : 0;
}

void CPlayerInfo::AddScore(std::int32_t n, std::int32_t convert) {
  statistic.score += n;
  const std::int32_t old = score;
  score += n;
  if (convert == 0 || g_ScoreToPoint <= 0) return;
  // Floor division: a score below 0 still counts whole multiples passed.
  const auto multiples = [](std::int32_t v) {
    // With 5000 per pearl, -100 counts as -1 multiple and 100 as 0, so a fall from 100 to -100
    // gives k = -1 and takes a pearl back.
    return v >= 0 ? v / g_ScoreToPoint : -((-v + g_ScoreToPoint - 1) / g_ScoreToPoint);
  };
  const std::int32_t k = multiples(score) - multiples(old);
  if (k != 0) {
    AddPoints(k);
    CScorePearlEffect::Create();
  }
}

void CPlayerInfo::BuyBonus(std::int32_t index) {
  if (!CanBuyBonus(index)) return;
  points -= CBonus::GetCost(CBonus::ConvertPlayerBonuses(index));
  AddBonus(index, 1);
}

void CPlayerInfo::SetUsedBonus(std::int32_t index) {
  // Indexes outside the ten slots mark nothing, but the level's statistic still records a bonus
  // use.
  if (index >= 0 && index < kPlayerBonusSlots) usedBonus[static_cast<std::size_t>(index)] = 1;
  statistic.bonusUsed = 1;
}

void CPlayerInfo::OnLevelEnd(std::int32_t won) {
  // With flags at zero, no counter changes.
  if (flags != 0) {
    if (won == 0) {
      consecutivelyWinCount = 0;
      // A loss on a new level restarts lostCount. Losing level 5 right after losing level 4
      // extends lostLevelsCount; any other gap resets it to 1.
      if (lostLevel != level) {
        if (level - lostLevel != 1) lostLevelsCount = 0;
        lostLevelsCount += 1;
        lostLevel = level;
        lostCount = 0;
      }
      lostCount += 1;
    } else {
      consecutivelyWinCount += 1;
      lostLevelsCount = 0;
      lostCount = 0;
    }
  }
  RemFlags(kLevelInProgress);
}

void CPlayerInfo::SaveStart() {
  // Flags, loss counters and used-bonus marks stay out of the snapshot, so a try again keeps them.
  saveInfo.fireLevel = fireLevel;
  saveInfo.score = score;
  saveInfo.level = level;
  saveInfo.bonusLevel = bonusLevel;
  saveInfo.points = points;
  saveInfo.freeSpace = freeSpace;
  saveInfo.elementsNum = elementsNum;
  // A copy: an animal bought in a lost level must not stay while its pearls come back.
  saveInfo.bonusCount = bonusCount;
}

void CPlayerInfo::LoadStart() {
  fireLevel = saveInfo.fireLevel;
  score = saveInfo.score;
  level = saveInfo.level;
  bonusLevel = saveInfo.bonusLevel;
  points = saveInfo.points;
  freeSpace = saveInfo.freeSpace;
  elementsNum = saveInfo.elementsNum;
  bonusCount = saveInfo.bonusCount;
}

// Pairs with OnLevelEnd, which clears kLevelInProgress; each level's statistics start from zero.
void CPlayerInfo::OnLevelStart() {
  AddFlags(kLevelInProgress);
  statistic = StatisticInfo{};
}
