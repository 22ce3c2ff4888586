// The GIF decoder on any bytes. Pictures are capped smaller than in the game so that a
// header claiming a huge picture does not spend the run on clearing memory.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/gfx/GifLoader.h"
#include "framework/platform/Stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TPixmapLoaderGIF loader(1024);
  TStreamPtr stream = CreateMemoryStream(std::vector<std::uint8_t>(data, data + size));
  TPixmapPtr pixmap = loader.LoadPixmap(*stream);
  if (pixmap && (pixmap->Width() <= 0 || pixmap->Height() <= 0)) __builtin_trap();
  return 0;
}
