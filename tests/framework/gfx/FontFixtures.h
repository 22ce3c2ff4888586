#pragma once
// The bitmap-font fixtures of tests/fixtures/fonts (made by make_fonts.py), registered as
// embedded files under test/fonts/, and the formulas their glyphs follow.
#include <filesystem>
#include <string>
#include <vector>

#include "framework/gfx/GifLoader.h"
#include "framework/platform/Embedded.h"
#include "framework/platform/Stream.h"

inline void RegisterFontFixtures() {
  InitGIFLoader();
  const std::filesystem::path dir = std::string(VANTOREL_FIXTURES) + "/fonts";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::vector<std::uint8_t> bytes;
    if (LoadBytes(entry.path().string(), bytes)) {
      RegisterEmbeddedFile("test/fonts/" + entry.path().filename().string(), std::move(bytes));
    }
  }
}

// Glyph of code c: a solid W x H rectangle, advance W + 1; ascent 9, blank 4 wide.
inline int GlyphW(int c) { return 3 + c % 4; }
inline int GlyphH(int c) { return 6 + c % 5; }
inline int Advance(int c) { return GlyphW(c) + 1; }
constexpr int kAscent = 9;
constexpr int kBlank = 4;
