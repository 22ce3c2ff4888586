#pragma once
// Every GL call this test program makes, watched: the GL functions the framework calls are
// wrapped at link time (the list is in GlWatch.cpp; tests/CMakeLists.txt reads the names from
// it), and the entry points it loads through SDL are handed out wrapped. Once armed, each call
// writes a line naming it to standard output, and nothing else changes.
#include <string>
#include <vector>

namespace gl_watch {

// What starts each line about a call made once armed.
inline constexpr const char* kCallLine = "GL call after the end began: ";
// The line Arm writes.
inline constexpr const char* kArmedLine = "the end began";
// What starts a line about an entry point loaded through SDL that is not watched.
inline constexpr const char* kUnwatchedLine = "GL entry point not watched: ";

// From now on every GL call writes its line. A process whose end then hangs in the driver is
// ended by an alarm after a minute.
void Arm();
// The GL functions watched, by name.
std::vector<std::string> Watched();

}  // namespace gl_watch
