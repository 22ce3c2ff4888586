#include "framework/xml/XMLReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/platform/Embedded.h"
#include "framework/platform/Stream.h"
#include "framework/xml/ObjectHandles.h"
#include "support/FakeClock.h"
#include "support/TempDir.h"
#include "ParseText.h"

namespace {

// name[attr=value|...]'text'(children): the tree in one line.
std::string Dump(const qxXMLnodePtr& node) {
  if (!node) return "null";
  std::string out = node->name;
  if (node->firstAttr) {
    out += "[";
    for (qxXMLattrPtr a = node->firstAttr; a; a = a->next) {
      out += a->name + "=" + a->value + (a->next ? "|" : "");
    }
    out += "]";
  }
  if (!node->value.empty()) out += "'" + node->value + "'";
  if (node->firstChild) {
    out += "(";
    for (qxXMLnodePtr c = node->firstChild; c; c = c->nextSibling) {
      out += Dump(c) + (c->nextSibling ? " " : "");
    }
    out += ")";
  }
  return out;
}

// The links of a tree agree with each other: counts, back links and paths.
void ExpectLinked(const qxXMLnodePtr& node) {
  int attrs = 0;
  qxXMLattrPtr lastAttr;
  for (qxXMLattrPtr a = node->firstAttr; a; a = a->next, ++attrs) {
    EXPECT_EQ(a->node.lock(), node);
    lastAttr = a;
  }
  EXPECT_EQ(attrs, node->attrCount);
  EXPECT_EQ(lastAttr, node->lastAttr);
  int children = 0;
  qxXMLnodePtr previous;
  for (qxXMLnodePtr c = node->firstChild; c; c = c->nextSibling, ++children) {
    EXPECT_EQ(c->parent.lock(), node);
    EXPECT_EQ(c->prevSibling.lock(), previous);
    EXPECT_EQ(c->path, node->path + node->name + "/");
    ExpectLinked(c);
    previous = c;
  }
  EXPECT_EQ(children, node->childCount);
  EXPECT_EQ(previous, node->lastChild);
}

}  // namespace

TEST(XMLReader, ReadsOddInputTheWayItsStateMachineDoes) {
  const struct {
    const char* input;
    const char* tree;
  } cases[] = {
      {"", "null"},
      {"just text, no element", "null"},
      {"<base64/>", "base64"},
      {"<data>\n\t<row a=\"1\"/>\n\t<row a=\"2\"/>\n</data>", "data'  '(row[a=1] row[a=2])"},
      {"<?xml version=\"1.0\"?><?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- note --><a/>", "a"},
      // The last of several top-level elements is the result.
      {"<a/><b x=\"1\"/>", "b[x=1]"},
      // Text after a child is lost.
      {"<a>word <b/>other</a>", "a'word '(b)"},
      // Any closing tag closes the current element.
      {"<r><a><b></a></b><c/></r>", "r(a(b) c)"},
      // Stray closing tags close nothing.
      {"</x><a/></y>", "a"},
      // No entity is decoded.
      {"<a v=\"x&amp;y\">&amp;&lt;</a>", "a[v=x&amp;y]'&amp;&lt;'"},
      // Tabs and line ends inside quotes read as blanks.
      {"<a v=\"1\t2\r\n3\"/>", "a[v=1 2  3]"},
      {"<a x=1 y=\"2\"/>", "a[x=1|y=2]"},
      // An unquoted value runs to the next blank, through ">" and "/".
      {"<a x=1>text</a> <b/>", "a[x=1>text</a>]"},
      // A single quote is an ordinary character.
      {"<a x='1 2' y=\"3\"/>", "a[x='1|y=3]"},
      // A blank after "=" adds an empty value; the quoted text then starts a new name.
      {"<a x= \"one\" y=\"2\"/>", "a[x=|one\" y=2]"},
      // A blank before "=" belongs to the name; names start at a letter.
      {"<a x =\"1\" _y=\"2\"/>", "a[x =1|y=2]"},
      {"<a x=\"1\" x=\"2\"/>", "a[x=1|x=2]"},
      // A file cut inside a quoted value keeps the tree without that attribute.
      {"<a x=\"1\"><b y=\"unfinished", "a[x=1](b)"},
      // A "<" inside a comment starts a tag.
      {"<r><!-- <c/> --></r>", "r(c)"},
      // Whatever follows "<" starts the name.
      {"< b/>", " b"},
      // Bytes are characters: Latin-1 stays as it is.
      {"<a v=\"\xA7\xE9\">\xFC</a>", "a[v=\xA7\xE9]'\xFC'"},
  };
  for (const auto& c : cases) {
    qxXMLnodePtr root = Parse(c.input);
    EXPECT_EQ(Dump(root), c.tree) << c.input;
    if (root) {
      EXPECT_EQ(root->path, "/");
      EXPECT_EQ(root->parent.lock(), nullptr);
      ExpectLinked(root);
    }
  }
}

