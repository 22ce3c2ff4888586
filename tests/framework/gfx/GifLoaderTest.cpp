/*
 * Tests the GIF pixmap loader. Each fixture is decoded straight through TPixmapLoaderGIF from a
 * memory stream, and every pixel is compared with a formula taken from the fixture generator. The
 * cases cover interlacing, transparency set by graphic control blocks, local, short or missing
 * colour tables, and damaged code streams. They also cover refused files, signature checks,
 * truncation at every length, the loader's place in the loader chain, and application extensions
 * built byte by byte. Pixels that are expected to be absent or transparent are compared as 0,
 * which is transparent black.
 */
#include "framework/gfx/GifLoader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/platform/Stream.h"
#include "support/TempDir.h"

// The fixtures come from tests/fixtures/gif/make_gifs.py; the expected pixels below follow
// the same formulas.
namespace {

using Expect = std::function<std::uint32_t(int x, int y)>;

std::string Fixture(const std::string& name) {
  return std::string(VANTOREL_FIXTURES) + "/gif/" + name;
}

std::vector<std::uint8_t> Bytes(const std::string& name) {
  std::vector<std::uint8_t> bytes;
  // A missing file is reported as a failure, and an empty vector is returned, so the test runs on.
  EXPECT_TRUE(LoadBytes(Fixture(name), bytes)) << name;
  return bytes;
}

// This bypasses the loader chain, so data that is not GIF must come back null here, as the PNG
// check expects.
TPixmapPtr Decode(const std::vector<std::uint8_t>& bytes) {
  TStreamPtr stream = CreateMemoryStream(bytes);
  return TPixmapLoaderGIF().LoadPixmap(*stream);
}

constexpr std::uint32_t kPalette[6] = {0xFF102030, 0xFFA0B0C0, 0xFFFF0000,
                                       0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
constexpr std::uint32_t kGreys[8] = {0xFF000000, 0xFF282828, 0xFF505050, 0xFF787878,
                                     0xFFA0A0A0, 0xFFC8C8C8, 0xFFF0F0F0, 0xFFFFFFFF};

// For example, (1, 2) gives (1 + 4 + 2 % 3) % 6 = 1, which is 0xFFA0B0C0.
std::uint32_t Pattern(int x, int y) { return kPalette[(x + 2 * y + (x * y) % 3) % 6]; }

// The noise of table_full.gif, in pixel order.
std::vector<std::uint32_t> Noise() {
  std::vector<std::uint32_t> noise;
  std::uint32_t seed = 12345;
  for (int i = 0; i < 128 * 256; ++i) {
    // A 31-bit linear congruential step, one for each pixel of the 128 x 256 image in row order.
    // Only bits 16 and up are used, and modulo 4 they pick one of the first four greys.
    seed = (seed * 1103515245u + 12345u) & 0x7FFFFFFFu;
    noise.push_back(kGreys[(seed >> 16) % 4]);
  }
  return noise;
}

struct DecodeCase {
  const char* file;
  int width, height;
  Expect expect;
};

// The size checks stop the case at the first mismatch. Pixel mismatches are counted, but only the
// first five are reported, so a broken decode does not flood the log.
void ExpectPixels(const TPixmapPtr& pixmap, const DecodeCase& c) {
  ASSERT_NE(pixmap, nullptr) << c.file;
  ASSERT_EQ(pixmap->Width(), c.width) << c.file;
  ASSERT_EQ(pixmap->Height(), c.height) << c.file;
  int wrong = 0;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      if (pixmap->ReadPixel(x, y) == c.expect(x, y)) continue;
      if (++wrong <= 5) {
        ADD_FAILURE() << c.file << " pixel (" << x << ", " << y << ") is " << std::hex
                      << pixmap->ReadPixel(x, y) << ", expected " << c.expect(x, y);
      }
    }
  }
}

}  // namespace

