#include "game/foundation/HomeFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempHome.h"
#include "framework/platform/Files.h"
#include "support/FakeNotice.h"

TEST(UserFolderFor, IsTheHiddenFolderUnderHomeAndNeverTheRoot) {
  struct Case {
    const char* home;
    const char* folder;
  };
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
  std::filesystem::create_directory(folder + ".saves.dat.dir123");
  FakeNotice notice;
  PrepareUserFolder();
  ASSERT_TRUE(UserFilesCanBeSaved());
  for (const char* name : leftovers) EXPECT_EQ(FileType(folder + name), FILETYPE_NONE) << name;
  for (const char* name : kept) EXPECT_EQ(FileType(folder + name), FILETYPE_FILE) << name;
  EXPECT_EQ(FileType(folder + ".saves.dat.dir123"), FILETYPE_DIR) << "a folder is never removed";
}

TEST(PrepareUserFolder, AFileWhereTheFolderShouldBeIsLeftAloneAndThePlayerToldOnce) {
  TempHome home;
  std::ofstream(home.Home() + "/.kelvoVantorel") << "mine";
  FakeNotice notice;
  PrepareUserFolder();
  EXPECT_FALSE(UserFilesCanBeSaved());
  EXPECT_EQ(FileType(home.Home() + "/.kelvoVantorel"), FILETYPE_FILE);
  ASSERT_EQ(notice.notices.size(), 1u);
  EXPECT_NE(notice.notices[0].text.find("without saving"), std::string::npos);
  EXPECT_FALSE(notice.notices[0].serious);
}

TEST(PrepareUserFolder, AHomeAtTheRootIsNotUsed) {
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