TEST(XMLReader, RecordsTheClosingTagAsMet) {
  const struct {
    const char* input;
    const char* closeTag;
  } cases[] = {
      {"<a></a>", "/a"},
      {"<a>text</A >", "/A "},
      {"<a/>", "a"},
      {"<a x=\"1\"/>", "/"},
      {"<a>", ""},
  };
  for (const auto& c : cases) {
    qxXMLnodePtr root = Parse(c.input);
    ASSERT_NE(root, nullptr) << c.input;
    EXPECT_EQ(root->closeTag, c.closeTag) << c.input;
  }
}

TEST(XMLReader, PathsListTheAncestors) {
  qxXMLnodePtr root = Parse("<data><row><cell/></row></data>");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->path, "/");
  EXPECT_EQ(root->firstChild->path, "/data/");
  EXPECT_EQ(root->firstChild->firstChild->path, "/data/row/");
}

TEST(XMLReader, OpensEmbeddedPathsInLowerCaseAndDiskPathsAsGiven) {
  const std::string text = "<animals><animal name=\"crab\"/></animals>";
  RegisterEmbeddedFile("test/xml/animals.xml", std::vector<std::uint8_t>(text.begin(), text.end()));
  TempDir dir;
  { std::ofstream(dir.File("Mixed.XML")) << "<disk/>"; }

  const struct {
    std::string path;
    int embedded;
    const char* tree;
  } cases[] = {
      {"test/XML/Animals.xml", 1, "animals(animal[name=crab])"},
      {"INCBIN::Test/xml/animals.XML", 0, "animals(animal[name=crab])"},
      {"test/xml/missing.xml", 1, "null"},
      {dir.File("Mixed.XML"), 0, "disk"},
      {dir.File("mixed.xml"), 0, "null"},
      {dir.File("Mixed.XML"), 1, "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(Dump(qxReadXML(c.path, c.embedded)), c.tree) << c.path;
}

TEST(XMLReader, EveryElementOfOneReadCarriesTheClockOfThatRead) {
  const std::string text = "<a><b/></a>";
  RegisterEmbeddedFile("test/xml/ids.xml", std::vector<std::uint8_t>(text.begin(), text.end()));
  FakeClock clock(1234);
  qxXMLnodePtr first = qxReadXML("test/xml/ids.xml", 1);
  clock.Set(5678);
  qxXMLnodePtr second = qxReadXML("test/xml/ids.xml", 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->fileId, 1234);
  EXPECT_EQ(first->firstChild->fileId, 1234);
  EXPECT_EQ(second->fileId, 5678);
  EXPECT_EQ(second->firstChild->fileId, 5678);
  EXPECT_EQ(QXXMLFILEID, 5678);
}

TEST(XMLReader, ReadStringTakesOnlyLengthsBelowTwoToTheTwenty) {
  const struct {
    std::vector<std::uint8_t> bytes;
    bool littleEndian;
    std::string text;
    std::int64_t position;
  } cases[] = {
      {{0, 0, 0, 3, 'a', 'b', 'c', 'd'}, false, "abc", 7},
      {{3, 0, 0, 0, 'a', 'b', 'c', 'd'}, true, "abc", 7},
      {{0, 0, 0, 0, 'a'}, false, "", 4},
      {{0xFF, 0xFF, 0xFF, 0xFF, 'a'}, false, "", 4},
      {{0x00, 0x10, 0x00, 0x00, 'a'}, false, "", 4},  // 1048576
      // 1048575 is allowed; the stream gives what it holds.
      {{0x00, 0x0F, 0xFF, 0xFF, 'a', 'b'}, false, "ab", 6},
      {{0, 0}, false, "", 2},
  };
  for (const auto& c : cases) {
    TStreamPtr stream = CreateMemoryStream(c.bytes);
    stream->littleEndian = c.littleEndian;
    EXPECT_EQ(ReadString(*stream), c.text);
    EXPECT_EQ(stream->Pos(), c.position);
  }
}

TEST(XMLReader, ALongTreeIsReleasedWithoutExhaustingTheStack) {
  std::string text = "<r";
  for (int i = 0; i < 100000; ++i) text += " x=\"1\"";
  text += ">";
  for (int i = 0; i < 100000; ++i) text += "<a/>";
  qxXMLnodePtr root = Parse(text);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->childCount, 100000);
  DeleteEach(root);                 // the class lists let go of every element ...
  DeleteEach(qxXMLattr::Create());  // ... and attribute
  std::weak_ptr<qxXMLnode> watch = root;
  root.reset();  // the last holder lets go of the whole tree
  EXPECT_TRUE(watch.expired());
}
