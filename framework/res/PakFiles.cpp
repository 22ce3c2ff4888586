/*
 * Loads the table of a packed data file into the global PakFiles list and opens the ".pak" files
 * that sit beside resources. PakInit reads the entry count, bounds it by the size of the file,
 * then seeks to each 108-byte entry and decodes its name, offset and size.
 */
#include "framework/res/PakFiles.h"

#include <algorithm>

#include "framework/platform/Files.h"

std::string CPak = "media/media.pak";
std::shared_ptr<TPakFileList> PakFiles;
std::int32_t PakInited = 0;

void CreatePakFiles() { PakFiles = std::make_shared<TPakFileList>(); }

std::string ReadString2(TStream& stream, std::int32_t n) {
  std::string text;
  for (std::int32_t i = 0; i < n; ++i)
    text += static_cast<char>((stream.ReadByte() - PAK_NAME_OFFSET) & 0xFF);
  return text;
}

void PakInit() {
  if (!PakFiles) CreatePakFiles();
  // Set before the file is opened, so it reads 1 even when there is no file.
  PakInited = 1;
  TStreamPtr stream = ReadStream(CPak);
  if (!stream) return;
  std::int64_t count = stream->ReadInt();
  // A damaged count must not make us read (or allocate) past the table the file holds.
  std::int64_t fits = std::max<std::int64_t>(0, (stream->Size() - 4) / PAK_ENTRY_SIZE);
  count = std::clamp<std::int64_t>(count, 0, fits);
  for (std::int64_t k = 0; k < count; ++k) {
    stream->Seek(4 + PAK_ENTRY_SIZE * k);
    auto entry = std::make_shared<TPakFile>();
    entry->name = ReadString2(*stream, PAK_NAME_LENGTH);
    entry->offset = stream->ReadInt();
    entry->size = stream->ReadInt();
    PakFiles->push_back(entry);
  }
  stream->Close();
}

TStreamPtr PakOgg(const std::string& path) {
  TStreamPtr stream = ReadStream(StripExt(path) + ".pak");
  if (!stream) return nullptr;
  // A file too short to reach PAK_DATA_START is closed and gives null rather than a badly
  // positioned stream.
  if (!stream->Seek(PAK_DATA_START)) {
    stream->Close();
    return nullptr;
  }
  return stream;
}
