/*
 * Feeds the water lane with random pieces. Tuning comes from the config into static fields. Each
 * level's Load copies the record's speed, gravity, creation interval and drop table, and
 * CalcChances may shift that table toward the first two piece types for a player who keeps losing.
 * Update counts the interval down in wall-clock milliseconds on ordinary levels, or waits for the
 * lane to offer room on bonus levels. CreateRandomElement then draws a type from the table's
 * integer ranges and hands the new piece to the lane.
 */
#include "game/play/PieceGenerator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "framework/xml/XMLReader.h"
#include "game/play/Element.h"
#include "game/play/Grid.h"
#include "game/play/PlayerInfo.h"
#include "game/play/WaterLane.h"

// The late table is used once grid completion and lane fullness are both at or above these two
// values.
float CElementCreator::m_GridComplete = 0;
float CElementCreator::m_PipelineFull = 0;
// From this many lost levels on, the kinder drops begin.
std::int32_t CElementCreator::m_MustLoseLevels = 0;
TVector2Ptr CElementCreator::m_AddPercL1;
TVector2Ptr CElementCreator::m_AddPercL2;
TVector2Ptr CElementCreator::m_LoseAddPerc;

void CElementCreator::LoadFrom(const qxXMLnodePtr& root) {
  if (!root) return;
  // Every child named element_creator, in any case, is read, so a later one overrides an earlier
  // one.
  for (qxXMLnodePtr row = root->firstChild; row; row = row->nextSibling) {
    std::string name = row->name;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name != "element_creator") continue;
    m_GridComplete = qxXMLAttrValueFloat(row, "grid_full_percents", 0.0f);
    m_PipelineFull = qxXMLAttrValueFloat(row, "pipeline_full_percents", 0.0f);
    // The value is read as a float and truncated.
    m_MustLoseLevels = static_cast<std::int32_t>(qxXMLAttrValueFloat(row, "must_lose_levels", 0.0f));
    // A missing boost vector stays null, and BoostChances then leaves the table alone.
    m_AddPercL1 = qxXMLAttrValueVector2(row, "chance_boost", nullptr);
    m_AddPercL2 = qxXMLAttrValueVector2(row, "chance_boost_2", nullptr);
    m_LoseAddPerc = qxXMLAttrValueVector2(row, "lose_chance_boost", nullptr);
  }
}

void CElementCreator::LoadData() { LoadFrom(qxReadXML("properties/config.xml", 1)); }

CElementCreatorPtr CElementCreator::ElementCreator(CPipeline* lane, CGrid* g) {
  auto c = std::make_shared<CElementCreator>();
  c->enabled = 1;
  c->pipeline = lane;
  c->grid = g;
  // -1 means no piece has been made yet, so the first draw never counts as a repeat.
  c->lastType = -1;
  c->levelIndex = -1;
  return c;
}

void CElementCreator::Load(const CLevelInfo& record) {
  chancesSpare = -1;
  lastType = -1;
  // Record numbers start at 1 and levelIndex starts at 0.
  levelIndex = record.number - 1;
  CalcChances(record.drop);
  speed = record.speed;
  gravity = record.gravity;
  interval = record.creationTime;
  bonusLevel = record.bonus;
  // The first piece waits a full interval unless the pause is skipped.
  countdown = interval;
}

void CElementCreator::CalcChances(const CDropChancesPtr& table) {
  if (!table) return;
  chancesSpare = table->extra;
  drop = table;
  // The kinder-drops flag is sticky: once set, every later table gets the lose boost.
  if (Player && (Player->GetLostLevelsCount() >= m_MustLoseLevels || (Player->GetFlags() & CPlayerInfo::kKinderDrops))) {
    Player->AddFlags(CPlayerInfo::kKinderDrops);
    BoostChances(*drop, m_LoseAddPerc);
  }
  // From here lateDrop points at the same table as drop.
  lateDrop = drop;
  // The extra boosts apply only when the player's last loss was on this very level: two or more
  // losses use the second boost, exactly one uses the first.
  if (Player && Player->GetLostLevel() == Player->GetLevel()) {
    if (Player->GetLostCount() >= 2) {
      BoostChances(*drop, m_AddPercL2);
      lateDrop = drop;
    } else if (Player->GetLostCount() == 1) {
      BoostChances(*lateDrop, m_AddPercL1);
    }
  }
}

void CElementCreator::BoostChances(CDropChances& table, const TVector2Ptr& boost) {
  const std::size_t n = table.chances.size();
  if (n < 2 || !boost) return;
  std::vector<std::int32_t> w(n);
  // Ranges are inclusive, so a range of 0..9 weighs 10.
  for (std::size_t i = 0; i < n; ++i) w[i] = table.chances[i]->end - table.chances[i]->start + 1;
  const std::int32_t total = table.total;
  const std::int32_t rest = total - w[0] - w[1];
  // The first two types gain the total times the boost's x and y, truncated.
  const auto a0 = static_cast<std::int32_t>(static_cast<double>(total) * boost->x);
  const auto a1 = static_cast<std::int32_t>(static_cast<double>(total) * boost->y);
  // A table whose later pieces have nothing left to give is not boosted (the share would
  // turn their weights negative, or divide by nothing); otherwise each keeps at least 1.
  if (rest <= 0 || rest - a0 - a1 <= 0) return;
  // Weights 10, 10 and 80 (total 100) with a boost of (0.1, 0.2) give a0 10, a1 20, rest 80 and a
  // factor of 50 / 80, so the third weight becomes 50 and the weights become 20, 30 and 50.
  const double factor = static_cast<double>(rest - a1 - a0) / static_cast<double>(rest);
  for (std::size_t i = 2; i < n; ++i) w[i] = std::max(1, static_cast<std::int32_t>(factor * w[i]));
  w[0] += a0;
  w[1] += a1;
  std::int32_t sum = 0;
  // The ranges are rebuilt end to end from 0, here 0..19, 20..49 and 50..99; the new total can
  // differ from the old one after truncation or the minimum of 1.
  for (std::size_t i = 0; i < n; ++i) {
    table.chances[i]->start = sum;
    table.chances[i]->end = sum + w[i] - 1;
    sum += w[i];
  }
  table.total = sum;
}

