/*
 * Reads properties/res.xml into a flat list of records and finds records by id. Each child of a
 * "resources" element becomes a record, except SetDefaults children, which set the path and id
 * prefixes for the siblings that follow them. Element names and id lookups ignore ASCII case.
 */
#include "Manifest.h"

#include <algorithm>

#include "framework/platform/Embedded.h"
#include "framework/xml/XMLNode.h"
#include "framework/xml/XMLReader.h"

// Only A–Z are folded, by adding 32; other bytes pass through unchanged.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return s;
}

std::vector<ManifestRecord> ReadManifest() {
  RegisterEmbeddedFiles();
  std::vector<ManifestRecord> records;
  qxXMLnodePtr root = qxReadXML("properties/res.xml", 1);
  if (!root) return records;
  for (qxXMLnodePtr scope = root->firstChild; scope; scope = scope->nextSibling) {
    if (Lower(scope->name) != "resources") continue;
    std::string scopeName = qxXMLAttrValueStr(scope, "id", "");
    // Prefixes are declared inside the scope loop, so they reset for each resources element.
    std::string pathPrefix, idPrefix;
    for (qxXMLnodePtr child = scope->firstChild; child; child = child->nextSibling) {
      std::string kind = Lower(child->name);
      if (kind == "setdefaults") {
        // "#NONE#" tells an absent attribute from an empty one: absent keeps the earlier prefix,
        // while path="" clears it.
        std::string path = qxXMLAttrValueStr(child, "path", "#NONE#");
        std::string ids = qxXMLAttrValueStr(child, "idprefix", "#NONE#");
        if (path != "#NONE#") pathPrefix = path;
        if (ids != "#NONE#") idPrefix = ids;
        continue;
      }
      ManifestRecord r;
      r.scope = scopeName;
      r.kind = kind;
      r.id = idPrefix + qxXMLAttrValueStr(child, "id", "");
      r.path = pathPrefix + qxXMLAttrValueStr(child, "path", "");
      r.width = qxXMLAttrValueInt(child, "width", 0);
      r.height = qxXMLAttrValueInt(child, "height", 0);
      r.frames = qxXMLAttrValueInt(child, "frames", 0);
      r.mirror = qxXMLAttrValueInt(child, "mirror", 0) != 0;
      records.push_back(r);
    }
  }
  return records;
}

// Linear scan that returns the first match; the pointer stays valid only while records is
// unchanged.
const ManifestRecord* FindRecord(const std::vector<ManifestRecord>& records, const std::string& id) {
  for (const ManifestRecord& r : records)
    if (Lower(r.id) == Lower(id)) return &r;
  return nullptr;
}
