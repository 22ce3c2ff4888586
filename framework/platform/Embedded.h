#pragma once
// The embedded store: every content file is built into the executable and found by its
// lower-case relative path ("fonts/16.txt"). Streams open these with the "incbin::" prefix.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct EmbeddedFile {
  std::string path;  // lower-case, relative, '/' separated
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

// Registers the files linked into the program. Idempotent; the game calls it first thing.
void RegisterEmbeddedFiles();
// Adds (or replaces) a file from memory; the store keeps its own copy. Tests use it.
void RegisterEmbeddedFile(std::string_view path, std::vector<std::uint8_t> bytes);
// Takes a file out of the store, so a test can leave the store as it found it.
void RemoveEmbeddedFile(std::string_view path);
// Finds a file; the path is lower-cased before the look-up. Null when missing.
const EmbeddedFile* FindEmbeddedFile(std::string_view path);
// Every registered path, sorted.
std::vector<std::string> EmbeddedFilePaths();
