#pragma once
// One level being played: the island's grid, the water lane with its fire, the next-piece
// generator, the birds, the environment, the tension feedback and the level effects. It runs
// the level's state machine with the frame step (which slow motion scales) and the real
// milliseconds (which it does not), and handles the clicks on the play field.
#include <cstdint>
#include <list>
#include <memory>

#include "game/foundation/Campaign.h"
#include "game/foundation/StandIns_Scenery.h"
#include "game/play/Grid.h"
#include "game/play/PieceGenerator.h"
#include "game/play/WaterLane.h"
#include "game/scenery/Feedback.h"
#include "game/scenery/LevelEffect.h"

class CLevel {
 public:
  enum : std::int32_t {
    kNew = 0,
    kWon = 1,
    kLost = 2,
    kDanger = 3,
    kEnding = 4,
    kPlaying = 6,
  };

  CLevelInfoPtr levelInfo;
  std::shared_ptr<CGrid> grid = std::make_shared<CGrid>();
  CPipelinePtr pipeline = std::make_shared<CPipeline>();
  CElementCreatorPtr creator = CElementCreator::ElementCreator(pipeline.get(), grid.get());
  std::shared_ptr<CBirdController> birds = std::make_shared<CBirdController>();
  std::shared_ptr<CEnvironment> environment = std::make_shared<CEnvironment>();
  std::list<CLevelEffectPtr> effects;
  std::int32_t state = kNew;
  float timeLeft = 0.0f;
  std::int32_t started = 0;
  std::int32_t winning = 0;
  std::shared_ptr<TFeedback> feedback;

  CLevel() = default;
  virtual ~CLevel();
  CLevel(const CLevel&) = delete;
  CLevel& operator=(const CLevel&) = delete;

  virtual std::int32_t IsStarted() const { return started; }
  virtual std::int32_t GetState() const { return state; }
  virtual void createElement(std::int32_t type) { creator->Create(type); }
  virtual std::int32_t GetNumber() const { return levelInfo ? levelInfo->number : -1; }
  virtual float GetTimeLeft() const { return timeLeft; }
  virtual void DropElement();
  virtual void CompleteLevel();
  virtual std::int32_t MouseMove();
  virtual void AddEffect(const CLevelEffectPtr& effect) { effects.push_back(effect); }
  virtual void Start();
  virtual std::int32_t MouseDown(std::int32_t button, std::int32_t held);
  virtual std::int32_t IsBonus() const { return levelInfo ? levelInfo->bonus : 0; }
  virtual void Draw();
  virtual void Update(float step, float realMs);
  virtual void LoadLevel(std::int32_t n);
  virtual std::int32_t IsWinning() const { return winning; }

  CPipelinePtr GetPipeline() const { return pipeline; }
  std::shared_ptr<CGrid> GetGrid() const { return grid; }
  CElementCreatorPtr GetCreator() const { return creator; }
  std::shared_ptr<CBirdController> GetBirds() const { return birds; }
  std::shared_ptr<TFeedback> GetFeedback() const { return feedback; }

 private:
  void RunStateMachine(float realMs);
  // Puts a filler triangle on a free pattern cell; the grid's answer.
  std::int32_t FillCell(const TCell& cell, std::int32_t& pearlTaken);
  // The click road's steps (see LevelInput.cpp).
  std::int32_t PickUp(std::int32_t mx, std::int32_t my);
  std::int32_t Drop();
  std::int32_t UseAnimal(std::int32_t mx, std::int32_t my);
  void ScoreAt(std::int32_t amount, const TVector2& pos);
};
using CLevelPtr = std::shared_ptr<CLevel>;
