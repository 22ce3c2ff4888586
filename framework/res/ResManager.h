#pragma once
// The resource manager: every declared resource record, by case-insensitive id, loaded and
// unloaded a whole scope at a time, with a running percentage for the loading screen.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/res/Res.h"

class TResManager {
 public:
  virtual ~TResManager() = default;

  std::vector<TResPtr> entries;  // declaration order; never shrinks
  float progress = 0.0f;         // running percentage
  int total = 0;                 // records announced for the loading screen
  std::function<void(float)> progressCallback;  // called before each record loads

  virtual void ResetLoadingPanel();
  // Adds the number of records of the scope to the total.
  virtual void LoadingPanelAddScope(const std::string& scope);
  // Adds a record, unless a loaded record has that id already.
  virtual void ResAddData(const std::string& path, const std::string& id, const TResPtr& res,
                          const std::string& scope);
  virtual void LoadScope(const std::string& scope);
  virtual void UnLoadScope(const std::string& scope);
  // The data of the first loaded record with the id; empty (and "Not found " + id on the
  // console) when there is none.
  virtual TResData GetData(const std::string& id);
  // The first loaded record with the id, as GetData.
  virtual TResPtr GetRes(const std::string& id);

  // Declarations: a record of the kind, not loaded.
  virtual void ResLoadImage(const std::string& path, const std::string& id,
                            const std::string& scope, int midHandle, int handleX, int handleY,
                            const std::string& maskPath);
  virtual void ResLoadImageFont(const std::string& path, const std::string& id,
                                const std::string& scope, int size);
  virtual void ResLoadFont(const std::string& path, const std::string& id,
                           const std::string& scope);
  virtual void ResLoadEffect(const std::string& path, const std::string& id,
                             const std::string& scope);
  virtual void ResLoadAnimImage(const std::string& path, const std::string& id, int width,
                                int height, int frames, int animSpeed, int midHandle,
                                const std::string& scope, int handleX, int handleY,
                                int animMode, const std::string& perFrameDelay, int mirror);
  virtual void ResLoadSound(const std::string& path, const std::string& id, int loop,
                            const std::string& scope);

  // GetData, then null unless the data is of the kind asked for.
  virtual TImagePtr GetImage(const std::string& id);
  virtual TImageFontPtr GetImageFont(const std::string& id);  // bitmap fonts too
  virtual TFontPtr GetFont(const std::string& id);
  virtual TSoundPtr GetSound(const std::string& id);
  virtual TEffectPtr GetEffect(const std::string& id);

 private:
  // The first loaded record with the (lower-cased) id, or null.
  TResPtr FindLoaded(const std::string& lowerId) const;

  // Each scope's small pictures share textures (they are drawn on the same screens).
  std::map<std::string, TImageGroupPtr> imageGroups_;
};
using TResManagerPtr = std::shared_ptr<TResManager>;

// Made by the framework's start-up.
extern TResManagerPtr ResManager;

// ASCII letters to lower case; ids, paths and scopes are kept this way.
std::string ResLower(const std::string& text);
