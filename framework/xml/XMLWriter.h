#pragma once
// Writes an element tree as XML lines: the top element in the first column, each level two
// spaces further in, attributes double-quoted with lower-case names, an element's text on
// its start tag's line and its closing tag on a line of its own. Nothing is escaped, and
// control characters are dropped from every line. Lines end with CR LF.
#include <string>

#include "framework/xml/XMLNode.h"

// Writes the declaration and the tree under root to the disk file path (as given).
// Nothing is written when the file cannot be opened.
void qxWriteXML(const std::string& path, const qxXMLnodePtr& root);
// Writes node, its subtree and its closing tag to the stream behind the handle
// (ObjectHandles.h), every line starting with indent.
void qxXMLWriteNode(int file, const qxXMLnodePtr& node, const std::string& indent);
// s without its characters below 32.
std::string qxXMLCleanStr(const std::string& s);
