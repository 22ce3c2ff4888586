#include "framework/gfx/GifLoader.h"

#include <array>
#include <memory>
#include <vector>

#include "framework/platform/Stream.h"

namespace {

constexpr int kMaxCodes = 4096;
constexpr int kStackSize = kMaxCodes + 1;

int ReadLE16(TStream& stream) {
  const int low = stream.ReadByte();
  const int high = stream.ReadByte();
  return TPixmapLoaderGIF::LSBFirstOrder(low, high);
}

void SkipSubBlocks(TStream& stream, std::uint8_t* buffer) {
  while (TPixmapLoaderGIF::ReadBlobBlock(stream, buffer) > 0) {
  }
}

// Packed ARGB entries of a colour table of `count` RGB triples.
std::vector<std::uint32_t> ReadColourTable(TStream& stream, int count) {
  std::vector<std::uint32_t> table(static_cast<std::size_t>(count));
  for (auto& entry : table) {
    const std::uint32_t r = static_cast<std::uint32_t>(stream.ReadByte());
    const std::uint32_t g = static_cast<std::uint32_t>(stream.ReadByte());
    const std::uint32_t b = static_cast<std::uint32_t>(stream.ReadByte());
    entry = 0xFF000000u | (r << 16) | (g << 8) | b;
  }
  return table;
}

// The LZW code stream of one image, yielding colour indices one at a time. Every table
// access is bounded: malformed data ends the stream, it never overruns or loops.
class LzwDecoder {
 public:
  LzwDecoder(TStream& stream, int minCodeSize) : stream_(stream), minCodeSize_(minCodeSize) {
    clear_ = 1 << minCodeSize;
    end_ = clear_ + 1;
    Reset();
    for (int i = 0; i < clear_; ++i) {
      prefix_[static_cast<std::size_t>(i)] = 0;
      suffix_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
  }

  // Next colour index; false once decoding has ended.
  bool Next(std::uint8_t& index) {
    while (sp_ == 0) {
      if (ended_ || !Step()) {
        ended_ = true;
        return false;
      }
    }
    index = stack_[static_cast<std::size_t>(--sp_)];
    return true;
  }

 private:
  void Reset() {
    codeSize_ = minCodeSize_ + 1;
    mask_ = (1 << codeSize_) - 1;
    next_ = clear_ + 2;
    old_ = -1;
  }

  bool Push(std::uint8_t byte) {
    if (sp_ >= kStackSize) return false;
    stack_[static_cast<std::size_t>(sp_++)] = byte;
    return true;
  }

  // One step of the decoder: feeds a byte into the bit buffer or handles one code.
  // False when decoding ends.
  bool Step() {
    if (bitCount_ < codeSize_) {
      if (blockLeft_ == 0) {
        blockLeft_ = TPixmapLoaderGIF::ReadBlobBlock(stream_, block_.data());
        blockPos_ = 0;
        if (blockLeft_ == 0) return false;
      }
      bits_ |= static_cast<std::uint32_t>(block_[static_cast<std::size_t>(blockPos_++)]) << bitCount_;
      --blockLeft_;
      bitCount_ += 8;
      return true;
    }
    const int code = static_cast<int>(bits_ & static_cast<std::uint32_t>(mask_));
    bits_ >>= codeSize_;
    bitCount_ -= codeSize_;

    if (code > next_ || code == end_) return false;
    if (code == clear_) {
      Reset();
      return true;
    }
    if (old_ < 0) {
      // The first code after a clear must be a literal.
      if (code >= clear_) return false;
      Push(suffix_[static_cast<std::size_t>(code)]);
      old_ = code;
      first_ = static_cast<std::uint8_t>(code & 0xFF);
      return true;
    }
    int cur = code;
    if (code >= next_) {
      Push(first_);
      cur = old_;
    }
    for (int steps = 0; cur >= clear_; ++steps) {
      if (steps >= kMaxCodes || !Push(suffix_[static_cast<std::size_t>(cur)])) return false;
      cur = prefix_[static_cast<std::size_t>(cur)];
    }
    first_ = suffix_[static_cast<std::size_t>(cur)];
    if (next_ >= kMaxCodes) return false;  // table full and no clear code
    if (!Push(first_)) return false;
    prefix_[static_cast<std::size_t>(next_)] = static_cast<std::uint16_t>(old_);
    suffix_[static_cast<std::size_t>(next_)] = first_;
    ++next_;
    if ((next_ & mask_) == 0 && next_ < kMaxCodes) {
      ++codeSize_;
      mask_ = mask_ * 2 + 1;
    }
    old_ = code;
    return true;
  }

  TStream& stream_;
  int minCodeSize_;
  int clear_ = 0, end_ = 0, next_ = 0, old_ = -1;
  int codeSize_ = 0, mask_ = 0;
  std::uint32_t bits_ = 0;
  int bitCount_ = 0;
  int blockLeft_ = 0, blockPos_ = 0;
  std::uint8_t first_ = 0;
  bool ended_ = false;
  std::array<std::uint8_t, 256> block_{};
  std::array<std::uint16_t, kMaxCodes> prefix_{};
  std::array<std::uint8_t, kMaxCodes> suffix_{};
  std::array<std::uint8_t, kStackSize> stack_{};
  int sp_ = 0;
};

// Output rows in file order: straight, or the four interlace passes.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  rows.reserve(static_cast<std::size_t>(height));
  if (!interlaced) {
    for (int r = 0; r < height; ++r) rows.push_back(r);
    return rows;
  }
  constexpr int kStart[4] = {0, 4, 2, 1};
  constexpr int kStep[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int r = kStart[pass]; r < height; r += kStep[pass]) rows.push_back(r);
  }
  return rows;
}

}  // namespace

