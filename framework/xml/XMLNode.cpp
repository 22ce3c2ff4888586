/*
 * Builds and queries the element tree that the reader produces. Each element owns its first child
 * and next sibling through strong links, and its attribute chain through firstAttr and next, while
 * parent and previous-sibling links are weak, so the tree has no ownership cycle. Every element
 * and attribute also sits in its class list, which keeps it alive until taken out; once it is
 * released, the destructors free chains iteratively. Lookups walk sibling chains comparing names
 * without regard to ASCII case, and the readers turn a missing node or attribute into the caller's
 * default.
 */
#include "framework/xml/XMLNode.h"

#include <vector>

#include "framework/core/NumberScan.h"
#include "framework/core/StringFields.h"

TOZList qxXMLattr_list;
TOZList qxXMLnode_list;
std::int32_t QXXMLFILEID = 0;

namespace {

// Only A to Z are folded; every other byte compares exactly.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

// Releases a chain linked through `next` one link at a time, so that long chains are not
// torn down by deep recursion. Links that others still hold are left whole.
template <class T, class Take>
void ReleaseIteratively(std::vector<std::shared_ptr<T>>& pending, Take take) {
  while (!pending.empty()) {
    std::shared_ptr<T> item = std::move(pending.back());
    pending.pop_back();
    // A use count of 1 means this vector holds the last reference, so the item's links are moved
    // out before it dies and its own destructor finds nothing to recurse into. An item that is
    // held elsewhere is only dropped here.
    if (item.use_count() == 1) take(*item);
  }
}

}  // namespace

qxXMLattrPtr qxXMLattr::Create(const std::string& name, const std::string& value) {
  auto attr = std::make_shared<qxXMLattr>();
  attr->name = name;
  attr->value = value;
  // The class list now shares ownership, so the attribute lives on until it is taken out of
  // qxXMLattr_list.
  attr->Add(qxXMLattr_list);
  return attr;
}

qxXMLattr::~qxXMLattr() {
  std::vector<qxXMLattrPtr> pending;
  if (next) pending.push_back(std::move(next));
  ReleaseIteratively(pending, [&](qxXMLattr& a) {
    if (a.next) pending.push_back(std::move(a.next));
  });
}

qxXMLattrPtr qxXMLattr::After() const { return std::dynamic_pointer_cast<qxXMLattr>(NextInList()); }
qxXMLattrPtr qxXMLattr::Before() const { return std::dynamic_pointer_cast<qxXMLattr>(PrevInList()); }

qxXMLnodePtr qxXMLnode::Create() {
  auto node = std::make_shared<qxXMLnode>();
  node->Add(qxXMLnode_list);
  return node;
}

qxXMLnode::~qxXMLnode() {
  // Children and following siblings are released iteratively: a deep or long tree must not
  // exhaust the stack when its last holder lets go.
  std::vector<qxXMLnodePtr> pending;
  auto take = [&pending](qxXMLnode& n) {
    // lastChild is dropped first so that, once popped, the last child is held only by its chain
    // link and passes the use-count test.
    n.lastChild.reset();
    n.firstAttr.reset();
    n.lastAttr.reset();
    if (n.firstChild) pending.push_back(std::move(n.firstChild));
    if (n.nextSibling) pending.push_back(std::move(n.nextSibling));
  };
  take(*this);
  ReleaseIteratively(pending, take);
}

qxXMLnodePtr qxXMLnode::After() const { return std::dynamic_pointer_cast<qxXMLnode>(NextInList()); }
qxXMLnodePtr qxXMLnode::Before() const { return std::dynamic_pointer_cast<qxXMLnode>(PrevInList()); }

qxXMLnodePtr qxXMLOpenNode(const qxXMLnodePtr& parent, const std::string& name) {
  qxXMLnodePtr node = qxXMLnode::Create();
  node->name = name;
  node->fileId = QXXMLFILEID;
  qxXMLAddNode(parent, node);
  return node;
}

void qxXMLAddNode(const qxXMLnodePtr& parent, const qxXMLnodePtr& node) {
  if (parent) {
    // childCount, not firstChild, decides whether the chain is empty, so it must stay in step with
    // the links.
    if (parent->childCount == 0) {
      parent->firstChild = node;
    } else {
      parent->lastChild->nextSibling = node;
    }
    node->prevSibling = parent->lastChild;
    parent->lastChild = node;
    ++parent->childCount;
    // Example: a top-level "root" gets path "/"; its child "level" gets "/" + "root" + "/" =
    // "/root/", and a grandchild gets "/root/level/".
    node->path = parent->path + parent->name;
  }
  node->parent = parent;
  node->path += "/";
}

// Null for a top-level element.
qxXMLnodePtr qxXMLCloseNode(const qxXMLnodePtr& node) { return node->parent.lock(); }

void qxXMLAddAttr(const qxXMLnodePtr& node, const std::string& name, const std::string& value) {
  qxXMLattrPtr attr = qxXMLattr::Create(name, value);
  if (node->attrCount == 0) {
    node->firstAttr = attr;
  } else {
    node->lastAttr->next = attr;
  }
  node->lastAttr = attr;
  ++node->attrCount;
  attr->node = node;
}

