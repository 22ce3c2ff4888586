/*
 * Tests the byte stream layer: reading and writing numbers in either byte order, line handling,
 * seeking, reads past the end, failed opens and failed writes. Streams come from memory, from disk
 * files or from registered embedded files, with the byte order set directly, by wrapping or by a
 * "littleendian::" path prefix. The table-driven test runs one byte sequence through every way of
 * opening a stream, so each must decode it the same way for its order.
 */
#include "framework/platform/Stream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "framework/platform/Embedded.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector.
Bytes FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every way of getting a stream whose numbers are big- or little-endian.
enum class Kind { Memory, MemoryWrapped, Disk, DiskLittlePrefix, Embedded, EmbeddedLittlePrefix };

struct OrderCase {
  const char* name;
  Kind kind;
  bool little;
};

// Each case's little flag picks which expected value the shared read test checks.
const OrderCase kOrderCases[] = {
    {"memory", Kind::Memory, false},
    {"memory wrapped little-endian", Kind::MemoryWrapped, true},
    {"disk file", Kind::Disk, false},
    {"disk file with littleendian::", Kind::DiskLittlePrefix, true},
    {"embedded file", Kind::Embedded, false},
    {"littleendian:: before incbin::", Kind::EmbeddedLittlePrefix, true},
};

// Disk and embedded cases write or register the same bytes under a fixed name, so each case
// replaces the data of the one before.
TStreamPtr OpenForReading(Kind kind, const Bytes& bytes, const TempDir& dir) {
  switch (kind) {
    case Kind::Memory: return CreateMemoryStream(bytes);
    case Kind::MemoryWrapped: return LittleEndianStream(CreateMemoryStream(bytes));
    case Kind::Disk:
    case Kind::DiskLittlePrefix:
      WriteFileBytes(dir.File("numbers.bin"), bytes);
      return ReadStream((kind == Kind::Disk ? "" : "littleendian::") + dir.File("numbers.bin"));
    case Kind::Embedded:
    case Kind::EmbeddedLittlePrefix:
      RegisterEmbeddedFile("streamtest/numbers.bin", bytes);
      // The little-endian path differs in letter case from the registered name, so this case
      // passes only if embedded lookup ignores case.
      return ReadStream(kind == Kind::Embedded ? "incbin::streamtest/numbers.bin"
                                               : "littleendian::incbin::StreamTest/Numbers.bin");
  }
  // Reached only for a value outside the enum; the caller's ASSERT_NE then fails.
  return nullptr;
}

TEST(Stream, NumbersReadInTheStreamsByteOrder) {
  const Bytes bytes = {0x01, 0x02, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x3F, 0x80, 0x00, 0x00, 0x3F, 0x7F};
  for (const OrderCase& c : kOrderCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    TStreamPtr s = OpenForReading(c.kind, bytes, dir);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ReadShort(), c.little ? 0x0201 : 0x0102);
    // Big-endian FF FE gives 0xFFFE (65534), not -2, because shorts are read unsigned.
    EXPECT_EQ(s->ReadShort(), c.little ? 0xFEFF : 0xFFFE) << "shorts are unsigned";
    // Big-endian FF FF FF 3F is 0xFFFFFF3F, which as a signed int is -193; little-endian the same
    // bytes give 0x3FFFFFFF.
    EXPECT_EQ(s->ReadInt(), c.little ? 0x3FFFFFFF : -193) << "ints are signed";
    EXPECT_EQ(s->ReadByte(), 0x80);
    // After the single byte 0x80, the last four bytes 00 00 3F 7F give 0x00003F7F big-endian and
    // 0x7F3F0000 little-endian.
    EXPECT_EQ(s->ReadInt(), c.little ? 0x7F3F0000 : 0x00003F7F);
    EXPECT_TRUE(s->Eof());
  }
}

TEST(Stream, FloatsKeepTheirBitsInEitherOrder) {
  for (bool little : {false, true}) {
    TStreamPtr s = CreateMemoryStream();
    s->littleEndian = little;
    s->WriteFloat(1.0f);
    s->WriteFloat(-0.15625f);
    Bytes expected = little ? Bytes{0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20, 0xBE}
                            : Bytes{0x3F, 0x80, 0x00, 0x00, 0xBE, 0x20, 0x00, 0x00};
    // IEEE bits of 1.0f are 0x3F800000 and of -0.15625f are 0xBE200000, written in the stream's
    // order.
    EXPECT_EQ(MemoryStreamBytes(s), expected) << "little " << little;
    s->Seek(0);
    EXPECT_EQ(s->ReadFloat(), 1.0f);
    EXPECT_EQ(s->ReadFloat(), -0.15625f);
  }
}

