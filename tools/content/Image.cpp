/*
 * Holds a premultiplied ARGB32 pixel buffer that cairo can draw into through a lazily created
 * context, plus per-pixel operations (blend, crop, fade, blur) on the same buffer, and encoders
 * that turn it into PNG, GIF or JPEG bytes. Draw opens a surface over pixels_, and EndDraw or
 * Release flushes and drops it; Draw marks an open surface dirty so cairo sees pixels changed
 * directly in between. Every encoder undoes premultiplication through Straight. The colour GIF
 * path counts distinct colours, reduces them with a median cut, then maps each pixel to its
 * nearest palette entry.
 */
#include "Image.h"

#include <gif_lib.h>
#include <png.h>

#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace {

// Accepts either letter case; any other character throws, so Hex rejects a string such as
// "#12g456".
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::invalid_argument("bad colour");
}

// Clamps to 0..1 before scaling, so out-of-range results from Blend saturate instead of wrapping;
// 0.5 gives lround(127.5) = 128.
std::uint8_t ToByte(double v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

}  // namespace

// Skips one leading '#', then needs exactly six hex digits; each pair becomes a 0..1 channel, so
// "#ff8000" gives r 1, g 128/255 ≈ 0.502, b 0 and the given alpha.
Rgba Hex(const char* hex, double alpha) {
  if (hex[0] == '#') ++hex;
  if (std::strlen(hex) != 6) throw std::invalid_argument("bad colour");
  auto channel = [&](int i) { return (HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0; };
  return {channel(0), channel(2), channel(4), alpha};
}

// Linear interpolation of all four channels, alpha included; t is not clamped, so 0 returns a, 1
// returns b, and values outside 0..1 extrapolate.
Rgba Mix(const Rgba& a, const Rgba& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Rgba WithAlpha(Rgba c, double alpha) {
  c.a = alpha;
  return c;
}

// Pixels start as zero, which in premultiplied ARGB is fully transparent black; a zero or negative
// size throws.
Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, 0) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("empty image");
}

// Copies size and pixels only; the copy starts with no surface or context, so its first Draw makes
// new ones over its own buffer.
Image::Image(const Image& other)
    : width_(other.width_), height_(other.height_), pixels_(other.pixels_) {}

// Releases any context open on this image first, because that surface points into the pixel buffer
// about to be replaced.
Image& Image::operator=(const Image& other) {
  if (this != &other) {
    Release();
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
  }
  return *this;
}

// Moving the vector keeps the same heap buffer, so the surface and context taken from other still
// point at pixels this image now owns; other is left with neither.
Image::Image(Image&& other) noexcept
    : width_(other.width_), height_(other.height_), pixels_(std::move(other.pixels_)) {
  surface_ = other.surface_;
  cairo_ = other.cairo_;
  other.surface_ = nullptr;
  other.cairo_ = nullptr;
}

// Drops this image's own context before taking over other's buffer, surface and context, for the
// same reason as the move constructor.
Image& Image::operator=(Image&& other) noexcept {
  if (this != &other) {
    Release();
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = std::move(other.pixels_);
    surface_ = other.surface_;
    cairo_ = other.cairo_;
    other.surface_ = nullptr;
    other.cairo_ = nullptr;
  }
  return *this;
}

Image::~Image() { Release(); }

// Destroys the context before its surface and flushes the surface first, so pending cairo drawing
// has reached pixels_ before the handles are cleared.
void Image::Release() {
  if (cairo_) cairo_destroy(cairo_);
  if (surface_) {
    cairo_surface_flush(surface_);
    cairo_surface_destroy(surface_);
  }
  cairo_ = nullptr;
  surface_ = nullptr;
}

// The first call wraps pixels_ in an ARGB32 surface with a stride of four bytes per pixel; later
// calls reuse it and mark it dirty so cairo rereads pixels that Blend, Fade or Blur changed
// directly. The surface borrows the vector's buffer, so the vector must keep its size while the
// surface exists.
cairo_t* Image::Draw() {
  if (!cairo_) {
    surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels_.data()),
                                                   CAIRO_FORMAT_ARGB32, width_, height_,
                                                   width_ * 4);
    cairo_ = cairo_create(surface_);
  } else {
    cairo_surface_mark_dirty(surface_);
  }
  return cairo_;
}

