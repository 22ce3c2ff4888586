#pragma once
// The XML document model: elements (qxXMLnode) with a chain of attributes (qxXMLattr),
// children and siblings; lookup by a slash-separated path; typed attribute readers that
// fall back to the caller's default.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/Values.h"
#include "framework/xml/OZType.h"

class qxXMLnode;
class qxXMLattr;
using qxXMLnodePtr = std::shared_ptr<qxXMLnode>;
using qxXMLattrPtr = std::shared_ptr<qxXMLattr>;

// Class lists: every element and attribute ever made, in creation order.
extern TOZList qxXMLattr_list;
extern TOZList qxXMLnode_list;

// The id of the last read (the millisecond clock when it started); new elements carry it.
extern std::int32_t QXXMLFILEID;

class qxXMLattr : public TOZType {
 public:
  // A new attribute, already appended to qxXMLattr_list.
  static qxXMLattrPtr Create(const std::string& name = "", const std::string& value = "");
  ~qxXMLattr() override;

  std::string name;   // as written, case kept
  std::string value;  // without its quotes
  qxXMLattrPtr next;
  std::weak_ptr<qxXMLnode> node;  // the owning element

  qxXMLattrPtr After() const;
  qxXMLattrPtr Before() const;
  TOZList& ClassList() const override { return qxXMLattr_list; }
};

class qxXMLnode : public TOZType {
 public:
  // A new element, already appended to qxXMLnode_list.
  static qxXMLnodePtr Create();
  ~qxXMLnode() override;

  std::string name;      // as written, case kept
  std::string value;     // text before the first child
  std::string path;      // "/" then each ancestor's name and "/"; the own name not included
  qxXMLattrPtr firstAttr;
  qxXMLattrPtr lastAttr;
  std::int32_t attrCount = 0;
  std::int32_t fileId = 0;
  std::string closeTag;  // the closing tag as the reader met it
  qxXMLnodePtr firstChild;
  qxXMLnodePtr lastChild;
  std::int32_t childCount = 0;
  qxXMLnodePtr nextSibling;
  std::weak_ptr<qxXMLnode> prevSibling;
  std::weak_ptr<qxXMLnode> parent;

  qxXMLnodePtr After() const;
  qxXMLnodePtr Before() const;
  TOZList& ClassList() const override { return qxXMLnode_list; }
};

// ---- Building ------------------------------------------------------------------------
qxXMLnodePtr qxXMLOpenNode(const qxXMLnodePtr& parent, const std::string& name);
// Links a new node as the last child of parent (or makes it top-level) and sets its path.
void qxXMLAddNode(const qxXMLnodePtr& parent, const qxXMLnodePtr& node);
qxXMLnodePtr qxXMLCloseNode(const qxXMLnodePtr& node);  // the node's parent
void qxXMLAddAttr(const qxXMLnodePtr& node, const std::string& name, const std::string& value);

// ---- Navigation and lookup --------------------------------------------------------------
qxXMLnodePtr qxXMLNextNode(const qxXMLnodePtr& node);
qxXMLnodePtr qxXMLPrevNode(const qxXMLnodePtr& node);
// Every segment of path ends with "/"; the first names node or one of its later siblings.
// Names compare without regard to the case of A to Z.
qxXMLnodePtr qxXMLfindNode(const qxXMLnodePtr& node, const std::string& path);
// path relative to node's children ("fire/"); "" gives node itself; a null node, null.
qxXMLnodePtr XMLfindNode2(const qxXMLnodePtr& node, const std::string& path);
qxXMLattrPtr qxXMLFindAttr(const qxXMLnodePtr& node, const std::string& name);

// ---- Attribute readers: node may be null; a missing attribute gives the default ---------
std::string qxXMLAttrValueStr(const qxXMLnodePtr& node, const std::string& name,
                              const std::string& def);
std::int32_t qxXMLAttrValueInt(const qxXMLnodePtr& node, const std::string& name,
                               std::int32_t def);
float qxXMLAttrValueFloat(const qxXMLnodePtr& node, const std::string& name, float def);
// These two also normalise the attribute's text in place (trimmed, runs of blanks made
// one) and return a new object read from its fields 1, 2 (.. 4), which repeat from the
// first when there are fewer; the default object itself when the attribute is missing.
TVector2Ptr qxXMLAttrValueVector2(const qxXMLnodePtr& node, const std::string& name,
                                  const TVector2Ptr& def);
CColorPtr qxXMLAttrValueColor(const qxXMLnodePtr& node, const std::string& name,
                              const CColorPtr& def);

// ---- Short forms ------------------------------------------------------------------------
std::string XMLParam(const qxXMLnodePtr& node, const std::string& name);
std::string XMLParamStr(const qxXMLnodePtr& root, const std::string& path,
                        const std::string& name, const std::string& def);
std::int32_t XMLParamInt(const qxXMLnodePtr& root, const std::string& path,
                         const std::string& name, std::int32_t def);
float XMLParamFloat(const qxXMLnodePtr& root, const std::string& path, const std::string& name,
                    float def);
std::string XMLValue(const qxXMLnodePtr& node, const std::string& path);
std::int32_t XMLValueInt(const qxXMLnodePtr& node, const std::string& path);
// The text read as a number and truncated toward zero: "2.7" gives 2.
std::int32_t XMLValueFloat(const qxXMLnodePtr& node, const std::string& path);