TEST(Stream, WritesFollowTheByteOrderOnDisk) {
  TempDir dir;
  for (bool little : {false, true}) {
    std::string path = dir.File(little ? "le.bin" : "be.bin");
    TStreamPtr s = WriteStream((little ? "littleendian::" : "") + path);
    ASSERT_NE(s, nullptr);
    s->WriteInt(0x01020304);
    s->WriteShort(0xA0B0);
    // Only the low byte 0xFF of 0x1FF reaches the file.
    s->WriteByte(0x1FF);  // low 8 bits
    // Close is needed before reading the file back, so buffered bytes are written out.
    s->Close();
    EXPECT_FALSE(s->WriteFailed());
    Bytes expected = little ? Bytes{4, 3, 2, 1, 0xB0, 0xA0, 0xFF} : Bytes{1, 2, 3, 4, 0xA0, 0xB0, 0xFF};
    EXPECT_EQ(FileBytes(path), expected) << "little " << little;
  }
}

TEST(Stream, WrapperSharesThePositionOfTheWrappedStream) {
  TStreamPtr inner = CreateMemoryStream({1, 0, 0, 0, 0, 0, 0, 2, 9});
  TStreamPtr little = LittleEndianStream(inner);
  // The wrapper reads 01 00 00 00 as 1; the inner stream then reads 00 00 00 02 big-endian as 2
  // from the same position.
  EXPECT_EQ(little->ReadInt(), 1);
  EXPECT_EQ(inner->Pos(), 4);
  EXPECT_EQ(inner->ReadInt(), 2);
  EXPECT_EQ(little->Pos(), 8);
  EXPECT_EQ(little->ReadByte(), 9);
  EXPECT_TRUE(inner->Eof());
  little->WriteInt(3);
  // The write through the wrapper appends 3 little-endian at the shared end position.
  EXPECT_EQ(MemoryStreamBytes(little), (Bytes{1, 0, 0, 0, 0, 0, 0, 2, 9, 3, 0, 0, 0}));
  EXPECT_EQ(LittleEndianStream(nullptr), nullptr);
}