// A later Draw builds a fresh context, so a clip, transform or source set on the old one is gone.
void Image::EndDraw() { Release(); }

// The stored pixel is premultiplied, so source-over is out = src·a + dst·(1 − a) for every
// channel, alpha included. Example: straight red at alpha 0.5 over opaque white 0xFFFFFFFF gives
// alpha 1, red 1, green and blue 0.5, stored as 0xFFFF8080. Out-of-range coordinates are ignored.
void Image::Blend(int x, int y, const Rgba& colour, double coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Coverage scales the colour's own alpha; a result of zero or below leaves the pixel untouched.
  double a = std::clamp(colour.a * coverage, 0.0, 1.0);
  if (a <= 0) return;
  std::uint32_t& p = Row(y)[x];
  double da = (p >> 24) / 255.0, dr = ((p >> 16) & 255) / 255.0, dg = ((p >> 8) & 255) / 255.0,
         db = (p & 255) / 255.0;
  double k = 1.0 - a;
  double oa = a + da * k, orr = colour.r * a + dr * k, og = colour.g * a + dg * k,
         ob = colour.b * a + db * k;
  p = (std::uint32_t(ToByte(oa)) << 24) | (std::uint32_t(ToByte(orr)) << 16) |
      (std::uint32_t(ToByte(og)) << 8) | ToByte(ob);
}

// Goes through cairo, opening a context with Draw and ending with EndDraw, so a cairo_t obtained
// from Draw before this call is destroyed by it. opacity scales the whole source; op replaces OVER
// for this one paint, since save and restore wrap it.
void Image::Composite(const Image& src, int x, int y, double opacity, cairo_operator_t op) {
  cairo_t* cr = Draw();
  Image copy = src;  // cairo needs a surface of its own
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(copy.pixels_.data()), CAIRO_FORMAT_ARGB32, copy.width_,
      copy.height_, copy.width_ * 4);
  cairo_save(cr);
  cairo_set_operator(cr, op);
  cairo_set_source_surface(cr, s, x, y);
  cairo_paint_with_alpha(cr, opacity);
  cairo_restore(cr);
  // The temporary surface only borrows copy's pixels, so it is destroyed before copy goes out of
  // scope.
  cairo_surface_destroy(s);
  EndDraw();
}

// The result always has the requested size; parts of the rectangle outside this image stay
// transparent. Example: Crop(-2, 0, 4, 1) on a 3-wide image leaves out pixels 0 and 1 empty and
// copies source x 0 and 1 into 2 and 3.
Image Image::Crop(int x, int y, int width, int height) const {
  Image out(width, height);
  for (int j = 0; j < height; ++j) {
    int sy = y + j;
    if (sy < 0 || sy >= height_) continue;
    for (int i = 0; i < width; ++i) {
      int sx = x + i;
      if (sx >= 0 && sx < width_) out.Row(j)[i] = At(sx, sy);
    }
  }
  return out;
}

// Undoes premultiplication with rounding, (v·255 + a/2) / a capped at 255: alpha 128 with stored
// red 64 gives (16320 + 64) / 128 = 128. A fully transparent pixel yields all zeros.
void Image::Straight(int x, int y, std::uint8_t out[4]) const {
  std::uint32_t p = At(x, y);
  unsigned a = p >> 24;
  out[3] = static_cast<std::uint8_t>(a);
  if (a == 0) {
    out[0] = out[1] = out[2] = 0;
    return;
  }
  for (int c = 0; c < 3; ++c) {
    unsigned v = (p >> (16 - 8 * c)) & 255;
    out[c] = static_cast<std::uint8_t>(std::min(255u, (v * 255 + a / 2) / a));
  }
}

void Image::Fade(double opacity) {
  for (auto& p : pixels_) {
    std::uint32_t out = 0;
    for (int s = 0; s < 32; s += 8) {
      auto v = static_cast<std::uint32_t>(std::lround(((p >> s) & 255) * opacity));
      out |= std::min(v, 255u) << s;
    }
    p = out;
  }
}

