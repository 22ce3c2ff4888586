#pragma once
// Resource tests: a fresh ResManager while the sandbox lives (the previous one comes back
// after), the console lines printed meanwhile, and records made loaded without any file.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/Pixmap.h"
#include "framework/res/ResManager.h"

class ResSandbox {
 public:
  ResSandbox();
  ~ResSandbox();
  ResSandbox(const ResSandbox&) = delete;
  ResSandbox& operator=(const ResSandbox&) = delete;

  TResManager& manager() { return *ResManager; }

  // A loaded AnimImage record in scope "test" over a blank strip of frames x (w x h).
  std::shared_ptr<TResAnimImage> LoadedStrip(const std::string& id, int frames, int speed,
                                             int mode, const std::string& delays = "",
                                             int width = 4, int height = 2);
  // A loaded Image record in scope "test" over a blank image.
  std::shared_ptr<TResImage> LoadedImage(const std::string& id, int width, int height);

  std::vector<std::string> printed;  // console lines, in order

 private:
  TResManagerPtr saved_;
};

// Registers the pixmap as an embedded PNG file under `path`.
void RegisterPng(const std::string& path, const TPixmap& pixmap);
// The pixmap as the bytes of a PNG file.
std::vector<std::uint8_t> PngBytes(const TPixmap& pixmap);
// A pixmap of width x height whose pixel (x, y) is 0xFF000000 | (x << 8) | y, so every
// pixel tells where it came from.
TPixmapPtr CoordinatePixmap(int width, int height);
// Runs the body with the working directory set to `dir` (files beside the program's own).
void InFolder(const std::string& dir, const std::function<void()>& body);
// A non-null effect that is never looked into: effects are only handed around by the manager.
TEffectPtr StandInEffect();