TEST(Stream, LinesEndAtLineFeedNulOrEndAndDropCarriageReturnsAnywhere) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"CR LF line ends", "ab\r\ncd\r\n", {"ab", "cd"}},
      {"CR inside a line", "a\rb\r\rc\n", {"abc"}},
      {"NUL ends a line", std::string("x\0y", 3), {"x", "y"}},
      {"last line without end", "one\ntwo", {"one", "two"}},
      {"empty lines", "\n\n", {"", ""}},
      {"lone CR", "\r", {""}},
      {"high bytes kept", "\xE9t\xE9\n", {"\xE9t\xE9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TStreamPtr s = CreateMemoryStream(Bytes(c.bytes.begin(), c.bytes.end()));
    std::vector<std::string> lines;
    while (!s->Eof() && lines.size() < 10) lines.push_back(s->ReadLine());
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(Stream, WriteLineEndsWithCarriageReturnAndLineFeed) {
  TStreamPtr s = CreateMemoryStream();
  s->WriteLine("\xE9h");
  s->WriteLine("");
  EXPECT_EQ(MemoryStreamBytes(s), (Bytes{0xE9, 'h', 13, 10, 13, 10}));
}

TEST(Stream, ReadsPastTheEndGiveZero) {
  // Two bytes left: a whole int or float cannot be read.
  for (bool little : {false, true}) {
    TStreamPtr s = CreateMemoryStream({7, 7, 7, 0x41, 0x42});
    s->littleEndian = little;
    s->Seek(3);
    // Only two bytes remain, so the int reads as 0, yet the stream is left at its end.
    EXPECT_EQ(s->ReadInt(), 0);
    EXPECT_TRUE(s->Eof());
    EXPECT_EQ(s->ReadByte(), 0);
    EXPECT_EQ(s->ReadShort(), 0);
    EXPECT_EQ(s->ReadInt(), 0);
    EXPECT_EQ(s->ReadFloat(), 0.0f);
    EXPECT_EQ(s->ReadLine(), "");
    EXPECT_EQ(s->ReadString(4), "");
  }
  TStreamPtr s = CreateMemoryStream({'a', 'b', 'c'});
  EXPECT_EQ(s->ReadString(5), "abc") << "fewer bytes at the end";
  // A negative length gives an empty string.
  EXPECT_EQ(s->ReadString(-1), "");
}

TEST(Stream, SeekIsAbsoluteAndRefusesPositionsOutsideTheStream) {
  TStreamPtr s = CreateMemoryStream({10, 20, 30});
  EXPECT_EQ(s->ReadByte(), 10);
  EXPECT_TRUE(s->Seek(2));
  EXPECT_EQ(s->ReadByte(), 30);
  EXPECT_TRUE(s->Seek(0));
  EXPECT_EQ(s->ReadByte(), 10);
  EXPECT_FALSE(s->Seek(4));
  EXPECT_FALSE(s->Seek(-1));
  // Both refused seeks leave the position at 1, after the first byte read.
  EXPECT_EQ(s->Pos(), 1);
  // Seeking to the length, one past the last byte, is allowed and puts the stream at its end.
  EXPECT_TRUE(s->Seek(3));
  EXPECT_TRUE(s->Eof());
}

TEST(Stream, PathsThatCannotBeOpenedGiveNoStream) {
  TempDir dir;
  RegisterEmbeddedFile("streamtest/present.txt", {'x'});
  const std::string cases[] = {
      "incbin::streamtest/absent.txt",
      "incbin::littleendian::streamtest/present.txt",  // the byte-order prefix comes first
      dir.File("absent.bin"),
      dir.Path(),  // a folder
      "",
  };
  for (const std::string& path : cases) EXPECT_EQ(ReadStream(path), nullptr) << path;
  // Embedded files cannot be opened for writing.
  EXPECT_EQ(WriteStream("incbin::streamtest/present.txt"), nullptr);
  EXPECT_EQ(WriteStream(dir.File("no/such/folder.bin")), nullptr);
  EXPECT_EQ(WriteStream(dir.Path()), nullptr);
}

TEST(Stream, OpeningForWritingEmptiesTheFile) {
  TempDir dir;
  std::string path = dir.File("f.bin");
  WriteFileBytes(path, {1, 2, 3, 4, 5});
  TStreamPtr s = WriteStream(path);
  ASSERT_NE(s, nullptr);
  s->WriteByte(9);
  s->Close();
  EXPECT_EQ(FileBytes(path), Bytes{9});
}

TEST(Stream, FailedWritesAreReported) {
  // An embedded file is read-only.
  RegisterEmbeddedFile("streamtest/readonly.bin", {1, 2});
  TStreamPtr embedded = ReadStream("incbin::streamtest/readonly.bin");
  ASSERT_NE(embedded, nullptr);
  EXPECT_FALSE(embedded->WriteFailed());
  embedded->WriteInt(5);
  EXPECT_TRUE(embedded->WriteFailed());
  // The refused write left the position at 0, so the first byte still comes next.
  EXPECT_EQ(embedded->ReadByte(), 1) << "the position did not move";

  // A full disk fails when the buffered bytes are written out.
  TStreamPtr full = WriteStream("littleendian::/dev/full");
  ASSERT_NE(full, nullptr);
  full->WriteInt(1);
  full->Close();
  EXPECT_TRUE(full->WriteFailed());

  // A closed stream takes nothing.
  TempDir dir;
  TStreamPtr closed = WriteStream(dir.File("closed.bin"));
  closed->Close();
  closed->WriteByte(1);
  EXPECT_TRUE(closed->WriteFailed());
  // Nothing written after Close reaches the file.
  EXPECT_EQ(FileBytes(dir.File("closed.bin")), Bytes{});
}

TEST(Stream, LoadBytesReadsAWholeFileThroughAnyPrefix) {
  RegisterEmbeddedFile("streamtest/whole.bin", {5, 6, 7});
  // Starts non-empty to show LoadBytes replaces the contents instead of appending.
  Bytes out = {1};
  EXPECT_TRUE(LoadBytes("littleendian::incbin::streamtest/whole.bin", out));
  EXPECT_EQ(out, (Bytes{5, 6, 7}));
  // The name was never registered.
  EXPECT_FALSE(LoadBytes("incbin::streamtest/nothing.bin", out));
}

}  // namespace
