/*
 * Tests element removal, path selection into chains of result items, and XMLReset of the global
 * class lists. ChildNames and Selected walk each chain forward and check every back link on the
 * way, so a test that compares names also proves that prev links, counts and lastChild agree.
 * Deleting an element unlinks it from its parent and siblings and drops it, its subtree and their
 * attributes from the class lists, but leaves the element's own parent and next links as they
 * were. Each selection is freed with qxXMLDeleteList, and the work list is expected to be empty
 * between selections.
 */
#include "framework/xml/XMLTreeEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParseText.h"

namespace {

// The names of an element's children along nextSibling, checked against the back links.
std::vector<std::string> ChildNames(const qxXMLnodePtr& parent) {
  std::vector<std::string> names;
  qxXMLnodePtr prev;
  for (qxXMLnodePtr c = parent->firstChild; c; c = c->nextSibling) {
    EXPECT_EQ(c->prevSibling.lock(), prev) << c->name;
    names.push_back(c->name);
    prev = c;
  }
  // After the walk, prev is the last child, so it must equal lastChild, and the names counted must
  // equal childCount.
  EXPECT_EQ(parent->lastChild, prev);
  EXPECT_EQ(parent->childCount, static_cast<int>(names.size()));
  return names;
}

// Indexes 0, 1 and 2 remove the first, a middle and the last child, each from a fresh tree.
TEST(XMLDeleteNode, UnlinksTheElementFromItsParentAndSiblings) {
  struct Case {
    int remove;
    std::vector<std::string> left;
  };
  const std::vector<Case> cases = {
      {0, {"b", "c"}}, {1, {"a", "c"}}, {2, {"a", "b"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remove);
    qxXMLnodePtr top = Parse("<top><a/><b/><c/></top>");
    qxXMLnodePtr gone = top->firstChild;
    for (int i = 0; i < c.remove; ++i) gone = gone->nextSibling;
    // Saved beforehand to show that deletion leaves the removed element's own nextSibling
    // unchanged.
    const qxXMLnodePtr formerNext = gone->nextSibling;
    qxXMLDeleteNode(gone);
    EXPECT_EQ(ChildNames(top), c.left);
    EXPECT_EQ(gone->parent.lock(), top) << "the deleted element keeps its own fields";
    EXPECT_EQ(gone->nextSibling, formerNext);
  }
}

TEST(XMLDeleteNode, OnlyChildLeavesTheParentEmpty) {
  qxXMLnodePtr top = Parse("<top><only/></top>");
  qxXMLDeleteNode(top->firstChild);
  EXPECT_EQ(top->firstChild, nullptr);
  EXPECT_EQ(top->lastChild, nullptr);
  EXPECT_EQ(top->childCount, 0);
}

TEST(XMLDeleteNode, SubtreeAndAttributesLeaveTheClassLists) {
  qxXMLnodePtr top = Parse(
      "<top keep=\"1\"><row a=\"1\" b=\"2\"><cell c=\"3\"><deep/></cell><cell/></row>"
      "<other o=\"4\"/></top>");
  qxXMLnodePtr row = top->firstChild;
  // Holding these pointers keeps the objects alive, so their addresses can still be looked up in
  // the lists after deletion.
  std::vector<qxXMLnodePtr> gone = {row, row->firstChild, row->firstChild->firstChild,
                                    row->lastChild};
  std::vector<qxXMLattrPtr> goneAttrs = {row->firstAttr, row->lastAttr,
                                         row->firstChild->firstAttr};
  qxXMLDeleteNode(row);
  for (const qxXMLnodePtr& n : gone) EXPECT_FALSE(qxXMLnode_list.Contains(n.get())) << n->name;
  for (const qxXMLattrPtr& a : goneAttrs)
    EXPECT_FALSE(qxXMLattr_list.Contains(a.get())) << a->name;
  // Every element in the subtree loses its children, while the parent and sibling pointers of the
  // removed element stay.
  EXPECT_EQ(row->childCount, 0) << "its children were unlinked from it one by one";
  EXPECT_EQ(ChildNames(top), std::vector<std::string>{"other"});
  // The rest of the tree and its attributes stay listed.
  EXPECT_TRUE(qxXMLnode_list.Contains(top.get()));
  EXPECT_TRUE(qxXMLnode_list.Contains(top->firstChild.get()));
  EXPECT_TRUE(qxXMLattr_list.Contains(top->firstAttr.get()));
  EXPECT_TRUE(qxXMLattr_list.Contains(top->firstChild->firstAttr.get()));
}

TEST(XMLDeleteNode, TopElementOnlyLeavesTheLists) {
  qxXMLnodePtr top = Parse("<top><a/></top>");
  qxXMLDeleteNode(top);
  EXPECT_FALSE(qxXMLnode_list.Contains(top.get()));
  EXPECT_EQ(top->parent.lock(), nullptr);
}

// Every selected element's "id", in result order, checking the chain's back links.
std::string Selected(const qxXMLnodelistPtr& first) {
  // A missing id shows as "?"; each item must also still be on qxXMLnodelist_list.
  std::string ids;
  qxXMLnodelistPtr prev;
  for (qxXMLnodelistPtr item = first; item; item = item->next) {
    EXPECT_EQ(item->prev.lock(), prev);
    EXPECT_TRUE(qxXMLnodelist_list.Contains(item.get()));
    ids += (ids.empty() ? "" : " ") + qxXMLAttrValueStr(item->node, "id", "?");
    prev = item;
  }
  return ids;
}

// With a leading slash, the path must match whole trailing segments of an element's path and name,
// whatever the case; without it, "level/" also matches "sublevel/". With recurse 0, only the given
// element and its later siblings are looked at, with no descent. With recurse 1, the whole subtree
// is searched in document order, as "/" shows.
TEST(XMLSelectNodes, SelectsElementsWhosePathEndsInThePath) {
  qxXMLnodePtr top = Parse(
      "<data id=\"data\">"
      "<level id=\"a\"><row id=\"r\"/></level>"
      "<level id=\"b\"><sublevel id=\"s\"/></level>"
      "<LEVEL id=\"c\"/>"
      "<extra id=\"x\"><level id=\"d\"/></extra>"
      "</data>");
  ASSERT_NE(top, nullptr);
  const qxXMLnodePtr firstLevel = top->firstChild;
  struct Case {
    qxXMLnodePtr from;
    std::string path;
    int recurse;
    std::string ids;
  };
  const std::vector<Case> cases = {
      {top, "/level/", 1, "a b c d"},
      {top, "/Level/", 1, "a b c d"},
      {top, "level/", 1, "a b s c d"},  // without the leading slash, names ending in level
      {top, "/data/level/", 1, "a b c"},
      {top, "/level/row/", 1, "r"},
      {top, "/", 1, "data a r b s c x d"},
      {top, "/data/", 1, "data"},
      {top, "/more/data/", 1, ""},  // longer than any full path
      {top, "level", 1, ""},        // no slash: nothing
      {top, "/level/", 0, ""},      // only the top element is looked at
      {firstLevel, "/level/", 0, "a b c"},
      {firstLevel, "/", 0, "a b c x"},
      {nullptr, "/level/", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " recurse " + std::to_string(c.recurse));
    qxXMLnodelistPtr first = qxXMLSelectNodes(c.from, c.path, c.recurse);
    // The result is null exactly when nothing matched.
    EXPECT_EQ(first == nullptr, c.ids.empty());
    EXPECT_EQ(Selected(first), c.ids);
    EXPECT_TRUE(qxXMLworklist_list.Empty()) << "the work list is empty between selections";
    qxXMLDeleteList(first);
  }
}

// qxXMLDeleteList takes the items off qxXMLnodelist_list but keeps their next links, and it leaves
// the selected elements in the tree.
TEST(XMLSelectNodes, DeleteListTakesTheItemsOutAndLeavesTheElements) {
  qxXMLnodePtr top = Parse("<data><row id=\"1\"/><row id=\"2\"/></data>");
  const std::size_t before = qxXMLnodelist_list.Count();
  qxXMLnodelistPtr first = qxXMLSelectNodes(top, "/row/", 1);
  EXPECT_EQ(qxXMLnodelist_list.Count(), before + 2);
  qxXMLDeleteList(first);
  EXPECT_EQ(qxXMLnodelist_list.Count(), before);
  ASSERT_NE(first->next, nullptr) << "the items stay linked";
  EXPECT_EQ(first->next->node, top->lastChild);
  EXPECT_TRUE(qxXMLnode_list.Contains(top->firstChild.get()));
  EXPECT_EQ(top->childCount, 2);
  // A null chain is accepted.
  qxXMLDeleteList(nullptr);
}

// XMLReset empties all four class lists. Trees, attributes and result items stay whole for as long
// as the test holds pointers to them.
TEST(XMLReset, EmptiesTheClassListsButKeepsHeldTreesWhole) {
  qxXMLnodePtr top = Parse("<data a=\"1\"><row id=\"1\"/><row id=\"2\"/></data>");
  qxXMLnodelistPtr first = qxXMLSelectNodes(top, "/row/", 1);
  // A work item is made directly, so the reset has one to clear.
  qxXMLworklist::Create(top);
  XMLReset();
  EXPECT_TRUE(qxXMLattr_list.Empty());
  EXPECT_TRUE(qxXMLnode_list.Empty());
  EXPECT_TRUE(qxXMLworklist_list.Empty());
  EXPECT_TRUE(qxXMLnodelist_list.Empty());
  EXPECT_EQ(ChildNames(top), (std::vector<std::string>{"row", "row"}));
  EXPECT_EQ(qxXMLAttrValueStr(top, "a", ""), "1");
  EXPECT_EQ(first->next->node, top->lastChild);

  // After the reset, the list no longer holds this element, so Remove has nothing to take out.
  top->firstChild->Remove();  // changes nothing now
  qxXMLnodePtr fresh = qxXMLOpenNode(nullptr, "new");
  // New objects go into the emptied list as before.
  EXPECT_EQ(qxXMLnode_list.Count(), 1u);
  EXPECT_EQ(qxXMLnode_list.First(), fresh);
}

}  // namespace
