/*
 * Checks the separator-based string helpers, each against a table of inputs and expected results.
 * GetParam picks one field counting from 1, CountParam counts fields, and PrepareString trims and
 * collapses separators so that CountParam then counts only the non-empty fields. The last test
 * checks that integer arrays are stored as bare 32-bit values in the stream's byte order.
 */
#include "framework/core/StringFields.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "framework/platform/Stream.h"

namespace {

// With three fields, n counts from 1 and wraps around: 4 gives field 1 and 5 gives field 2. Zero
// and negative n give the first field.
TEST(StringFields, GetParamCountsFromOneAndWrapsPastTheLastField) {
  const struct {
    std::string s, sep;
    int n;
    std::string field;
  } cases[] = {
      {"10 20 30", " ", 1, "10"},
      {"10 20 30", " ", 3, "30"},
      {"10 20 30", " ", 4, "10"},  // past the last field: from the first again
      {"10 20 30", " ", 5, "20"},
      {"10 20 30", " ", 3001, "10"},
      {"10 20 30", " ", 0, "10"},
      {"10 20 30", " ", -4, "10"},
      {"a,b,c", ",", 2, "b"},
      {"a,b,c", ",", 4, "a"},
      {"a,,c", ",", 2, ""},
      {"a,,c", ",", 3, "c"},
      {"a,", ",", 2, ""},
      {"a,", ",", 3, "a"},
      {",a", ",", 1, ""},
      {"", ",", 1, ""},
      {"", ",", 7, ""},
      {"alone", ",", 1, "alone"},
      {"alone", ",", 9, "alone"},
      {"a\tb c", " ", 1, "a\tb"},  // only the separator separates
      {"a,b", "", 2, "a,b"},
  };
  // The message names the string and n, because a failure inside the loop would otherwise not say
  // which case broke.
  for (const auto& c : cases)
    EXPECT_EQ(GetParam(c.n, c.s, c.sep), c.field) << '"' << c.s << "\" n=" << c.n;
}

// Every separator counts, even two next to each other or one at the end: "a  b" holds three
// fields, the middle one empty. An empty separator leaves the whole string as one field.
TEST(StringFields, CountParamIsSeparatorsPlusOne) {
  const struct {
    std::string s, sep;
    int count;
  } cases[] = {
      {"", " ", 1}, {"a b", " ", 2}, {"a  b", " ", 3}, {"a b ", " ", 3},
      {"a,,c", ",", 3}, {"abc", ",", 1}, {"a,b", "", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(CountParam(c.s, c.sep), c.count) << '"' << c.s << '"';
}

// Each case is checked twice: the prepared text, and the field count that CountParam gives for
// that text.
TEST(StringFields, PrepareStringTrimsAndCollapsesSeparators) {
  const struct {
    std::string s, sep, prepared;
    int fields;
  } cases[] = {
      {"  1   2  ", " ", "1 2", 2},
      {"a,,c", ",", "a,c", 2},
      {",a,,,,,b,", ",", ",a,b,", 4},  // a separator at either end stays
      {"\t\r\n 5 6 \n", " ", "5 6", 2},
      {"5\t 6", " ", "5\t 6", 2},  // a tab inside is no separator
      {"\xE9 x \xE9", " ", "\xE9 x \xE9", 3},  // Latin-1 letters are not blanks
      {"  a  b  ", "", "a  b", 1},
      {"", " ", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE('"' + c.s + '"');
    EXPECT_EQ(PrepareString(c.s, c.sep), c.prepared);
    EXPECT_EQ(CountParam(PrepareString(c.s, c.sep), c.sep), c.fields);
  }
}

// Zeros go before any minus sign, so -5 at width 4 is "00-5". A width smaller than the text, or
// negative, leaves the number unpadded.
TEST(StringFields, FormatDigitPadsWithZerosInFront) {
  const struct {
    int n, width;
    std::string text;
  } cases[] = {
      {7, 2, "07"}, {123, 2, "123"}, {0, 0, "0"}, {0, 3, "000"},
      {-5, 4, "00-5"}, {-5, 1, "-5"}, {42, -3, "42"},
      {-2147483647 - 1, 12, "0-2147483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatdigit(c.n, c.width), c.text) << c.n << " " << c.width;
}

// Three values take 12 bytes with no length in front. The empty vector writes nothing at all.
TEST(StringFields, IntegerArraysSaveAsBareIntegers) {
  TStreamPtr s = LittleEndianStream(CreateMemoryStream());
  std::vector<std::int32_t> written = {1, 2, 3};
  WriteArrayInt(*s, written);
  WriteArrayInt(*s, std::vector<std::int32_t>{});
  EXPECT_EQ(MemoryStreamBytes(s),
            (std::vector<std::uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}));

  s->Seek(0);
  // The 9s are there to show that the read overwrites every slot.
  std::array<std::int32_t, 3> read = {9, 9, 9};
  ReadArrayInt(*s, read);
  EXPECT_EQ(read, (std::array<std::int32_t, 3>{1, 2, 3}));

  // Big-endian without the prefix; reading past the end gives zeros, the length stays.
  TStreamPtr big = CreateMemoryStream();
  WriteArrayInt(*big, std::vector<std::int32_t>{-2});
  // With no LittleEndianStream around it, the stream writes the most significant byte first.
  EXPECT_EQ(MemoryStreamBytes(big), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFE}));
  big->Seek(0);
  std::vector<std::int32_t> longer = {5, 5, 5};
  // The stream holds one value, so the two slots read past its end come back 0, and the vector
  // keeps its size of three.
  ReadArrayInt(*big, longer);
  EXPECT_EQ(longer, (std::vector<std::int32_t>{-2, 0, 0}));
}

}  // namespace
