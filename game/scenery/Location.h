#pragma once
// A location's backdrop for one level: its pictures in the render list, chosen by how far
// the campaign has come, and the melt at the end of the level that fades the ice whose last
// level this was, with a sound and sparkles. The location's own pictures live in its
// resource scope ("LOCATION1" .. "LOCATION6"), loaded when play moves into the location.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Values.h"
#include "game/foundation/Campaign.h"
#include "game/scenery/LayerRenderer.h"

// A melt sparkle: plays once at a random point of its rectangle, and again elsewhere while
// the melt runs. Not an item of the render list itself: its image is.
class CStar2 {
 public:
  static constexpr std::int32_t kLayer = 2000;

  CLayerImagePtr layerImage;
  TRectPtr area;  // shared by the sparkles of one melting picture

  static std::shared_ptr<CStar2> Create(const std::string& id, const TRectPtr& area);
  void Update(float step, std::int32_t active);
  void ChangePos();
};
using CStar2Ptr = std::shared_ptr<CStar2>;

class CLocation {
 public:
  // The 1-based location whose scope is loaded; -1 while none is.
  static std::int32_t g_LastLoadedLocation;

  std::vector<CLayerImagePtr> images;      // shown for the whole level
  std::vector<CLayerImagePtr> meltImages;  // the ice that melts when this level ends
  std::int32_t levelIndex = 0;
  std::int32_t melting = 0;
  std::vector<CStar2Ptr> stars;
  std::int32_t meltTime = 0;
  float meltLeft = 0;

  virtual ~CLocation() = default;
  // Empties the lists; the items stay in the render list until it is cleared.
  virtual void Clear();
  // A level without a location leaves everything as it was.
  virtual void Load(const CLevelInfo& level);
  virtual void Draw() {}
  virtual void Update(float step);
  // Ignored while a melt runs.
  virtual void Melt(std::int32_t ms);
};
using CLocationPtr = std::shared_ptr<CLocation>;
