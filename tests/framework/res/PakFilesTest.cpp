/*
 * Exercises the packed-file table reader and its helpers. Table builds a table in memory with the
 * same byte transform the reader undoes, WriteFile puts it at the path held in CPak, and PakInit
 * is then expected to append one record per complete entry to PakFiles and set PakInited. The
 * fixture points CPak at a temporary file and clears the table and init flag before and after each
 * test. ReadString2 is also tested on its own, and PakOgg is tested opening the pak beside a path
 * at PAK_DATA_START.
 */
#include "framework/res/PakFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/platform/Stream.h"
#include "support/TempDir.h"

namespace {

// One table entry as the tests describe it; a name shorter than PAK_NAME_LENGTH is zero-filled by
// Table.
struct Entry {
  std::string name;
  std::int32_t offset, size;
};

// The table as a writer of packed files lays it out: names transformed byte by byte and
// padded to 100 bytes with the transformed character 0.
std::vector<std::uint8_t> Table(std::int32_t count, const std::vector<Entry>& entries) {
  TStreamPtr s = CreateMemoryStream();
  // The count is written as given, independent of entries.size(), so tests can claim more, fewer
  // or a negative number of entries than follow.
  s->WriteInt(count);
  for (const Entry& e : entries) {
    for (int i = 0; i < PAK_NAME_LENGTH; ++i) {
      // Positions past the name's end become 0 before the transform, so a 3-byte name has
      // PAK_NAME_LENGTH - 3 padding bytes. The unsigned char cast keeps bytes such as 0xE9 from
      // turning negative.
      int c = i < static_cast<int>(e.name.size()) ? static_cast<unsigned char>(e.name[i]) : 0;
      // The & 0xFF wraps sums above 255, so high characters come out as small bytes.
      s->WriteByte((c + PAK_NAME_OFFSET) & 0xFF);
    }
    s->WriteInt(e.offset);
    s->WriteInt(e.size);
  }
  return MemoryStreamBytes(s);
}

// ASSERT_TRUE in a void helper only returns from this helper; the test itself carries on.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  TStreamPtr s = WriteStream(path);
  ASSERT_TRUE(s);
  s->Write(bytes.data(), bytes.size());
  s->Close();
}

// The expected name as the reader returns it, with its zero padding kept, so it is always
// PAK_NAME_LENGTH long; a full-length name gets no padding.
std::string Padded(const std::string& name) {
  return name + std::string(PAK_NAME_LENGTH - name.size(), '\0');
}

class PakFilesTest : public ::testing::Test {
 protected:
  // Saves the real pak path, points it into the temporary folder, and empties the table and init
  // flag so each test starts from nothing.
  void SetUp() override {
    savedPak = CPak;
    CPak = dir.File("media.pak");
    CreatePakFiles();
    PakInited = 0;
  }
  void TearDown() override {
    CPak = savedPak;
    CreatePakFiles();
    PakInited = 0;
  }
  TempDir dir;
  std::string savedPak;
};

TEST_F(PakFilesTest, ReadsEveryEntryOfTheTableInOrder) {
  // Names with characters below and above the name offset, so the transform wraps both ways.
  const std::vector<Entry> entries = {
      {"music/track 1.ogg", 220, 1000},
      {"images/\xE9t\xE9.png", 1220, 0},
      {"", -5, 0x7FFFFFFF},
      {std::string(PAK_NAME_LENGTH, 'x'), 0x01020304, 7},
  };
  WriteFile(CPak, Table(4, entries));
  PakInit();
  EXPECT_EQ(PakInited, 1);
  ASSERT_EQ(PakFiles->size(), entries.size());
  for (std::size_t k = 0; k < entries.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ((*PakFiles)[k]->name, Padded(entries[k].name)) << "padding stays in the name";
    // Offsets and sizes are stored as read, including -5 and 0x7FFFFFFF.
    EXPECT_EQ((*PakFiles)[k]->offset, entries[k].offset);
    EXPECT_EQ((*PakFiles)[k]->size, entries[k].size);
  }
}

