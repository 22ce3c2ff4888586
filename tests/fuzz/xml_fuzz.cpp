// The XML reader on any bytes, then lookups and typed readers on what it built.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/platform/Stream.h"
#include "framework/xml/ObjectHandles.h"
#include "framework/xml/XMLReader.h"

namespace {

void Visit(const qxXMLnodePtr& root, const qxXMLnodePtr& node, int depth) {
  std::string path;
  for (qxXMLnodePtr n = node; n && depth < 64; n = n->nextSibling) {
    for (qxXMLattrPtr a = n->firstAttr; a; a = a->next) {
      qxXMLAttrValueInt(n, a->name, 0);
      qxXMLAttrValueFloat(n, a->name, 0);
      qxXMLAttrValueVector2(n, a->name, nullptr);
      qxXMLAttrValueColor(n, a->name, nullptr);
    }
    qxXMLfindNode(root, n->path.substr(1) + n->name + "/");
    XMLValueFloat(n, "");
    Visit(root, n->firstChild, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TStreamPtr stream = CreateMemoryStream(std::vector<std::uint8_t>(data, data + size));
  qxXMLnodePtr root = qxXMLReadNode(HandleFromObject(stream));
  if (root) Visit(root, root, 0);
  // The class lists keep every element; let go of this input's.
  qxXMLnode_list.Clear();
  qxXMLattr_list.Clear();
  return 0;
}