std::int32_t CElementCreator::TypeAt(const CDropChances& table, std::int32_t r) {
  for (const CChancePtr& c : table.chances)
    if (c->start <= r && r <= c->end) return c->type - 1;
  // A draw that no range covers gives -1 and makes no piece.
  return -1;
}

void CElementCreator::CreateRandomElement(std::int32_t inWater) {
  if (!drop || drop->total == 0 || !enabled) return;
  // The late table applies only when it exists and both the grid and the lane have reached their
  // thresholds.
  const CDropChances& table =
      lateDrop && grid && pipeline && grid->GetCompletePercents() >= m_GridComplete &&
              pipeline->GetFullPercents() >= m_PipelineFull
          ? *lateDrop
          : *drop;
  lastAddFailed = 0;
  std::int32_t type = -1;
  // Up to five draws try to avoid repeating the last type; the fifth is kept even if it repeats.
  for (int k = 0; k < 5; ++k) {
    type = TypeAt(table, Rand(0, table.total - 1));
    if (lastType == -1 || type != lastType) break;
  }
  if (type == -1) return;
  std::int32_t added = 0;
  if (pipeline) {
    // Ordinary levels drop the piece into the lane with the level's speed and gravity; bonus
    // levels hand it to AddBonusElement.
    if (!bonusLevel)
      added = pipeline->AddElement(CElement::Element(type, 8), speed, gravity, inWater);
    else
      added = pipeline->AddBonusElement(CElement::Element(type, 0));
  }
  // repeatCount counts consecutive repeats of one type and goes back to 0 on a new type.
  if (type == lastType) {
    repeatCount += 1;
  } else {
    lastType = type;
    repeatCount = 0;
  }
  // A refused piece, or no lane at all, marks the add as failed, so Update tries again on the next
  // frame instead of waiting a full interval.
  if (!added) lastAddFailed = 1;
}

void CElementCreator::Create(std::int32_t type) {
  // The piece is built directly with the given type, bypassing the table, the repeat tracking and
  // the failure flag.
  if (pipeline) pipeline->AddElement(CElement::Element(type, 8), speed, gravity, 0);
}

// The frame step is ignored: time is measured on the wall clock, so slow motion does not slow the
// supply.
void CElementCreator::Update(float) {
  bool due = false;
  if (bonusLevel) {
    // A faded lane says it may take a piece but refuses it: nothing is built for it.
    due = pipeline && !pipeline->IsFaded() && pipeline->CanAddBonusElement() == 1;
  } else {
    // An empty lane calls SkipPause on every frame.
    if (pipeline && pipeline->GetFullPercents() == 0.0f) SkipPause();
    const std::int64_t now = Millisecs();
    countdown -= static_cast<float>(now - lastMs);
    lastMs = now;
    if (countdown <= 0.0f || lastAddFailed == 1) {
      // Each due time restarts the full interval.
      countdown = interval;
      // A piece waiting for room keeps the lane from taking another: nothing is built
      // until it has found its place.
      due = !pipeline || !pipeline->HasWaitingPiece();
      if (!due) lastAddFailed = 1;
    }
  }
  if (due) CreateRandomElement(0);
}

void CElementCreator::Save(TStream& s) const {
  // The fields are written in the order LoadGame reads them back.
  s.WriteInt(enabled);
  s.WriteFloat(speed);
  s.WriteFloat(gravity);
  s.WriteFloat(interval);
  s.WriteInt(lastType);
  s.WriteInt(chancesSpare);
  s.WriteInt(repeatCount);
  s.WriteInt(lastAddFailed);
  s.WriteFloat(reserved);
  s.WriteFloat(countdown);
  s.WriteInt(bonusLevel);
  s.WriteInt(levelIndex);
}

void CElementCreator::LoadGame(TStream& s) {
  enabled = s.ReadInt();
  speed = s.ReadFloat();
  gravity = s.ReadFloat();
  interval = s.ReadFloat();
  lastType = s.ReadInt();
  chancesSpare = s.ReadInt();
  repeatCount = s.ReadInt();
  lastAddFailed = s.ReadInt();
  reserved = s.ReadFloat();
  countdown = s.ReadFloat();
  bonusLevel = s.ReadInt();
  levelIndex = s.ReadInt();
  // The clock restarts at load, so the time the game spent saved is not taken off the countdown.
  lastMs = Millisecs();
}
