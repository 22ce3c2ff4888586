#pragma once
// Editing element trees: deleting an element with its subtree, selecting every element
// whose path ends in a given path, and emptying the class lists.
#include <memory>
#include <string>

#include "framework/xml/XMLNode.h"

class qxXMLnodelist;
class qxXMLworklist;
using qxXMLnodelistPtr = std::shared_ptr<qxXMLnodelist>;
using qxXMLworklistPtr = std::shared_ptr<qxXMLworklist>;

// Every selection-result item, until qxXMLDeleteList or XMLReset takes it out.
extern TOZList qxXMLnodelist_list;
// The work list of a running selection; empty between selections.
extern TOZList qxXMLworklist_list;

// One item of a selection result: a doubly linked chain in document order.
class qxXMLnodelist : public TOZType {
 public:
  // A new item, already appended to qxXMLnodelist_list.
  static qxXMLnodelistPtr Create(const qxXMLnodePtr& node = nullptr);
  ~qxXMLnodelist() override;

  qxXMLnodePtr node;
  qxXMLnodelistPtr next;
  std::weak_ptr<qxXMLnodelist> prev;

  qxXMLnodelistPtr After() const;
  qxXMLnodelistPtr Before() const;
  TOZList& ClassList() const override { return qxXMLnodelist_list; }
};

// One element found by a running selection.
class qxXMLworklist : public TOZType {
 public:
  // A new entry, already appended to qxXMLworklist_list.
  static qxXMLworklistPtr Create(const qxXMLnodePtr& node = nullptr);

  qxXMLnodePtr node;

  qxXMLworklistPtr After() const;
  qxXMLworklistPtr Before() const;
  TOZList& ClassList() const override { return qxXMLworklist_list; }
};

// Unlinks node from its parent and siblings and takes it, its subtree and their attributes
// out of the class lists. The element's own fields stay as they are.
void qxXMLDeleteNode(const qxXMLnodePtr& node);
// The first item of the elements, among node, its following siblings and (recurse != 0)
// all their descendants, whose full path (path + name + "/") ends with path, compared
// without regard to case; in document order. Null when none matched or path has no "/".
qxXMLnodelistPtr qxXMLSelectNodes(const qxXMLnodePtr& node, const std::string& path, int recurse);
// The walk behind qxXMLSelectNodes: appends one work-list entry per matching element.
void qxXMLSelectNodesI(const qxXMLnodePtr& node, const std::string& path, int recurse);
// Takes every item of a result out of qxXMLnodelist_list; the items stay linked.
void qxXMLDeleteList(const qxXMLnodelistPtr& first);
// Empties the four class lists; trees that callers hold stay whole.
void XMLReset();
