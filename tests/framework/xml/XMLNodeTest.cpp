/*
 * Tests the XML node layer's path lookup, attribute and text readers, tree building, class lists
 * and object handles, mostly on trees that Parse makes from in-memory text. Most tests hold tables
 * of inputs and expected results, so a change in how a reader parses shows up as a failing row
 * named by its input. Where() flattens an element to one string, letting a table expect a found
 * element and a missing one in the same way. The class-list and handle tests use the global
 * qxXMLnode_list and the handle table, which every test shares, so the class-list test empties its
 * list before counting.
 */
#include "framework/xml/XMLNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framework/platform/Stream.h"
#include "framework/xml/ObjectHandles.h"
#include "framework/xml/XMLReader.h"
#include "ParseText.h"

namespace {

// Where an element stands: its path, name and text.
std::string Where(const qxXMLnodePtr& node) {
  // A missing element reads as "null", so table rows can expect "no match" as a plain string.
  if (!node) return "null";
  // For the first fire element this gives "/data/" + "fire" + "=first", which is
  // "/data/fire=first"; an element with no text gets no "=" part, as "/data" shows.
  return node->path + node->name + (node->value.empty() ? "" : "=" + node->value);
}

}  // namespace

// Names match whatever their case, each path segment must end with "/", and the first segment must
// name the root itself. When two siblings share a name, the search goes on into the later one, so
// "data/sun/glow/" finds glow under the second sun.
TEST(XMLNode, FindsElementsByPathWhateverTheCase) {
  qxXMLnodePtr root = Parse(
      "<data>"
      "<fire x=\"1\">first</fire>"
      "<sun><ray>a</ray></sun>"
      "<sun><glow>b</glow></sun>"
      "<Fire>second</Fire>"
      "</data>");
  ASSERT_NE(root, nullptr);
  const struct {
    const char* path;
    const char* found;
  } cases[] = {
      {"data/fire/", "/data/fire=first"},
      {"DATA/Fire/", "/data/fire=first"},
      {"data/fire", "null"},  // every segment ends with "/"
      {"data/", "/data"},
      {"fire/", "null"},  // the first segment names the element itself
      {"data/sun/glow/", "/data/sun/glow=b"},  // the second "sun" has it
      {"data/sun/ray/", "/data/sun/ray=a"},
      {"data/moon/", "null"},
      {"", "null"},
  };
  // Streaming the path into each failure names the row that broke.
  for (const auto& c : cases) EXPECT_EQ(Where(qxXMLfindNode(root, c.path)), c.found) << c.path;

  // XMLfindNode2 starts below the root: "" gives the root itself, where qxXMLfindNode gives null,
  // and "sun/glow/" leaves out "data/".
  EXPECT_EQ(XMLfindNode2(root, ""), root);
  // The root of a file that could not be read is null: nothing is found under it.
  EXPECT_EQ(XMLfindNode2(nullptr, "fire/"), nullptr);
  // With a null root, each reader returns its default.
  EXPECT_EQ(XMLParamInt(nullptr, "fire/", "x", 7), 7);
  EXPECT_EQ(XMLValue(nullptr, ""), "");
  EXPECT_EQ(Where(XMLfindNode2(root, "sun/glow/")), "/data/sun/glow=b");
  EXPECT_EQ(XMLValue(root, "sun/ray/"), "a");
  EXPECT_EQ(XMLValue(root, "sun/none/"), "");
  // Attribute names also match whatever their case, so "X" finds x="1" rather than giving the
  // default 7.
  EXPECT_EQ(XMLParamInt(root, "fire/", "X", 7), 1);
  EXPECT_EQ(XMLParamInt(root, "moon/", "x", 7), 7);
  EXPECT_EQ(XMLParamStr(root, "fire/", "y", "dflt"), "dflt");
  EXPECT_EQ(XMLParamFloat(root, "nowhere/", "x", 1.5f), 1.5f);
  // The navigation helpers step along the sibling links and, for qxXMLCloseNode, up to the parent.
  EXPECT_EQ(qxXMLNextNode(root->firstChild), root->firstChild->nextSibling);
  EXPECT_EQ(qxXMLPrevNode(root->firstChild->nextSibling), root->firstChild);
  EXPECT_EQ(qxXMLCloseNode(root->firstChild), root);
}

