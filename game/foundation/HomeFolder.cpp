#include "game/foundation/HomeFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "framework/platform/Files.h"
#include "framework/platform/System.h"

std::string GAME_DATA_PATH;
std::string OptionsFileName;

namespace {

bool gCanSave = false;

// Makes the folder and every missing folder above it.
void CreateDirWithParents(const std::string& folder) {
  std::string path;
  std::size_t start = 0;
  while (start <= folder.size()) {
    std::size_t slash = folder.find('/', start);
    if (slash == std::string::npos) slash = folder.size();
    path = folder.substr(0, slash);
    if (!path.empty() && FileType(path) == FILETYPE_NONE) CreateDir(path);
    start = slash + 1;
  }
}

// A file can be made, written and removed in the folder.
bool CanWriteIn(const std::string& folder) {
  if (FileType(folder) != FILETYPE_DIR) return false;
  std::string probe = folder + ".write-test.XXXXXX";
  int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  const bool wrote = ::write(fd, "x", 1) == 1;
  ::close(fd);
  ::unlink(probe.c_str());
  return wrote;
}

// What the game writes in its folder (options, profiles, a saved game per profile, the write
// check), each through a temporary file that a kill can leave behind.
bool IsOwnFileName(const std::string& name) {
  return name == "options.dat" || name == "saves.dat" || name == "write-test" ||
         (name.size() > 4 && name.ends_with(".sav"));
}

void RemoveLeftoverTemporaryFiles(const std::string& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error) || entry.is_symlink(error)) continue;
    const std::string name = entry.path().filename().string();
    if (IsOwnFileName(TargetOfTemporaryName(name))) RemoveLeftoverTemporaryFile(entry.path().string());
  }
}

void TellCannotSave(const std::string& why) {
  const std::string text = why +
                           " The game runs without saving: options, profiles and games "
                           "will not be kept when it ends.";
  Notify(text, false);
}

}  // namespace

std::string UserFolderFor(const std::string& home) {
  std::string base = home;
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (base.empty()) return {};
  return base + "/.kelvoVantorel/";
}

void PrepareUserFolder() {
  const std::string home = HomeDir();
  GAME_DATA_PATH = UserFolderFor(home);
  gCanSave = false;
  if (GAME_DATA_PATH.empty()) {
    OptionsFileName.clear();
    TellCannotSave(home.empty() ? "Your home folder could not be found."
                                : "Your home folder is the root of the file system.");
    return;
  }
  OptionsFileName = GAME_DATA_PATH + "options.dat";
  // A file standing where the folder should be is left alone.
  if (FileType(GAME_DATA_PATH) == FILETYPE_NONE) CreateDirWithParents(GAME_DATA_PATH);
  gCanSave = CanWriteIn(GAME_DATA_PATH);
  if (gCanSave) RemoveLeftoverTemporaryFiles(GAME_DATA_PATH);
  if (!gCanSave) {
    TellCannotSave("The folder " + GAME_DATA_PATH + " could not be created or written.");
  }
}

bool UserFilesCanBeSaved() { return gCanSave; }
