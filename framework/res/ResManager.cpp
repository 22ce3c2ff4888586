/*
 * Keeps every declared resource record in one list and drives the records a scope at a time. The
 * ResLoad* methods only declare: each builds a record of its kind, copies its settings into it and
 * hands it to ResAddData, which lower-cases path, id and scope and appends the record unless a
 * loaded record already holds the id. LoadingPanelAddScope counts a scope's records into total,
 * and LoadScope then loads them in list order, advancing progress by 100 / total per record and
 * putting each loaded image into the scope's shared image group. Lookups go through FindLoaded, so
 * only loaded records answer, and the typed getters narrow the variant to null on a kind mismatch.
 */
#include "framework/res/ResManager.h"

#include <limits>

#include "framework/gfx/Font.h"
#include "framework/platform/Pixmap.h"
#include "framework/platform/System.h"

// Null until the framework's start-up assigns it.
TResManagerPtr ResManager;

namespace {

// A scope's small pictures share textures that grow up to this side.
constexpr int kScopePageSide = 1024;

}  // namespace

// Only the bytes 'A' to 'Z' change; every other byte is kept, so "Menu/Logo.PNG" becomes
// "menu/logo.png".
std::string ResLower(const std::string& text) {
  std::string lower = text;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// Call before a round of LoadingPanelAddScope calls so the count and the percentage both start
// from zero.
void TResManager::ResetLoadingPanel() {
  progress = 0.0f;
  total = 0;
}

// Every record of the scope counts, loaded or not, and announcing the same scope twice counts it
// twice.
void TResManager::LoadingPanelAddScope(const std::string& scope) {
  const std::string name = ResLower(scope);
  for (const TResPtr& res : entries)
    if (res->scope == name) ++total;
}

void TResManager::ResAddData(const std::string& path, const std::string& id, const TResPtr& res,
                             const std::string& scope) {
  // Lowering happens before the duplicate test, so "Logo" and "logo" are the same id. A duplicate
  // of a record that is declared but not loaded yet is still appended, since FindLoaded skips
  // unloaded records.
  res->path = ResLower(path);
  res->id = ResLower(id);
  res->scope = ResLower(scope);
  // The first loaded record of an id wins; a later one is dropped.
  if (FindLoaded(res->id)) {
    DebugLog("File already loaded " + res->path);
    return;
  }
  entries.push_back(res);
}

// progress is not reset here, so one ResetLoadingPanel followed by several LoadingPanelAddScope
// and LoadScope calls spreads one 0 to 100 run over all of them.
void TResManager::LoadScope(const std::string& scope) {
  const std::string name = ResLower(scope);
  // With total 4 each record adds 25; with total 0 the step is infinity and progress becomes
  // infinity at the first record.
  const double step =
      total != 0 ? 100.0 / total : std::numeric_limits<double>::infinity();
  // By index: a record loaded here may declare more (the list only grows).
  for (std::size_t i = 0; i < entries.size(); ++i) {
    TResPtr res = entries[i];
    if (res->scope != name) continue;
    progress = static_cast<float>(progress + step);
    // The callback runs before Load, so the reported percentage already includes the record about
    // to load.
    if (progressCallback) progressCallback(progress);
    res->Load();
    // Only records whose load produced an image join a group; the scope's group is made at its
    // first image.
    if (const TImagePtr image = res->Image()) {
      TImageGroupPtr& group = imageGroups_[name];
      if (!group) group = CreateImageGroup(kScopePageSide);
      JoinImageGroup(image, group);
    }
  }
}

// Records stay in entries and LoadScope can load them again; the scope's image group is kept.
void TResManager::UnLoadScope(const std::string& scope) {
  const std::string name = ResLower(scope);
  for (const TResPtr& res : entries)
    if (res->scope == name) res->UnLoad();
}

// Scans in declaration order, so among loaded records with the same id the earliest declared one
// answers.
TResPtr TResManager::FindLoaded(const std::string& lowerId) const {
  for (const TResPtr& res : entries)
    if (res->id == lowerId && res->Loaded()) return res;
  return nullptr;
}

TResPtr TResManager::GetRes(const std::string& id) {
  const std::string lowerId = ResLower(id);
  TResPtr res = FindLoaded(lowerId);
  if (!res) PrintError("Not found " + lowerId);
  return res;
}

// A missing id gives the empty variant, which every typed getter turns into null.
TResData TResManager::GetData(const std::string& id) {
  TResPtr res = GetRes(id);
  return res ? res->data : TResData{};
}

void TResManager::ResLoadImage(const std::string& path, const std::string& id,
                               const std::string& scope, int midHandle, int handleX,
                               int handleY, const std::string& maskPath) {
  auto res = std::make_shared<TResImage>();
  res->midHandle = midHandle;
  res->handleX = handleX;
  res->handleY = handleY;
  res->maskPath = maskPath;
  ResAddData(path, id, res, scope);
}

void TResManager::ResLoadImageFont(const std::string& path, const std::string& id,
                                   const std::string& scope, int size) {
  auto res = std::make_shared<TResImageFont>();
  res->size = size;
  ResAddData(path, id, res, scope);
}

void TResManager::ResLoadFont(const std::string& path, const std::string& id,
                              const std::string& scope) {
  ResAddData(path, id, std::make_shared<TResFont>(), scope);
}

void TResManager::ResLoadEffect(const std::string& path, const std::string& id,
                                const std::string& scope) {
  ResAddData(path, id, std::make_shared<TResEffect>(), scope);
}

void TResManager::ResLoadAnimImage(const std::string& path, const std::string& id, int width,
                                   int height, int frames, int animSpeed, int midHandle,
                                   const std::string& scope, int handleX, int handleY,
                                   int animMode, const std::string& perFrameDelay, int mirror) {
  auto res = std::make_shared<TResAnimImage>();
  res->width = width;
  res->height = height;
  res->frames = frames;
  res->animSpeed = animSpeed;
  res->midHandle = midHandle;
  res->handleX = handleX;
  res->handleY = handleY;
  res->animMode = animMode;
  res->perFrameDelay = perFrameDelay;
  res->mirror = mirror;
  ResAddData(path, id, res, scope);
}

void TResManager::ResLoadSound(const std::string& path, const std::string& id, int loop,
                               const std::string& scope) {
  auto res = std::make_shared<TResSound>();
  res->loop = loop;
  ResAddData(path, id, res, scope);
}

namespace {

// Gives null both for another kind of data and for the empty variant.
template <class T>
std::shared_ptr<T> As(const TResData& data) {
  const std::shared_ptr<T>* value = std::get_if<std::shared_ptr<T>>(&data);
  return value ? *value : nullptr;
}

}  // namespace

TImagePtr TResManager::GetImage(const std::string& id) { return As<TImage>(GetData(id)); }

// GetData is called once, so a missing id prints one message. A Font record's TFont is tried first
// and converted to TImageFontPtr; otherwise an ImageFont record's data is returned.
TImageFontPtr TResManager::GetImageFont(const std::string& id) {
  TResData data = GetData(id);
  if (TFontPtr font = As<TFont>(data)) return font;
  return As<TImageFont>(data);
}

TFontPtr TResManager::GetFont(const std::string& id) { return As<TFont>(GetData(id)); }

TSoundPtr TResManager::GetSound(const std::string& id) { return As<TSound>(GetData(id)); }

TEffectPtr TResManager::GetEffect(const std::string& id) { return As<TEffect>(GetData(id)); }
