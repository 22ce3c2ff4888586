// The generator is pure: two runs write the same files with the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Maps each regular file's path under root, relative and with forward slashes, to its whole
// contents read as binary; directories are skipped.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[fs::relative(entry.path(), root).generic_string()] =
        std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// Both paths are wrapped in single quotes for the shell; a nonzero exit is recorded as a failure,
// but the directory is still returned.
fs::path RunGenerator(const fs::path& base, const std::string& name) {
  fs::path dir = base / name;
  std::string command = std::string("'") + VANTOREL_CONTENT_TOOL + "' --out '" + dir.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return dir;
}

}  // namespace

TEST(ContentGenerator, TwoRunsWriteIdenticalFiles) {
  // The process id keeps concurrent runs apart, and removing the base first clears anything an
  // earlier run left behind.
  fs::path base = fs::temp_directory_path() / ("vantorel_content_" + std::to_string(::getpid()));
  fs::remove_all(base);
  auto first = ReadTree(RunGenerator(base, "a"));
  auto second = ReadTree(RunGenerator(base, "b"));
  fs::remove_all(base);

  // Without this check, two empty trees would compare equal.
  ASSERT_FALSE(first.empty());
  // Equal sizes, plus every path of the first run found in the second, mean both runs wrote
  // exactly the same set of paths.
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [path, bytes] : first) {
    auto other = second.find(path);
    ASSERT_NE(other, second.end()) << path << " is missing from the second run";
    EXPECT_TRUE(bytes == other->second) << path << " differs between runs";
  }
}
