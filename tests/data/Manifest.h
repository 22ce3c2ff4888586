#pragma once
// The records of properties/res.xml as the game declares them: prefixes of SetDefaults
// applied, names compared without regard to case, ids and paths as written.
#include <string>
#include <vector>

struct ManifestRecord {
  std::string scope;  // as written ("General")
  std::string kind;   // lower case: "image", "animimage", "font", "sound", ...
  std::string id;     // full id, with its prefix
  std::string path;   // full relative path, with its prefix
  int width = 0, height = 0, frames = 0;  // animation strips only
  bool mirror = false;                     // the strip is its file's frames turned round
};

std::vector<ManifestRecord> ReadManifest();
// The record of an id (case-insensitive); null when there is none.
const ManifestRecord* FindRecord(const std::vector<ManifestRecord>& records, const std::string& id);
std::string Lower(std::string s);
