#pragma once
// The local high-score table: ten rows, best first, each a player's name, total score,
// crown and medal counts. It is the first block of saves.dat, read and written by the
// profile manager through its stream. The daily and global lists are never filled.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Values.h"

class TStream;
class CProfile;

class CRecord {
 public:
  std::string name;
  std::int32_t score = 0;
  std::int32_t crown = 0;
  std::int32_t stars = 0;  // levels with the star medal
  std::int32_t fish = 0;
  std::int32_t suns = 0;
  std::int32_t flag1 = 0;  // 1 on a placeholder row
  std::int32_t flag2 = 0;
  std::int32_t flag3 = 0;  // 1 on a placeholder row

  // A length byte, the name and the eight numbers. A name is stored with at most 255
  // characters, the most its length byte can say.
  virtual void Save(TStream& stream) const;
  // False when the stream ends before the row does.
  virtual bool Load(TStream& stream);
  virtual ~CRecord() = default;

  // The high-scores window's layout, group records_window of the constants.
  static void Constants();
  static TVector2Ptr g_NamePos;
  static TVector2Ptr g_ScorePos;
  static TVector2Ptr g_StarPos;
  static TVector2Ptr g_FishPos;
  static TVector2Ptr g_SunPos;
  static TVector2Ptr g_CrownPos;
  static std::int32_t g_LineSpace;
  static std::string g_Font;
  static std::int32_t g_BookmarkOffset;
  static TVector2Ptr g_SunMedalPos;
  static TVector2Ptr g_StarMedalPos;
  static TVector2Ptr g_FishMedalPos;
  static TVector2Ptr g_ScrollPos;
  static TVector2Ptr g_ScrollSize;
};
using CRecordPtr = std::shared_ptr<CRecord>;
using CRecordList = std::vector<CRecordPtr>;

class CRecordTable {
 public:
  static constexpr int kRows = 10;  // rows of a cleared table, and the most a file may hold

  CRecordList local;
  CRecordList daily;
  CRecordList global;
  std::int32_t lastPlace = 0;  // 1-based place of the last row that entered; -1 after a clear

  virtual ~CRecordTable() = default;
  // Makes the profile's row with that score and puts it above the first row that scored
  // less (rows of an equal score stay above it), dropping the last row. Returns its
  // place, or -1 when it beat no row; nothing changes then.
  virtual std::int32_t AddRecord(const std::shared_ptr<CProfile>& profile, std::int32_t score);
  const CRecordList& GetLocalRecords() const { return local; }
  const CRecordList& GetDailyRecords() const { return daily; }
  const CRecordList& GetGlobalRecords() const { return global; }
  // Ten placeholder rows named after the "player" text; the last place becomes -1.
  virtual void ClearLocal();
  std::int32_t GetLastRecordPlace() const { return lastPlace; }
  // The row count, then each row, at the stream's position.
  virtual void Save(TStream& stream) const;
  // Reads the block into the local list. A block with a count the game never writes
  // (below 0 or above kRows) or that ends early is not applied: false, the table as it was.
  virtual bool Load(TStream& stream);
};
using CRecordTablePtr = std::shared_ptr<CRecordTable>;

extern CRecordTablePtr RecordTable;
