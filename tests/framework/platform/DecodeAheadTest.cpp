// Pictures decoded ahead on worker threads are handed to LoadPixmap in place of decoding
// them again: the same pixels, whatever the order they are asked for in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/Embedded.h"
#include "framework/platform/Pixmap.h"
#include "support/ResSandbox.h"

namespace {

bool SamePixels(const TPixmapPtr& a, const TPixmapPtr& b) {
  if (!a || !b) return a == b;
  if (a->Width() != b->Width() || a->Height() != b->Height()) return false;
  for (int y = 0; y < a->Height(); ++y)
    for (int x = 0; x < a->Width(); ++x)
      if (a->ReadPixel(x, y) != b->ReadPixel(x, y)) return false;
  return true;
}

class DecodeAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEmbeddedFiles();
    for (int i = 0; i < 6; ++i) RegisterPng(File(i), *CoordinatePixmap(20 + i, 7 + i));
  }
  void TearDown() override { StopDecodingAhead(); }
  static std::string File(int i) { return "images/aheadtest/" + std::to_string(i) + ".png"; }
  static std::string Name(int i) { return "incbin::" + File(i); }
};

// Each case lists the paths decoded ahead and the loads that follow, in their order.
TEST_F(DecodeAheadTest, LoadsGiveTheDecodersOwnPixels) {
  struct Case {
    const char* name;
    std::vector<int> ahead, loads;
  };
  const Case cases[] = {
      {"in the listed order", {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}},
      {"in another order", {0, 1, 2, 3, 4, 5}, {5, 3, 0, 4, 1, 2}},
      {"a path listed twice, loaded three times", {2, 2, 1}, {2, 1, 2, 2}},
      {"paths not listed", {0, 1}, {3, 0, 4, 1}},
      {"some listed paths never loaded", {0, 1, 2, 3, 4, 5}, {1, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> paths;
    for (int i : c.ahead) paths.push_back(Name(i));
    DecodeAhead(paths);
    for (int i : c.loads) {
      SCOPED_TRACE(i);
      const TPixmapPtr loaded = LoadPixmap(Name(i));
      ASSERT_TRUE(loaded);
      EXPECT_TRUE(SamePixels(loaded, CoordinatePixmap(20 + i, 7 + i)));
    }
    StopDecodingAhead();
  }
}

// The game's own files of every kind, a PNG named ".gif" among them; a missing file is
// missing either way.
TEST_F(DecodeAheadTest, TheGamesPicturesDecodeTheSameAhead) {
  std::vector<std::string> paths;
  for (const std::string& file : EmbeddedFilePaths()) {
    const bool picture = file.ends_with(".png") || file.ends_with(".gif") || file.ends_with(".jpg");
    if (picture && (file.starts_with("fonts/") || file.starts_with("images/gui/") ||
                    file.ends_with(".jpg")))
      paths.push_back("incbin::" + file);
  }
  paths.push_back("incbin::images/aheadtest/missing.png");
  std::vector<TPixmapPtr> direct;
  for (const std::string& path : paths) direct.push_back(DecodePixmapFile(path));
  DecodeAhead(paths);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(paths[i]);
    EXPECT_TRUE(SamePixels(LoadPixmap(paths[i]), direct[i]));
  }
}

}  // namespace
