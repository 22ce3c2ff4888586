// PNG through libpng. libpng reports errors by longjmp: every function that calls setjmp
// below keeps only trivially destructible locals, and everything with a destructor lives
// in the caller, outside the jump.
#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/platform/PixmapCodecs.h"
#include "framework/platform/Stream.h"

namespace {

constexpr png_uint_32 kMaxSide = 16384;  // larger pictures are damaged files, not content

// Every libpng error lands here and jumps back to the setjmp of whichever function below last set
// png_jmpbuf.
void PngError(png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); }
void PngWarning(png_structp, png_const_charp) {}

void ReadFromStream(png_structp png, png_bytep data, std::size_t length) {
  auto* stream = static_cast<TStream*>(png_get_io_ptr(png));
  std::size_t got = 0;
  try {
    // An exception is caught here so it does not travel through libpng's C frames. The failure
    // goes on as a short read.
    got = stream->Read(data, length);
  } catch (...) {
    got = 0;
  }
  // A short read becomes png_error, so a truncated file makes the calling setjmp function return
  // false.
  if (got != length) png_error(png, "unexpected end of PNG data");
}

struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  png_uint_32 width = 0, height = 0;
};

// Reads the header and sets up the conversion to 8-bit RGBA. False on a damaged file.
bool ReadHeader(PngReader& r, TStream& stream) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_set_read_fn(r.png, &stream, ReadFromStream);
  // Open has already consumed the eight signature bytes, so libpng is told not to expect them.
  png_set_sig_bytes(r.png, 8);
  // A header over these limits makes png_read_info raise an error, and this function then returns
  // false.
  png_set_user_limits(r.png, kMaxSide, kMaxSide);
  png_read_info(r.png, r.info);
  int depth = 0, colorType = 0;
  png_get_IHDR(r.png, r.info, &r.width, &r.height, &depth, &colorType, nullptr, nullptr,
               nullptr);
  png_set_expand(r.png);  // palette, grey below 8 bits and tRNS become full channels
  // 16-bit channels are scaled down to 8 bits so that each pixel stays four bytes.
  if (depth == 16) png_set_scale_16(r.png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(r.png);
  // Rows come out as the pixmap keeps its pixels: packed ARGB words in memory order.
  constexpr bool kLittleEndian = std::endian::native == std::endian::little;
  // On little-endian, bytes B,G,R,A read as one 32-bit word form ARGB. On big-endian, the A,R,G,B
  // order from swap_alpha does.
  if (kLittleEndian) png_set_bgr(r.png);
  else png_set_swap_alpha(r.png);
  // With neither alpha nor tRNS, a 0xFF filler byte becomes the alpha, placed after BGR on
  // little-endian and before RGB on big-endian.
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(r.png, r.info, PNG_INFO_tRNS))
    png_set_filler(r.png, 0xFF, kLittleEndian ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
  png_set_interlace_handling(r.png);
  png_read_update_info(r.png, r.info);
  // Confirms the transforms yield exactly four bytes per pixel, as pixmap rows hold: a 100-wide
  // picture must give 400 row bytes.
  return png_get_rowbytes(r.png, r.info) == r.width * 4;
}

bool ReadRows(PngReader& r, png_bytep* rows) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_read_image(r.png, rows);
  return true;
}

class PngLoader : public TPixmapLoader {
 public:
  bool ReadSize(TStream& stream, int& width, int& height) override {
    PngReader r;
    // The && skips ReadHeader when the signature does not match. Close then finds no structs and
    // destroys nothing.
    const bool ok = Open(r, stream) && ReadHeader(r, stream);
    if (ok) {
      width = static_cast<int>(r.width);
      height = static_cast<int>(r.height);
    }
    Close(r);
    return ok;
  }

  TPixmapPtr LoadPixmap(TStream& stream) override {
    PngReader r;
    TPixmapPtr pixmap;
    if (Open(r, stream) && ReadHeader(r, stream)) {
      // Decoded straight into the pixmap's rows.
      pixmap = TPixmap::CreateUnfilled(static_cast<int>(r.width), static_cast<int>(r.height));
      std::vector<png_bytep> rows(r.height);
      for (png_uint_32 y = 0; y < r.height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(pixmap->Pixels() + static_cast<std::size_t>(y) * r.width);
      // After a failed read, the partly written pixmap is dropped.
      if (!ReadRows(r, rows.data())) pixmap.reset();
    }
    Close(r);
    return pixmap;
  }

 private:
  // False when the stream is not a PNG.
  static bool Open(PngReader& r, TStream& stream) {
    png_byte signature[8];
    // The libpng structs are created only after the signature matches, so a stream that is not a
    // PNG costs no allocation.
    if (stream.Read(signature, 8) != 8 || png_sig_cmp(signature, 0, 8) != 0) return false;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (r.png) r.info = png_create_info_struct(r.png);
    return r.png && r.info;
  }

  static void Close(PngReader& r) {
    if (r.png) png_destroy_read_struct(&r.png, r.info ? &r.info : nullptr, nullptr);
  }
};

bool WriteRows(png_structp png, png_infop info, std::FILE* file, int width, int height,
               png_bytep* rows) {
  // The setjmp sits here so a write error returns false while the caller still owns the rows, the
  // file and the structs.
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

}  // namespace

std::shared_ptr<TPixmapLoader> MakePngPixmapLoader() { return std::make_shared<PngLoader>(); }

bool SavePixmapPNG(const TPixmap& pixmap, const std::string& path) {
  const int width = pixmap.Width(), height = pixmap.Height();
  // An empty pixmap is refused before any file is opened, since PNG requires both sides to be
  // non-zero.
  if (width <= 0 || height <= 0) return false;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4);
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows[y] = bytes.data() + static_cast<std::size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t argb = pixmap.ReadPixel(x, y);
      png_bytep p = rows[y] + x * 4;
      // Bytes are stored in RGBA order for PNG_COLOR_TYPE_RGB_ALPHA: 0x80FF2010 becomes FF 20 10
      // 80.
      p[0] = static_cast<png_byte>(argb >> 16);
      p[1] = static_cast<png_byte>(argb >> 8);
      p[2] = static_cast<png_byte>(argb);
      p[3] = static_cast<png_byte>(argb >> 24);
    }
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // WriteRows runs only when both structs were created.
  bool ok = png && info && WriteRows(png, info, file, width, height, rows.data());
  if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
  // The file is closed even after a failed write, and a failing fclose also makes the save fail.
  ok = std::fclose(file) == 0 && ok;
  // Any failure removes the file, so a partial PNG is not left at path.
  if (!ok) std::remove(path.c_str());
  return ok;
}
