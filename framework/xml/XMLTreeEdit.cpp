/*
 * Deletes element subtrees and runs path selections over qxXMLnode trees, keeping the class lists
 * in step. A selection first walks the tree in qxXMLSelectNodesI, which files each match as a
 * qxXMLworklist entry. qxXMLSelectNodes then drains that work list, in order, into a new doubly
 * linked chain of qxXMLnodelist items. Those items stay on qxXMLnodelist_list until
 * qxXMLDeleteList or XMLReset takes them out. Deletion and selection both walk with a stack of
 * their own instead of recursing.
 */
#include "framework/xml/XMLTreeEdit.h"

#include <vector>

TOZList qxXMLnodelist_list;
TOZList qxXMLworklist_list;

namespace {

// Compares the last tail.size() characters of full with tail, folding only ASCII A-Z. An empty
// tail always matches, and "Root/Item/" ends with "item/".
bool EndsWithNoCase(const std::string& full, const std::string& tail) {
  if (tail.size() > full.size()) return false;
  const std::size_t from = full.size() - tail.size();
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char a = full[from + i], b = tail[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + 32);
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b + 32);
    if (a != b) return false;
  }
  return true;
}

// Takes one element (whose children are gone already) out of its parent's chain and out
// of the class lists, with its attributes.
void Unlink(const qxXMLnodePtr& node) {
  // Each attribute leaves its class list, but firstAttr and the attributes' next links are left as
  // they are.
  for (qxXMLattrPtr a = node->firstAttr; a; a = a->next) a->Remove();
  // An element whose parent is gone or was never set skips the sibling repair and only leaves its
  // class list.
  if (qxXMLnodePtr parent = node->parent.lock()) {
    --parent->childCount;
    qxXMLnodePtr prev = node->prevSibling.lock();
    // The node's own prevSibling and nextSibling are not cleared, so it still points at its old
    // neighbours.
    if (prev) prev->nextSibling = node->nextSibling;
    if (node->nextSibling) node->nextSibling->prevSibling = node->prevSibling;
    if (parent->firstChild == node) parent->firstChild = node->nextSibling;
    if (parent->lastChild == node) parent->lastChild = prev;
  }
  node->Remove();
}

}  // namespace

qxXMLnodelistPtr qxXMLnodelist::Create(const qxXMLnodePtr& node) {
  auto item = std::make_shared<qxXMLnodelist>();
  item->node = node;
  item->Add(qxXMLnodelist_list);
  return item;
}

qxXMLnodelist::~qxXMLnodelist() {
  // A long result goes one item at a time, not by a chain of nested destructors.
  qxXMLnodelistPtr rest = std::move(next);
  while (rest && rest.use_count() == 1) rest = std::move(rest->next);
}

qxXMLnodelistPtr qxXMLnodelist::After() const {
  // The class-list neighbour cast to this type, so the result is null when that neighbour is not a
  // qxXMLnodelist.
  return std::dynamic_pointer_cast<qxXMLnodelist>(NextInList());
}
qxXMLnodelistPtr qxXMLnodelist::Before() const {
  return std::dynamic_pointer_cast<qxXMLnodelist>(PrevInList());
}

qxXMLworklistPtr qxXMLworklist::Create(const qxXMLnodePtr& node) {
  auto entry = std::make_shared<qxXMLworklist>();
  entry->node = node;
  entry->Add(qxXMLworklist_list);
  return entry;
}

qxXMLworklistPtr qxXMLworklist::After() const {
  return std::dynamic_pointer_cast<qxXMLworklist>(NextInList());
}
qxXMLworklistPtr qxXMLworklist::Before() const {
  return std::dynamic_pointer_cast<qxXMLworklist>(PrevInList());
}

void qxXMLDeleteNode(const qxXMLnodePtr& node) {
  if (!node) return;
  // Children before their parent, each child's next sibling taken before it goes; with a
  // stack of our own so a deep tree cannot exhaust the call stack.
  struct Pending {
    qxXMLnodePtr node, nextChild;
  };
  // An element is unlinked only once its nextChild is null, which is after all of its descendants.
  std::vector<Pending> pending{{node, node->firstChild}};
  while (!pending.empty()) {
    Pending& top = pending.back();
    if (qxXMLnodePtr child = top.nextChild) {
      top.nextChild = child->nextSibling;
      pending.push_back({child, child->firstChild});
      continue;
    }
    // Moved out before pop_back, because top refers into the vector and is no longer valid once
    // the entry is gone.
    qxXMLnodePtr done = std::move(top.node);
    pending.pop_back();
    Unlink(done);
  }
}

void qxXMLSelectNodesI(const qxXMLnodePtr& node, const std::string& path, int recurse) {
  // Every full path ends in '/', so a path without one could never match.
  if (path.find('/') == std::string::npos) return;
  // Document order: an element, then its descendants, then its next sibling.
  std::vector<qxXMLnodePtr> pending;
  if (node) pending.push_back(node);
  while (!pending.empty()) {
    qxXMLnodePtr n = std::move(pending.back());
    pending.pop_back();
    // With path "root/" and name "item" the full path is "root/item/", which matches "item/" and
    // also "ROOT/ITEM/".
    if (EndsWithNoCase(n->path + n->name + "/", path)) qxXMLworklist::Create(n);
    // The sibling is pushed before the child, so the child pops first. The starting node's own
    // siblings are walked even when recurse is 0.
    if (n->nextSibling) pending.push_back(n->nextSibling);
    if (n->firstChild && recurse != 0) pending.push_back(n->firstChild);
  }
}

qxXMLnodelistPtr qxXMLSelectNodes(const qxXMLnodePtr& node, const std::string& path, int recurse) {
  qxXMLSelectNodesI(node, path, recurse);
  qxXMLnodelistPtr first, last;
  // Takes entries from the front until the list is empty, so any entry already on the work list
  // also lands in this result.
  while (TOZTypePtr entry = qxXMLworklist_list.First()) {
    auto work = std::static_pointer_cast<qxXMLworklist>(entry);
    qxXMLnodelistPtr item = qxXMLnodelist::Create(work->node);
    if (last) {
      last->next = item;
      // prev is weak, so the chain is owned only forward from first.
      item->prev = last;
    } else {
      first = item;
    }
    last = item;
    work->Remove();
  }
  return first;
}

void qxXMLDeleteList(const qxXMLnodelistPtr& first) {
  // next is read before Remove, and the items' next and prev links are left intact.
  for (qxXMLnodelistPtr item = first; item;) {
    qxXMLnodelistPtr next = item->next;
    item->Remove();
    item = next;
  }
}

void XMLReset() {
  qxXMLattr_list.Clear();
  qxXMLnode_list.Clear();
  qxXMLworklist_list.Clear();
  qxXMLnodelist_list.Clear();
}
