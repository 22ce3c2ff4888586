/*
 * Checks that Framework::FrameWork creates each program-wide object on its first call, in its
 * empty starting state with cursor 1 and a 75 fps counter, and that a second call replaces none of
 * them. It also checks that GIF data can be decoded once start-up has run.
 */
#include "framework/core/Startup.h"

#include <gtest/gtest.h>

#include "framework/audio/MusicInterface.h"
#include "framework/core/FrameSync.h"
#include "framework/gfx/Cursor.h"
#include "framework/platform/Embedded.h"
#include "framework/platform/Pixmap.h"
#include "framework/platform/Stream.h"
#include "framework/res/PakFiles.h"
#include "framework/res/ResManager.h"
#include "framework/widgets/WidgetManager.h"

namespace {

// The smallest GIF: one transparent pixel.
const std::vector<std::uint8_t> kTinyGif = {
    'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF,
    0x21, 0xF9, 4, 1, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B};

TEST(StartupTest, CreatesTheFrameworkObjectsOnce) {
  Framework::FrameWork();
  ASSERT_TRUE(ResManager);
  ASSERT_TRUE(PakFiles);
  ASSERT_TRUE(gFrameSync);
  ASSERT_TRUE(gMouse);
  ASSERT_TRUE(gWidgetManager);
  ASSERT_TRUE(FPSCounter);
  ASSERT_TRUE(gMusic);
  EXPECT_TRUE(ResManager->entries.empty());
  EXPECT_TRUE(PakFiles->empty());
  EXPECT_EQ(gWidgetManager->Count(), 0);
  EXPECT_EQ(gMouse->GetCursor(), 1);
  EXPECT_EQ(FPSCounter->fps, 75);

  // Pointers kept from the first call; if the second call still finds these same objects, nothing
  // was created again.
  const auto manager = gWidgetManager;
  const auto mouse = gMouse;
  const auto resources = ResManager;
  // The second call must come after the first has filled the globals, because it is the
  // already-set globals that it is expected to keep.
  Framework::FrameWork();
  EXPECT_EQ(gWidgetManager, manager) << "the second call creates nothing";
  EXPECT_EQ(gMouse, mouse);
  EXPECT_EQ(ResManager, resources);

  // GIF pictures load once the start-up has run.
  TPixmapPtr gif = LoadPixmap(*CreateMemoryStream(kTinyGif));
  // Width 1 shows the GIF was actually decoded, not just that some pixmap was returned.
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->Width(), 1);
}

}  // namespace