TEST(GifLoader, DecodesEveryFixtureToExactPixels) {
  const std::vector<std::uint32_t> noise = Noise();
  const DecodeCase cases[] = {
      {"pattern87.gif", 7, 11, Pattern},
      {"interlaced11.gif", 7, 11, Pattern},
      {"interlaced3.gif", 4, 3, Pattern},
      // The transparent colour (red) becomes transparent black.
      {"transparent89.gif", 7, 11,
       [](int x, int y) { return Pattern(x, y) == 0xFFFF0000 ? 0u : Pattern(x, y); }},
      {"one_pixel.gif", 1, 1, [](int, int) { return kGreys[3]; }},
      {"gce_flag.gif", 8, 2, [](int x, int) { return x == 5 ? 0u : kGreys[x]; }},
      {"gce_no_flag.gif", 8, 2, [](int x, int) { return kGreys[x]; }},
      // A later control block without the flag leaves index 5 transparent.
      {"gce_twice.gif", 8, 2, [](int x, int) { return x == 5 ? 0u : kGreys[x]; }},
      {"extensions.gif", 8, 2, [](int x, int) { return kGreys[x]; }},
      {"local_table.gif", 4, 2,
       [](int x, int) { return kGreys[7 - x]; }},
      // Indices past the table's two entries, or with no table at all: transparent black.
      {"beyond_table.gif", 4, 2, [](int x, int) { return x < 2 ? kGreys[x] : 0u; }},
      {"no_table.gif", 4, 2, [](int, int) { return 0u; }},
      // Damaged data keeps what was decoded, the rest transparent black.
      {"half_truncated.gif", 8, 6,
       [](int x, int y) { return y < 3 ? kGreys[(x + y) % 4] : 0u; }},
      {"end_code_early.gif", 4, 2,
       [](int x, int y) { return y == 0 && x < 3 ? kGreys[x + 1] : 0u; }},
      {"code_above_next.gif", 4, 2,
       [](int x, int y) { return y == 0 && x < 2 ? kGreys[x + 1] : 0u; }},
      {"first_code_not_literal.gif", 4, 2, [](int, int) { return 0u; }},
      // Without a clear code, the first code after the table fills ends the picture.
      {"table_full.gif", 128, 256,
       [&noise](int x, int y) {
         const int i = y * 128 + x;
         // Pixels from this index on are expected to be transparent black.
         return i < 19518 ? noise[static_cast<std::size_t>(i)] : 0u;
       }},
  };
  for (const DecodeCase& c : cases) ExpectPixels(Decode(Bytes(c.file)), c);
}

TEST(GifLoader, RefusesFilesItCannotUse) {
  // Each of these files must give null rather than a partial pixmap.
  const char* files[] = {
      "trailer_only.gif",  // no image before the trailer
      "code_size_9.gif",   // minimum code sizes outside 2..8
      "code_size_1.gif",
      "too_wide.gif",      // 16385 pixels wide
  };
  for (const char* file : files) EXPECT_EQ(Decode(Bytes(file)), nullptr) << file;
}

TEST(GifLoader, SignatureNeedsGif87OrGif89) {
  const struct {
    const char* signature;
    bool accepted;
  } cases[] = {
      {"GIF87a", true}, {"GIF89a", true}, {"GIF87b", true}, {"GIF89z", true},
      {"gif89a", false}, {"GIF90a", false}, {"GIF8", false},
  };
  // Each case keeps the body of one_pixel.gif after the first six bytes and changes only the
  // signature.
  const std::vector<std::uint8_t> original = Bytes("one_pixel.gif");
  for (const auto& c : cases) {
    const std::string signature = c.signature;
    std::vector<std::uint8_t> bytes(signature.begin(), signature.end());
    // "GIF8" is shorter than six bytes and is left without a body. The other cases show that only
    // the first five bytes decide whether a file is accepted.
    if (signature.size() == 6) bytes.insert(bytes.end(), original.begin() + 6, original.end());
    EXPECT_EQ(Decode(bytes) != nullptr, c.accepted) << c.signature;
  }
}

TEST(GifLoader, EveryCutOfAFileGivesNullOrAPrefixOfItsPixels) {
  const std::vector<std::uint8_t> whole = Bytes("pattern87.gif");
  // Every proper prefix is tried, from no bytes up to one byte short of the whole file.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(length));
    TPixmapPtr pixmap = Decode(cut);
    // Giving up on a cut file is allowed; only a returned pixmap has to be consistent.
    if (!pixmap) continue;
    ASSERT_EQ(pixmap->Width(), 7);
    ASSERT_EQ(pixmap->Height(), 11);
    // Pixels in file order: right ones up to some point, then only transparent black.
    bool ended = false;
    // pattern87.gif is not interlaced, so row order is the order the pixels have in the file.
    for (int i = 0; i < 7 * 11; ++i) {
      const std::uint32_t p = pixmap->ReadPixel(i % 7, i / 7);
      // Every palette entry is opaque, so a 0 can only mean an undecoded pixel, and after the
      // first 0 none of the pattern may appear again.
      if (p == 0) {
        ended = true;
      } else {
        ASSERT_FALSE(ended) << "length " << length << " pixel " << i;
        ASSERT_EQ(p, Pattern(i % 7, i / 7)) << "length " << length << " pixel " << i;
      }
    }
  }
}

