/*
 * Implements the TStream kinds and the helpers that open them: memory streams, read-only views of
 * embedded files, disk files opened for either reading or writing, and a wrapper that reads and
 * writes its inner stream's bytes in little-endian order. ReadStream and WriteStream strip an
 * optional "littleendian::" prefix and then choose a stream kind, setting the flag that ReadNumber
 * and WriteNumber consult to order bytes. Each typed write goes through NoteWrite, so one short
 * write leaves WriteFailed true for the rest of the stream's life.
 */
#include "framework/platform/Stream.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "framework/platform/Embedded.h"

namespace {

constexpr std::string_view kIncbin = "incbin::";
constexpr std::string_view kLittleEndian = "littleendian::";

bool TakePrefix(std::string_view& path, std::string_view prefix) {
  // A path shorter than the prefix gives a shorter substr that cannot match, so nothing is
  // removed; the path changes only on a match.
  if (path.substr(0, prefix.size()) != prefix) return false;
  path.remove_prefix(prefix.size());
  return true;
}

// Memory: readable and writable; writes past the end grow it.
class MemoryStream : public TStream {
 public:
  explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::size_t Read(void* buffer, std::size_t count) override {
    // pos_ never passes the end, because Seek stops at Size and Write grows the vector, so this
    // subtraction cannot wrap; at the end n is 0.
    std::size_t n = std::min(count, bytes_.size() - pos_);
    if (n) std::memcpy(buffer, bytes_.data() + pos_, n);
    pos_ += n;
    return n;
  }
  std::size_t Write(const void* buffer, std::size_t count) override {
    // Since pos_ is at most the size, growth only appends and never leaves a gap.
    if (pos_ + count > bytes_.size()) bytes_.resize(pos_ + count);
    if (count) std::memcpy(bytes_.data() + pos_, buffer, count);
    pos_ += count;
    return count;
  }
  std::int64_t Pos() const override { return static_cast<std::int64_t>(pos_); }
  std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
  bool Seek(std::int64_t position) override {
    // Position equal to Size is allowed and leaves the stream at its end; anything beyond is
    // refused.
    if (position < 0 || position > Size()) return false;
    pos_ = static_cast<std::size_t>(position);
    return true;
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// An embedded file: read-only, over the store's bytes (which live as long as the program).
class EmbeddedStream : public TStream {
 public:
  explicit EmbeddedStream(const EmbeddedFile& file) : data_(file.data), size_(file.size) {}

  std::size_t Read(void* buffer, std::size_t count) override {
    std::size_t n = std::min(count, size_ - pos_);
    if (n) std::memcpy(buffer, data_ + pos_, n);
    pos_ += n;
    return n;
  }
  // Returning 0 makes every typed write helper record a failure on an embedded stream.
  std::size_t Write(const void*, std::size_t) override { return 0; }
  std::int64_t Pos() const override { return static_cast<std::int64_t>(pos_); }
  std::int64_t Size() const override { return static_cast<std::int64_t>(size_); }
  bool Seek(std::int64_t position) override {
    if (position < 0 || position > Size()) return false;
    pos_ = static_cast<std::size_t>(position);
    return true;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// A disk file opened either for reading or for writing.
class FileStream : public TStream {
 public:
  // The size comes from the caller (fstat when reading, 0 when writing), and Pos is counted here
  // rather than asked of the file.
  FileStream(std::FILE* file, bool writing, std::int64_t size)
      : file_(file), writing_(writing), size_(size) {}
  ~FileStream() override { Close(); }

  std::size_t Read(void* buffer, std::size_t count) override {
    if (!file_ || writing_ || count == 0) return 0;
    std::size_t n = std::fread(buffer, 1, count, file_);
    pos_ += static_cast<std::int64_t>(n);
    return n;
  }
  std::size_t Write(const void* buffer, std::size_t count) override {
    if (!file_ || !writing_ || count == 0) return 0;
    std::size_t n = std::fwrite(buffer, 1, count, file_);
    pos_ += static_cast<std::int64_t>(n);
    size_ = std::max(size_, pos_);
    return n;
  }
  std::int64_t Pos() const override { return pos_; }
  std::int64_t Size() const override { return size_; }
  bool Seek(std::int64_t position) override {
    // A writing stream can only seek back within what it has written so far, because size_ is the
    // furthest byte written.
    if (!file_ || position < 0 || position > size_) return false;
    if (std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0) return false;
    pos_ = position;
    return true;
  }
  bool Flush() override {
    if (!file_) return false;
    if (std::fflush(file_) != 0) {
      // Reporting 1 wanted and 0 done is how a failed flush sets the sticky write-failure flag.
      NoteWrite(1, 0);
      return false;
    }
    return true;
  }
  void Close() override {
    if (!file_) return;
    // Buffered bytes are written here; a failure must not pass as success.
    if (std::fclose(file_) != 0 && writing_) NoteWrite(1, 0);
    file_ = nullptr;
    // After closing, Eof is true and every later Read, Write or Seek returns nothing because file_
    // is null.
    pos_ = size_ = 0;
  }

 private:
  std::FILE* file_;
  bool writing_;
  std::int64_t size_;
  std::int64_t pos_ = 0;
};

// Shares the wrapped stream (and so its position); only the byte order differs.
class LittleEndianWrapper : public TStream {
 public:
  // Only the wrapper carries the flag, and the number helpers read it from the stream they are
  // called on, so the inner stream keeps its own byte order.
  explicit LittleEndianWrapper(TStreamPtr inner) : inner_(std::move(inner)) { littleEndian = true; }

  std::size_t Read(void* buffer, std::size_t count) override { return inner_->Read(buffer, count); }
  std::size_t Write(const void* buffer, std::size_t count) override {
    return inner_->Write(buffer, count);
  }
  std::int64_t Pos() const override { return inner_->Pos(); }
  std::int64_t Size() const override { return inner_->Size(); }
  bool Seek(std::int64_t position) override { return inner_->Seek(position); }
  bool Flush() override {
    bool ok = inner_->Flush();
    // The failure is recorded on the wrapper, since callers ask the wrapper whether writes failed.
    if (!ok) NoteWrite(1, 0);
    return ok;
  }
  void Close() override {
    inner_->Close();
    // The inner stream's failure flag is copied up so that a failed close is visible through the
    // wrapper.
    if (inner_->WriteFailed()) NoteWrite(1, 0);
  }
  const TStreamPtr& Inner() const { return inner_; }

 private:
  TStreamPtr inner_;
};

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  // Directories and other non-regular paths are rejected before they are opened.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

// ---- Numbers and lines -------------------------------------------------------------------

namespace {

// Reads `size` bytes as an unsigned number in the stream's byte order; missing bytes are 0.
std::uint32_t ReadNumber(TStream& stream, int size) {
  std::uint8_t bytes[4] = {0, 0, 0, 0};
  std::size_t got = stream.Read(bytes, static_cast<std::size_t>(size));
  // A short read gives 0 for the whole number, yet the bytes it did read are still consumed.
  if (got < static_cast<std::size_t>(size)) return 0;
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) {
    // For bytes 12 34 with size 2, big-endian builds 0x1234; little-endian walks them backwards
    // and builds 0x3412.
    int index = stream.littleEndian ? size - 1 - i : i;
    value = (value << 8) | bytes[index];
  }
  return value;
}

void WriteNumber(TStream& stream, std::uint32_t value, int size, std::uint8_t* bytes) {
  for (int i = 0; i < size; ++i) {
    int index = stream.littleEndian ? i : size - 1 - i;
    // Byte i is the i-th least significant, so 0x1234 becomes 12 34 in big-endian order and 34 12
    // in little-endian order.
    bytes[index] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

}  // namespace

int TStream::ReadByte() {
  std::uint8_t byte = 0;
  // A zero byte and the end of the stream both return 0; only Eof tells them apart.
  return Read(&byte, 1) == 1 ? byte : 0;
}

int TStream::ReadShort() { return static_cast<int>(ReadNumber(*this, 2)); }

// The unsigned value is cast to a signed one, so FF FF FF FF reads as -1.
std::int32_t TStream::ReadInt() { return static_cast<std::int32_t>(ReadNumber(*this, 4)); }

float TStream::ReadFloat() {
  std::uint32_t bits = ReadNumber(*this, 4);
  float value;
  // The four bytes are taken as the float's bit pattern, not converted as a number.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string TStream::ReadString(int count) {
  if (count <= 0) return {};
  std::string text(static_cast<std::size_t>(count), '\0');
  // The string shrinks to the bytes actually read.
  text.resize(Read(text.data(), text.size()));
  return text;
}

std::string TStream::ReadLine() {
  std::string line;
  std::uint8_t byte = 0;
  while (Read(&byte, 1) == 1) {
    // The terminating LF or NUL is consumed but not kept; at the end of the stream an empty line
    // and no line look the same.
    if (byte == 10 || byte == 0) break;
    if (byte != 13) line.push_back(static_cast<char>(byte));
  }
  return line;
}

void TStream::WriteByte(int value) {
  std::uint8_t byte = static_cast<std::uint8_t>(value);
  NoteWrite(1, Write(&byte, 1));
}

void TStream::WriteShort(int value) {
  std::uint8_t bytes[2];
  WriteNumber(*this, static_cast<std::uint32_t>(value), 2, bytes);
  NoteWrite(2, Write(bytes, 2));
}

void TStream::WriteInt(std::int32_t value) {
  std::uint8_t bytes[4];
  WriteNumber(*this, static_cast<std::uint32_t>(value), 4, bytes);
  NoteWrite(4, Write(bytes, 4));
}

void TStream::WriteFloat(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  std::uint8_t bytes[4];
  WriteNumber(*this, bits, 4, bytes);
  NoteWrite(4, Write(bytes, 4));
}

void TStream::WriteString(const std::string& text) {
  NoteWrite(text.size(), Write(text.data(), text.size()));
}

// ReadLine drops the CR, so a line written here reads back as the same text.
void TStream::WriteLine(const std::string& text) { WriteString(text + "\r\n"); }

// ---- Opening -------------------------------------------------------------------------------

TStreamPtr ReadStream(const std::string& path) {
  std::string_view rest = path;
  // The little-endian prefix is honoured only first; after "incbin::" it would become part of the
  // embedded name.
  bool little = TakePrefix(rest, kLittleEndian);
  TStreamPtr stream;
  if (TakePrefix(rest, kIncbin)) {
    const EmbeddedFile* file = FindEmbeddedFile(rest);
    if (!file) return nullptr;
    stream = std::make_shared<EmbeddedStream>(*file);
  } else {
    std::string name(rest);
    if (!IsRegularFile(name)) return nullptr;
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file) return nullptr;
    struct stat info {};
    // If fstat fails the size is 0, which makes LoadBytes return no bytes.
    std::int64_t size = ::fstat(fileno(file), &info) == 0 ? info.st_size : 0;
    stream = std::make_shared<FileStream>(file, false, size);
  }
  stream->littleEndian = little;
  return stream;
}

TStreamPtr WriteStream(const std::string& path) {
  std::string_view rest = path;
  bool little = TakePrefix(rest, kLittleEndian);
  // The prefix is tested but not removed, just to refuse it.
  if (rest.substr(0, kIncbin.size()) == kIncbin) return nullptr;  // embedded files are read-only
  std::string name(rest);
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (!file) return nullptr;
  // "wb" empties the file, so the written size starts at 0.
  auto stream = std::make_shared<FileStream>(file, true, 0);
  stream->littleEndian = little;
  return stream;
}

TStreamPtr LittleEndianStream(const TStreamPtr& stream) {
  if (!stream) return nullptr;
  return std::make_shared<LittleEndianWrapper>(stream);
}

TStreamPtr CreateMemoryStream(std::vector<std::uint8_t> bytes) {
  return std::make_shared<MemoryStream>(std::move(bytes));
}

std::vector<std::uint8_t> MemoryStreamBytes(const TStreamPtr& stream) {
  TStream* s = stream.get();
  while (auto* wrapper = dynamic_cast<LittleEndianWrapper*>(s)) s = wrapper->Inner().get();
  if (auto* memory = dynamic_cast<MemoryStream*>(s)) return memory->Bytes();
  return {};
}

bool LoadBytes(const std::string& path, std::vector<std::uint8_t>& out) {
  TStreamPtr stream = ReadStream(path);
  if (!stream) return false;
  // The buffer is sized from Size() and then cut to the bytes actually read, so a short read
  // leaves no trailing zeros.
  out.assign(static_cast<std::size_t>(stream->Size()), 0);
  out.resize(stream->Read(out.data(), out.size()));
  return true;
}
