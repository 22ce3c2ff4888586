/*
 * Shoots the game's window for the tours and checks the shot against what the X server itself
 * shows. ShootWindow draws the widgets and cursor, reads the frame back, saves it as a PNG and
 * flips it. It can then have the X root window dumped by the external xwd tool, parse that dump
 * and compare it pixel by pixel with the frame it read back. RunningEnding looks through the
 * current level's effects for its level-complete scenery.
 */
#include "WindowShots.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "framework/gfx/Cursor.h"
#include "framework/platform/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/play/Level.h"
#include "game/play/Play.h"
#include "game/scenery/LevelComplete.h"
#include "ScreenCheck.h"

namespace {

// An X window dump (xwd) of a 32-bit TrueColor screen as 0xRRGGBB rows; empty when the file
// is not one.
struct XDump {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
};

// Header fields are big-endian 32-bit words. Only format 2 with 32 bits per pixel and sides up to
// 8192 is accepted, and the file must hold the whole pixel area; any other input gives an empty
// dump with width 0.
XDump ReadXwd(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  XDump dump;
  if (b.size() < 100) return dump;
  const auto field = [&b](int i) {
    const std::size_t at = 4 * static_cast<std::size_t>(i);
    return static_cast<std::uint32_t>(b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]);
  };
  const std::uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5);
  const std::uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
  const std::uint32_t colours = field(19);
  if (format != 2 || bitsPerPixel != 32 || width > 8192 || height > 8192) return dump;
  // Pixels begin after the header and one 12-byte entry for each colour. For example, a 100-byte
  // header with 256 colours puts them at byte 3172.
  const std::size_t start = headerSize + 12u * colours;
  if (b.size() < start + static_cast<std::size_t>(bytesPerLine) * height) return dump;
  dump.width = static_cast<int>(width);
  dump.height = static_cast<int>(height);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = &b[start + static_cast<std::size_t>(y) * bytesPerLine + 4u * x];
      // Byte order 0 means the least significant byte comes first. The top byte is then masked
      // off, leaving 0xRRGGBB.
      const std::uint32_t v = byteOrder == 0 ? (p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24)
                                             : (static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
      dump.rgb.push_back(v & 0xFFFFFFu);
    }
  return dump;
}

// Every colour channel may differ by at most 2. For example, 0x102030 and 0x112232 are near, but
// 0x102030 and 0x102033 are not.
bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2) return false;
  return true;
}

void DrawAll() {
  Cls();
  if (gWidgetManager) gWidgetManager->Draw();
  if (gMouse) gMouse->Draw();
}

}  // namespace

bool OnX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string(driver) == "x11";
}

TPixmapPtr ShootWindow(const std::string& folder, const std::string& name, bool checkX, bool checkReadable) {
  // Drawing just before the grab makes the saved picture the present state rather than an older
  // frame.
  DrawAll();
  TPixmapPtr picture = GrabScreen();
  EXPECT_NE(picture, nullptr) << name;
  if (!picture) return picture;
  SavePixmapPNG(*picture, folder + "/" + name + ".png");
  Flip();
  std::printf("shot %s\n", name.c_str());
  std::fflush(stdout);
  // The X check runs after Flip, while the grabbed frame is the one on screen.
  if (checkX) ExpectXServerShows(picture, folder);
  if (checkReadable) ExpectReadableScreen(name);
  // The frame under way is drawn again, so its own flip shows the game and not what the
  // flip left behind.
  DrawAll();
  return picture;
}

TPixmapPtr XServerPicture(const std::string& folder) {
  const std::string dumpPath = folder + "/x_root.xwd";
  const std::string command = "xwd -root -silent -out '" + dumpPath + "'";
  // A failed xwd run is recorded, but the code goes on; reading the missing or short dump then
  // gives nullptr.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  const XDump dump = ReadXwd(dumpPath);
  std::filesystem::remove(dumpPath);
  if (dump.width == 0) return nullptr;
  TPixmapPtr picture = TPixmap::Create(dump.width, dump.height);
  for (int y = 0; y < dump.height; ++y)
    for (int x = 0; x < dump.width; ++x)
      picture->WritePixel(x, y, 0xFF000000u | dump.rgb[static_cast<std::size_t>(y) * dump.width + x]);
  return picture;
}

void ExpectXServerShows(const TPixmapPtr& frame, const std::string& folder) {
  const TPixmapPtr shown = XServerPicture(folder);
  ASSERT_NE(shown, nullptr) << "the X server's screen could not be read";
  // The X screen may be larger than the window. Only the frame-sized top-left area is compared,
  // and these asserts end the check early if it does not fit.
  ASSERT_GE(shown->Width(), frame->Width());
  ASSERT_GE(shown->Height(), frame->Height());
  int same = 0;
  for (int y = 0; y < frame->Height(); ++y)
    for (int x = 0; x < frame->Width(); ++x)
      same += Near(shown->ReadPixel(x, y) & 0xFFFFFFu, frame->ReadPixel(x, y) & 0xFFFFFFu) ? 1 : 0;
  // At least 99% of the pixels must be near, using integer arithmetic. For example, 640×480 gives
  // 307200 pixels and needs 304128.
  EXPECT_GE(same, frame->Width() * frame->Height() * 99 / 100) << "the X server shows another picture";
}

std::shared_ptr<CLevelComplete> RunningEnding() {
  const CLevelPtr level = gPlay ? gPlay->GetLevel() : nullptr;
  if (!level) return nullptr;
  for (const CLevelEffectPtr& e : level->effects)
    if (auto ending = std::dynamic_pointer_cast<CLevelComplete>(e)) return ending;
  return nullptr;
}