// The cases expect reading to stop at the first incomplete entry. Count 1000 over two entries
// yields 2, a negative count yields 0, and a second entry one byte short leaves only the first.
TEST_F(PakFilesTest, CountIsBoundedByTheEntriesTheFileHolds) {
  const std::vector<Entry> two = {{"a", 1, 2}, {"b", 3, 4}};
  std::vector<std::uint8_t> cut = Table(2, two);
  cut.resize(cut.size() - 1);  // the second entry lacks its last byte
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::size_t entries;
  };
  const std::vector<Case> cases = {
      {"count 0", Table(0, {}), 0},
      {"count far above the table", Table(1000, two), 2},
      {"largest count", Table(0x7FFFFFFF, two), 2},
      {"negative count", Table(-1, two), 0},
      {"last entry cut short", cut, 1},
      {"file shorter than the count", {0, 0}, 0},
      {"empty file", {}, 0},
  };
  // Each case resets PakFiles and PakInited itself, because PakInit appends rather than replaces.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CreatePakFiles();
    PakInited = 0;
    WriteFile(CPak, c.bytes);
    PakInit();
    // PakInited is set even when nothing could be read.
    EXPECT_EQ(PakInited, 1);
    EXPECT_EQ(PakFiles->size(), c.entries);
  }
}

// PakInit does not check PakInited, so a second call reads the file again and appends another
// record for the same entry.
TEST_F(PakFilesTest, SecondReadAppendsTheTableAgain) {
  WriteFile(CPak, Table(1, {{"one", 10, 20}}));
  PakInit();
  PakInit();
  ASSERT_EQ(PakFiles->size(), 2u);
  EXPECT_EQ((*PakFiles)[1]->name, Padded("one"));
  // The second record is a separate object, not the first pointer pushed again.
  EXPECT_NE((*PakFiles)[0], (*PakFiles)[1]);
}

// CPak names a file in the fresh temporary folder that no test wrote, so nothing is read.
TEST_F(PakFilesTest, MissingFileAddsNothing) {
  PakInit();
  EXPECT_EQ(PakInited, 1);
  EXPECT_TRUE(PakFiles->empty());
}

// Each byte loses PAK_NAME_OFFSET modulo 256. The byte PAK_NAME_OFFSET becomes an embedded 0 that
// is kept, and (PAK_NAME_OFFSET - 1) & 0xFF becomes 0xFF. Exactly the asked count is read, leaving
// the fifth byte unread, and a count of 0 reads nothing.
TEST(ReadString2Test, TurnsEveryByteBackAndStopsAtNoTerminator) {
  TStreamPtr s = CreateMemoryStream({PAK_NAME_OFFSET + 'H', PAK_NAME_OFFSET, PAK_NAME_OFFSET + 'i',
                                     (PAK_NAME_OFFSET - 1) & 0xFF, 0x55});
  EXPECT_EQ(ReadString2(*s, 4), std::string("H\0i\xFF", 4));
  EXPECT_EQ(s->Pos(), 4);
  EXPECT_EQ(ReadString2(*s, 0), "");
}

// The cases expect the path's extension to be replaced by .pak, or .pak to be added where there is
// none. The returned stream sits at PAK_DATA_START, and a pak too short to reach that offset or a
// missing one yields null.
TEST_F(PakFilesTest, PakOggOpensThePakBesideThePathAtItsDataStart) {
  // Two bytes past the data start, so the marker 0xAB at PAK_DATA_START stands out from the zero
  // fill.
  std::vector<std::uint8_t> bytes(PAK_DATA_START + 2, 0);
  bytes[PAK_DATA_START] = 0xAB;
  WriteFile(dir.File("song.pak"), bytes);
  // One byte short of the data start, so opening must fail.
  WriteFile(dir.File("short.pak"), std::vector<std::uint8_t>(PAK_DATA_START - 1, 0));
  struct Case {
    std::string path;
    bool opens;
  };
  const std::vector<Case> cases = {
      {dir.File("song.ogg"), true},
      {dir.File("song"), true},
      {dir.File("song.pak"), true},
      {dir.File("short.ogg"), false},
      {dir.File("missing.ogg"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    TStreamPtr s = PakOgg(c.path);
    ASSERT_EQ(s != nullptr, c.opens);
    if (!s) continue;
    EXPECT_EQ(s->Pos(), PAK_DATA_START);
    EXPECT_EQ(s->ReadByte(), 0xAB);
  }
}

}  // namespace
