#pragma once
// Pictures of what the content tests drew, for a person to look at: written only when
// VANTOREL_SCREENSHOTS names a folder.
#include <cstdlib>
#include <string>

#include "framework/platform/Pixmap.h"

inline void SaveScreenshot(const TPixmapPtr& shot, const std::string& name) {
  const char* dir = std::getenv("VANTOREL_SCREENSHOTS");
  if (dir && *dir && shot) SavePixmapPNG(*shot, std::string(dir) + "/" + name + ".png");
}
