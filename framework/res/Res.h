#pragma once
// Resource records: a file, an id and a scope, and the object loaded from the file while the
// record's scope is loaded. Each kind knows how to load its file.
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "framework/platform/Audio.h"
#include "framework/platform/Graphics.h"

class TFont;
class TEffect;
using TFontPtr = std::shared_ptr<TFont>;
using TEffectPtr = std::shared_ptr<TEffect>;

// What a loaded record holds; empty while it is not loaded.
using TResData =
    std::variant<std::monostate, TImagePtr, TImageFontPtr, TFontPtr, TSoundPtr, TEffectPtr>;

class TRes {
 public:
  virtual ~TRes() = default;

  TResData data;
  std::string path;      // lower case
  std::string id;        // lower case
  std::string maskPath;  // Image records only; case kept
  std::string scope;     // lower case
  int midHandle = 0;     // nonzero: the handle is the image's centre
  int handleX = 0, handleY = 0;
  int size = 0;          // ImageFont records only

  virtual void Load() {}
  virtual void UnLoad() { data = std::monostate{}; }
  bool Loaded() const { return !std::holds_alternative<std::monostate>(data); }

  // The loaded image, or null.
  TImagePtr Image() const;
};
using TResPtr = std::shared_ptr<TRes>;

class TResImage : public TRes {
 public:
  void Load() override;
};

class TResImageFont : public TRes {
 public:
  void Load() override;
};

class TResFont : public TRes {
 public:
  void Load() override;
};

class TResEffect : public TRes {
 public:
  // The particle engine's effect reader (TEffect::Load); tests may put another in its place.
  // Without one an effect cannot load.
  static std::function<TEffectPtr(const std::string& path)> loader;
  void Load() override;
};

class TResAnimImage : public TRes {
 public:
  int width = 0, height = 0;  // one frame
  int frames = 0;
  int animSpeed = 0;          // ms per frame; -1 when the manifest gives none
  int animMode = 0;           // 1 loop, 2 once, 3 pingpong, 4 back, 0 unknown
  std::string perFrameDelay;  // comma-separated ms
  int mirror = 0;             // nonzero: holds the strip mirrored left to right
  void Load() override;
};

class TResSound : public TRes {
 public:
  int loop = 0;  // 1: the sound loops
  // Loads only when not loaded yet; a sound that cannot be read leaves the record unloaded.
  void Load() override;
};

// "incbin::" + name: the embedded file of that relative path.
std::string Pak(const std::string& name);
// The path without its extension, "_.", then the extension ("a/b.png" -> "a/b_.png").
std::string MaskCompanion(const std::string& path);
// A new image of `frames` frames of width x height, each the left-right mirror of the
// source's frame; the source is not changed.
TImagePtr MirrorImage2(const TImagePtr& image, int width, int height, int frames);
