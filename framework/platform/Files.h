#pragma once
// File-system helpers. Paths use '/'.
#include <functional>
#include <string>

enum { FILETYPE_NONE = 0, FILETYPE_FILE = 1, FILETYPE_DIR = 2 };

int FileType(const std::string& path);
bool CreateDir(const std::string& path);              // one level; true if it exists after
bool RenameFile(const std::string& from, const std::string& to);  // replaces `to`
bool DeleteFile(const std::string& path);
std::string ExtractDir(const std::string& path);   // "a/b/c.txt" -> "a/b"
std::string StripDir(const std::string& path);     // "a/b/c.txt" -> "c.txt"
std::string StripExt(const std::string& path);     // "a/b/c.txt" -> "a/b/c"
std::string ExtractExt(const std::string& path);   // "a/b/c.txt" -> "txt"
// $HOME, else the user database entry; "" when neither answers.
std::string HomeDir();
// Writes a whole file safely: to a temporary file in the same folder, flushed, then
// renamed over `path`. On failure the old file is untouched and false is returned. The
// write holds an exclusive lock (flock) on its temporary file until the rename, so another
// process can tell a file being written from one a killed write left behind.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);
// The name a kill during WriteFileAtomically can leave behind is "." + the file's name + "."
// + six letters or digits; for such a name this gives the file's name, else "".
std::string TargetOfTemporaryName(const std::string& fileName);
// Removes a temporary file that no write holds any more (a killed write's); one that a
// running write holds, in this process or another, stays. True when it was removed.
bool RemoveLeftoverTemporaryFile(const std::string& path);
// Tests pause a write here: called with the temporary file's path once it is made (before
// the write holds it) and again once it is written, just before the rename. Null: no call.
void SetAtomicWriteWatch(std::function<void(const std::string& temporary)> watch);
