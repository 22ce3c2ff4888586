#pragma once
// Pixmaps: 32-bit pixels read and written as packed ARGB (alpha bits 31-24, red 23-16,
// green 15-8, blue 7-0). A window shares the pixels of its parent.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TStream;
class TPixmap;
using TPixmapPtr = std::shared_ptr<TPixmap>;

class TPixmap {
 public:
  static TPixmapPtr Create(int width, int height);  // all pixels 0 (transparent black)
  // Pixels left as the allocator gives them, for a decoder that writes every one.
  static TPixmapPtr CreateUnfilled(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Pixels per row of the storage (a window's pitch is its parent's).
  int Pitch() const { return pitch_; }
  std::uint32_t* Pixels() { return pixels_; }
  const std::uint32_t* Pixels() const { return pixels_; }

  // Out-of-range reads give 0; out-of-range writes are ignored.
  std::uint32_t ReadPixel(int x, int y) const;
  void WritePixel(int x, int y, std::uint32_t argb);

  // A sub-rectangle sharing these pixels (clipped to the pixmap).
  TPixmapPtr Window(int x, int y, int width, int height);
  TPixmapPtr Copy() const;
  TPixmapPtr XFlip() const;  // mirrored left to right, into a new pixmap

 private:
  static TPixmapPtr Make(int width, int height, bool fill);

  std::shared_ptr<std::uint32_t[]> storage_;
  std::uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0, pitch_ = 0;
};

// A decoder offered every opened image stream (rewound), newest loader first.
class TPixmapLoader {
 public:
  virtual ~TPixmapLoader() = default;
  // Null when the stream is not this loader's format or is damaged.
  virtual TPixmapPtr LoadPixmap(TStream& stream) = 0;
  // The size from the header alone; false when this loader cannot tell it without decoding.
  virtual bool ReadSize(TStream& stream, int& width, int& height) { return false; }
};
// Adds a loader in front of the chain. PNG and JPEG are registered by the platform.
void RegisterPixmapLoader(std::shared_ptr<TPixmapLoader> loader);
TPixmapPtr LoadPixmap(const std::string& path);
TPixmapPtr LoadPixmap(TStream& stream);
// The picture's size from its file's header, without decoding it; false when the file cannot
// be opened or no loader can tell its size that way.
bool ReadPixmapSize(const std::string& path, int& width, int& height);

// Writes a PNG (tests and tools use it to look at pictures). False on failure.
bool SavePixmapPNG(const TPixmap& pixmap, const std::string& path);
