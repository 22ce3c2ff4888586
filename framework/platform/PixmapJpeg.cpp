// JPEG through libjpeg, recognised by its start-of-image marker. libjpeg's errors jump
// back by longjmp: the function that calls setjmp keeps only trivially destructible
// locals, and the buffers with destructors belong to its caller.
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

#include <csetjmp>
#include <vector>

#include "framework/platform/PixmapCodecs.h"
#include "framework/platform/Stream.h"

namespace {

constexpr JDIMENSION kMaxSide = 16384;

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// info->err points at mgr, the first member of JpegError, so this cast reaches the jump buffer set
// by the latest setjmp.
void ErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void OutputMessage(j_common_ptr) {}

struct JpegReader {
  jpeg_decompress_struct info;
  JpegError error;
  JDIMENSION width = 0, height = 0;
};

// The header alone: false unless the picture is one this loader decodes.
bool ReadSizes(JpegReader& r, const std::uint8_t* data, std::size_t size) {
  if (setjmp(r.error.jump)) return false;
  jpeg_mem_src(&r.info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&r.info, TRUE);
  // Sides above kMaxSide are refused before decoding, which bounds the RGB buffer LoadPixmap
  // allocates to 16384 × 16384 × 3 bytes.
  if (r.info.image_width > kMaxSide || r.info.image_height > kMaxSide) return false;
  // CMYK and YCCK are refused here, so a size is reported only for pictures this loader would go
  // on to decode.
  if (r.info.jpeg_color_space == JCS_CMYK || r.info.jpeg_color_space == JCS_YCCK) return false;
  r.width = r.info.image_width;
  r.height = r.info.image_height;
  return r.width > 0 && r.height > 0;
}

bool ReadHeader(JpegReader& r, const std::uint8_t* data, std::size_t size) {
  if (!ReadSizes(r, data, size)) return false;
  // ReadSizes' jump buffer stopped being usable when it returned, so it is set again before
  // libjpeg is called.
  if (setjmp(r.error.jump)) return false;
  r.info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&r.info);
  r.width = r.info.output_width;
  r.height = r.info.output_height;
  // Three components are required because ReadRows and the packing step take three bytes per
  // pixel.
  return r.info.output_components == 3 && r.width > 0 && r.height > 0;
}

bool ReadRows(JpegReader& r, std::uint8_t* rgb) {
  if (setjmp(r.error.jump)) return false;
  while (r.info.output_scanline < r.info.output_height) {
    // Row start comes from output_scanline: scanline 2 of a 100-wide picture starts at byte 2 ×
    // 100 × 3 = 600.
    JSAMPROW row = rgb + static_cast<std::size_t>(r.info.output_scanline) * r.width * 3;
    // A call that yields no row ends the decode as a failure rather than repeating the loop
    // without progress.
    if (jpeg_read_scanlines(&r.info, &row, 1) != 1) return false;
  }
  jpeg_finish_decompress(&r.info);
  return true;
}

// The whole stream, empty when it does not start as a JPEG.
std::vector<std::uint8_t> ReadJpegBytes(TStream& stream) {
  std::uint8_t magic[3];
  // A stream without these first bytes gives an empty vector, which both callers take to mean the
  // stream is not a JPEG.
  if (stream.Read(magic, 3) != 3 || magic[0] != 0xFF || magic[1] != 0xD8 || magic[2] != 0xFF)
    return {};
  std::vector<std::uint8_t> data(magic, magic + 3);
  // Reading continues in 16 KiB chunks until Read returns 0.
  std::uint8_t chunk[16384];
  for (std::size_t got; (got = stream.Read(chunk, sizeof chunk)) > 0;)
    data.insert(data.end(), chunk, chunk + got);
  return data;
}

// Must run before any setjmp function. It routes errors to ErrorExit, which jumps back instead of
// returning, and silences messages.
void Create(JpegReader& r) {
  r.info.err = jpeg_std_error(&r.error.mgr);
  r.error.mgr.error_exit = ErrorExit;
  r.error.mgr.output_message = OutputMessage;
  jpeg_create_decompress(&r.info);
}

class JpegLoader : public TPixmapLoader {
 public:
  bool ReadSize(TStream& stream, int& width, int& height) override {
    const std::vector<std::uint8_t> data = ReadJpegBytes(stream);
    if (data.empty()) return false;
    // The reader lives in this frame, outside every setjmp, so jpeg_destroy_decompress runs on
    // every path, including after an error jump.
    JpegReader r;
    Create(r);
    const bool ok = ReadSizes(r, data.data(), data.size());
    jpeg_destroy_decompress(&r.info);
    if (!ok) return false;
    width = static_cast<int>(r.width);
    height = static_cast<int>(r.height);
    return true;
  }

  TPixmapPtr LoadPixmap(TStream& stream) override {
    const std::vector<std::uint8_t> data = ReadJpegBytes(stream);
    if (data.empty()) return nullptr;
    JpegReader r;
    Create(r);
    TPixmapPtr pixmap;
    if (ReadHeader(r, data.data(), data.size())) {
      // Buffer size from the output size: 640 × 480 gives 921600 bytes.
      std::vector<std::uint8_t> rgb(static_cast<std::size_t>(r.width) * r.height * 3);
      if (ReadRows(r, rgb.data())) {
        pixmap = TPixmap::CreateUnfilled(static_cast<int>(r.width), static_cast<int>(r.height));
        std::uint32_t* out = pixmap->Pixels();
        for (std::size_t i = 0; i < static_cast<std::size_t>(r.width) * r.height; ++i) {
          const std::uint8_t* p = &rgb[i * 3];
          // Each RGB triple is packed into opaque ARGB: bytes 0x12 0x34 0x56 give 0xFF123456.
          out[i] = 0xFF000000u | static_cast<std::uint32_t>(p[0]) << 16 |
                   static_cast<std::uint32_t>(p[1]) << 8 | p[2];
        }
      }
    }
    // The pixmap stays null when either the header or the rows failed.
    jpeg_destroy_decompress(&r.info);
    return pixmap;
  }
};

}  // namespace

std::shared_ptr<TPixmapLoader> MakeJpegPixmapLoader() { return std::make_shared<JpegLoader>(); }
