#pragma once
// A crawling animal (the snail, the crab): thrown out of its ice down to the sea floor, then
// crawling along the floor in legs of whole animation cycles. One whose move text carries
// the water flag (the crab) turns the pieces floating in the lane into single triangles
// as its fall goes through the water surface.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/Values.h"
#include "game/scenery/AnimalBehaviour.h"
#include "game/scenery/SeaFloor.h"

class TCreeperMover : public TAnimalMover {
 public:
  // The floor creepers land on and follow; the zoo's floor when a creeper is made.
  static CPathPtr m_Path;

  float speed = 0;    // px/s at scale 1
  float gravity = 0;  // px/s^2
  TAnimImagePtr moveImage;
  std::int32_t minCycles = 0, maxCycles = 0;
  float timer = 0;  // ms left of the fall or of the crawl leg
  TVector2Ptr velocity = Vector2(0, 0);
  std::int32_t waterFlag = 0;
  std::int32_t inWater = 0;
  std::int32_t lastDirection = 1;
  float lastX = 0;  // where the floor height was last taken

  // move: image id, speed, fewest and most cycles per leg, water flag (optional).
  static std::shared_ptr<TCreeperMover> Create(CConcreteAnimal* animal, const std::string& move);
  std::int32_t Do(float step) override;
  std::int32_t Init() override;

 private:
  // The floor's y at x; none while the floor has no points.
  bool FloorY(float x, std::int32_t& y) const;
};
