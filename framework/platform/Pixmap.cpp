#include "framework/platform/Pixmap.h"

#include <algorithm>
#include <exception>

#include "framework/platform/PixmapCodecs.h"
#include "framework/platform/Stream.h"

TPixmapPtr TPixmap::Create(int width, int height) { return Make(width, height, true); }

TPixmapPtr TPixmap::CreateUnfilled(int width, int height) { return Make(width, height, false); }

TPixmapPtr TPixmap::Make(int width, int height, bool fill) {
  auto pixmap = std::make_shared<TPixmap>();
  width = std::max(width, 0);
  height = std::max(height, 0);
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (count > 0) {
    // Zeroing megabytes a decoder overwrites at once would cost as much as the decoding.
    pixmap->storage_ = fill ? std::make_shared<std::uint32_t[]>(count)
                            : std::make_shared_for_overwrite<std::uint32_t[]>(count);
    pixmap->pixels_ = pixmap->storage_.get();
  }
  pixmap->width_ = width;
  pixmap->height_ = height;
  pixmap->pitch_ = width;
  return pixmap;
}

std::uint32_t TPixmap::ReadPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * pitch_ + x];
}

void TPixmap::WritePixel(int x, int y, std::uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * pitch_ + x] = argb;
}

TPixmapPtr TPixmap::Window(int x, int y, int width, int height) {
  int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
  // 64-bit sums: a huge width must not wrap around into a valid-looking window.
  long long x1 = std::clamp<long long>(static_cast<long long>(x) + width, x0, width_);
  long long y1 = std::clamp<long long>(static_cast<long long>(y) + height, y0, height_);
  auto window = std::make_shared<TPixmap>();
  window->storage_ = storage_;
  window->pitch_ = pitch_;
  window->width_ = static_cast<int>(x1 - x0);
  window->height_ = static_cast<int>(y1 - y0);
  window->pixels_ = pixels_ ? pixels_ + static_cast<std::size_t>(y0) * pitch_ + x0 : nullptr;
  return window;
}

TPixmapPtr TPixmap::Copy() const {
  TPixmapPtr copy = Create(width_, height_);
  for (int y = 0; y < height_; ++y)
    std::copy_n(pixels_ + static_cast<std::size_t>(y) * pitch_, width_,
                copy->pixels_ + static_cast<std::size_t>(y) * width_);
  return copy;
}

TPixmapPtr TPixmap::XFlip() const {
  TPixmapPtr flipped = Create(width_, height_);
  for (int y = 0; y < height_; ++y) {
    const std::uint32_t* from = pixels_ + static_cast<std::size_t>(y) * pitch_;
    std::uint32_t* to = flipped->pixels_ + static_cast<std::size_t>(y) * width_;
    std::reverse_copy(from, from + width_, to);
  }
  return flipped;
}

namespace {

std::vector<std::shared_ptr<TPixmapLoader>>& Loaders() {
  // The built-in decoders sit at the back; registered loaders go in front of them.
  static std::vector<std::shared_ptr<TPixmapLoader>> loaders = {MakeJpegPixmapLoader(),
                                                                MakePngPixmapLoader()};
  return loaders;
}

}  // namespace

void RegisterPixmapLoader(std::shared_ptr<TPixmapLoader> loader) {
  if (!loader) return;
  auto& loaders = Loaders();
  loaders.insert(loaders.begin(), std::move(loader));
}

namespace {

// Offers the stream, rewound, to each loader in turn until `tried` succeeds with one.
template <class Try>
bool TryLoaders(TStream& stream, Try tried) {
  const std::int64_t start = stream.Pos();
  // A loader may register another one while it runs: walk a copy.
  const auto loaders = Loaders();
  for (const auto& loader : loaders) {
    if (!stream.Seek(start)) return false;
    try {
      if (tried(*loader)) return true;
    } catch (const std::exception&) {
      // A loader that gives up by throwing has simply failed; the next one tries.
    }
  }
  return false;
}

}  // namespace

TPixmapPtr LoadPixmap(TStream& stream) {
  TPixmapPtr pixmap;
  TryLoaders(stream, [&](TPixmapLoader& loader) {
    pixmap = loader.LoadPixmap(stream);
    return pixmap != nullptr;
  });
  return pixmap;
}

bool ReadPixmapSize(const std::string& path, int& width, int& height) {
  TStreamPtr stream = ReadStream(path);
  return stream && TryLoaders(*stream, [&](TPixmapLoader& loader) {
           return loader.ReadSize(*stream, width, height) && width > 0 && height > 0;
         });
}

TPixmapPtr LoadPixmap(const std::string& path) {
  TStreamPtr stream = ReadStream(path);
  if (!stream) return nullptr;
  return LoadPixmap(*stream);
}