// Each round runs a horizontal box pass from pixels_ into tmp and a vertical pass back, so after
// three rounds the result is in pixels_. The divisor is always 2·radius + 1 even where samples
// past an edge are skipped, so pixels within radius of an edge lose weight and fade toward
// transparent. Channels are averaged as premultiplied bytes.
void Image::Blur(int radius) {
  if (radius <= 0) return;
  std::vector<std::uint32_t> tmp(pixels_.size());
  auto pass = [&](std::vector<std::uint32_t>& from, std::vector<std::uint32_t>& to, bool across) {
    int n = across ? width_ : height_, lines = across ? height_ : width_;
    for (int line = 0; line < lines; ++line) {
      auto index = [&](int i) {
        // Any out-of-range position maps to the sentinel size_t(-1), which the sum skips; an
        // in-range i walks along a row when across, down a column otherwise.
        i = std::clamp(i, -1, n);
        if (i < 0 || i >= n) return std::size_t(-1);
        return across ? static_cast<std::size_t>(line) * width_ + i
                      : static_cast<std::size_t>(i) * width_ + line;
      };
      for (int i = 0; i < n; ++i) {
        unsigned sum[4] = {0, 0, 0, 0};
        for (int k = -radius; k <= radius; ++k) {
          std::size_t at = index(i + k);
          if (at == std::size_t(-1)) continue;
          std::uint32_t p = from[at];
          for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 255;
        }
        unsigned count = 2 * radius + 1;
        std::uint32_t out = 0;
        // Rounded mean: with radius 1 the count is 3, so samples 0, 255, 255 give (510 + 1) / 3 =
        // 170.
        for (int c = 0; c < 4; ++c) out |= ((sum[c] + count / 2) / count) << (8 * c);
        to[index(i)] = out;
      }
    }
  };
  for (int round = 0; round < 3; ++round) {
    pass(pixels_, tmp, true);
    pass(tmp, pixels_, false);
  }
}

// Needs every alpha byte to be 255; an image with no pixels counts as opaque.
bool Image::IsOpaque() const {
  return std::all_of(pixels_.begin(), pixels_.end(), [](std::uint32_t p) { return (p >> 24) == 255; });
}

// ---- PNG --------------------------------------------------------------------------------

namespace {

// rows holds height tightly packed rows of width·channels bytes, 8 bits per sample. libpng reports
// errors by jumping back to the setjmp, where both structures are freed and a runtime_error is
// thrown. The write callback appends each chunk to out, so nothing touches a file.
std::vector<std::uint8_t> WritePng(int width, int height, int colourType, int channels,
                                   const std::vector<std::uint8_t>& rows) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("PNG encoding failed");
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t size) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
        v->insert(v->end(), data, data + size);
      },
      nullptr);
  // Compression level 6 and no interlacing are fixed here, not taken from the caller.
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, width, height, 8, colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, rows.data() + static_cast<std::size_t>(y) * width * channels);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

// Opaque images drop the alpha byte and become RGB; Straight puts red, green, blue first, so
// copying the first channels bytes of each pixel gives either layout.
std::vector<std::uint8_t> EncodePng(const Image& image) {
  bool opaque = image.IsOpaque();
  int channels = opaque ? 3 : 4;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(image.Width()) * image.Height() *
                                 channels);
  std::size_t at = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      std::uint8_t px[4];
      image.Straight(x, y, px);
      for (int c = 0; c < channels; ++c) rows[at++] = px[c];
    }
  return WritePng(image.Width(), image.Height(), opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                  channels, rows);
}

// grey must hold width·height bytes, one per pixel, written as 8-bit greyscale.
std::vector<std::uint8_t> EncodeGreyPng(const std::vector<std::uint8_t>& grey, int width,
                                        int height) {
  return WritePng(width, height, PNG_COLOR_TYPE_GRAY, 1, grey);
}

// ---- GIF --------------------------------------------------------------------------------

