/*
 * Loads each kind of resource record from its path: images, animation strips, fonts, image fonts,
 * effects and sounds. Packed files are reached through the "incbin::" prefix. A mask file on disk
 * next to a picture takes precedence over the packed picture. Every kind except sounds ends the
 * program with a notice when nothing loads. The effect loader is a swappable function.
 */
#include "framework/res/Res.h"

#include <algorithm>

#include "framework/gfx/Font.h"
#include "framework/gfx/MaskedImage.h"
#include "framework/gfx/PNGFont.h"
#include "framework/particles/Effect.h"
#include "framework/platform/Files.h"
#include "framework/platform/Pixmap.h"
#include "framework/platform/System.h"

std::function<TEffectPtr(const std::string& path)> TResEffect::loader = TEffect::Load;

namespace {

// A record whose file yields nothing cannot be played around: tell the player and end.
template <class T>
T Required(T object, const std::string& path) {
  // RuntimeError does not return, so the result is never null.
  if (!object) RuntimeError(path + " not found");
  return object;
}

void ApplyHandle(const TRes& res, const TImagePtr& image) {
  // midHandle takes precedence, and handleX and handleY are ignored when it is set.
  if (res.midHandle) MidHandleImage(image);
  else SetImageHandle(image, static_cast<float>(res.handleX), static_cast<float>(res.handleY));
}

}  // namespace

std::string Pak(const std::string& name) { return "incbin::" + name; }

std::string MaskCompanion(const std::string& path) {
  // Example: "gfx/tile.png" gives "gfx/tile_.png".
  return StripExt(path) + "_." + ExtractExt(path);
}

TImagePtr TRes::Image() const {
  const TImagePtr* image = std::get_if<TImagePtr>(&data);
  // Returns null when the record holds data of another kind or nothing at all.
  return image ? *image : nullptr;
}

TImagePtr MirrorImage2(const TImagePtr& image, int width, int height, int frames) {
  TImagePtr mirrored = CreateImage(width, height, frames);
  if (!image || !mirrored) return mirrored;
  // Frames past the source's count stay as CreateImage made them. Each frame is unlocked after its
  // flipped copy is stored.
  const int count = std::min(frames, image->FrameCount());
  for (int f = 0; f < count; ++f) {
    TPixmapPtr pixels = LockImage(image, f);
    if (pixels) SetImageFrame(mirrored, f, pixels->XFlip());
    UnlockImage(image, f);
  }
  return mirrored;
}

void TResImage::Load() {
  const std::string companion = MaskCompanion(path);
  TImagePtr image;
  // A mask beside the file on disk (none is shipped) overrides the embedded picture.
  if (FileType(companion) == FILETYPE_FILE) image = LoadMaskedImage(path, companion);
  else if (ExtractExt(maskPath).empty()) image = LoadImage(Pak(path), FILTEREDIMAGE);
  else image = LoadMaskedImage(path, maskPath);
  ApplyHandle(*this, Required(image, path));
  data = image;
}

void TResImageFont::Load() {
  TImageFontPtr font;
  // The comparison is case-sensitive, and anything other than ".ttf" loads as a PNG font.
  const std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : path;
  if (ext == ".ttf") font = LoadImageFont(path, size, SMOOTHFONT);
  else font = LoadPNGFont(path);
  data = Required(font, path);
}

void TResFont::Load() { data = Required(TFont::LoadFont(path), path); }

void TResEffect::Load() { data = Required(loader ? loader(path) : nullptr, path); }

void TResAnimImage::Load() {
  const std::string companion = MaskCompanion(path);
  TImagePtr image;
  // Both files from the disk, as for a masked Image record.
  if (FileType(companion) == FILETYPE_FILE) {
    image = LoadAnimImageMasked(path, companion, width, height, 0, frames);
    Required(image, path);
    // The strip is checked before it is mirrored, so a failed load ends the program with this path
    // rather than mirroring nothing.
    if (mirror) image = MirrorImage2(image, width, height, frames);
  } else if (mirror) {
    image = LoadMirroredAnimImage(Pak(path), width, height, 0, frames, IMAGE_DEFAULT_FLAGS);
  } else {
    image = LoadAnimImage(Pak(path), width, height, 0, frames, IMAGE_DEFAULT_FLAGS);
  }
  Required(image, path);
  // The declared handle holds for the strip the record keeps, mirrored or not.
  ApplyHandle(*this, image);
  data = image;
}

void TResSound::Load() {
  if (Loaded()) return;
  // Only bit 0 of loop matters. A sound that does not load leaves the record empty without ending
  // the program, and a later Load tries again.
  if (TSoundPtr sound = LoadSound(Pak(path), (loop & 1) != 0)) data = sound;
}
