#pragma once
#include <string>
#include <vector>

#include "framework/platform/Stream.h"
#include "framework/xml/ObjectHandles.h"
#include "framework/xml/XMLReader.h"

// Reads a document from text, as qxReadXML reads a file.
inline qxXMLnodePtr Parse(const std::string& text) {
  TStreamPtr stream = CreateMemoryStream(std::vector<std::uint8_t>(text.begin(), text.end()));
  return qxXMLReadNode(HandleFromObject(stream));
}
