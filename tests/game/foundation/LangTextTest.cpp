#include "game/foundation/LangText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/System.h"
#include "framework/xml/ParseText.h"

namespace {

// Collects console lines while it lives.
struct ConsoleLines {
  std::vector<std::string> lines;
  ConsoleLines() {
    SetPrintHandler([this](const std::string& line) { lines.push_back(line); });
  }
  ~ConsoleLines() { SetPrintHandler(nullptr); }
};

class LangTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LangList.clear();
    InitLangFrom(Parse(
        "<?xml version=\"1.0\"?><data><base64/>"
        "<text id=\"2\" text=\"U25haWwuIFNsb3dzIGRvd24gdGltZS4=\"/>"
        "<text id=\"3\" text=\"SGFtbWVyZmlzaC4gSGl0IGEgcGllY2Ugb2YgaWNlIHRvIGJyZWFrIGl0Lg==\"/>"
        "<text id=\"0\" text=\"emVybw==\"/>"
        "<Text id=\"7\" text=\"aWdub3JlZA==\"/>"
        "<text id=\"9\" text=\"Zmlyc3Q=\"/><text id=\"9\" text=\"c2Vjb25k\"/>"
        "<text text=\"bm8gaWQ=\"/>"
        "<text id=\"11\"/>"
        "</data>"));
  }
  void TearDown() override { LangList.clear(); }
};

TEST(Base64, DecodesWithAndWithoutPaddingAndSkipsForeignCharacters) {
  const struct {
    const char* encoded;
    const char* decoded;
  } cases[] = {
      {"U25haWwuIFNsb3dzIGRvd24gdGltZS4=", "Snail. Slows down time."},  // one pad
      {"SGFtbWVyZmlzaC4gSGl0IGEgcGllY2Ugb2YgaWNlIHRvIGJyZWFrIGl0Lg==",
       "Hammerfish. Hit a piece of ice to break it."},  // two pads
      {"TGV2ZWw=", "Level"},
      {"QUJD", "ABC"},  // no padding
      {"QU JD\n", "ABC"},  // blanks and line breaks inside are skipped
      {"Q*U!J#D", "ABC"},  // so is anything outside the alphabet
      {"QUJDRA", "ABC"},   // two symbols left over give nothing
      {"QUJDR", "ABC"},    // and so does one
      {"", ""},
      {"+/+/", "\xfb\xff\xbf"},
  };
  for (const auto& c : cases) EXPECT_EQ(base64_dec(c.encoded), c.decoded) << c.encoded;
}

TEST(Base64, EncodingRoundTrips) {
  for (const std::string text : {"", "a", "ab", "abc", "Level %i: %s", "\xff\x01 byte"}) {
    EXPECT_EQ(base64_dec(base64_enc(text)), text);
    EXPECT_EQ(base64_enc(text).size() % 4, 0u);
  }
}

TEST_F(LangTextTest, ReadsTheTextElementsInFileOrder) {
  ASSERT_EQ(LangList.size(), 7u);  // "Text" is not a text element; the marker is skipped
  EXPECT_EQ(GetLangText(2), "Snail. Slows down time.");
  EXPECT_EQ(GetLangText(2).size(), 23u);
  EXPECT_EQ(GetLangText(3).size(), 43u);
  EXPECT_EQ(GetLangText(9), "first");  // the first of two equal numbers wins
  EXPECT_EQ(LangList[5].id, 0);        // a text without id is number 0 ...
  EXPECT_EQ(GetLangText(0), "zero");   // ... behind the real 0
  EXPECT_EQ(GetLangText(11), "");      // a text without text is empty
}

TEST_F(LangTextTest, ResolvesTextIdsAndLeavesOtherStringsAlone) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"$2", "Snail. Slows down time."},
      {"$9", "first"},
      {"Level", "Level"},
      {"", ""},
      {"$", "zero"},     // no digits: text 0
      {"$abc", "zero"},  // not a number: text 0
      {"$2x", "Snail. Slows down time."},
      {"$300", ""},      // a number no text has
      {"2", "2"},
      {" $2", " $2"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetLangTextStrID(c.in), c.out) << c.in;
}

TEST_F(LangTextTest, AMissingTextSaysSoOnceOnTheConsole) {
  ConsoleLines console;
  EXPECT_EQ(GetLangText(4321), "");
  EXPECT_EQ(GetLangText(4321), "");
  EXPECT_EQ(console.lines, std::vector<std::string>{"Text not found: 4321"});
}

TEST_F(LangTextTest, AttributeReaderResolvesTheValueOrTheDefault) {
  const qxXMLnodePtr node = Parse("<button caption=\"$3\" plain=\"OK\"/>");
  EXPECT_EQ(qxXMLAttrValueStr2(node, "caption", ""), "Hammerfish. Hit a piece of ice to break it.");
  EXPECT_EQ(qxXMLAttrValueStr2(node, "plain", ""), "OK");
  EXPECT_EQ(qxXMLAttrValueStr2(node, "missing", "$9"), "first");
  EXPECT_EQ(qxXMLAttrValueStr2(nullptr, "caption", "$2"), "Snail. Slows down time.");
}

}  // namespace
