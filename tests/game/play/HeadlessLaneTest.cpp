// Lane and generator driven together with a fixed frame step, the way the running level
// drives them, without a player.
#include "LaneWorld.h"
#include "game/play/Fire.h"
#include "game/play/PieceGenerator.h"

namespace {
class HeadlessLaneTest : public LaneWorld {
 protected:
  // One frame of 20 ms: the generator, then the lane, as the level orders them.
  void Frame() {
    clock.Advance(20);
    creator->Update(20);
    lane->Update(20);
  }
  CLevelInfoPtr Level(int bonus) {
    auto record = std::make_shared<CLevelInfo>();
    record->number = 1;
    record->bonus = bonus;
    record->speed = 70;
    record->gravity = 7;
    record->creationTime = 4000;
    int start = 0;
    for (int type = 1; type <= 14; ++type) {
      auto c = std::make_shared<CChance>();
      c->type = type;
      c->start = start;
      c->end = start + 9;
      start += 10;
      record->drop->chances.push_back(c);
    }
    record->drop->total = start;
    return record;
  }
};
}  // namespace

TEST_F(HeadlessLaneTest, FiveMinutesWithoutAPlayerFillTheLaneToFull) {
  creator->Load(*Level(0));
  creator->lastMs = clock.Millisecs();
  creator->SkipPause();
  int nearlyFullAt = -1, fullAt = -1;
  for (int frame = 0; frame < 5 * 60 * 50 && fullAt < 0; ++frame) {
    Frame();
    if (nearlyFullAt < 0 && lane->IsNearlyFull()) nearlyFullAt = frame;
    if (lane->IsFull()) fullAt = frame;
  }
  ASSERT_GE(fullAt, 0) << "the lane never filled";
  EXPECT_GE(nearlyFullAt, 0);
  EXPECT_LE(nearlyFullAt, fullAt) << "danger comes before the loss";
  EXPECT_GT(lane->GetFullPercents(), 0.9f);
}

TEST_F(HeadlessLaneTest, ObjectCountsStayBoundedOverThirtyMinutes) {
  // A normal level that fills and keeps running, and a bonus level's train, side by side.
  creator->Load(*Level(0));
  creator->lastMs = clock.Millisecs();
  auto trainLane = std::make_shared<CPipeline>();
  trainLane->water->anim = StillWave();
  auto trainCreator = CElementCreator::ElementCreator(trainLane.get(), grid.get());
  trainCreator->Load(*Level(1));
  std::size_t most = 0, mostTrain = 0, mostAnchors = 0;
  const int frames = 30 * 60 * 50;
  for (int frame = 0; frame < frames; ++frame) {
    Frame();
    trainCreator->Update(20);
    trainLane->Update(20);
    // Every now and then a player takes the oldest piece away.
    if (frame % 600 == 0 && !lane->elements.empty())
      lane->RemoveElement(lane->elements.front()->element.get(), 0, 0);
    if (frame > frames / 10) {
      most = std::max(most, lane->elements.size());
      mostTrain = std::max(mostTrain, trainLane->bonusElements.size());
      mostAnchors = std::max(mostAnchors, HintContainer->ControlCount());
    }
  }
  EXPECT_LE(most, 22u) << "no more pieces than the lane has room for, plus one waiting";
  EXPECT_LE(mostTrain, 1024u / 20u + 2u);
  EXPECT_LE(mostAnchors, most + mostTrain + 2u) << "every anchor belongs to a living piece or the fire";
  EXPECT_TRUE(lane->fire->melts.empty());
}