TEST(XMLNode, AttributeReadersConvertOrFallBack) {
  qxXMLnodePtr row = Parse(
      "<row pos=\"1002 2\" digits=\"12abc\" word=\"abc\" frac=\"2.7\" hex=\"$1F\" bin=\"%101\" "
      "neg=\" -7\" exp=\"2.5e1\" point=\"0.9\" twice=\"first\" twice=\"second\"/>");
  ASSERT_NE(row, nullptr);
  const struct {
    const char* name;
    int asInt;
    float asFloat;
  } numbers[] = {
      {"digits", 12, 12.0f}, {"word", 0, 0.0f},     {"frac", 2, 2.7f},   {"hex", 31, 0.0f},
      {"bin", 5, 0.0f},      {"neg", -7, -7.0f},    {"exp", 2, 25.0f},   {"point", 0, 0.9f},
      {"missing", 99, 9.5f},  // the defaults
  };
  // The int reader stops at the first character that is not a digit ("12abc" gives 12, "2.7" gives
  // 2, "2.5e1" gives 2), reads "$" as hex and "%" as binary, and skips a leading blank. The float
  // reader gives 0 for those two prefixes and reads "2.5e1" as 25.
  for (const auto& c : numbers) {
    EXPECT_EQ(qxXMLAttrValueInt(row, c.name, 99), c.asInt) << c.name;
    EXPECT_FLOAT_EQ(qxXMLAttrValueFloat(row, c.name, 9.5f), c.asFloat) << c.name;
  }
  // Lookup ignores case here too, and the value comes back with its inner blank.
  EXPECT_EQ(qxXMLAttrValueStr(row, "POS", "0 0"), "1002 2");
  // When a name appears twice, the first attribute wins.
  EXPECT_EQ(qxXMLAttrValueStr(row, "twice", ""), "first");
  EXPECT_EQ(qxXMLAttrValueStr(nullptr, "pos", "none"), "none");
  EXPECT_EQ(qxXMLAttrValueInt(nullptr, "digits", 4), 4);
  EXPECT_EQ(qxXMLFindAttr(nullptr, "pos"), nullptr);
  EXPECT_EQ(XMLParam(row, "missing"), "");
}

TEST(XMLNode, VectorsAndColoursAreReadFromTidiedFields) {
  qxXMLnodePtr row = Parse(
      "<row a=\" -1   1\" b=\"0.9 1\" c=\"5\" d=\"\" e=\"0 90 130 255\" f=\"10 20 30\" g=\"7\" "
      "h=\"300 -5 0 0\"/>");
  ASSERT_NE(row, nullptr);
  const struct {
    const char* name;
    float x, y;
    const char* tidied;
  } vectors[] = {
      {"a", -1, 1, "-1 1"}, {"b", 0.9f, 1, "0.9 1"}, {"c", 5, 5, "5"}, {"d", 0, 0, ""},
  };
  // Reading a vector also tidies the stored text, so the string read afterwards is " -1   1"
  // turned into "-1 1". One number fills both x and y, and an empty value gives 0,0, not the null
  // default.
  for (const auto& c : vectors) {
    TVector2Ptr v = qxXMLAttrValueVector2(row, c.name, nullptr);
    ASSERT_NE(v, nullptr) << c.name;
    EXPECT_FLOAT_EQ(v->x, c.x) << c.name;
    EXPECT_FLOAT_EQ(v->y, c.y) << c.name;
    EXPECT_EQ(qxXMLAttrValueStr(row, c.name, "?"), c.tidied) << c.name;
  }
  const struct {
    const char* name;
    int r, g, b, a;
  } colours[] = {
      {"e", 0, 90, 130, 255}, {"f", 10, 20, 30, 10}, {"g", 7, 7, 7, 7}, {"h", 300, -5, 0, 0},
  };
  // Three numbers give an alpha equal to the first ("10 20 30" gives a=10), and one number fills
  // all four fields. Values are not clamped: 300 and -5 stay as written.
  for (const auto& c : colours) {
    CColorPtr colour = qxXMLAttrValueColor(row, c.name, nullptr);
    ASSERT_NE(colour, nullptr) << c.name;
    EXPECT_EQ(colour->r, c.r) << c.name;
    EXPECT_EQ(colour->g, c.g) << c.name;
    EXPECT_EQ(colour->b, c.b) << c.name;
    EXPECT_EQ(colour->a, c.a) << c.name;
  }
  // A missing attribute gives the very default object back.
  TVector2Ptr v = Vector2(3, 4);
  CColorPtr colour = CColor::Create(1, 2, 3, 4);
  // These compare pointers, so the default comes back as the same object, not as a copy of its
  // values.
  EXPECT_EQ(qxXMLAttrValueVector2(row, "missing", v), v);
  EXPECT_EQ(qxXMLAttrValueColor(nullptr, "e", colour), colour);
  EXPECT_EQ(qxXMLAttrValueVector2(row, "missing", nullptr), nullptr);
}

