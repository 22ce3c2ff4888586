/*
 * Tests the player's folder. UserFolderFor maps a home path to its hidden ".kelvoVantorel/"
 * folder. PrepareUserFolder sets GAME_DATA_PATH and OptionsFileName, creates the folder, checks
 * that files can be written there and removes the game's leftover temporary files. It reports
 * problems through notices that FakeNotice captures. Each test runs under a TempHome, and one test
 * forks a second writer to race the clean-up against WriteFileAtomically.
 */
#include "game/foundation/HomeFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "TempHome.h"
#include "framework/platform/Files.h"
#include "support/FakeNotice.h"

TEST(UserFolderFor, IsTheHiddenFolderUnderHomeAndNeverTheRoot) {
  struct Case {
    const char* home;
    const char* folder;
  };
  // Trailing slashes collapse to one. An empty home, or one made only of slashes, gives an empty
  // folder, meaning no folder is used.
  const Case cases[] = {
      {"/home/ada", "/home/ada/.kelvoVantorel/"},
      {"/home/ada/", "/home/ada/.kelvoVantorel/"},
      {"/home/ada//", "/home/ada/.kelvoVantorel/"},
      {"relative", "relative/.kelvoVantorel/"},
      {"", ""},
      {"/", ""},
      {"///", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UserFolderFor(c.home), c.folder) << '"' << c.home << '"';
}

TEST(PrepareUserFolder, CreatesTheFolderWithMissingParents) {
  // The home path itself does not exist yet, so the folder has to be made along with every missing
  // parent.
  TempHome home("not/yet/there");
  FakeNotice notice;
  PrepareUserFolder();
  EXPECT_EQ(GAME_DATA_PATH, home.UserFolder());
  EXPECT_EQ(OptionsFileName, home.UserFolder() + "options.dat");
  EXPECT_EQ(FileType(GAME_DATA_PATH), FILETYPE_DIR);
  EXPECT_TRUE(UserFilesCanBeSaved());
  EXPECT_TRUE(notice.notices.empty());
  // The write check leaves nothing behind.
  EXPECT_TRUE(std::filesystem::is_empty(GAME_DATA_PATH));
}

TEST(PrepareUserFolder, RemovesTheGamesLeftoverTemporaryFilesAndNothingElse) {
  TempHome home;
  const std::string folder = home.UserFolder();
  ASSERT_TRUE(std::filesystem::create_directories(folder));
  // A leftover is a dot, the name of options.dat, saves.dat or a named .sav, another dot and six
  // letters or digits. Every kept name breaks one part of that pattern.
  const char* leftovers[] = {".options.dat.a1B2c3", ".saves.dat.XyZ789", ".Ada%20Lovelace.sav.q0Q0q0",
                             ".write-test.000000"};
  const char* kept[] = {
      "options.dat",        "saves.dat",         "Ada.sav",          "saves.dat.bad",
      ".options.dat.a1B2c",  // five letters: not mkstemp's
      ".options.dat.a1B2c!", ".notes.txt.a1B2c3",  // another program's
      "options.dat.a1B2c3",  // no leading dot
      ".sav.abcdef",         // a saved game needs a name
  };
  for (const char* name : leftovers) std::ofstream(folder + name) << "half";
  for (const char* name : kept) std::ofstream(folder + name) << "mine";
  // This folder matches the pattern yet must survive, because only files are removed.
  std::filesystem::create_directory(folder + ".saves.dat.dir123");
  FakeNotice notice;
  PrepareUserFolder();
  ASSERT_TRUE(UserFilesCanBeSaved());
  for (const char* name : leftovers) EXPECT_EQ(FileType(folder + name), FILETYPE_NONE) << name;
  for (const char* name : kept) EXPECT_EQ(FileType(folder + name), FILETYPE_FILE) << name;
  EXPECT_EQ(FileType(folder + ".saves.dat.dir123"), FILETYPE_DIR) << "a folder is never removed";
}

// Counts the folder's entries that TargetOfTemporaryName maps back to the given file; the bool
// result adds as 0 or 1.
int TemporariesOf(const std::string& folder, const std::string& name) {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    n += TargetOfTemporaryName(entry.path().filename().string()) == name;
  return n;
}

// Two games on one account: a child process writes saves.dat and stops at each call of the
// write's watch until this process, starting meanwhile, lets it go on.
TEST(PrepareUserFolder, AStartWhileAnotherGameWritesLeavesThatWriteWhole) {
  // atCall picks which stop of the child's write the clean-up runs at, and leftAlone says whether
  // its temporary must survive.
  struct Case {
    const char* when;
    int atCall;
    bool leftAlone;
  };
  const Case cases[] = {
      // The clean-up takes the file; the writer finds it gone and makes another.
      {"its temporary file is made but not yet held", 1, false},
      {"its temporary file is written and held, just before the rename", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    TempHome home;
    FakeNotice notice;
    PrepareUserFolder();
    const std::string folder = GAME_DATA_PATH;
    std::ofstream(folder + "saves.dat") << "old";
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(toParent[0]);
      ::close(toChild[1]);
      // At each stop the child sends one byte and then blocks until the parent answers. It exits
      // with code 3 if either pipe call fails.
      SetAtomicWriteWatch([&](const std::string&) {
        char byte = 'w';
        if (::write(toParent[1], &byte, 1) != 1 || ::read(toChild[0], &byte, 1) != 1) ::_exit(3);
      });
      ::_exit(WriteFileAtomically(folder + "saves.dat", "new") ? 0 : 1);
    }
    ::close(toParent[1]);
    ::close(toChild[0]);
    int calls = 0, before = -1, after = -1;
    char byte = 0;
    // read returns 0 once the child has exited and its pipe end is closed, which ends the loop.
    while (::read(toParent[0], &byte, 1) == 1) {
      // The clean-up runs while the child is held at the chosen stop; the counts before and after
      // show whether it removed the temporary.
      if (++calls == c.atCall) {
        before = TemporariesOf(folder, "saves.dat");
        PrepareUserFolder();
        after = TemporariesOf(folder, "saves.dat");
      }
      // Answering releases the child to its next step.
      if (::write(toChild[1], &byte, 1) != 1) break;
    }
    ::close(toParent[0]);
    ::close(toChild[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other game's write failed";
    EXPECT_TRUE(UserFilesCanBeSaved());
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, c.leftAlone ? 1 : 0);
    // When the temporary is taken, the writer makes another, which adds a third stop.
    EXPECT_EQ(calls, c.leftAlone ? 2 : 3);
    std::ifstream in(folder + "saves.dat");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");
    // Either way the write ends with the new content and no temporary left.
    EXPECT_EQ(TemporariesOf(folder, "saves.dat"), 0);
    EXPECT_TRUE(notice.notices.empty());
  }
}

TEST(PrepareUserFolder, AFileWhereTheFolderShouldBeIsLeftAloneAndThePlayerToldOnce) {
  TempHome home;
  // A regular file takes the folder's name, so the folder cannot be created.
  std::ofstream(home.Home() + "/.kelvoVantorel") << "mine";
  FakeNotice notice;
  PrepareUserFolder();
  EXPECT_FALSE(UserFilesCanBeSaved());
  EXPECT_EQ(FileType(home.Home() + "/.kelvoVantorel"), FILETYPE_FILE);
  ASSERT_EQ(notice.notices.size(), 1u);
  // There is exactly one notice, it says the game runs without saving and it is not marked
  // serious.
  EXPECT_NE(notice.notices[0].text.find("without saving"), std::string::npos);
  EXPECT_FALSE(notice.notices[0].serious);
}

TEST(PrepareUserFolder, AHomeAtTheRootIsNotUsed) {
  // Noted first, so the test only checks that nothing was created at the root when nothing was
  // there before.
  const bool existed = FileType("/.kelvoVantorel") != FILETYPE_NONE;
  const char* old = std::getenv("HOME");
  const std::string saved = old ? old : "";
  ::setenv("HOME", "/", 1);
  FakeNotice notice;
  PrepareUserFolder();
  ::setenv("HOME", saved.c_str(), 1);
  EXPECT_EQ(GAME_DATA_PATH, "");
  EXPECT_EQ(OptionsFileName, "");
  EXPECT_FALSE(UserFilesCanBeSaved());
  EXPECT_EQ(notice.notices.size(), 1u);
  if (!existed) {
    EXPECT_EQ(FileType("/.kelvoVantorel"), FILETYPE_NONE);
  }
}