int TPixmapLoaderGIF::BitSet(int value, int mask) { return (value & mask) == mask ? 1 : 0; }

int TPixmapLoaderGIF::LSBFirstOrder(int low, int high) { return high * 256 + low; }

int TPixmapLoaderGIF::ReadBlobBlock(TStream& stream, std::uint8_t* buffer) {
  const int n = stream.ReadByte();
  if (n <= 0) return 0;
  // A block cut short by the end of the stream holds only what was there.
  return static_cast<int>(stream.Read(buffer, static_cast<std::size_t>(n)));
}

TPixmapPtr TPixmapLoaderGIF::LoadPixmap(TStream& stream) {
  std::uint8_t signature[6] = {};
  if (stream.Read(signature, 6) != 6) return nullptr;
  if (signature[0] != 'G' || signature[1] != 'I' || signature[2] != 'F' || signature[3] != '8' ||
      (signature[4] != '7' && signature[4] != '9')) {
    return nullptr;
  }

  // Logical screen: only the global colour table matters.
  ReadLE16(stream);
  ReadLE16(stream);
  const int screenPacked = stream.ReadByte();
  stream.ReadByte();
  stream.ReadByte();
  std::vector<std::uint32_t> globalTable;
  if (BitSet(screenPacked, 0x80)) globalTable = ReadColourTable(stream, 2 << (screenPacked & 7));

  std::array<std::uint8_t, 256> block{};
  int transparent = -1;
  for (;;) {
    if (stream.Eof()) return nullptr;
    const int c = stream.ReadByte();
    if (c == 0x3B) return nullptr;
    if (c == 0x2C) break;
    if (c != 0x21) continue;
    const int label = stream.ReadByte();
    if (label == 0xF9) {
      bool hadData = false;
      while (ReadBlobBlock(stream, block.data()) > 0) hadData = true;
      if (hadData && BitSet(block[0], 1)) transparent = block[3];
    } else {
      // An application's identifier block counts even when empty: the blocks after it
      // are the application's data, never the next extension.
      if (label == 0xFF) ReadBlobBlock(stream, block.data());
      SkipSubBlocks(stream, block.data());
    }
  }

  ReadLE16(stream);
  ReadLE16(stream);
  const int width = ReadLE16(stream);
  const int height = ReadLE16(stream);
  const int packed = stream.ReadByte();
  if (width == 0 || height == 0 || width > maxSide_ || height > maxSide_) return nullptr;

  const std::vector<std::uint32_t> table =
      BitSet(packed, 0x80) ? ReadColourTable(stream, 2 << (packed & 7)) : std::move(globalTable);

  const int minCodeSize = stream.ReadByte();
  if (minCodeSize < 2 || minCodeSize > 8) return nullptr;

  TPixmapPtr pixmap = TPixmap::Create(width, height);
  if (!pixmap) return nullptr;
  // Each index's pixel: the transparent one and those past the table stay clear.
  std::array<std::uint32_t, 256> colours{};
  for (std::size_t i = 0; i < colours.size() && i < table.size(); ++i)
    if (static_cast<int>(i) != transparent) colours[i] = table[i];
  auto decoder = std::make_unique<LzwDecoder>(stream, minCodeSize);
  for (const int row : RowOrder(height, BitSet(packed, 0x40) != 0)) {
    std::uint32_t* out = pixmap->Pixels() + static_cast<std::size_t>(row) * pixmap->Pitch();
    for (int x = 0; x < width; ++x) {
      std::uint8_t index = 0;
      if (!decoder->Next(index)) return pixmap;
      out[x] = colours[index];
    }
  }
  return pixmap;
}

void InitGIFLoader() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterPixmapLoader(std::make_shared<TPixmapLoaderGIF>());
}