TEST(GifLoader, SitsInFrontOfTheLoaderChainAndLeavesOtherFormatsToIt) {
  InitGIFLoader();
  // The second call must not add a second GIF loader, and loading must still work.
  InitGIFLoader();  // a second call registers nothing more
  TPixmapPtr gif = LoadPixmap(Fixture("pattern87.gif"));
  ASSERT_NE(gif, nullptr);
  EXPECT_EQ(gif->ReadPixel(3, 4), Pattern(3, 4));

  TempDir dir;
  TPixmapPtr source = TPixmap::Create(2, 1);
  source->WritePixel(1, 0, 0xFF123456);
  ASSERT_TRUE(SavePixmapPNG(*source, dir.File("p.png")));
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(LoadBytes(dir.File("p.png"), png));
  // The GIF loader refuses PNG data, and the chain's LoadPixmap still loads the same file.
  EXPECT_EQ(Decode(png), nullptr);
  TPixmapPtr loaded = LoadPixmap(dir.File("p.png"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->ReadPixel(1, 0), 0xFF123456u);
}

TEST(GifLoader, ApplicationExtensionsAreSkippedWholeWhateverTheirIdentifier) {
  // A 1 x 1 picture of index 5 (red) after a global table of 8 colours; each case puts its
  // extension bytes between the table and the picture.
  std::vector<std::uint8_t> head = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x82, 0, 0};
  head.resize(head.size() + 8 * 3);
  // Entries start after the 6-byte signature and the 7-byte screen descriptor, so this sets the
  // red byte of entry 5.
  head[13 + 5 * 3] = 0xFF;
  // An image descriptor with no local table, then a minimum code size, one data block, its
  // terminator and the trailer.
  const std::vector<std::uint8_t> picture = {0x2C, 0, 0, 0, 0, 1, 0, 1, 0,  // 1 x 1 at 0, 0
                                             0, 3, 2, 0x58, 9, 0, 0x3B};
  // A graphic control block whose packed byte 1 sets the transparency flag, with index 5 as the
  // transparent index.
  const std::vector<std::uint8_t> control = {0x21, 0xF9, 4, 1, 0, 0, 5, 0};  // 5 transparent
  const std::vector<std::uint8_t> identifier = {0x21, 0xFF, 11,  'N', 'E', 'T', 'S',
                                                'C',  'A',  'P', 'E', '2', '.', '0'};
  auto join = [](std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> bytes;
    for (const auto& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
  };
  constexpr std::uint32_t kRed = 0xFFFF0000;
  const struct {
    const char* what;
    std::vector<std::uint8_t> extensions;
    std::uint32_t pixel;
  } cases[] = {
      {"control block alone", control, 0},
      {"empty identifier, data shaped like a control block",
       join({{0x21, 0xFF, 0, 8}, control, {0}}), kRed},
      {"named identifier, data shaped like a control block", join({identifier, {8}, control, {0}}),
       kRed},
      {"named identifier, loop data", join({identifier, {3, 1, 0, 0, 0}}), kRed},
      {"empty identifier, two data blocks", {0x21, 0xFF, 0, 2, 0xAA, 0xBB, 1, 0xCC, 0}, kRed},
      {"empty identifier without data, then a control block", join({{0x21, 0xFF, 0, 0}, control}),
       0},
      {"named identifier without data, then a control block", join({identifier, {0}, control}), 0},
  };
  for (const auto& c : cases) {
    TPixmapPtr pixmap = Decode(join({head, c.extensions, picture}));
    ASSERT_NE(pixmap, nullptr) << c.what;
    EXPECT_EQ(pixmap->ReadPixel(0, 0), c.pixel) << c.what;
  }
  // A file that ends inside the application's data has no picture.
  EXPECT_EQ(Decode(join({head, identifier, {8, 0x21, 0xF9}})), nullptr);
}
