#pragma once
// The platform's built-in pixmap decoders (internal to the platform layer).
#include <memory>

#include "framework/platform/Pixmap.h"

std::shared_ptr<TPixmapLoader> MakePngPixmapLoader();
std::shared_ptr<TPixmapLoader> MakeJpegPixmapLoader();
