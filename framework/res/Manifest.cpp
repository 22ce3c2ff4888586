/*
 * Walks the resource manifest XML and declares each record to the resource manager. AddRes opens
 * the document and hands every "resources" element to ResAddScope, with the element's lower-cased
 * id as the scope. ResAddScope goes through the children in order; a "setdefaults" child changes
 * the path and id prefixes used for the siblings that follow it. Element kinds it does not
 * recognise are skipped.
 */
#include "framework/res/Manifest.h"

#include "framework/core/NumberScan.h"
#include "framework/platform/System.h"
#include "framework/res/ResManager.h"
#include "framework/xml/XMLReader.h"

namespace {

// Used as the default when reading an attribute, to tell an absent attribute apart from an empty
// one, which still replaces the prefix.
const char* const kNone = "#NONE#";

// Unknown names give 0, and the manifest's default "loop" gives 1.
int PlayMode(const std::string& anim) {
  if (anim == "loop") return 1;
  if (anim == "once") return 2;
  if (anim == "pingpong") return 3;
  if (anim == "back") return 4;
  return 0;
}

}  // namespace

void AddRes(const std::string& path) {
  qxXMLnodePtr root = qxReadXML(path, 1);
  if (!root) RuntimeError(path + " not found");
  for (qxXMLnodePtr child = root->firstChild; child; child = qxXMLNextNode(child))
    if (ResLower(child->name) == "resources")
      ResAddScope(child, ResLower(qxXMLAttrValueStr(child, "id", "")));
}

void ResAddScope(const qxXMLnodePtr& node, const std::string& scope) {
  if (!ResManager || !node) return;
  TResManager& manager = *ResManager;
  std::string pathPrefix, idPrefix;  // set by "setdefaults", for this scope only
  for (qxXMLnodePtr child = node->firstChild; child; child = qxXMLNextNode(child)) {
    // Both prefixes come from earlier "setdefaults" siblings in this scope only; a new call starts
    // them empty.
    const std::string path = pathPrefix + qxXMLAttrValueStr(child, "path", "");
    const std::string id = idPrefix + qxXMLAttrValueStr(child, "id", "");
    auto str = [&child](const char* name, const std::string& def) {
      return qxXMLAttrValueStr(child, name, def);
    };
    auto num = [&child](const char* name, int def) { return qxXMLAttrValueInt(child, name, def); };
    const std::string kind = ResLower(child->name);
    if (kind == "setdefaults") {
      const std::string newPath = str("path", kNone);
      const std::string newPrefix = str("idprefix", kNone);
      if (newPath != kNone) pathPrefix = newPath;
      if (newPrefix != kNone) idPrefix = newPrefix;
    } else if (kind == "image") {
      // The mask path also takes the path prefix. Here midhandle is read as text through ScanInt,
      // while animimage reads it as a plain integer.
      manager.ResLoadImage(path, id, scope, ScanInt(str("midhandle", "0")), num("handlex", 0),
                           num("handley", 0), pathPrefix + str("mask", "0"));
    } else if (kind == "imagefont") {
      manager.ResLoadImageFont(path, id, scope, ScanInt(str("size", "12")));
    } else if (kind == "font") {
      manager.ResLoadFont(path, id, scope);
    } else if (kind == "effect") {
      manager.ResLoadEffect(path, id, scope);
    } else if (kind == "sound") {
      manager.ResLoadSound(path, id, num("loop", 0), scope);
    } else if (kind == "animimage") {
      manager.ResLoadAnimImage(path, id, num("width", 0), num("height", 0), num("frames", 0),
                               num("animspeed", -1), num("midhandle", 0), scope,
                               num("handlex", 0), num("handley", 0),
                               PlayMode(ResLower(str("anim", "loop"))), str("perframedelay", ""),
                               num("mirror", 0));
    }
  }
}
