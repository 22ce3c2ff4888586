#include "framework/xml/XMLWriter.h"

#include <vector>

#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "framework/xml/ObjectHandles.h"

namespace {

std::string LowerAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return s;
}

// The start tag (with the text) and, unless the tag closes itself, the closing line.
// Appended piece by piece: GCC 12 at -O3 misreports the chained `"<" + name + ...` form as
// overlapping copies (-Wrestrict).
void TagLines(const qxXMLnode& node, std::string& start, std::string& closing) {
  start.assign(1, '<');
  start.append(node.name);
  for (qxXMLattrPtr a = node.firstAttr; a; a = a->next) {
    start.push_back(' ');
    start.append(LowerAscii(a->name));
    start.append("=\"");
    start.append(a->value);
    start.push_back('"');
  }
  if (node.value.empty() && node.childCount == 0) {
    start.append("/>");
    closing.clear();
  } else {
    start.push_back('>');
    start.append(node.value);
    closing.assign("</");
    closing.append(node.name);
    closing.push_back('>');
  }
}

}  // namespace

std::string qxXMLCleanStr(const std::string& s) {
  std::string clean;
  clean.reserve(s.size());
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 32) clean += c;
  }
  return clean;
}

void qxXMLWriteNode(int file, const qxXMLnodePtr& node, const std::string& indent) {
  TStreamPtr stream = ObjectFromHandle<TStream>(file);
  if (!stream || !node) return;
  // Depth first with a stack of its own, so a deep tree cannot exhaust the call stack.
  struct Open {
    std::string indent, closing;
    qxXMLnodePtr nextChild;
  };
  std::vector<Open> open;
  auto start = [&](const qxXMLnodePtr& n, const std::string& in) {
    std::string line, closing;
    TagLines(*n, line, closing);
    stream->WriteLine(qxXMLCleanStr(in + line));
    open.push_back({in, closing, n->firstChild});
  };
  start(node, indent);
  while (!open.empty()) {
    Open& top = open.back();
    if (qxXMLnodePtr child = top.nextChild) {
      top.nextChild = child->nextSibling;
      start(child, top.indent + "  ");
      continue;
    }
    if (!top.closing.empty()) stream->WriteLine(qxXMLCleanStr(top.indent + top.closing));
    open.pop_back();
  }
}

void qxWriteXML(const std::string& path, const qxXMLnodePtr& root) {
  TStreamPtr stream = WriteStream(path);
  if (!stream) {
    DebugLog("qxWriteXML: could not open " + path);
    return;
  }
  stream->WriteLine("<?xml version=\"1.0\" ?>");
  qxXMLWriteNode(HandleFromObject(stream), root, "");
  stream->Close();
}
