#pragma once
// GIF87a / GIF89a decoder, one of the pixmap loaders. Only the first image of a file is
// decoded, at its own size; transparency comes from the graphic control extension.
#include <cstdint>

#include "framework/platform/Pixmap.h"

class TPixmapLoaderGIF : public TPixmapLoader {
 public:
  // Pictures wider or higher than this are refused (the decoder allocates their pixels).
  static constexpr int kMaxSide = 16384;

  explicit TPixmapLoaderGIF(int maxSide = kMaxSide) : maxSide_(maxSide) {}

  // Null when the stream is not a GIF or holds no usable image. Damaged image data gives
  // the pixels decoded so far, the rest transparent black.
  TPixmapPtr LoadPixmap(TStream& stream) override;

  // 1 when every bit of mask is set in value.
  static int BitSet(int value, int mask);
  // A 16-bit value stored low byte first.
  static int LSBFirstOrder(int low, int high);
  // Reads one sub-block (a size byte n, then n bytes) into buffer, which holds at least
  // 255 bytes; returns the bytes read (0 for the terminator and at the end of the stream).
  static int ReadBlobBlock(TStream& stream, std::uint8_t* buffer);

 private:
  int maxSide_;
};

// Registers the GIF loader once, in front of the platform's PNG and JPEG loaders.
void InitGIFLoader();