std::vector<std::uint8_t> EncodeGif(const std::vector<std::uint8_t>& indices, int width,
                                    int height, const std::vector<std::uint8_t>& palette) {
  // The callback appends each chunk giflib produces to out and reports the full size as written.
  std::vector<std::uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(
      &out,
      [](GifFileType* g, const GifByteType* data, int size) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(g->UserData);
        v->insert(v->end(), data, data + size);
        return size;
      },
      &error);
  if (!gif) throw std::runtime_error("GIF encoder failed to start");
  // The colour map always has 256 entries; entries past the palette stay black, and triples past
  // the 256th are ignored.
  GifColorType colours[256] = {};
  std::size_t count = palette.size() / 3;
  for (std::size_t i = 0; i < count && i < 256; ++i)
    colours[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
  ColorMapObject* map = GifMakeMapObject(256, colours);
  // true selects the GIF89 header.
  EGifSetGifVersion(gif, true);
  // One full-frame image with colour resolution 8, background index 0, no interlace and no local
  // colour map; indices must hold width·height entries.
  bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
  // Rows are copied into a mutable buffer because EGifPutLine takes a non-const pointer; the loop
  // stops at the first failing line.
  std::vector<GifPixelType> row(width);
  for (int y = 0; ok && y < height; ++y) {
    std::copy_n(indices.begin() + static_cast<std::ptrdiff_t>(y) * width, width, row.begin());
    ok = EGifPutLine(gif, row.data(), width) == GIF_OK;
  }
  GifFreeMapObject(map);
  // The file is closed in every case, and either a close error or an earlier write error throws.
  if (EGifCloseFile(gif, &error) != GIF_OK || !ok) throw std::runtime_error("GIF encoding failed");
  return out;
}

// An identity ramp, index i to grey i, so the grey bytes are stored unchanged as indices.
std::vector<std::uint8_t> EncodeGreyGif(const std::vector<std::uint8_t>& grey, int width,
                                        int height) {
  std::vector<std::uint8_t> palette(256 * 3);
  for (int i = 0; i < 256; ++i) palette[3 * i] = palette[3 * i + 1] = palette[3 * i + 2] = i;
  return EncodeGif(grey, width, height, palette);
}

namespace {

// rgb is packed 0xRRGGBB, so C(0), C(1), C(2) pick red, green, blue; weight is how much the colour
// counts toward its box's median and mean.
struct Colour {
  std::uint32_t rgb;
  std::uint32_t weight;
  int C(int c) const { return (rgb >> (16 - 8 * c)) & 255; }
};

// Median cut: split the box with the widest channel at its weighted median until there
// are enough boxes. Everything is sorted, so the result depends only on the pixels.
std::vector<std::uint8_t> MedianCut(std::vector<Colour> colours, int wanted) {
  // Each box is a half-open range of colours; splitting only reorders colours inside one range, so
  // boxes never overlap.
  struct Box {
    std::size_t begin, end;
  };
  std::vector<Box> boxes{{0, colours.size()}};
  // Returns the widest max − min range over the three channels and sets channel to it; ties keep
  // the earlier channel.
  auto spread = [&](const Box& b, int& channel) {
    int best = -1;
    for (int c = 0; c < 3; ++c) {
      int lo = 255, hi = 0;
      for (std::size_t i = b.begin; i < b.end; ++i) {
        lo = std::min(lo, colours[i].C(c));
        hi = std::max(hi, colours[i].C(c));
      }
      if (hi - lo > best) {
        best = hi - lo;
        channel = c;
      }
    }
    return best;
  };
  while (static_cast<int>(boxes.size()) < wanted) {
    // pickSpread starts at 0 and the test is strict, so boxes whose colours are all equal are
    // never split, and among equal spreads the earliest box wins.
    int pick = -1, pickChannel = 0, pickSpread = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].end - boxes[i].begin < 2) continue;
      int channel = 0;
      int s = spread(boxes[i], channel);
      if (s > pickSpread) {
        pickSpread = s;
        pick = static_cast<int>(i);
        pickChannel = channel;
      }
    }
    // No box can be split, so fewer than wanted colours come out; an empty input ends here with
    // one empty box and a single black entry.
    if (pick < 0) break;
    Box b = boxes[pick];
    std::sort(colours.begin() + b.begin, colours.begin() + b.end,
              [&](const Colour& x, const Colour& y) {
                return x.C(pickChannel) != y.C(pickChannel) ? x.C(pickChannel) < y.C(pickChannel)
                                                            : x.rgb < y.rgb;
              });
    std::uint64_t total = 0, half = 0;
    for (std::size_t i = b.begin; i < b.end; ++i) total += colours[i].weight;
    // The cut is the first index where the running weight reaches half the total, but at most end
    // − 1, so both halves keep a colour. Weights 1, 1, 10 give running sums 1 and 2, neither
    // reaching 6, so the loop ends with cut 2: a box of two colours and one of one.
    std::size_t cut = b.begin + 1;
    for (std::size_t i = b.begin; i < b.end - 1; ++i) {
      half += colours[i].weight;
      cut = i + 1;
      if (half * 2 >= total) break;
    }
    boxes[pick] = {b.begin, cut};
    boxes.push_back({cut, b.end});
  }
  std::vector<std::uint8_t> palette;
  // Each palette entry is the weight-averaged colour of its box, rounded.
  for (const Box& b : boxes) {
    double sum[3] = {0, 0, 0}, weight = 0;
    for (std::size_t i = b.begin; i < b.end; ++i) {
      for (int c = 0; c < 3; ++c) sum[c] += double(colours[i].C(c)) * colours[i].weight;
      weight += colours[i].weight;
    }
    for (int c = 0; c < 3; ++c)
      palette.push_back(static_cast<std::uint8_t>(std::lround(weight > 0 ? sum[c] / weight : 0)));
  }
  return palette;
}

}  // namespace

