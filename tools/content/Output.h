#pragma once
// Where the generators put their products: the files under the output folder, and every
// picture (with its frame count) for the contact sheets.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Image.h"

struct ShownPicture {
  std::string name;  // file name, or a caption
  Image image;
  int frames = 1;  // a strip of equal frames side by side
};

class Output {
 public:
  // An empty root writes no files (the contact sheets only need the pictures).
  explicit Output(std::string root);

  // Writes bytes to root/relative, making folders as needed. Throws on failure.
  void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes);
  void Write(const std::string& relative, const std::string& text);
  // Writes a picture as PNG and shows it on its folder's contact sheet.
  void WritePng(const std::string& relative, const Image& image, int frames = 1);
  // Adds a picture to a folder's contact sheet only.
  void Show(const std::string& folder, const std::string& name, const Image& image,
            int frames = 1);

  const std::map<std::string, std::vector<ShownPicture>>& Shown() const { return shown_; }
  // A picture shown before, by folder and name; null when there is none.
  const Image* Find(const std::string& folder, const std::string& name) const;
  // True when only the contact sheets are drawn (no files are written).
  bool ShowsOnly() const { return root_.empty(); }
  const std::vector<std::string>& Written() const { return written_; }

 private:
  std::string root_;
  std::map<std::string, std::vector<ShownPicture>> shown_;
  std::vector<std::string> written_;
};

// The folder part of a relative path ("images/gui/a.png" gives "images/gui").
std::string FolderOf(const std::string& relative);
