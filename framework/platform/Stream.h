#pragma once
// Byte streams over embedded files, disk files and memory. Numbers are big-endian unless
// the stream was opened with "littleendian::" or wrapped by LittleEndianStream. Reads at
// the end never fail: they give 0 or fewer bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TStream {
 public:
  virtual ~TStream() = default;

  // Raw access; returns the number of bytes moved.
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
  virtual std::int64_t Pos() const = 0;
  virtual std::int64_t Size() const = 0;
  virtual bool Seek(std::int64_t position) = 0;  // absolute; false when out of range
  virtual bool Flush() { return true; }
  virtual void Close() {}

  bool Eof() const { return Pos() >= Size(); }
  // True once any write came up short (disk full, closed stream).
  bool WriteFailed() const { return writeFailed_; }

  int ReadByte();                    // 0..255, 0 at the end
  int ReadShort();                   // unsigned 16-bit
  std::int32_t ReadInt();
  float ReadFloat();
  std::string ReadString(int count); // count bytes as 8-bit characters (fewer at the end)
  // Bytes up to LF, NUL or the end; CR dropped anywhere; the line end not included.
  std::string ReadLine();

  void WriteByte(int value);
  void WriteShort(int value);
  void WriteInt(std::int32_t value);
  void WriteFloat(float value);
  void WriteString(const std::string& text);  // raw bytes, no length
  void WriteLine(const std::string& text);    // text then CR LF

  bool littleEndian = false;

 protected:
  void NoteWrite(std::size_t wanted, std::size_t done) {
    if (done != wanted) writeFailed_ = true;
  }

 private:
  bool writeFailed_ = false;
};
using TStreamPtr = std::shared_ptr<TStream>;

// "incbin::path" opens an embedded file; "littleendian::" (before either form) makes
// numbers little-endian. Null when the path cannot be opened.
TStreamPtr ReadStream(const std::string& path);
// Opens a disk file for writing (created or emptied). Null on failure.
TStreamPtr WriteStream(const std::string& path);
// Wraps an open stream so its numbers read little-endian; position is shared.
TStreamPtr LittleEndianStream(const TStreamPtr& stream);
// A read/write stream in memory, starting with the given bytes.
TStreamPtr CreateMemoryStream(std::vector<std::uint8_t> bytes = {});
// The bytes of a memory stream (empty for other kinds).
std::vector<std::uint8_t> MemoryStreamBytes(const TStreamPtr& stream);
// Whole contents of a path (any prefix); false when it cannot be opened.
bool LoadBytes(const std::string& path, std::vector<std::uint8_t>& out);
