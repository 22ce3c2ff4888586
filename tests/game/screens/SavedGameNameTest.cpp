// The profile name to saved-game file name mapping: what stays, what is escaped, and that
// no name leaves the folder, meets another name's file or passes the file system's limit.
#include "game/screens/SavedGameName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(SavedGameName, MapsEveryKindOfName) {
  struct Case {
    std::string name;
    std::string file;
  };
  const Case cases[] = {
      {"Bob", "Bob.sav"},
      {"bob", "bob.sav"},  // case kept: "Bob" and "bob" have files of their own
      {"Anna-Lena_2 x", "Anna-Lena_2 x.sav"},
      {"", "%.sav"},
      {".", "%2E.sav"},
      {"..", "%2E%2E.sav"},
      {"a/b", "a%2Fb.sav"},
      {"../../etc/passwd", "%2E%2E%2F%2E%2E%2Fetc%2Fpasswd.sav"},
      {"a\\b", "a%5Cb.sav"},
      {"100%", "100%25.sav"},
      {std::string("x\0y", 3), "x%00y.sav"},
      {"J\xC3\xBCrgen", "J%C3%BCrgen.sav"},  // UTF-8 bytes, one escape each
      {"\xFF", "%FF.sav"},
  };
  for (const Case& c : cases) EXPECT_EQ(SavedGameFileName(c.name), c.file) << c.name;
}

TEST(SavedGameName, LongNamesStayWithinTheLimitAndApart) {
  const std::string a300(300, 'a');
  std::string b300 = a300;
  b300.back() = 'b';  // differs only past the kept start
  const std::string escaped255(255, '/');  // 765 bytes once escaped
  std::set<std::string> files;
  for (const std::string& name : {a300, b300, escaped255, std::string(255, 'a'), std::string(243, 'a'),
                                  std::string(244, 'a'), std::string(255, '\xE9')}) {
    const std::string file = SavedGameFileName(name);
    EXPECT_LE(file.size(), kMaxSavedGameFileName) << name.size();
    EXPECT_EQ(file.find('/'), std::string::npos);
    EXPECT_EQ(file.substr(file.size() - 4), ".sav");
    EXPECT_TRUE(files.insert(file).second) << "two names share " << file;
    // A shortened name ends with "~" and sixteen hex digits; no escape is cut in half.
    if (file.find('~') != std::string::npos) {
      const std::string stem = file.substr(0, file.size() - 4);
      ASSERT_GE(stem.size(), 17u);
      EXPECT_EQ(stem[stem.size() - 17], '~');
      const std::string kept = stem.substr(0, stem.size() - 17);
      for (std::size_t i = 0; i < kept.size(); ++i)
        if (kept[i] == '%') {
          EXPECT_LE(i + 3, kept.size()) << "escape cut at " << i;
        }
    }
  }
  // Short names keep their plain form; the limit is only reached by long ones.
  EXPECT_EQ(SavedGameFileName(std::string(243, 'a')), std::string(243, 'a') + ".sav");
  EXPECT_NE(SavedGameFileName(std::string(244, 'a')).find('~'), std::string::npos);
  EXPECT_EQ(SavedGameFileName(a300), SavedGameFileName(a300)) << "the same name finds its file again";
}

TEST(SavedGameName, DistinctShortNamesGiveDistinctFiles) {
  // Every one- and two-byte name: no two share a file and none is "." or "..".
  std::set<std::string> files;
  int names = 0;
  for (int a = 0; a < 256; ++a) {
    for (int b = -1; b < 256; ++b) {
      std::string name(1, static_cast<char>(a));
      if (b >= 0) name += static_cast<char>(b);
      const std::string file = SavedGameFileName(name);
      EXPECT_NE(file, ".sav");
      files.insert(file);
      ++names;
    }
  }
  EXPECT_EQ(static_cast<int>(files.size()), names);
}

}  // namespace
