#include "framework/platform/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

int FileType(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return FILETYPE_NONE;
  if (S_ISREG(info.st_mode)) return FILETYPE_FILE;
  if (S_ISDIR(info.st_mode)) return FILETYPE_DIR;
  return FILETYPE_NONE;
}

bool CreateDir(const std::string& path) {
  if (path.empty()) return false;
  if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
  return FileType(path) == FILETYPE_DIR;
}

bool RenameFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool DeleteFile(const std::string& path) {
  return FileType(path) == FILETYPE_FILE && ::unlink(path.c_str()) == 0;
}

namespace {

std::size_t NameStart(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// Position of the extension's dot, or npos when the file name has none.
std::size_t ExtDot(const std::string& path) {
  std::size_t dot = path.rfind('.');
  return dot == std::string::npos || dot < NameStart(path) ? std::string::npos : dot;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string ExtractDir(const std::string& path) {
  std::size_t start = NameStart(path);
  return start == 0 ? std::string() : path.substr(0, start - 1);
}

std::string StripDir(const std::string& path) { return path.substr(NameStart(path)); }

std::string StripExt(const std::string& path) {
  std::size_t dot = ExtDot(path);
  return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string ExtractExt(const std::string& path) {
  std::size_t dot = ExtDot(path);
  return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string HomeDir() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir)
    return found->pw_dir;
  return {};
}

namespace {

const std::string kTemporarySuffix = ".XXXXXX";  // mkstemp's letters or digits

std::function<void(const std::string&)> gWriteWatch;

void Watch(const std::string& temporary) {
  if (gWriteWatch) gWriteWatch(temporary);
}

// Makes a temporary file from `pattern` and holds it. A starting game may remove the file
// between its making and the lock; the held file then has no name left and another is made.
int MakeHeldTemporary(const std::string& pattern, std::string& temporary) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    temporary = pattern;
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return -1;
    Watch(temporary);
    // Only a start-up clean-up holds the lock besides, and that for a moment. Where the file
    // system has no locks the write goes on without.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_nlink > 0) return fd;
    ::close(fd);
  }
  return -1;
}

}  // namespace

std::string TargetOfTemporaryName(const std::string& fileName) {
  const std::size_t length = kTemporarySuffix.size();
  if (fileName.size() < length + 2 || fileName[0] != '.') return {};
  const std::size_t dot = fileName.size() - length;
  if (fileName[dot] != '.') return {};
  for (std::size_t i = dot + 1; i < fileName.size(); ++i) {
    const char c = fileName[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return {};
  }
  return fileName.substr(1, dot - 1);
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
  if (path.empty() || FileType(path) == FILETYPE_DIR) return false;
  // The folder as written in the path: "" (current folder), "/" or "a/b/".
  std::string folder = path.substr(0, NameStart(path));
  std::string temp;
  int fd = MakeHeldTemporary(folder + "." + StripDir(path) + kTemporarySuffix, temp);
  if (fd < 0) return false;
  // Keep the old file's permissions; a new file gets the usual rw-r--r--.
  struct stat old {};
  ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (ok) Watch(temp);
  // The file is closed only after the rename: closing lets go of the lock, and a game
  // starting then would take the file for a killed write's. The fsync has already told
  // whether the bytes reached the disk.
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  ::close(fd);
  if (!ok) return false;
  // Make the rename itself durable.
  int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

bool RemoveLeftoverTemporaryFile(const std::string& path) {
  // Never through a link, and never waiting on a pipe that stands under such a name.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool removed = false;
  struct stat held {}, named {};
  // The lock is free only when no write holds the file, and while it is held here no write
  // can take the file up. The name must still be this file's: its write may have renamed it
  // between the open and the lock.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
      ::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
      named.st_ino == held.st_ino)
    removed = ::unlink(path.c_str()) == 0;
  ::close(fd);
  return removed;
}

void SetAtomicWriteWatch(std::function<void(const std::string& temporary)> watch) {
  gWriteWatch = std::move(watch);
}
