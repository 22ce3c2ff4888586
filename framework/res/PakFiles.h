#pragma once
// The directory of a packed data file: many files back to back behind a table of names,
// offsets and sizes. Numbers are big-endian; the table is a 32-bit entry count, then for
// each entry a 100-byte name, a 32-bit data offset and a 32-bit data size (108 bytes).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/Stream.h"

class TPakFile {
 public:
  std::string name;  // all 100 characters, padding included
  std::int32_t offset = 0;
  std::int32_t size = 0;
};
using TPakFilePtr = std::shared_ptr<TPakFile>;
using TPakFileList = std::vector<TPakFilePtr>;

// Each byte of a stored name is the character's code plus this amount, modulo 256, so the
// names do not stand in the file as plain text. Whoever writes a packed file adds the same.
inline constexpr int PAK_NAME_OFFSET = 0x2A;
inline constexpr int PAK_NAME_LENGTH = 100;
inline constexpr int PAK_ENTRY_SIZE = 108;
// PakOgg hands out its stream positioned here.
inline constexpr int PAK_DATA_START = 500;

extern std::string CPak;                        // "media/media.pak"
extern std::shared_ptr<TPakFileList> PakFiles;  // the directory, in table order
extern std::int32_t PakInited;                  // 1 once PakInit has run

// Start-up: a new, empty directory list.
void CreatePakFiles();
// Appends the whole table of the file named by CPak to PakFiles. A missing file adds
// nothing; the count is bounded by the entries the file really holds.
void PakInit();
// n bytes, each turned back into its character (see PAK_NAME_OFFSET).
std::string ReadString2(TStream& stream, std::int32_t n);
// The ".pak" file beside path (its extension replaced), positioned at PAK_DATA_START; null
// when it cannot be opened or is too short to have data there.
TStreamPtr PakOgg(const std::string& path);