// XMLValueFloat gives its result cut toward zero (2.7 gives 2, -2.7 gives -2), XMLValueInt reads
// "$10" as 16, and 1e30 stops at the largest int.
TEST(XMLNode, TextValuesConvertToNumbers) {
  qxXMLnodePtr root = Parse("<d><f>2.7</f><n>-2.7</n><i>$10</i><big>1e30</big></d>");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(XMLValueFloat(root, "f/"), 2);
  EXPECT_EQ(XMLValueFloat(root, "n/"), -2);
  EXPECT_EQ(XMLValueInt(root, "i/"), 16);
  EXPECT_EQ(XMLValueFloat(root, "big/"), 2147483647);  // stops at the end of the range
  EXPECT_EQ(XMLValueInt(root, "none/"), 0);
}

// tiny is "0." with 323 zeros and then 1, which is 1e-324; huge is 1 with 309 zeros and "e-0",
// which is 1e309. Both lie outside the float range.
TEST(XMLNode, NumbersBeyondTheFloatRangeGiveZeroOrInfinityByTheirValue) {
  const std::string tiny = "0." + std::string(323, '0') + "1";
  const std::string huge = "1" + std::string(309, '0') + "e-0";
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    std::string text;
    float asFloat;
    int truncated;
  } cases[] = {
      {tiny, 0, 0},
      {"-" + tiny, -0.0f, 0},
      {huge, inf, 2147483647},
      {"-" + huge, -inf, -2147483647 - 1},
      {"1e-50", 0, 0},
      {"1e50", inf, 2147483647},
  };
  for (const auto& c : cases) {
    // Each text is read as a plain attribute, as the first field of a vector, and as element text.
    qxXMLnodePtr root =
        Parse("<d><row v=\"" + c.text + "\" p=\"" + c.text + " 2\"/><t>" + c.text + "</t></d>");
    ASSERT_NE(root, nullptr) << c.text;
    qxXMLnodePtr row = root->firstChild;
    const float read = qxXMLAttrValueFloat(row, "v", 9);
    EXPECT_EQ(read, c.asFloat) << c.text;
    // EXPECT_EQ alone cannot tell -0.0 from 0.0, so the sign bit is checked on its own.
    EXPECT_EQ(std::signbit(read), std::signbit(c.asFloat)) << c.text;
    EXPECT_EQ(XMLParamFloat(root, "row/", "v", 9), c.asFloat) << c.text;
    TVector2Ptr v = qxXMLAttrValueVector2(row, "p", nullptr);
    ASSERT_NE(v, nullptr) << c.text;
    EXPECT_EQ(v->x, c.asFloat) << c.text;
    EXPECT_EQ(v->y, 2) << c.text;
    EXPECT_EQ(XMLValueFloat(root, "t/"), c.truncated) << c.text;
  }
}

// qxXMLOpenNode with a null parent makes a root, and each later call appends to the parent's child
// chain. qxXMLAddAttr appends to the attribute chain and sets the attribute's back link.
TEST(XMLNode, BuildingLinksChildrenAndAttributesInOrder) {
  qxXMLnodePtr top = qxXMLOpenNode(nullptr, "top");
  qxXMLnodePtr a = qxXMLOpenNode(top, "a");
  qxXMLnodePtr b = qxXMLOpenNode(top, "b");
  qxXMLAddAttr(a, "k", "1");
  qxXMLAddAttr(a, "l", "2");
  EXPECT_EQ(top->childCount, 2);
  EXPECT_EQ(top->firstChild, a);
  EXPECT_EQ(top->lastChild, b);
  EXPECT_EQ(a->nextSibling, b);
  EXPECT_EQ(b->prevSibling.lock(), a);
  EXPECT_EQ(b->path, "/top/");
  EXPECT_EQ(a->attrCount, 2);
  EXPECT_EQ(a->firstAttr->next, a->lastAttr);
  EXPECT_EQ(a->lastAttr->node.lock(), a);
  // Renaming later changes no path.
  top->name = "renamed";
  // The path is stored when an element is opened, built from its parent's stored path and name, so
  // renaming top does not reach c.
  EXPECT_EQ(qxXMLOpenNode(a, "c")->path, "/top/a/");
}

