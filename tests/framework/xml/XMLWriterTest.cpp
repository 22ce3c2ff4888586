/*
 * Tests qxWriteXML and qxXMLWriteNode by building trees with Element, writing them out, and
 * comparing the exact bytes. Each file starts with kDecl, every line ends in CR LF, each level
 * indents two more spaces, attribute names are lower-cased, characters below 32 are dropped, and
 * nothing is escaped. The last test reads a written file back with qxReadXML to show what that
 * format loses.
 */
#include "framework/xml/XMLWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/platform/Stream.h"
#include "framework/xml/ObjectHandles.h"
#include "framework/xml/XMLReader.h"
#include "support/TempDir.h"

namespace {

// Opens a root when parent is null, then appends the attributes in the given order, keeping
// duplicates, and sets the text.
qxXMLnodePtr Element(const qxXMLnodePtr& parent, const std::string& name,
                     const std::vector<std::pair<std::string, std::string>>& attrs = {},
                     const std::string& text = "") {
  qxXMLnodePtr n = qxXMLOpenNode(parent, name);
  for (const auto& [key, value] : attrs) qxXMLAddAttr(n, key, value);
  n->value = text;
  return n;
}

std::string FileText(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(LoadBytes(path, bytes));
  return std::string(bytes.begin(), bytes.end());
}

// Every file written by qxWriteXML starts with this line; qxXMLWriteNode alone does not write it.
const std::string kDecl = "<?xml version=\"1.0\" ?>\r\n";

TEST(XMLWriter, WritesTheExactBytes) {
  struct Case {
    const char* what;
    std::function<qxXMLnodePtr()> build;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"a lone element closes itself", [] { return Element(nullptr, "Data"); }, "<Data/>\r\n"},
      {"attributes in chain order, names lower-cased, a child further in",
       [] {
         qxXMLnodePtr top = Element(nullptr, "Data", {{"ID", "7"}, {"Pos", "1 2"}, {"id", "x"}});
         Element(top, "Row");
         return top;
       },
       "<Data id=\"7\" pos=\"1 2\" id=\"x\">\r\n  <Row/>\r\n</Data>\r\n"},
      {"text stays on the start tag's line",
       [] { return Element(nullptr, "t", {}, "hello world"); }, "<t>hello world\r\n</t>\r\n"},
      {"text and children, two spaces a level",
       [] {
         qxXMLnodePtr top = Element(nullptr, "a", {}, "lead");
         qxXMLnodePtr b = Element(top, "b");
         Element(b, "c", {{"k", "v"}});
         Element(top, "d", {}, "tail");
         return top;
       },
       "<a>lead\r\n  <b>\r\n    <c k=\"v\"/>\r\n  </b>\r\n  <d>tail\r\n  </d>\r\n</a>\r\n"},
      {"nothing is escaped",
       [] { return Element(nullptr, "q", {{"say", "a\"b&amp;"}}, "x < y"); },
       "<q say=\"a\"b&amp;\">x < y\r\n</q>\r\n"},
      {"control characters are dropped from the line",
       [] { return Element(nullptr, "q", {{"v", "1\t2\r\n3"}}, "a\nb"); },
       "<q v=\"123\">ab\r\n</q>\r\n"},
      {"bytes above 127 are written as they are",
       [] { return Element(nullptr, "caf\xE9", {{"n", "\xFF\x80"}}); },
       "<caf\xE9 n=\"\xFF\x80\"/>\r\n"},
      {"an attribute alone does not open the element",
       [] { return Element(nullptr, "e", {{"a", ""}}); }, "<e a=\"\"/>\r\n"},
  };
  // Each case overwrites the same file before it is read back.
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.File("out.xml");
    qxWriteXML(path, c.build());
    EXPECT_EQ(FileText(path), kDecl + c.bytes);
  }
}

// The indent "\t " loses its tab, so the top line starts with one space and the child with that
// space plus two.
TEST(XMLWriter, WriteNodeIndentsFromTheGivenIndent) {
  qxXMLnodePtr top = Element(nullptr, "a");
  Element(top, "b");
  TStreamPtr stream = CreateMemoryStream();
  qxXMLWriteNode(HandleFromObject(stream), top, "\t ");
  std::vector<std::uint8_t> bytes = MemoryStreamBytes(stream);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), " <a>\r\n   <b/>\r\n </a>\r\n")
      << "the tab of the indent is cleaned away like any control character";
}

TEST(XMLWriter, CleanStrDropsOnlyCodesBelow32) {
  // The split literal keeps "\x01a" from reading as one escape. 0x7F and bytes above it stay,
  // while 0x01 and 0x1F go.
  EXPECT_EQ(qxXMLCleanStr(std::string("\x01" "a\x1F b\x7F\x80\xFF", 8)), "a b\x7F\x80\xFF");
  // The length is given so the leading NUL counts as part of the string.
  EXPECT_EQ(qxXMLCleanStr(std::string("\0\t\n", 3)), "");
}

// Writing into a folder that does not exist leaves no file and does not stop the test.
TEST(XMLWriter, FolderThatDoesNotExistWritesNothing) {
  TempDir dir;
  const std::string path = dir.File("missing/out.xml");
  qxWriteXML(path, Element(nullptr, "a"));
  std::vector<std::uint8_t> bytes;
  EXPECT_FALSE(LoadBytes(path, bytes));
}

TEST(XMLWriter, ReadBackDiffersWhereTheFormatLosesInformation) {
  qxXMLnodePtr top = Element(nullptr, "Data", {{"ID", "7"}, {"Note", "5\""}}, "hi");
  Element(top, "Row", {{"Pos", "1 2"}});
  Element(top, "Cell", {}, "t");
  TempDir dir;
  const std::string path = dir.File("back.xml");
  qxWriteXML(path, top);

  qxXMLnodePtr back = qxReadXML(path, 0);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->name, "Data");
  // "hi" is followed by its CR LF, read back as two blanks, and by the two-space indent of the
  // line after it.
  EXPECT_EQ(back->value, "hi    ") << "the text, the line end as two blanks, the next indent";
  ASSERT_EQ(back->attrCount, 2);
  EXPECT_EQ(back->firstAttr->name, "id") << "attribute names come back lower-cased";
  EXPECT_EQ(back->firstAttr->value, "7");
  EXPECT_EQ(back->lastAttr->name, "note");
  // The value written as 5" comes back as 5, because reading ends at the first double quote.
  EXPECT_EQ(back->lastAttr->value, "5") << "a value ends at its own double quote";
  ASSERT_EQ(back->childCount, 2);
  qxXMLnodePtr row = back->firstChild;
  EXPECT_EQ(row->name, "Row");
  EXPECT_EQ(row->value, "");
  EXPECT_EQ(qxXMLAttrValueStr(row, "pos", ""), "1 2");
  qxXMLnodePtr cell = back->lastChild;
  EXPECT_EQ(cell->name, "Cell");
  // Here too "t" gains two blanks for the line end and the two-space indent of its closing tag.
  EXPECT_EQ(cell->value, "t    ");
  EXPECT_EQ(cell->childCount, 0);
}

}  // namespace
