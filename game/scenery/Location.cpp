/*
 * Builds and runs a location's backdrop for one level. Load swaps the location's resource scope
 * when the location changes, then splits the location's picture rows into pictures shown all level
 * and the ice that melts when it ends. Melt starts a timed fade of that ice and spawns sparkles
 * over each melting picture, and Update drives the sparkles and the fade each frame, so Melt works
 * on whatever ice the last Load picked.
 */
#include "game/scenery/Location.h"

#include <algorithm>

#include "framework/platform/System.h"
#include "framework/res/ResManager.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/ResourceBinding.h"

// Starts at -1 so that the first Load of any location counts as a change of location.
std::int32_t CLocation::g_LastLoadedLocation = -1;

namespace {
std::string ScopeOf(std::int32_t location) { return "LOCATION" + std::to_string(location); }
}  // namespace

CStar2Ptr CStar2::Create(const std::string& id, const TRectPtr& area) {
  auto star = std::make_shared<CStar2>();
  star->layerImage = CLayerImage::LayerImage(id, TVector2{0, 0}, kLayer);
  star->area = area;
  const TAnimImagePtr anim = star->layerImage->GetImage();
  if (anim) {
    anim->SetScale_(0.65f);
    MidHandleImage(anim->image);
  }
  star->ChangePos();
  if (anim) {
    // So that the sparkles do not run in step.
    anim->RandomizeTime();
    anim->Update();
  }
  return star;
}

void CStar2::Update(float, std::int32_t active) {
  const TAnimImagePtr anim = layerImage->GetImage();
  // A sparkle that has played out jumps to a new spot only while the melt runs; once the melt
  // ends, each one stays stopped where it finished.
  if (active != 0 && anim && anim->stopped != 0) ChangePos();
}

void CStar2::ChangePos() {
  const float y = area->y + static_cast<float>(Rand(0, TruncInt(area->h - 1)));
  const float x = area->x + static_cast<float>(Rand(0, TruncInt(area->w - 1)));
  layerImage->SetPos(Vector2(x, y));
  if (const TAnimImagePtr anim = layerImage->GetImage()) {
    anim->stopped = 0;
    anim->mode = TAnimImage::MODE_ONCE;
  }
}

void CLocation::Clear() {
  images.clear();
  meltImages.clear();
  stars.clear();
}

void CLocation::Load(const CLevelInfo& level) {
  const CLocationInfoPtr& location = level.location;
  if (!location || location->number < 1) return;
  if (ResManager) {
    ResManager->progressCallback = nullptr;  // no loading screen for a location's scope
    if (location->number != g_LastLoadedLocation) {
      // The old scope is unloaded before the new one is loaded; staying in the same location loads
      // nothing.
      ResManager->UnLoadScope(ScopeOf(g_LastLoadedLocation));
      g_LastLoadedLocation = location->number;
      ResManager->LoadScope(ScopeOf(g_LastLoadedLocation));
    }
  }
  Clear();
  levelIndex = level.number;
  const std::int32_t n = levelIndex + 1;  // campaign levels count from 1 in the rows
  for (const CImageInfoPtr& row : location->images) {
    // Rows with maxLevel 0 are shown in every level. For level number 4, n is 5: a row with
    // maxLevel 3 is skipped, one with 5 becomes melting ice, one with 7 is shown.
    if (row->maxLevel != 0 && row->maxLevel < n) continue;  // melted in an earlier level
    const TVector2 at = row->pos ? *row->pos : TVector2{0, 0};
    CLayerImagePtr item = CLayerImage::LayerImage(row->image, at, row->z);
    (row->maxLevel == n ? meltImages : images).push_back(item);
  }
}

void CLocation::Melt(std::int32_t ms) {
  if (melting) return;
  if (!meltImages.empty()) {
    PlayGameSound(SOUND_MELT);
    for (const CLayerImagePtr& item : meltImages) {
      const TAnimImagePtr anim = item->GetImage();
      const float w = anim ? anim->GetWidth() : 0.0f;
      const float h = anim ? anim->GetHeight() : 0.0f;
      const TRectPtr area = Rect(item->GetPos()->x, item->GetPos()->y, w, h);
      // One sparkle per 400 square px, at least five: a 200 x 100 picture gets 50, a 30 x 30 one
      // gets 5.
      const std::int32_t count = std::max(TruncInt(w * h / 400.0f), 5);
      for (std::int32_t k = 0; k < count; ++k) stars.push_back(CStar2::Create("IMAGE_EFFECTS_STARS", area));
    }
  }
  // The countdown starts even without ice, so Update still ends the melt after ms.
  melting = 1;
  meltTime = ms;
  meltLeft = static_cast<float>(ms);
}

void CLocation::Update(float step) {
  for (const CStar2Ptr& star : stars) star->Update(step, melting);
  if (!melting) return;
  meltLeft -= step;
  float alpha = 0.0f;
  if (meltLeft <= 0.0f) {
    melting = 0;
  } else {
    // The ice fades linearly: with ms 1000, alpha is 0.75 after 250 ms. A 0 ms melt ends on its
    // first Update without dividing.
    alpha = std::clamp(meltLeft / static_cast<float>(meltTime), 0.0f, 1.0f);
  }
  for (const CLayerImagePtr& item : meltImages) item->SetAlpha_(alpha);
}
