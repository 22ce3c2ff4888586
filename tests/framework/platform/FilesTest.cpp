/*
 * Exercises the platform file helpers against real temporary folders: splitting a path into
 * folder, name, stem and extension, creating folders, asking a path's type, renaming, deleting,
 * finding the home folder, and the atomic write. The atomic-write tests check that a file is
 * replaced whole, keeps its permissions, and leaves no temporary file behind on success or
 * failure. A leftover temporary file is removed only if it is a plain file that no write still
 * holds. SetAtomicWriteWatch installs a hook that runs during a write so a test can act mid-write,
 * and it must be cleared afterwards.
 */
#include "framework/platform/Files.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace {

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, because the
// stream reads nothing.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is flushed and closed at the end of the statement, so the bytes are on disk
// before the next line runs.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Counts every entry in the folder, hidden names included, so a temporary file left behind pushes
// the count above one.
int EntriesIn(const std::string& dir) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

TEST(Files, PathSplitting) {
  struct Case {
    std::string path, dir, name, noExt, ext;
  };
  // Columns are path, folder, name, path without extension, and extension. The folder never keeps
  // its trailing slash, and an extension is only taken after a dot in the last path part; a
  // trailing dot gives an empty extension but is still stripped.
  const Case cases[] = {
      {"a/b/c.txt", "a/b", "c.txt", "a/b/c", "txt"},
      {"c.txt", "", "c.txt", "c", "txt"},
      {"/home/u/.kelvoVantorel/Anna.sav", "/home/u/.kelvoVantorel", "Anna.sav",
       "/home/u/.kelvoVantorel/Anna", "sav"},
      {"a.b/c", "a.b", "c", "a.b/c", ""},  // a dot in a folder is no extension
      {"x.tar.gz", "", "x.tar.gz", "x.tar", "gz"},
      {"dir/", "dir", "", "dir/", ""},
      {"name.", "", "name.", "name", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    // Labels any failure with the path of the case being checked.
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ExtractDir(c.path), c.dir);
    EXPECT_EQ(StripDir(c.path), c.name);
    EXPECT_EQ(StripExt(c.path), c.noExt);
    EXPECT_EQ(ExtractExt(c.path), c.ext);
  }
}

TEST(Files, FolderFileTypeRenameAndDelete) {
  TempDir dir;
  std::string sub = dir.File("sub");
  EXPECT_EQ(FileType(sub), FILETYPE_NONE);
  EXPECT_TRUE(CreateDir(sub));
  EXPECT_TRUE(CreateDir(sub)) << "an existing folder is fine";
  EXPECT_EQ(FileType(sub), FILETYPE_DIR);
  EXPECT_FALSE(CreateDir(dir.File("missing/deeper"))) << "one level only";

  std::string a = sub + "/a.txt", b = sub + "/b.txt";
  WriteText(a, "new");
  WriteText(b, "old");
  EXPECT_EQ(FileType(a), FILETYPE_FILE);
  EXPECT_FALSE(CreateDir(a)) << "a file is in the way";
  // The rename replaces the existing b, which held "old" and now holds "new". Renaming again fails
  // because a no longer exists.
  EXPECT_TRUE(RenameFile(a, b));
  EXPECT_EQ(FileType(a), FILETYPE_NONE);
  EXPECT_EQ(FileText(b), "new");
  EXPECT_FALSE(RenameFile(a, b));

  EXPECT_FALSE(DeleteFile(sub)) << "folders are not deleted";
  EXPECT_TRUE(DeleteFile(b));
  EXPECT_FALSE(DeleteFile(b));
  EXPECT_EQ(FileType(""), FILETYPE_NONE);
}

class HomeDirTest : public ::testing::Test {
 protected:
  // Records whether HOME was set, and its value, so TearDown can restore the environment exactly
  // for later tests.
  void SetUp() override {
    const char* home = std::getenv("HOME");
    hadHome_ = home != nullptr;
    if (home) savedHome_ = home;
  }
  void TearDown() override {
    if (hadHome_) setenv("HOME", savedHome_.c_str(), 1);
    else unsetenv("HOME");
  }
  bool hadHome_ = false;
  std::string savedHome_;
};

TEST_F(HomeDirTest, PrefersHomeThenTheUserDatabase) {
  setenv("HOME", "/somewhere/else", 1);
  EXPECT_EQ(HomeDir(), "/somewhere/else");
  // The fallback is the home folder from the user database entry for this user, or an empty string
  // when there is no such entry.
  passwd* entry = getpwuid(getuid());
  std::string expected = entry && entry->pw_dir ? entry->pw_dir : "";
  // Both an empty HOME and an unset HOME count as absent and must fall through to the user
  // database.
  for (bool empty : {true, false}) {
    if (empty) setenv("HOME", "", 1);
    else unsetenv("HOME");
    EXPECT_EQ(HomeDir(), expected) << (empty ? "HOME empty" : "HOME unset");
  }
}

