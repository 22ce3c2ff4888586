/*
 * Records every relative path it is given, writes the bytes under the root unless the root is
 * empty, and keeps each picture on a per-folder list for the contact sheets. WritePng encodes the
 * image, writes it, then shows it under the folder part of its path.
 */
#include "Output.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

Output::Output(std::string root) : root_(std::move(root)) {}

void Output::Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
  // The path is recorded before the empty-root check, so Written lists it even when no file is
  // made.
  written_.push_back(relative);
  if (root_.empty()) return;
  std::filesystem::path path = std::filesystem::path(root_) / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void Output::Write(const std::string& relative, const std::string& text) {
  Write(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void Output::WritePng(const std::string& relative, const Image& image, int frames) {
  Write(relative, EncodePng(image));
  // With no slash, npos + 1 wraps to 0, so the whole path becomes the name and FolderOf gives "".
  std::string name = relative.substr(relative.find_last_of('/') + 1);
  Show(FolderOf(relative), name, image, frames);
}

void Output::Show(const std::string& folder, const std::string& name, const Image& image,
                  int frames) {
  shown_[folder].push_back({name, image, frames});
}

const Image* Output::Find(const std::string& folder, const std::string& name) const {
  auto it = shown_.find(folder);
  if (it == shown_.end()) return nullptr;
  // When a folder holds the same name twice, the first picture shown is returned.
  for (const ShownPicture& p : it->second)
    if (p.name == name) return &p.image;
  return nullptr;
}

std::string FolderOf(const std::string& relative) {
  auto slash = relative.find_last_of('/');
  return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}
