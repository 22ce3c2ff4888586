/*
 * Keeps one map from path to file bytes for the whole program. The linked table is added once,
 * lazily, by whichever look-up, listing or removal comes first. Files added at run time are copied
 * into buffers the store owns and replace any entry with the same key. Look-ups and run-time adds
 * lower-case the path first.
 */
#include "framework/platform/Embedded.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

struct LinkedEntry {
  const char* path;
  const std::uint8_t* data;
  std::uint64_t size;
};

struct Store {
  std::map<std::string, EmbeddedFile, std::less<>> files;
  // Each buffer sits behind its own pointer, so the data pointers held in files stay valid as this
  // vector grows.
  std::vector<std::unique_ptr<std::vector<std::uint8_t>>> owned;  // bytes added at run time
  bool linkedRegistered = false;
};

Store& TheStore() {
  static Store store;
  return store;
}

// Only ASCII A to Z change; every other byte, UTF-8 ones included, passes through.
std::string Lower(std::string_view path) {
  std::string key(path);
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return key;
}

}  // namespace

// Made by cmake/embed.cmake: a table of (path, bytes, size), ended by a null path.
extern "C" const LinkedEntry vantorel_embed_table[];

void RegisterEmbeddedFiles() {
  Store& store = TheStore();
  if (store.linkedRegistered) return;
  store.linkedRegistered = true;
  for (const LinkedEntry* e = vantorel_embed_table; e->path; ++e) {
    EmbeddedFile file{e->path, e->data, static_cast<std::size_t>(e->size)};
    store.files.emplace(file.path, file);  // files added at run time win
  }
}

void RegisterEmbeddedFile(std::string_view path, std::vector<std::uint8_t> bytes) {
  Store& store = TheStore();
  auto owned = std::make_unique<std::vector<std::uint8_t>>(std::move(bytes));
  EmbeddedFile file{Lower(path), owned->data(), owned->size()};
  store.owned.push_back(std::move(owned));
  store.files[file.path] = file;
}

void RemoveEmbeddedFile(std::string_view path) {
  RegisterEmbeddedFiles();  // else the linked file would come back at the next look-up
  TheStore().files.erase(Lower(path));
}

const EmbeddedFile* FindEmbeddedFile(std::string_view path) {
  RegisterEmbeddedFiles();
  Store& store = TheStore();
  auto it = store.files.find(Lower(path));
  // Points into a map node, so it stays valid until that path is removed.
  return it == store.files.end() ? nullptr : &it->second;
}

std::vector<std::string> EmbeddedFilePaths() {
  RegisterEmbeddedFiles();
  std::vector<std::string> paths;
  for (const auto& [key, file] : TheStore().files) paths.push_back(key);
  return paths;
}