TEST(Files, AtomicWriteCreatesAndReplaces) {
  TempDir dir;
  std::string path = dir.File("options.dat");
  // The contents include a zero byte, so the write must use the string's full length rather than
  // stop at the zero.
  EXPECT_TRUE(WriteFileAtomically(path, std::string("a\0b", 3)));
  EXPECT_EQ(FileText(path), std::string("a\0b", 3));
  // The mode is narrowed to owner read and write so the next write can show that the replacement
  // keeps this mode rather than a fresh default.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_TRUE(WriteFileAtomically(path, "second"));
  EXPECT_EQ(FileText(path), "second");
  EXPECT_EQ(std::filesystem::status(path).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
      << "the old file's permissions are kept";
  EXPECT_EQ(EntriesIn(dir.Path()), 1) << "no temporary file is left";
}

TEST(Files, AtomicWriteInTheCurrentFolder) {
  TempDir dir;
  // A bare file name with no folder part makes the temporary file go in the current folder. The
  // current folder is restored before any check, so a failed check does not leave the process
  // somewhere else.
  auto saved = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  bool ok = WriteFileAtomically("plain.dat", "x");
  std::filesystem::current_path(saved);
  EXPECT_TRUE(ok);
  EXPECT_EQ(FileText(dir.File("plain.dat")), "x");
}

TEST(Files, FailedAtomicWriteLeavesTheOldFileUntouched) {
  TempDir dir;
  std::string path = dir.File("saves.dat");
  WriteText(path, "old contents");

  bool ok = true;
  {
    FileSizeLimit limit;  // the write itself fails half-way
    // The test stops here if the limit cannot be set, since the write would then succeed and prove
    // nothing.
    ASSERT_TRUE(limit.Set());
    ok = WriteFileAtomically(path, std::string(100, 'n'));
  }

  EXPECT_FALSE(ok);
  EXPECT_EQ(FileText(path), "old contents");
  EXPECT_EQ(EntriesIn(dir.Path()), 1) << "the temporary file is removed";

  // A missing parent folder fails, and so does a folder used as the target; the folder is still a
  // folder afterwards.
  EXPECT_FALSE(WriteFileAtomically(dir.File("no/such/folder.dat"), "x"));
  EXPECT_FALSE(WriteFileAtomically(dir.Path(), "x")) << "a folder is not replaced";
  EXPECT_EQ(FileType(dir.Path()), FILETYPE_DIR);
}

// Whatever stands under a temporary file's name, only a file that no write holds goes.
TEST(Files, OnlyATemporaryFileNoWriteHoldsIsRemoved) {
  TempDir dir;
  const std::string name = dir.File(".saves.dat.a1B2c3");
  const std::string elsewhere = dir.File("elsewhere");
  struct Case {
    const char* what;
    std::function<void()> make;
    bool removed;
  };
  // Only the first case is a plain file. Nothing, a folder, and a symlink must all be left as they
  // were, and the symlink's target is checked after the loop.
  const Case cases[] = {
      {"a file a killed write left", [&] { WriteText(name, "half"); }, true},
      {"nothing", [] {}, false},
      {"a folder", [&] { std::filesystem::create_directory(name); }, false},
      {"a link to a file",
       [&] {
         WriteText(elsewhere, "mine");
         std::filesystem::create_symlink(elsewhere, name);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder is wiped and remade before each case, so one case's leftovers cannot change the
    // next.
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directory(dir.Path());
    c.make();
    // symlink_status reports a link as a link rather than as what it points to, so the after-check
    // sees exactly what was made.
    const auto before = std::filesystem::symlink_status(name).type();
    EXPECT_EQ(RemoveLeftoverTemporaryFile(name), c.removed);
    EXPECT_EQ(std::filesystem::symlink_status(name).type(),
              c.removed ? std::filesystem::file_type::not_found : before);
  }
  EXPECT_EQ(FileText(elsewhere), "mine") << "a link is never followed";
}

// The lock of a write in progress is met by any other open of its file, so the clean-up
// here finds the file held as a starting game in another process would.
TEST(Files, AWriteInProgressKeepsItsTemporaryFile) {
  TempDir dir;
  const std::string path = dir.File("saves.dat");
  WriteText(path, "old");
  std::string temporary;
  bool removed = true;
  int calls = 0;
  // The watch is called twice during one write. On the second call the temporary file is fully
  // written and still held, so removing it must fail and leave its bytes as they are.
  SetAtomicWriteWatch([&](const std::string& made) {
    if (++calls < 2) return;  // the second call: written, just before the rename
    temporary = made;
    removed = RemoveLeftoverTemporaryFile(made);
    EXPECT_EQ(FileText(made), "new") << "the bytes written are untouched";
  });
  const bool ok = WriteFileAtomically(path, "new");
  // Cleared before the checks, so no later write calls into this lambda, which refers to this
  // test's locals.
  SetAtomicWriteWatch(nullptr);
  EXPECT_EQ(calls, 2);
  // TargetOfTemporaryName maps the temporary file's bare name back to the bare name of the file it
  // will replace.
  EXPECT_EQ(TargetOfTemporaryName(StripDir(temporary)), "saves.dat");
  EXPECT_FALSE(removed);
  EXPECT_TRUE(ok);
  EXPECT_EQ(FileText(path), "new");
  // Only saves.dat remains, because the rename used up the temporary file.
  EXPECT_EQ(EntriesIn(dir.Path()), 1);
}

}  // namespace