// std::map keeps distinct colours in ascending rgb order, so MedianCut sees the same input for the
// same picture.
std::vector<std::uint8_t> EncodeColourGif(const Image& image) {
  int w = image.Width(), h = image.Height();
  std::vector<std::uint32_t> rgb(static_cast<std::size_t>(w) * h);
  std::map<std::uint32_t, std::uint32_t> counts;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t px[4];
      image.Straight(x, y, px);
      // Straight gives transparent pixels rgb 0, so they all share black; a fully opaque pixel
      // adds 256 to its colour's weight and a fully transparent one adds 1.
      std::uint32_t v = (std::uint32_t(px[0]) << 16) | (std::uint32_t(px[1]) << 8) | px[2];
      rgb[static_cast<std::size_t>(y) * w + x] = v;
      // Transparent pixels are never seen; they still need a colour, but no say in the palette.
      counts[v] += px[3] ? 1 + px[3] : 1;
    }
  std::vector<Colour> colours;
  for (auto [v, n] : counts) colours.push_back({v, n});
  std::vector<std::uint8_t> palette = MedianCut(colours, 256);
  // nearest caches the chosen index per distinct colour, so the palette search runs once per
  // colour, not once per pixel.
  std::unordered_map<std::uint32_t, std::uint8_t> nearest;
  std::vector<std::uint8_t> indices(rgb.size());
  std::size_t n = palette.size() / 3;
  for (std::size_t i = 0; i < rgb.size(); ++i) {
    auto it = nearest.find(rgb[i]);
    if (it == nearest.end()) {
      int r = (rgb[i] >> 16) & 255, g = (rgb[i] >> 8) & 255, b = rgb[i] & 255;
      std::size_t best = 0;
      long bestD = -1;
      for (std::size_t k = 0; k < n; ++k) {
        long dr = r - palette[3 * k], dg = g - palette[3 * k + 1], db = b - palette[3 * k + 2];
        // Squared distance weighted 3, 4, 2 for red, green, blue: pixel (10, 20, 30) against entry
        // (0, 20, 30) scores 100·3 = 300. The strict < keeps the lower index on ties.
        long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        if (bestD < 0 || d < bestD) {
          bestD = d;
          best = k;
        }
      }
      it = nearest.emplace(rgb[i], static_cast<std::uint8_t>(best)).first;
    }
    indices[i] = it->second;
  }
  return EncodeGif(indices, w, h, palette);
}

// ---- JPEG -------------------------------------------------------------------------------

std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality) {
  // Follows libjpeg's call order: error manager, create, destination, image parameters,
  // jpeg_set_defaults (which reads in_color_space, so that is set first), quality, start,
  // scanlines, finish.
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);  // a fault in the tool's own picture ends the run
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest allocates buffer and updates size as compression proceeds; the bytes are copied
  // out after finishing and the buffer is then freed with free.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.Width());
  info.image_height = static_cast<JDIMENSION>(image.Height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  // TRUE forces baseline quantisation tables.
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(image.Width()) * 3);
  // Each scanline is rebuilt from Straight with alpha dropped, so fully transparent pixels come
  // out black.
  while (info.next_scanline < info.image_height) {
    int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < image.Width(); ++x) {
      std::uint8_t px[4];
      image.Straight(x, y, px);
      std::memcpy(&row[static_cast<std::size_t>(x) * 3], px, 3);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}