qxXMLnodePtr qxXMLNextNode(const qxXMLnodePtr& node) { return node->nextSibling; }

qxXMLnodePtr qxXMLPrevNode(const qxXMLnodePtr& node) { return node->prevSibling.lock(); }

qxXMLnodePtr qxXMLfindNode(const qxXMLnodePtr& node, const std::string& path) {
  const std::size_t slash = path.find('/');
  if (slash == std::string::npos) return nullptr;
  const std::string segment = path.substr(0, slash);
  const std::string rest = path.substr(slash + 1);
  // A name match whose subtree lacks the rest of the path does not end the search; later siblings
  // with the same name are tried.
  for (qxXMLnodePtr n = node; n; n = n->nextSibling) {
    if (!EqualNoCase(n->name, segment)) continue;
    if (rest.empty()) return n;
    if (n->firstChild) {
      if (qxXMLnodePtr found = qxXMLfindNode(n->firstChild, rest)) return found;
    }
  }
  return nullptr;
}

qxXMLnodePtr XMLfindNode2(const qxXMLnodePtr& node, const std::string& path) {
  // A file that could not be read gives a null root; its lookups find nothing.
  if (!node) return nullptr;
  // Example: root "Level" with path "fire/" searches for "Level/fire/". The root matches, then its
  // children are searched for "fire/". The path "fire" without the slash leaves a rest with no
  // slash, which finds nothing.
  return qxXMLfindNode(node, node->name + "/" + path);
}

qxXMLattrPtr qxXMLFindAttr(const qxXMLnodePtr& node, const std::string& name) {
  if (!node) return nullptr;
  // When a name repeats, the first attribute of that name wins.
  for (qxXMLattrPtr a = node->firstAttr; a; a = a->next) {
    if (EqualNoCase(a->name, name)) return a;
  }
  return nullptr;
}

std::string qxXMLAttrValueStr(const qxXMLnodePtr& node, const std::string& name,
                              const std::string& def) {
  qxXMLattrPtr a = qxXMLFindAttr(node, name);
  return a ? a->value : def;
}

std::int32_t qxXMLAttrValueInt(const qxXMLnodePtr& node, const std::string& name,
                               std::int32_t def) {
  qxXMLattrPtr a = qxXMLFindAttr(node, name);
  // A present attribute is always scanned, even when its text is not a number; def applies only
  // when it is missing.
  return a ? ScanInt(a->value) : def;
}

float qxXMLAttrValueFloat(const qxXMLnodePtr& node, const std::string& name, float def) {
  qxXMLattrPtr a = qxXMLFindAttr(node, name);
  return a ? ScanFloat(a->value) : def;
}

TVector2Ptr qxXMLAttrValueVector2(const qxXMLnodePtr& node, const std::string& name,
                                  const TVector2Ptr& def) {
  qxXMLattrPtr a = qxXMLFindAttr(node, name);
  if (!a) return def;
  a->value = PrepareString(a->value, " ");
  return Vector2(ScanFloat(GetParam(1, a->value, " ")), ScanFloat(GetParam(2, a->value, " ")));
}

CColorPtr qxXMLAttrValueColor(const qxXMLnodePtr& node, const std::string& name,
                              const CColorPtr& def) {
  qxXMLattrPtr a = qxXMLFindAttr(node, name);
  if (!a) return def;
  a->value = PrepareString(a->value, " ");
  return CColor::Create(ScanInt(GetParam(1, a->value, " ")), ScanInt(GetParam(2, a->value, " ")),
                        ScanInt(GetParam(3, a->value, " ")), ScanInt(GetParam(4, a->value, " ")));
}

std::string XMLParam(const qxXMLnodePtr& node, const std::string& name) {
  return qxXMLAttrValueStr(node, name, "");
}

std::string XMLParamStr(const qxXMLnodePtr& root, const std::string& path,
                        const std::string& name, const std::string& def) {
  qxXMLnodePtr n = XMLfindNode2(root, path);
  // A missing node and a missing attribute both give def.
  return n ? qxXMLAttrValueStr(n, name, def) : def;
}

std::int32_t XMLParamInt(const qxXMLnodePtr& root, const std::string& path,
                         const std::string& name, std::int32_t def) {
  qxXMLnodePtr n = XMLfindNode2(root, path);
  return n ? qxXMLAttrValueInt(n, name, def) : def;
}

float XMLParamFloat(const qxXMLnodePtr& root, const std::string& path, const std::string& name,
                    float def) {
  qxXMLnodePtr n = XMLfindNode2(root, path);
  return n ? qxXMLAttrValueFloat(n, name, def) : def;
}

std::string XMLValue(const qxXMLnodePtr& node, const std::string& path) {
  qxXMLnodePtr n = XMLfindNode2(node, path);
  // Also empty when the path finds nothing, so callers cannot tell a missing element from an empty
  // one.
  return n ? n->value : "";
}

std::int32_t XMLValueInt(const qxXMLnodePtr& node, const std::string& path) {
  return ScanInt(XMLValue(node, path));
}

std::int32_t XMLValueFloat(const qxXMLnodePtr& node, const std::string& path) {
  return TruncInt(ScanFloat(XMLValue(node, path)));
}
