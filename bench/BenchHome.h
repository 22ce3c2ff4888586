// A temporary home for a benchmark (or the folder VANTOREL_BENCH_HOME names) holding one
// profile, so start-up goes straight to the main menu instead of asking for a name.
#pragma once

#include <cstdlib>
#include <string>

#include "framework/platform/Files.h"
#include "game/foundation/HomeFolder.h"
#include "game/screens/Profiles.h"

inline bool PrepareBenchHome() {
  std::string home;
  if (const char* given = std::getenv("VANTOREL_BENCH_HOME")) {
    home = given;
  } else {
    char folder[] = "/tmp/vantorel-bench-XXXXXX";
    if (!mkdtemp(folder)) return false;
    home = folder;
  }
  setenv("HOME", home.c_str(), 1);
  PrepareUserFolder();
  if (!UserFilesCanBeSaved()) return false;
  CProfileManager profiles;
  if (FileType(profiles.DataFileName) == FILETYPE_FILE) return true;
  profiles.profiles.push_back(CProfile::Create("bench"));
  profiles.current = profiles.profiles.back();
  return profiles.WriteProfiles();
}
