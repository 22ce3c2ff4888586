#pragma once
// The tool's picture: premultiplied ARGB32 in cairo's native layout, so cairo draws into
// it directly and the per-pixel shaders below work on the same pixels.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;  // straight (not premultiplied), 0..1
};
// "#rrggbb" with an optional alpha.
Rgba Hex(const char* hex, double alpha = 1.0);
Rgba Mix(const Rgba& a, const Rgba& b, double t);
Rgba WithAlpha(Rgba c, double alpha);

class Image {
 public:
  Image() = default;
  Image(int width, int height);  // transparent
  Image(const Image& other);
  Image& operator=(const Image& other);
  Image(Image&& other) noexcept;
  Image& operator=(Image&& other) noexcept;
  ~Image();

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const std::uint32_t* Row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * width_;
  }
  std::uint32_t At(int x, int y) const { return Row(y)[x]; }

  // A cairo context drawing into the pixels; destroyed with the image or by EndDraw.
  cairo_t* Draw();
  void EndDraw();

  // Source-over of a straight colour with extra coverage 0..1 at one pixel.
  void Blend(int x, int y, const Rgba& colour, double coverage = 1.0);
  // Source-over of another image at (x, y).
  void Composite(const Image& src, int x, int y, double opacity = 1.0,
                 cairo_operator_t op = CAIRO_OPERATOR_OVER);
  // A copy of a rectangle (clipped).
  Image Crop(int x, int y, int width, int height) const;
  // Straight RGBA of a pixel, 0..255.
  void Straight(int x, int y, std::uint8_t out[4]) const;
  std::uint8_t AlphaAt(int x, int y) const { return static_cast<std::uint8_t>(At(x, y) >> 24); }
  // Multiplies every pixel's alpha (and premultiplied colour).
  void Fade(double opacity);
  // Blurs the whole picture with three box passes of the given radius (about a Gaussian).
  void Blur(int radius);
  bool IsOpaque() const;

 private:
  void Release();
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cairo_ = nullptr;
};

// Encoders. Both give the same bytes for the same picture: no time stamps, no text.
std::vector<std::uint8_t> EncodePng(const Image& image);  // RGBA, or RGB when opaque
std::vector<std::uint8_t> EncodeGreyPng(const std::vector<std::uint8_t>& grey, int width,
                                        int height);
// An indexed GIF89a; `palette` holds up to 256 RGB triples.
std::vector<std::uint8_t> EncodeGif(const std::vector<std::uint8_t>& indices, int width,
                                    int height, const std::vector<std::uint8_t>& palette);
// The opaque colours of a picture reduced to at most 256 (median cut), as a GIF.
std::vector<std::uint8_t> EncodeColourGif(const Image& image);
// Grey levels 0..255 (the alpha of each pixel) as a GIF with a grey ramp palette.
std::vector<std::uint8_t> EncodeGreyGif(const std::vector<std::uint8_t>& grey, int width,
                                        int height);
// A baseline JPEG of the opaque picture (alpha ignored) at the given quality, 1..100.
std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality);