TEST(XMLNode, ClassListsKeepObjectsInCreationOrder) {
  // DeleteEach, called through a new node, empties qxXMLnode_list, so the count below starts from
  // zero.
  DeleteEach(qxXMLnode::Create());
  qxXMLnodePtr n1 = qxXMLnode::Create();
  qxXMLnodePtr n2 = qxXMLnode::Create();
  qxXMLnodePtr n3 = qxXMLnode::Create();
  EXPECT_EQ(qxXMLnode_list.Count(), 3u);
  EXPECT_EQ(n1->After(), n2);
  EXPECT_EQ(n2->Before(), n1);
  EXPECT_EQ(n3->After(), nullptr);
  EXPECT_EQ(n1->Before(), nullptr);

  // InsertBefore moves n3 out of its place and in front of n1.
  n3->InsertBefore(*n1);  // n3 n1 n2
  EXPECT_EQ(qxXMLnode_list.First(), n3);
  EXPECT_EQ(n3->After(), n1);
  n3->InsertAfter(*n2);  // n1 n2 n3
  EXPECT_EQ(qxXMLnode_list.Last(), n3);
  // Inserting where it already stands leaves the order n1 n2 n3.
  n2->InsertAfter(*n1);  // already there: nothing moves
  EXPECT_EQ(n1->After(), n2);

  // DeleteFirst takes out the list's first element, whichever element it is called through.
  DeleteFirst(n3);  // takes n1 out
  EXPECT_EQ(qxXMLnode_list.First(), n2);
  EXPECT_EQ(n1->After(), nullptr);
  DeleteLast(n2);  // takes n3 out
  EXPECT_EQ(qxXMLnode_list.Last(), n2);
  EXPECT_EQ(qxXMLnode_list.Count(), 1u);

  n2->Remove();
  EXPECT_TRUE(qxXMLnode_list.Empty());
  // Remove and DeleteFirst on an empty list do nothing, and they do not fail.
  n2->Remove();  // nothing left to take out
  DeleteFirst(n2);
  EXPECT_EQ(n2->After(), nullptr);

  // Attributes have their own list.
  qxXMLattrPtr attr = qxXMLattr::Create("k", "v");
  // Creating an attribute puts it on qxXMLattr_list only.
  EXPECT_TRUE(qxXMLattr_list.Contains(attr.get()));
  EXPECT_FALSE(qxXMLnode_list.Contains(attr.get()));
}

// A handle is above zero and stays the same for one object. The null pointer gets 0, and asking
// for a handle as another type gives null. The table does not own its objects: after reset the
// handle finds nothing, and reading from it gives null.
TEST(XMLNode, HandlesAreStableAndDoNotKeepObjectsAlive) {
  auto stream = CreateMemoryStream();
  const int handle = HandleFromObject(stream);
  EXPECT_GT(handle, 0);
  EXPECT_EQ(HandleFromObject(stream), handle);
  EXPECT_EQ(ObjectFromHandle<TStream>(handle), stream);
  EXPECT_NE(HandleFromObject(CreateMemoryStream()), handle);
  EXPECT_EQ(HandleFromObject(TStreamPtr()), 0);
  EXPECT_EQ(ObjectFromHandle<TStream>(0), nullptr);
  EXPECT_EQ(ObjectFromHandle<qxXMLnode>(handle), nullptr);  // not given out for that type
  EXPECT_EQ(HandleToObject(stream), stream);
  stream.reset();
  EXPECT_EQ(ObjectFromHandle<TStream>(handle), nullptr);
  EXPECT_EQ(qxXMLReadNode(handle), nullptr);
}
