#pragma once
// File-system helpers. Paths use '/'.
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
// renamed over `path`. On failure the old file is untouched and false is returned.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);
// The name a kill during WriteFileAtomically can leave behind is "." + the file's name + "."
// + six letters or digits; for such a name this gives the file's name, else "".
std::string TargetOfTemporaryName(const std::string& fileName);
