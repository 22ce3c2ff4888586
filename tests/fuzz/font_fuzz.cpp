// The font description reader on any bytes, over the sheets of the test fixtures, then
// the font's measuring on a few texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/gfx/Font.h"
#include "framework/gfx/GifLoader.h"
#include "framework/platform/Embedded.h"
#include "framework/platform/Stream.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InitGIFLoader();
  // Descriptions name their sheets; these are there to be found as fuzz/<name>.gif.
  for (const char* name : {"plain.gif", "_plain.gif", "_maskonly.gif"}) {
    std::vector<std::uint8_t> bytes;
    if (LoadBytes(std::string(VANTOREL_FIXTURES) + "/fonts/" + name, bytes)) {
      RegisterEmbeddedFile(std::string("fuzz/") + name, std::move(bytes));
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TStreamPtr stream = CreateMemoryStream(std::vector<std::uint8_t>(data, data + size));
  TFont font;
  font.fontData = std::make_shared<CFontData>();
  font.fontData->LoadFrom(*stream, "fuzz");
  font.StringWidth("The quick brown fox ^255000000 \xA7;'\"");
  for (int c = -1; c <= 256; ++c) {
    if (font.CharToGlyph(c) >= 0 && !font.LoadGlyph(c)) __builtin_trap();
  }
  return 0;
}
