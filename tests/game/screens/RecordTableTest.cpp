/*
 * Tests the high-score table: the ten placeholder rows left by clearing, where a new score enters
 * and what it pushes out, the counts a row takes from a profile, one row kept when the same offer
 * repeats, the saved block's bytes, a round trip through a file, damaged blocks turned away, and
 * names cut to fit. The suite setup loads embedded files, constants, language texts and campaign
 * data once for all tests. Each test then starts from a cleared table. The helpers move a table
 * into and out of little-endian memory streams, so every check works on the same block format the
 * game writes.
 */
#include "game/screens/RecordTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/Embedded.h"
#include "framework/platform/Files.h"
#include "framework/platform/Stream.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/Constants.h"
#include "game/foundation/LangText.h"
#include "game/screens/Profiles.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class RecordTableTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterEmbeddedFiles();
    Constants::Load();
    LangList.clear();
    InitLang();
    CCampaign::LoadData();
  }
  // Every test begins with ClearLocal's ten "Player" rows, which the first test checks field by
  // field.
  void SetUp() override { table.ClearLocal(); }

  // The local list's scores, best first.
  std::vector<int> Scores() const {
    std::vector<int> s;
    for (const CRecordPtr& r : table.GetLocalRecords()) s.push_back(r->score);
    return s;
  }
  // Replaces the local list outright with rows of any length, named "row" plus their score. This
  // lets short and empty tables be built, which ClearLocal cannot produce.
  void UseScores(const std::vector<int>& scores) {
    table.local.clear();
    for (int s : scores) {
      auto r = std::make_shared<CRecord>();
      r->name = "row" + std::to_string(s);
      r->score = s;
      table.local.push_back(r);
    }
  }
  Bytes Saved() const {
    TStreamPtr out = LittleEndianStream(CreateMemoryStream());
    table.Save(*out);
    return MemoryStreamBytes(out);
  }
  // Returns Load's own result; the cases below check separately what the table holds after a load
  // that failed.
  bool LoadFrom(const Bytes& bytes) {
    TStreamPtr in = LittleEndianStream(CreateMemoryStream(bytes));
    return table.Load(*in);
  }

  CRecordTable table;
  // gtest builds a new fixture for each test, so medals or a crown given to anna in one test never
  // reach another.
  std::shared_ptr<CProfile> anna = CProfile::Create("Anna");
};

TEST_F(RecordTableTest, AClearedTableHoldsTenPlaceholderRows) {
  ASSERT_EQ(table.GetLocalRecords().size(), 10u);
  for (const CRecordPtr& r : table.GetLocalRecords()) {
    EXPECT_EQ(r->name, "Player");
    EXPECT_EQ(r->score, 0);
    EXPECT_EQ(r->crown + r->stars + r->fish + r->suns, 0);
    EXPECT_EQ(r->flag1, 1);
    EXPECT_EQ(r->flag2, 0);
    EXPECT_EQ(r->flag3, 1);
  }
  EXPECT_EQ(table.GetLastRecordPlace(), -1);
  EXPECT_TRUE(table.GetDailyRecords().empty() && table.GetGlobalRecords().empty());
}

TEST_F(RecordTableTest, ARowEntersBelowEqualScoresAndPushesTheLastOut) {
  const std::vector<int> zeros(10, 0);
  struct Case {
    const char* what;
    std::vector<int> before;
    int score;
    int place;
    std::vector<int> after;
  } cases[] = {
      {"0 beats nothing", zeros, 0, -1, zeros},
      {"first entry", zeros, 500, 1, {500, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"ties stay above", {900, 500, 500, 300, 200, 100, 90, 80, 70, 60}, 500, 4,
       {900, 500, 500, 500, 300, 200, 100, 90, 80, 70}},
      {"beats nothing", {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 50, -1,
       {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}},
      {"short table stays short", {900, 500, 300}, 600, 2, {900, 600, 500}},
      {"short table takes no row below", {900, 500, 300}, 100, -1, {900, 500, 300}},
      {"empty table takes nothing", {}, 100, -1, {}},
  };
  for (const Case& c : cases) {
    UseScores(c.before);
    // lastPlace is reset before each case so that GetLastRecordPlace reflects only this AddRecord;
    // -1 means no row was entered.
    table.lastPlace = -1;
    EXPECT_EQ(table.AddRecord(anna, c.score), c.place) << c.what;
    EXPECT_EQ(Scores(), c.after) << c.what;
    EXPECT_EQ(table.GetLastRecordPlace(), c.place) << c.what;
    // Places count from 1. In "ties stay above" three scores of at least 500 lead the table, so
    // the new 500 goes to index 3, which is place 4, and 60 falls off the end.
    if (c.place > 0) {
      EXPECT_EQ(table.local[c.place - 1]->name, "Anna") << c.what;
    }
  }
}

TEST_F(RecordTableTest, ARowCountsTheProfilesMedalsAndCrown) {
  anna->AddMedals(0, 7);
  anna->AddMedals(3, 2);
  anna->AddCrown();
  // The row takes its crown, stars, fish and suns counts from anna's medal masks and crown, and
  // its three flags are 0, unlike a placeholder's 1, 0, 1.
  ASSERT_EQ(table.AddRecord(anna, 1234), 1);
  const CRecord& r = *table.local[0];
  EXPECT_EQ(r.name, "Anna");
  EXPECT_EQ(r.score, 1234);
  EXPECT_EQ(r.crown, 1);
  EXPECT_EQ(r.stars, 2);
  EXPECT_EQ(r.fish, 1);
  EXPECT_EQ(r.suns, 1);
  EXPECT_EQ(r.flag1 + r.flag2 + r.flag3, 0);
}

// A level's ending that runs again after a close or a kill offers the same row twice.
TEST_F(RecordTableTest, TheSameRowOfferedAgainStaysOnce) {
  UseScores({900, 500, 300, 200, 100, 90, 80, 70, 60, 50});
  ASSERT_EQ(table.AddRecord(anna, 600), 2);
  table.lastPlace = -1;
  // The second identical offer inserts nothing, yet it still reports place 2 and sets the last
  // place to 2 again.
  EXPECT_EQ(table.AddRecord(anna, 600), 2);
  EXPECT_EQ(table.GetLastRecordPlace(), 2);
  EXPECT_EQ(Scores(), (std::vector<int>{900, 600, 500, 300, 200, 100, 90, 80, 70, 60}));
  // Another player's equal score, or the same score with a medal more, is a row of its own.
  EXPECT_EQ(table.AddRecord(CProfile::Create("Bo"), 600), 3);
  anna->AddMedals(2, 1);
  // The extra medal changes anna's counts, so her 600 no longer matches her earlier row and is
  // entered again, below the three equal scores.
  EXPECT_EQ(table.AddRecord(anna, 600), 4);
  EXPECT_EQ(Scores(), (std::vector<int>{900, 600, 600, 600, 500, 300, 200, 100, 90, 80}));
}

TEST_F(RecordTableTest, TheBlockIsTheCountThenEachRowLittleEndian) {
  const Bytes bytes = Saved();
  // 394 = a 4-byte count plus 10 rows of 39 bytes each: a length byte, the 6 letters of "Player"
  // and eight 4-byte numbers.
  ASSERT_EQ(bytes.size(), 394u);
  const Bytes head = {10, 0, 0, 0, 6, 'P', 'l', 'a', 'y', 'e', 'r'};
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 11), head);
  // score, crown, stars, fish, suns, flag1, flag2, flag3
  const Bytes numbers = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                         1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_EQ(Bytes(bytes.begin() + 11, bytes.begin() + 43), numbers);
}

