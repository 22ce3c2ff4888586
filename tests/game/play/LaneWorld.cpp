/*
 * Builds the lane fixture: SetUp gives every piece type a picture, makes a lane with a still wave,
 * sets the generator's class-wide settings, then binds a new generator to the lane and a grid.
 * TearDown drops them in reverse order before the base world goes.
 */
#include "LaneWorld.h"

void LaneWorld::UseLaneWidePictures() {
  for (const CElementTypePtr& t : CElementType::m_Elements) {
    auto image = std::make_shared<TImage>();
    // 20 px per lane space, so a type of size 3 gets a 60 px picture.
    image->width = 20 * t->GetElementSize();
    image->height = 40;
    t->image = image;
  }
}

void LaneWorld::SetUp() {
  PlayWorld::SetUp();
  UseLaneWidePictures();
  lane = std::make_shared<CPipeline>();
  lane->water->anim = StillWave();
  g_BonusMoveVel = -80.0f;
  // The shipped generator settings.
  CElementCreator::m_GridComplete = 0.7f;
  CElementCreator::m_PipelineFull = 0.6f;
  CElementCreator::m_MustLoseLevels = 4;
  CElementCreator::m_AddPercL1 = Vector2(0.05f, 0.07f);
  CElementCreator::m_AddPercL2 = Vector2(0.05f, 0.07f);
  CElementCreator::m_LoseAddPerc = Vector2(0.03f, 0.04f);
  grid = std::make_shared<CGrid>();
  creator = CElementCreator::ElementCreator(lane.get(), grid.get());
}

void LaneWorld::TearDown() {
  // The generator was given raw lane and grid pointers, so it goes first.
  creator = nullptr;
  grid = nullptr;
  lane = nullptr;
  PlayWorld::TearDown();
}

std::vector<int> LaneWorld::SpacePositions() const {
  std::vector<int> out;
  for (const CPipelineElementPtr& w : lane->elements) out.push_back(w->spacePos);
  return out;
}

void LaneWorld::Settle(int frames) {
  // Only the lane steps, 20 ms each; 400 frames is 8000 ms.
  for (int k = 0; k < frames; ++k) lane->Update(20.0f);
}

TAnimImagePtr StillWave(int frame) {
  auto anim = std::make_shared<TAnimImage>();
  anim->width = 300;
  anim->height = 22;
  anim->frames = 22;
  anim->frame = frame;
  // Stopped, so the chosen frame never advances.
  anim->stopped = 1;
  return anim;
}
