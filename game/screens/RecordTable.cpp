/*
 * Keeps the local high-score list and its bytes in saves.dat: CRecord::Save and Load handle one
 * row, CRecordTable::Save and Load put a row count before the rows, and the profile manager calls
 * them while writing and reading the file. AddRecord places a profile's row by score and
 * ClearLocal refills the list with placeholders.
 */
#include "game/screens/RecordTable.h"

#include "framework/platform/Stream.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/Constants.h"
#include "game/foundation/LangText.h"
#include "game/screens/Profiles.h"

CRecordTablePtr RecordTable;

TVector2Ptr CRecord::g_NamePos;
TVector2Ptr CRecord::g_ScorePos;
TVector2Ptr CRecord::g_StarPos;
TVector2Ptr CRecord::g_FishPos;
TVector2Ptr CRecord::g_SunPos;
TVector2Ptr CRecord::g_CrownPos;
std::int32_t CRecord::g_LineSpace = 0;
std::string CRecord::g_Font;
std::int32_t CRecord::g_BookmarkOffset = 0;
TVector2Ptr CRecord::g_SunMedalPos;
TVector2Ptr CRecord::g_StarMedalPos;
TVector2Ptr CRecord::g_FishMedalPos;
TVector2Ptr CRecord::g_ScrollPos;
TVector2Ptr CRecord::g_ScrollSize;

namespace {

// A longer name is cut on save, so the length byte matches the bytes that follow: a 300-letter
// name is stored as its first 255.
constexpr std::size_t kMaxName = 255;
// The eight 4-byte numbers after each name.
constexpr std::int64_t kRowNumbers = 8 * 4;

std::int64_t Left(const TStream& stream) { return stream.Size() - stream.Pos(); }

}  // namespace

void CRecord::Save(TStream& stream) const {
  const std::string stored = name.substr(0, kMaxName);
  stream.WriteByte(static_cast<int>(stored.size()));
  stream.WriteString(stored);
  for (std::int32_t v : {score, crown, stars, fish, suns, flag1, flag2, flag3}) stream.WriteInt(v);
}

bool CRecord::Load(TStream& stream) {
  if (Left(stream) < 1) return false;
  const int length = stream.ReadByte();
  // Example: a length byte of 5 needs 37 bytes left, else false before the name is read.
  if (Left(stream) < length + kRowNumbers) return false;
  name = stream.ReadString(length);
  for (std::int32_t* v : {&score, &crown, &stars, &fish, &suns, &flag1, &flag2, &flag3})
    *v = stream.ReadInt();
  return true;
}

// Until this runs the vectors are null and g_LineSpace is 0.
void CRecord::Constants() {
  const std::string g = "records_window";
  g_NamePos = GetConstantVector2(g, "name_start_pos");
  g_ScorePos = GetConstantVector2(g, "score_start_pos");
  g_StarPos = GetConstantVector2(g, "star_start_pos");
  g_FishPos = GetConstantVector2(g, "fish_start_pos");
  g_SunPos = GetConstantVector2(g, "sun_start_pos");
  g_CrownPos = GetConstantVector2(g, "crown_start_pos");
  g_LineSpace = GetConstantInt(g, "line_space");
  g_Font = GetConstantString(g, "font");
  g_BookmarkOffset = GetConstantInt(g, "bookmark_offset");
  g_SunMedalPos = GetConstantVector2(g, "sun_count_pos");
  g_StarMedalPos = GetConstantVector2(g, "star_count_pos");
  g_FishMedalPos = GetConstantVector2(g, "fish_count_pos");
  g_ScrollPos = GetConstantVector2(g, "scroll_pos");
  g_ScrollSize = GetConstantVector2(g, "scroll_size");
}

std::int32_t CRecordTable::AddRecord(const std::shared_ptr<CProfile>& profile,
                                     std::int32_t score) {
  auto row = std::make_shared<CRecord>();
  row->score = score;
  if (profile) {
    row->name = profile->GetName();
    row->crown = profile->HasCrown();
    // Counts levels, not medals: each campaign level adds at most one star (bit 2, kStarMedal),
    // fish (1) and sun (4).
    for (std::int32_t level = 0; level < CCampaign::EnumLevels(); ++level) {
      const std::int32_t bits = profile->GetMedals(level);
      if (bits & 2) ++row->stars;
      if (bits & 1) ++row->fish;
      if (bits & 4) ++row->suns;
    }
  }
  // A level's ending run again after the game was closed or killed offers its row again:
  // the row already there is the one it would add.
  for (std::size_t i = 0; i < local.size(); ++i) {
    const CRecord& old = *local[i];
    // Placeholders carry flag1 and flag3, so a 0 score under the placeholder's name never matches
    // one; a true duplicate gets its old place and no second copy.
    if (old.name == row->name && old.score == score && old.crown == row->crown &&
        old.stars == row->stars && old.fish == row->fish && old.suns == row->suns &&
        old.flag1 == 0 && old.flag3 == 0) {
      lastPlace = static_cast<std::int32_t>(i) + 1;
      return lastPlace;
    }
  }
  for (std::size_t i = 0; i < local.size(); ++i) {
    // Equal scores are skipped, so with 500, 300, 300, 100 a new 300 goes in at index 3, place 4,
    // and pop_back drops the 100, keeping the length.
    if (local[i]->score >= score) continue;
    local.insert(local.begin() + static_cast<std::ptrdiff_t>(i), row);
    local.pop_back();
    lastPlace = static_cast<std::int32_t>(i) + 1;
    return lastPlace;
  }
  // Also reached on an empty list.
  return -1;
}

void CRecordTable::ClearLocal() {
  lastPlace = -1;
  const std::string name = GetLangTextStrID(GetConstantString("records", "player"));
  // Ten rows of their own, so changing one row never changes the others.
  local.clear();
  for (int i = 0; i < kRows; ++i) {
    auto placeholder = std::make_shared<CRecord>();
    placeholder->name = name;
    placeholder->flag1 = 1;
    placeholder->flag3 = 1;
    local.push_back(placeholder);
  }
}

void CRecordTable::Save(TStream& stream) const {
  stream.WriteInt(static_cast<std::int32_t>(local.size()));
  for (const CRecordPtr& row : local) row->Save(stream);
}

bool CRecordTable::Load(TStream& stream) {
  if (Left(stream) < 4) return false;
  const std::int32_t count = stream.ReadInt();
  if (count < 0 || count > kRows) return false;
  // Rows go into their own list and replace local only when all were read.
  CRecordList rows;
  for (std::int32_t i = 0; i < count; ++i) {
    auto row = std::make_shared<CRecord>();
    if (!row->Load(stream)) return false;
    rows.push_back(row);
  }
  local = std::move(rows);
  return true;
}
