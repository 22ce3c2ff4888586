#pragma once
// The world around one level: the location's backdrop, the aquarium of freed animals and
// the sun, which stands on an arc across the sky by how far the level lies in the campaign
// and lights every piece of the level. Owned by the level; runs on the level's frame step.
#include <cstdint>
#include <memory>

#include "game/foundation/Campaign.h"
#include "game/scenery/Zoo.h"
#include "game/scenery/LayerRenderer.h"
#include "game/scenery/Location.h"
#include "game/scenery/Sun.h"

class CEnvironment {
 public:
  static constexpr std::int32_t kSunLayer = 10;

  CLocationPtr location = std::make_shared<CLocation>();
  std::shared_ptr<CAquarium> aquarium;
  CSunPtr sun;
  CLayerSunPtr layerSun;
  std::int32_t levelIndex = 0;
  TVector2Ptr sunPos;

  // Adds the sun to the render list and makes the aquarium that new animals join.
  CEnvironment();
  // The sun stops lighting the pieces when its level goes.
  virtual ~CEnvironment();
  CEnvironment(const CEnvironment&) = delete;
  CEnvironment& operator=(const CEnvironment&) = delete;

  virtual std::int32_t GetLevel() const { return levelIndex; }
  virtual std::int32_t GetTypeID() const { return 116; }
  // Makes this the running level's world: animals gone, location and sun placed, and the
  // pieces lit by this sun.
  virtual void Load(const CLevelInfo& level);
  virtual void Update(float step);
  virtual void Melt(std::int32_t ms) { location->Melt(ms); }
};
