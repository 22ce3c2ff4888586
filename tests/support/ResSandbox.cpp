/*
 * Implements the resource-test helpers. The sandbox swaps a new ResManager in for its lifetime and
 * sends printed lines into `printed`. The Loaded* helpers register a record through the manager's
 * own loader and then give it pixel data directly. The free functions build PNG bytes,
 * coordinate-coded pixmaps and a scoped working directory.
 */
#include "support/ResSandbox.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "framework/platform/Embedded.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "support/TempDir.h"

// The old manager is held in saved_ before the global is replaced, so the destructor can put it
// back.
ResSandbox::ResSandbox() : saved_(ResManager) {
  ResManager = std::make_shared<TResManager>();
  SetPrintHandler([this](const std::string& line) { printed.push_back(line); });
}

ResSandbox::~ResSandbox() {
  // The handler captures this, so it is dropped before the sandbox goes.
  SetPrintHandler(nullptr);
  ResManager = saved_;
}

std::shared_ptr<TResAnimImage> ResSandbox::LoadedStrip(const std::string& id, int frames,
                                                       int speed, int mode,
                                                       const std::string& delays, int width,
                                                       int height) {
  manager().ResLoadAnimImage("images/" + id + ".png", id, width, height, frames, speed, 0,
                             "test", 0, 0, mode, delays, 0);
  // The loader appends its record last, so entries.back() is the one just made; CreateImage gets
  // at least one frame, so frames of 0 still give a one-frame image.
  auto res = std::dynamic_pointer_cast<TResAnimImage>(manager().entries.back());
  res->data = CreateImage(width, height, frames > 0 ? frames : 1);
  return res;
}

std::shared_ptr<TResImage> ResSandbox::LoadedImage(const std::string& id, int width,
                                                   int height) {
  manager().ResLoadImage("images/" + id + ".png", id, "test", 0, 0, 0, "images/0");
  auto res = std::dynamic_pointer_cast<TResImage>(manager().entries.back());
  res->data = CreateImage(width, height, 1);
  return res;
}

void RegisterPng(const std::string& path, const TPixmap& pixmap) {
  std::vector<std::uint8_t> bytes = PngBytes(pixmap);
  if (bytes.empty()) {
    ADD_FAILURE() << "cannot make " << path;
    return;
  }
  RegisterEmbeddedFile(path, std::move(bytes));
}

std::vector<std::uint8_t> PngBytes(const TPixmap& pixmap) {
  TempDir dir;
  const std::string file = dir.File("image.png");
  std::vector<std::uint8_t> bytes;
  // Round-trips through a file in a temporary folder; any failure gives empty bytes, which
  // RegisterPng reports as a test failure.
  if (!SavePixmapPNG(pixmap, file) || !LoadBytes(file, bytes)) bytes.clear();
  return bytes;
}

TPixmapPtr CoordinatePixmap(int width, int height) {
  // Example: pixel (3, 5) is written as 0xFF000305.
  TPixmapPtr pixmap = TPixmap::Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixmap->WritePixel(x, y, 0xFF000000u | (static_cast<std::uint32_t>(x) << 8) | y);
  return pixmap;
}

void InFolder(const std::string& dir, const std::function<void()>& body) {
  struct Back {
    std::string to;
    ~Back() { EXPECT_EQ(chdir(to.c_str()), 0); }
  };
  char previous[4096];
  ASSERT_TRUE(getcwd(previous, sizeof previous));
  // Back restores the previous folder when this function leaves, also when an assertion below
  // returns early or the body throws.
  Back back{previous};
  ASSERT_EQ(chdir(dir.c_str()), 0);
  body();
}

TEffectPtr StandInEffect() {
  auto holder = std::make_shared<int>(0);
  return TEffectPtr(holder, reinterpret_cast<TEffect*>(holder.get()));
}
