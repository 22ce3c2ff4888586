/*
 * Tests TPixmap buffers, the PNG and JPEG decoders behind LoadPixmap, PNG saving, header-only size
 * reading and the chain of registered pixmap loaders. Test images are built in memory with libpng
 * and libjpeg. They are fed through a memory stream or written into a TempDir. Decoded pixels are
 * read row after row as 32-bit ARGB values, alpha in the top byte. PNG results must match exactly;
 * lossy JPEG results need only land within a small per-channel tolerance. The last test registers
 * extra loaders globally and checks that the built-in decoders still get the whole stream after
 * them.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

// jpeglib.h needs FILE from <cstdio> first.
#include <jpeglib.h>

#include "framework/platform/Pixmap.h"
#include "framework/platform/Stream.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- Making PNG files with libpng -------------------------------------------------------

struct PngCase {
  const char* name = "";
  // Written into the IHDR chunk; height also splits `rows` into one pointer per row.
  int width = 0, height = 0;
  // Passed unchanged to png_set_IHDR, so they must form a combination libpng accepts.
  int colorType = 0, depth = 0;
  Bytes rows = {};  // packed samples, row after row (each row padded to whole bytes)
  std::vector<png_color> palette = {};
  Bytes paletteAlpha = {};          // tRNS for palettes
  // A negative value writes no grey tRNS chunk.
  int transparentGrey = -1;         // tRNS for grey
  png_color_16 transparentRgb{};    // tRNS for RGB, when `rgbKey`
  // transparentRgb is written as a tRNS chunk only when this is set.
  bool rgbKey = false;
  // Writes the image with Adam7 interlacing instead of row by row.
  bool interlace = false;
  std::vector<std::uint32_t> expected = {};  // ARGB, row after row
};

// libpng write callback: png_get_io_ptr returns the Bytes vector given to png_set_write_fn, and
// each chunk of output is appended to it.
void AppendBytes(png_structp png, png_bytep data, std::size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Only trivially destructible locals here: libpng leaves by longjmp on errors.
bool WritePng(const PngCase& pngCase, png_bytep* rows, Bytes* out) {
  // With null error handlers libpng uses its defaults, which on error jump back to the setjmp
  // below.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // setjmp returns nonzero only when libpng jumps back after an error; both structs are freed and
  // the write reports failure.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  // No flush callback is given; all output goes through AppendBytes.
  png_set_write_fn(png, out, AppendBytes, nullptr);
  png_set_IHDR(png, info, pngCase.width, pngCase.height, pngCase.depth, pngCase.colorType,
               pngCase.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!pngCase.palette.empty())
    png_set_PLTE(png, info, pngCase.palette.data(), static_cast<int>(pngCase.palette.size()));
  // Palette alpha entries may be fewer than palette entries; the entries without one stay opaque.
  if (!pngCase.paletteAlpha.empty())
    png_set_tRNS(png, info, pngCase.paletteAlpha.data(), static_cast<int>(pngCase.paletteAlpha.size()),
                 nullptr);
  if (pngCase.transparentGrey >= 0) {
    png_color_16 key{};
    key.gray = static_cast<png_uint_16>(pngCase.transparentGrey);
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  if (pngCase.rgbKey) {
    png_color_16 key = pngCase.transparentRgb;
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  png_write_info(png, info);
  // png_write_image takes one pointer per row and runs the interlace passes itself.
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

Bytes MakePng(const PngCase& pngCase) {
  // The stride comes from dividing the packed bytes by the row count, e.g. "grey 1 with an odd
  // width" has 2 bytes over 2 rows, so one byte carries each row's three 1-bit samples.
  const std::size_t stride = pngCase.rows.size() / pngCase.height;
  // Copied because libpng takes non-const row pointers.
  Bytes copy = pngCase.rows;
  std::vector<png_bytep> rows;
  for (int y = 0; y < pngCase.height; ++y) rows.push_back(copy.data() + y * stride);
  Bytes out;
  // EXPECT rather than ASSERT because the helper returns a value; a failed write leaves the output
  // empty, which then fails to load.
  EXPECT_TRUE(WritePng(pngCase, rows.data(), &out)) << pngCase.name;
  return out;
}

// Goes through the full loader chain, the same path used for files.
TPixmapPtr Load(const Bytes& bytes) {
  TStreamPtr stream = CreateMemoryStream(bytes);
  return LoadPixmap(*stream);
}

// Row-major order, matching the layout of each case's `expected`.
std::vector<std::uint32_t> PixelsOf(const TPixmap& pixmap) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < pixmap.Height(); ++y)
    for (int x = 0; x < pixmap.Width(); ++x) pixels.push_back(pixmap.ReadPixel(x, y));
  return pixels;
}

std::vector<PngCase> PngCases() {
  std::vector<PngCase> cases;
  // Bytes R, G, B, A of 10, 20, 30, 40 become ARGB 0x280A141E: alpha moves to the top byte.
  cases.push_back({.name = "rgba 8",
                   .width = 2, .height = 1,
                   .colorType = PNG_COLOR_TYPE_RGB_ALPHA, .depth = 8,
                   .rows = {10, 20, 30, 40, 250, 0, 5, 255},
                   .expected = {0x280A141Eu, 0xFFFA0005u}});
  cases.push_back({.name = "rgb 8",
                   .width = 2, .height = 2,
                   .colorType = PNG_COLOR_TYPE_RGB, .depth = 8,
                   .rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                   .expected = {0xFF010203u, 0xFF040506u, 0xFF070809u, 0xFF0A0B0Cu}});
  // Each 16-bit sample repeats its byte, so 0x1212 reduces to 0x12 whichever way the decoder
  // narrows it.
  cases.push_back({.name = "rgba 16",
                   .width = 1, .height = 1,
                   .colorType = PNG_COLOR_TYPE_RGB_ALPHA, .depth = 16,
                   .rows = {0x12, 0x12, 0xAB, 0xAB, 0xFF, 0xFF, 0x80, 0x80},
                   .expected = {0x8012ABFFu}});
  cases.push_back({.name = "rgb 16",
                   .width = 1, .height = 1,
                   .colorType = PNG_COLOR_TYPE_RGB, .depth = 16,
                   .rows = {0, 0, 0x34, 0x34, 0xFE, 0xFE},
                   .expected = {0xFF0034FEu}});
  cases.push_back({.name = "grey 8",
                   .width = 3, .height = 1,
                   .colorType = PNG_COLOR_TYPE_GRAY, .depth = 8,
                   .rows = {0, 0x7F, 0xFF},
                   .expected = {0xFF000000u, 0xFF7F7F7Fu, 0xFFFFFFFFu}});
  // Row bits 101 and 010 give white, black, white and then black, white, black; the padding bits
  // past the third sample are ignored.
  cases.push_back({.name = "grey 1 with an odd width",
                   .width = 3, .height = 2,
                   .colorType = PNG_COLOR_TYPE_GRAY, .depth = 1,
                   .rows = {0b10100000, 0b01000000},
                   .expected = {0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu,
                                0xFF000000u}});
  cases.push_back({.name = "grey 16",
                   .width = 2, .height = 1,
                   .colorType = PNG_COLOR_TYPE_GRAY, .depth = 16,
                   .rows = {0x56, 0x56, 0xFF, 0xFF},
                   .expected = {0xFF565656u, 0xFFFFFFFFu}});
  // The first pixel's alpha of 0 keeps its grey colour in the low bytes.
  cases.push_back({.name = "grey with alpha 8",
                   .width = 2, .height = 1,
                   .colorType = PNG_COLOR_TYPE_GRAY_ALPHA, .depth = 8,
                   .rows = {0x40, 0x00, 0xC0, 0x99},
                   .expected = {0x00404040u, 0x99C0C0C0u}});
  cases.push_back({.name = "grey with alpha 16",
                   .width = 1, .height = 1,
                   .colorType = PNG_COLOR_TYPE_GRAY_ALPHA, .depth = 16,
                   .rows = {0x22, 0x22, 0x77, 0x77},
                   .expected = {0x77222222u}});
  // Only the sample equal to the key, 0x20, becomes fully transparent; its colour is kept.
  cases.push_back({.name = "grey 8 with a transparent value",
                   .width = 2, .height = 1,
                   .colorType = PNG_COLOR_TYPE_GRAY, .depth = 8,
                   .rows = {0x10, 0x20},
                   .transparentGrey = 0x20,
                   .expected = {0xFF101010u, 0x00202020u}});
  // The png_color_16 fields are index, red, green, blue and grey, so the key is the colour 4, 5, 6
  // of the second pixel.
  cases.push_back({.name = "rgb 8 with a transparent colour",
                   .width = 2, .height = 1,
                   .colorType = PNG_COLOR_TYPE_RGB, .depth = 8,
                   .rows = {1, 2, 3, 4, 5, 6},
                   .transparentRgb = {0, 4, 5, 6, 0},
                   .rgbKey = true,
                   .expected = {0xFF010203u, 0x00040506u}});
  // Indices 2, 0, 1 pick palette entries out of order.
  cases.push_back({.name = "palette 8",
                   .width = 3, .height = 1,
                   .colorType = PNG_COLOR_TYPE_PALETTE, .depth = 8,
                   .rows = {2, 0, 1},
                   .palette = {{255, 0, 0}, {0, 255, 0}, {1, 2, 3}},
                   .expected = {0xFF010203u, 0xFFFF0000u, 0xFF00FF00u}});
  // At depth 4 each byte holds two indices, high nibble first: 0x01 gives 0 and 1, 0x20 gives 2
  // plus a padding nibble.
  cases.push_back({.name = "palette 4 with alpha entries",
                   .width = 3, .height = 1,
                   .colorType = PNG_COLOR_TYPE_PALETTE, .depth = 4,
                   .rows = {0x01, 0x20},
                   .palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                   .paletteAlpha = {0x00, 0x80},  // the third entry stays opaque
                   .expected = {0x00FF0000u, 0x8000FF00u, 0xFF0000FFu}});
  // Neither 9 nor 7 is a multiple of 8, so the Adam7 passes end on partial blocks.
  PngCase interlaced{.name = "interlaced rgba 8",
                     .width = 9, .height = 7,
                     .colorType = PNG_COLOR_TYPE_RGB_ALPHA, .depth = 8,
                     .interlace = true};
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) {
      // Every pixel is distinct: red 20 per column (up to 160), green 30 per row (up to 180),
      // alpha x + y.
      const std::uint8_t r = static_cast<std::uint8_t>(x * 20), g = static_cast<std::uint8_t>(y * 30);
      interlaced.rows.insert(interlaced.rows.end(), {r, g, 7, static_cast<std::uint8_t>(x + y)});
      // Packs alpha, red, green and the constant blue 7 into ARGB.
      interlaced.expected.push_back(static_cast<std::uint32_t>(x + y) << 24 |
                                    static_cast<std::uint32_t>(r) << 16 |
                                    static_cast<std::uint32_t>(g) << 8 | 7u);
    }
  cases.push_back(interlaced);
  return cases;
}

// ---- Making JPEG files with libjpeg ------------------------------------------------------

// A 16 x 16 picture of four flat 8 x 8 blocks, at full quality without chroma subsampling.
Bytes MakeJpeg(bool grey, const std::uint32_t blocks[4]) {
  // jpeg_std_error installs libjpeg's standard handler, whose error exit ends the process instead
  // of returning.
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest allocates and grows the output buffer, and fills in its address and size when
  // compression finishes.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = 16;
  info.image_height = 16;
  info.input_components = grey ? 1 : 3;
  info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  // Must come after in_color_space, which jpeg_set_defaults reads to choose the output colour
  // space.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  // A sampling factor of 1 on every component keeps colour at full resolution, so the 8 x 8 blocks
  // keep their colours.
  for (int c = 0; c < info.num_components; ++c)
    info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  jpeg_start_compress(&info, TRUE);
  // Sized for three channels; grey rows use only the first 16 samples.
  std::vector<JSAMPLE> row(16 * 3);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Picks the block by quadrant, e.g. x = 9, y = 3 gives (0) * 2 + 1 = block 1, top right, and
      // x = 3, y = 12 gives block 2, bottom left.
      const std::uint32_t argb = blocks[(y / 8) * 2 + x / 8];
      if (grey) {
        // Grey takes the low byte, which matches the picture only because every grey block has
        // equal channels.
        row[x] = static_cast<JSAMPLE>(argb & 255);
      } else {
        row[x * 3] = static_cast<JSAMPLE>(argb >> 16);
        row[x * 3 + 1] = static_cast<JSAMPLE>(argb >> 8);
        row[x * 3 + 2] = static_cast<JSAMPLE>(argb);
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // Copied out before the compressor is destroyed and the buffer freed.
  Bytes bytes(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

// Compares alpha, red, green and blue separately, each within `tolerance`.
void ExpectNear(std::uint32_t got, std::uint32_t want, int tolerance, const char* what) {
  for (int shift : {24, 16, 8, 0}) {
    const int a = static_cast<int>((got >> shift) & 255), b = static_cast<int>((want >> shift) & 255);
    EXPECT_LE(std::abs(a - b), tolerance) << what << std::hex << ": got " << got << ", want " << want;
  }
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  // Binary mode keeps the bytes unchanged.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// ---- Pixmaps ---------------------------------------------------------------------------

TEST(Pixmap, StartsTransparentAndIgnoresAccessOutside) {
  // A new pixmap starts with every pixel 0, fully transparent.
  TPixmapPtr pixmap = TPixmap::Create(3, 2);
  EXPECT_EQ(PixelsOf(*pixmap), std::vector<std::uint32_t>(6, 0u));
  pixmap->WritePixel(2, 1, 0x11223344u);
  // Writes just past each edge are dropped and reads there return 0.
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
    pixmap->WritePixel(x, y, 0xFFFFFFFFu);
    EXPECT_EQ(pixmap->ReadPixel(x, y), 0u);
  }
  EXPECT_EQ(pixmap->ReadPixel(2, 1), 0x11223344u);
  EXPECT_EQ(PixelsOf(*pixmap), (std::vector<std::uint32_t>{0, 0, 0, 0, 0, 0x11223344u}));
}

TEST(Pixmap, WindowsShareThePixelsAndAreClipped) {
  TPixmapPtr pixmap = TPixmap::Create(4, 4);
  // The window is clipped to the parent: width 4 - 1 = 3, height 4 - 2 = 2. It shares the parent's
  // storage, so its pitch stays the parent's 4.
  TPixmapPtr window = pixmap->Window(1, 2, 10, 10);
  EXPECT_EQ(window->Width(), 3);
  EXPECT_EQ(window->Height(), 2);
  EXPECT_EQ(window->Pitch(), 4);
  window->WritePixel(0, 0, 0xAAu);
  window->WritePixel(2, 1, 0xBBu);
  // Clipping uses the window's own size, so x = 3 is dropped even though the parent has that
  // pixel.
  window->WritePixel(3, 0, 0xCCu);  // outside the window, although inside the parent
  EXPECT_EQ(pixmap->ReadPixel(1, 2), 0xAAu);
  EXPECT_EQ(pixmap->ReadPixel(3, 3), 0xBBu);
  EXPECT_EQ(pixmap->ReadPixel(0, 3), 0u);
  // Sharing works both ways: the parent's write shows through the window.
  pixmap->WritePixel(2, 2, 0xDDu);
  EXPECT_EQ(window->ReadPixel(1, 0), 0xDDu);

  // A window from (-2, -2) of size 3 reaches only column and row 0, leaving one pixel.
  TPixmapPtr corner = pixmap->Window(-2, -2, 3, 3);
  EXPECT_EQ(corner->Width(), 1);
  EXPECT_EQ(corner->Height(), 1);
  // A window starting past the right edge has width 0.
  EXPECT_EQ(pixmap->Window(5, 0, 2, 2)->Width(), 0);
  // A size near the int maximum must not overflow when the far edge is computed; it still clips to
  // 4.
  EXPECT_EQ(pixmap->Window(0, 0, 0x7FFFFFFF, 0x7FFFFFFF)->Width(), 4);
}

TEST(Pixmap, CopiesAndMirrorsAreIndependent) {
  TPixmapPtr pixmap = TPixmap::Create(4, 2);
  for (int i = 0; i < 8; ++i) pixmap->WritePixel(i % 4, i / 4, static_cast<std::uint32_t>(i + 1));
  TPixmapPtr window = pixmap->Window(1, 0, 3, 2);
  // A copy gets its own tightly packed storage, so its pitch equals its width of 3.
  TPixmapPtr copy = window->Copy();
  EXPECT_EQ(copy->Pitch(), 3);
  EXPECT_EQ(PixelsOf(*copy), (std::vector<std::uint32_t>{2, 3, 4, 6, 7, 8}));
  // XFlip reverses each row of the window into new storage.
  TPixmapPtr mirror = window->XFlip();
  EXPECT_EQ(PixelsOf(*mirror), (std::vector<std::uint32_t>{4, 3, 2, 8, 7, 6}));
  copy->WritePixel(0, 0, 99);
  mirror->WritePixel(0, 0, 99);
  // Neither write reaches the parent.
  EXPECT_EQ(pixmap->ReadPixel(1, 0), 2u);
  EXPECT_EQ(pixmap->ReadPixel(3, 0), 4u);
}

// ---- PNG ---------------------------------------------------------------------------------

TEST(PixmapPng, EveryKindOfPngBecomesTheSameArgbPixels) {
  for (const PngCase& pngCase : PngCases()) {
    SCOPED_TRACE(pngCase.name);
    TPixmapPtr pixmap = Load(MakePng(pngCase));
    ASSERT_NE(pixmap, nullptr);
    EXPECT_EQ(pixmap->Width(), pngCase.width);
    EXPECT_EQ(pixmap->Height(), pngCase.height);
    EXPECT_EQ(PixelsOf(*pixmap), pngCase.expected);
  }
}

TEST(PixmapPng, DamagedDataLoadsNothing) {
  // PngCases()[1] is the "rgb 8" case.
  const Bytes good = MakePng(PngCases()[1]);
  Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  Bytes corrupt = good;
  corrupt[good.size() / 2] ^= 0xFF;  // inside the compressed data: the CRC fails
  // The 8-byte PNG signature with nothing after it.
  Bytes onlySignature(good.begin(), good.begin() + 8);
  for (const Bytes& bytes : {truncated, corrupt, onlySignature, Bytes{}, Bytes{'n', 'o', 'p', 'e'}})
    EXPECT_EQ(Load(bytes), nullptr) << bytes.size() << " bytes";
}

TEST(PixmapPng, AbsurdSizesAreRefused) {
  // 20000 one-bit samples pack into 20000 / 8 = 2500 bytes per row; the file is well formed, but
  // the loader refuses it for its size.
  PngCase wide{.name = "wide", .width = 20000, .height = 1, .colorType = PNG_COLOR_TYPE_GRAY,
               .depth = 1};
  wide.rows.assign(2500, 0);
  EXPECT_EQ(Load(MakePng(wide)), nullptr);
}

TEST(PixmapPng, SavedPixmapsLoadBackUnchanged) {
  TempDir dir;
  TPixmapPtr pixmap = TPixmap::Create(3, 2);
  const std::vector<std::uint32_t> pixels = {0xFF000000u, 0x00FFFFFFu, 0x80402010u,
                                             0x01020304u, 0xFEDCBA98u, 0x7F7F7F7Fu};
  for (int i = 0; i < 6; ++i) pixmap->WritePixel(i % 3, i / 3, pixels[i]);
  // Covers partial alpha and a fully transparent pixel with non-zero colour, which must both
  // survive the round trip unchanged.
  ASSERT_TRUE(SavePixmapPNG(*pixmap, dir.File("out.png")));
  TPixmapPtr back = LoadPixmap(dir.File("out.png"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(PixelsOf(*back), pixels);
  // Saving fails into a missing directory and for a 0 x 0 pixmap.
  EXPECT_FALSE(SavePixmapPNG(*pixmap, dir.File("missing/folder/out.png")));
  EXPECT_FALSE(SavePixmapPNG(*TPixmap::Create(0, 0), dir.File("empty.png")));
}

// ---- JPEG --------------------------------------------------------------------------------

TEST(PixmapJpeg, ColourAndGreyPicturesLoadOpaqueToTheSourceColours) {
  // Flat 8 x 8 blocks at full quality should decode within 3 per channel of these colours.
  const std::uint32_t colours[4] = {0xFFC81E32u, 0xFF1EC850u, 0xFF2828DCu, 0xFFF0F0F0u};
  const std::uint32_t greys[4] = {0xFF101010u, 0xFF606060u, 0xFFA0A0A0u, 0xFFF0F0F0u};
  for (bool grey : {false, true}) {
    SCOPED_TRACE(grey ? "grey" : "colour");
    const std::uint32_t* blocks = grey ? greys : colours;
    TPixmapPtr pixmap = Load(MakeJpeg(grey, blocks));
    ASSERT_NE(pixmap, nullptr);
    EXPECT_EQ(pixmap->Width(), 16);
    EXPECT_EQ(pixmap->Height(), 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        ExpectNear(pixmap->ReadPixel(x, y), blocks[(y / 8) * 2 + x / 8], 3, "block pixel");
  }
}

TEST(PixmapJpeg, DamagedDataLoadsNothing) {
  const std::uint32_t blocks[4] = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
  const Bytes good = MakeJpeg(false, blocks);
  Bytes header(good.begin(), good.begin() + 20);
  // Only the first 20 bytes of a valid file.
  EXPECT_EQ(Load(header), nullptr);
  // The JPEG start-of-image marker followed by one byte and nothing else.
  EXPECT_EQ(Load(Bytes{0xFF, 0xD8, 0xFF}), nullptr);
}

TEST(PixmapLoading, FilesAreRecognisedByContentNotByName) {
  TempDir dir;
  const std::uint32_t blocks[4] = {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u};
  // Each file's extension names the other format, so only sniffing the content can load them.
  WriteFile(dir.File("really-a-jpeg.png"), MakeJpeg(false, blocks));
  WriteFile(dir.File("really-a-png.jpg"), MakePng(PngCases()[0]));
  WriteFile(dir.File("text.png"), Bytes{'h', 'e', 'l', 'l', 'o'});
  TPixmapPtr jpeg = LoadPixmap(dir.File("really-a-jpeg.png"));
  ASSERT_NE(jpeg, nullptr);
  ExpectNear(jpeg->ReadPixel(0, 0), 0xFFFF0000u, 3, "jpeg");
  TPixmapPtr png = LoadPixmap(dir.File("really-a-png.jpg"));
  ASSERT_NE(png, nullptr);
  // The first pixel of the "rgba 8" case.
  EXPECT_EQ(png->ReadPixel(0, 0), 0x280A141Eu);
  EXPECT_EQ(LoadPixmap(dir.File("text.png")), nullptr);
  EXPECT_EQ(LoadPixmap(dir.File("missing.png")), nullptr);
}

// The size from the header alone, as the decoded picture will have it; formats whose size
// needs decoding, and anything not a picture, say they cannot tell.
TEST(PixmapLoading, SizesAreReadFromTheHeaderAlone) {
  TempDir dir;
  const std::uint32_t blocks[4] = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
  const Bytes png = MakePng(PngCases()[1]);
  const Bytes jpeg = MakeJpeg(false, blocks);
  WriteFile(dir.File("a.png"), png);
  const std::string idat = "IDAT";
  // Skips the "IDAT" tag and two bytes beyond it, so the cut falls inside the compressed pixel
  // data; the IHDR before it stays whole.
  const auto pixelData = std::search(png.begin(), png.end(), idat.begin(), idat.end()) + 6;
  // Checks the tag was found and the cut point lies inside the file.
  ASSERT_LT(pixelData, png.end());
  WriteFile(dir.File("cut.png"), Bytes(png.begin(), pixelData));  // cut in its pixel data
  WriteFile(dir.File("a.jpg"), jpeg);
  WriteFile(dir.File("cut.jpg"), Bytes(jpeg.begin(), jpeg.begin() + 20));
  WriteFile(dir.File("text.png"), Bytes{'h', 'e', 'l', 'l', 'o'});
  const TPixmapPtr decodedPng = LoadPixmap(dir.File("a.png"));
  ASSERT_NE(decodedPng, nullptr);
  struct Case {
    std::string path;
    bool known;
    int width, height;
  };
  // The truncated PNG still reports its size because IHDR comes before the cut. The 20-byte JPEG,
  // the GIF fixture, the text file and the missing file all report unknown.
  const Case cases[] = {
      {dir.File("a.png"), true, decodedPng->Width(), decodedPng->Height()},
      {dir.File("cut.png"), true, decodedPng->Width(), decodedPng->Height()},
      {dir.File("a.jpg"), true, 16, 16},
      {dir.File("cut.jpg"), false, 0, 0},
      {std::string(VANTOREL_FIXTURES) + "/gif/code_size_1.gif", false, 0, 0},
      {dir.File("text.png"), false, 0, 0},
      {dir.File("missing.png"), false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    int width = 0, height = 0;
    EXPECT_EQ(ReadPixmapSize(c.path, width, height), c.known);
    if (!c.known) continue;
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
  // A header that reads is not enough for LoadPixmap, which needs all the pixel data.
  EXPECT_EQ(LoadPixmap(dir.File("cut.png")), nullptr) << "the size reads, the pixels do not";
}

// ---- The loader chain ------------------------------------------------------------------

namespace {

// Claims streams that start with "VTX" followed by its own tag byte.
class TaggedLoader : public TPixmapLoader {
 public:
  // The tag byte both selects which streams this loader claims and becomes its single pixel's
  // value.
  explicit TaggedLoader(std::uint8_t tag) : tag_(tag) {}
  TPixmapPtr LoadPixmap(TStream& stream) override {
    std::uint8_t head[4] = {};
    // Needs four bytes starting with "VTX"; a shorter stream is refused.
    if (stream.Read(head, 4) != 4 || head[0] != 'V' || head[1] != 'T' || head[2] != 'X') return nullptr;
    // '*' is accepted by every tagged loader, to test which registered loader answers first.
    if (head[3] != tag_ && head[3] != '*') return nullptr;
    TPixmapPtr pixmap = TPixmap::Create(1, 1);
    // Stores the tag as the pixel so the test can tell which loader answered.
    pixmap->WritePixel(0, 0, tag_);
    return pixmap;
  }

 private:
  std::uint8_t tag_;
};

// Reads a good way into every stream, then gives up, by failing or by throwing.
class GreedyLoader : public TPixmapLoader {
 public:
  explicit GreedyLoader(bool throws) : throws_(throws) {}
  TPixmapPtr LoadPixmap(TStream& stream) override {
    std::uint8_t skip[32];
    // Reads up to 32 bytes, moving the stream away from its start before giving up.
    stream.Read(skip, sizeof skip);
    if (throws_) throw std::runtime_error("read past the end");
    return nullptr;
  }

 private:
  bool throws_;
};

}  // namespace

// The chain runs newest first: the throwing GreedyLoader, then the failing one, then '2', then
// '1', then the built-in decoders.
TEST(PixmapLoading, NewestLoaderFirstEachOnARewoundStream) {
  RegisterPixmapLoader(std::make_shared<TaggedLoader>('1'));
  RegisterPixmapLoader(std::make_shared<TaggedLoader>('2'));
  RegisterPixmapLoader(std::make_shared<GreedyLoader>(false));
  RegisterPixmapLoader(std::make_shared<GreedyLoader>(true));
  RegisterPixmapLoader(nullptr);  // ignored

  // The throwing loader runs first, yet a pixmap still comes back, so the chain moves on past the
  // exception.
  TPixmapPtr both = Load(Bytes{'V', 'T', 'X', '*'});
  ASSERT_NE(both, nullptr);
  // Both tagged loaders accept '*'; '2' was registered later, so it is asked first.
  EXPECT_EQ(both->ReadPixel(0, 0), static_cast<std::uint32_t>('2')) << "the newer loader wins";
  // '2' refuses this tag, so the older '1' loader answers.
  TPixmapPtr older = Load(Bytes{'V', 'T', 'X', '1'});
  ASSERT_NE(older, nullptr);
  EXPECT_EQ(older->ReadPixel(0, 0), static_cast<std::uint32_t>('1'));
  // The built-in decoders still see the whole file after the others read into it.
  TPixmapPtr png = Load(MakePng(PngCases()[0]));
  ASSERT_NE(png, nullptr);
  // Pixel (1, 0) of "rgba 8", from bytes 250, 0, 5, 255.
  EXPECT_EQ(png->ReadPixel(1, 0), 0xFFFA0005u);
}
