/*
 * Sets up and runs one level's world. The constructor makes the sun, its render layer and the
 * aquarium. Load clears the aquarium, loads zoo and location for the level and places the sun on
 * its arc; Update steps location, aquarium and sun in that order.
 */
#include "game/scenery/Environment.h"

#include "framework/platform/System.h"
#include "game/play/Play.h"

CEnvironment::CEnvironment() {
  sun = CSun::Create2(Vector2(127, 127));
  sunPos = Vector2(127, 127);
  layerSun = CLayerSun::Create(sun, kSunLayer);
  aquarium = CAquarium::Create(this);
}

CEnvironment::~CEnvironment() = default;

void CEnvironment::Load(const CLevelInfo& level) {
  aquarium->Clear();
  CZoo::Load(level);
  location->Load(level);
  levelIndex = level.number;
  // The sun rises at the left over the first level and sets at the right over the last.
  const std::int32_t levelCount = CCampaign::EnumLevels();
  // With no levels the angle stays 0; e.g. level 5 of 20 gives share 0.25 and angle 45, putting
  // the sun near (208.5, 96.7).
  const double share = levelCount > 0 ? static_cast<double>(levelIndex) / static_cast<double>(levelCount) : 0.0;
  const int a = TruncInt(share * 180.0);
  sunPos->x = static_cast<float>(410.0 - 285.0 * CosDeg(a));
  sunPos->y = static_cast<float>(125.0 - 40.0 * SinDeg(a));
  sun->SetPos(sunPos);
}

void CEnvironment::Update(float step) {
  location->Update(step);
  aquarium->Update(step);
  sun->Update(step);
}
