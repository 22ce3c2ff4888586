#pragma once
// A level in the in-game screen for the tension feedback, the weather and the sky: a
// campaign of three levels (the last is number 2), the level playing with an empty lane.
#include "SceneryWorld.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/StandIns_Play.h"
#include "game/play/Level.h"
#include "game/play/PlayerInfo.h"
#include "game/scenery/Feedback.h"

class TensionWorld : public SceneryWorld {
 protected:
  void SetUp() override {
    SceneryWorld::SetUp();
    UseThreeLevels();
    Player = std::make_shared<CPlayerInfo>();
    gPlay = std::make_shared<CPlay>();
  }
  void TearDown() override {
    if (level) level->feedback = nullptr;
    level = nullptr;
    gPlay = nullptr;
    Player = nullptr;
    SceneryWorld::TearDown();
  }
  // Level n made the running level, with its feedback built as the level builds it.
  // Construction draws the wind (45 to the right) and the calm pair (1 and 2).
  TFeedback& Build(int n = 0, int bonus = 0) {
    level = std::make_shared<CLevel>();
    level->levelInfo = CCampaign::GetLevel(n);
    level->levelInfo->bonus = bonus;
    level->state = CLevel::kPlaying;
    gPlay->level = level;
    random.ScriptInts(bonus ? std::vector<int>{45, 2} : std::vector<int>{45, 2, 1});
    level->feedback = std::make_shared<TFeedback>();
    level->feedback->level = level.get();
    level->feedback->pipeline = level->pipeline.get();
    level->feedback->Init();
    return *level->feedback;
  }
  // Takes that many of the lane's 43 spaces.
  void Fill(int taken) { level->pipeline->freeSpace = 43 - taken; }
  std::vector<std::string> TakeMusic() {
    std::vector<std::string> calls = music->calls;
    music->calls.clear();
    return calls;
  }

  CLevelPtr level;
};