TEST_F(RecordTableTest, AFileRoundTripKeepsEveryRowInOrder) {
  anna->AddMedals(2, 5);
  table.AddRecord(anna, 70000);
  auto bob = CProfile::Create(std::string("B\xE9") + "b");  // a Latin-1 letter
  table.AddRecord(bob, 800);
  TempDir dir;
  const std::string path = dir.File("saves.dat");
  const Bytes bytes = Saved();
  ASSERT_TRUE(WriteFileAtomically(path, std::string(bytes.begin(), bytes.end())));

  CRecordTable loaded;
  // lastPlace is set to 0 before the load to show that Load leaves it untouched.
  loaded.lastPlace = 0;
  TStreamPtr in = ReadStream("littleendian::" + path);
  ASSERT_NE(in, nullptr);
  ASSERT_TRUE(loaded.Load(*in));
  // Eof proves that Load read exactly the written block and nothing past it.
  EXPECT_TRUE(in->Eof());
  ASSERT_EQ(loaded.local.size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    const CRecord& a = *table.local[i];
    const CRecord& b = *loaded.local[i];
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(std::vector<int>({b.score, b.crown, b.stars, b.fish, b.suns, b.flag1, b.flag2, b.flag3}),
              std::vector<int>({a.score, a.crown, a.stars, a.fish, a.suns, a.flag1, a.flag2, a.flag3}));
  }
  EXPECT_EQ(loaded.lastPlace, 0);  // not part of the block
}

TEST_F(RecordTableTest, ADamagedBlockIsNotApplied) {
  UseScores({900, 500, 300});
  const Bytes good = Saved();
  auto withCount = [&](std::int32_t n) {
    Bytes b = good;
    // Writes n into the leading count as a little-endian int32, so -1 becomes 255, 255, 255, 255.
    for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>((n >> (8 * i)) & 255);
    return b;
  };
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"count cut short", {3, 0, 0}},
      {"negative count", withCount(-1)},
      {"more rows than a table holds", withCount(11)},
      {"count beyond the rows", withCount(4)},
      {"last row cut short", Bytes(good.begin(), good.end() - 1)},
      {"name longer than what follows", Bytes{1, 0, 0, 0, 200, 'x', 'y'}},
  };
  // The table is cleared only once, so each rejected case must leave the placeholders in place for
  // the next case as well.
  table.ClearLocal();
  for (const Case& c : cases) {
    EXPECT_FALSE(LoadFrom(c.bytes)) << c.what;
    EXPECT_EQ(Scores(), std::vector<int>(10, 0)) << c.what;
    EXPECT_EQ(table.local[0]->name, "Player") << c.what;
  }
  // What the game itself writes loads, a short table included, and keeps its size.
  ASSERT_TRUE(LoadFrom(good));
  EXPECT_EQ(Scores(), std::vector<int>({900, 500, 300}));
  // A count of 0 loads an empty table, which then turns every score away.
  ASSERT_TRUE(LoadFrom(withCount(0)));
  EXPECT_TRUE(table.local.empty());
  EXPECT_EQ(table.AddRecord(anna, 100), -1);
}

TEST_F(RecordTableTest, ANameTooLongForItsLengthByteIsStoredCut) {
  auto longName = CProfile::Create(std::string(300, 'n'));
  table.AddRecord(longName, 10);
  CRecordTable loaded;
  TStreamPtr in = LittleEndianStream(CreateMemoryStream(Saved()));
  ASSERT_TRUE(loaded.Load(*in));
  // The length byte holds at most 255, so the 300-letter name comes back as 255 letters. The next
  // row still reads as "Player", which shows the block stays aligned after the cut.
  EXPECT_EQ(loaded.local[0]->name, std::string(255, 'n'));
  EXPECT_EQ(loaded.local[0]->score, 10);
  EXPECT_EQ(loaded.local[1]->name, "Player");
}

}  // namespace
