#pragma once
// The tension of a level: the fill of the water lane becomes a band 0 (calm), 1 or 2,
// following the fill one step per 2000 ms of steady difference. The band cross-fades the
// level's calm and tense songs, sounds the blizzard in band 2, and drives the weather
// (snow, dark clouds) and the sky. Bonus levels have their own song and no band.
#include <cstdint>
#include <memory>

class CLevel;
class CPipeline;
class TSnow;
class TBubbles;
class TClouds;

class TFeedback {
 public:
  static constexpr float kStepTime = 2000.0f;

  TFeedback();
  virtual ~TFeedback();
  TFeedback(const TFeedback&) = delete;
  TFeedback& operator=(const TFeedback&) = delete;

  CLevel* level = nullptr;
  CPipeline* pipeline = nullptr;
  std::int32_t band = 0;
  float stepTime = 0;
  std::int32_t bandSetAtOnce = 0;
  std::int32_t endHandled = 0;
  std::int32_t firstEvaluation = 1;
  std::int32_t wind = 0;
  float fadeSpeed = 0.006f;
  float bandLimits[3][2] = {{0.0f, 0.65f}, {0.65f, 0.8f}, {0.8f, 2.0f}};
  std::int32_t blizzardTime = 1000;
  std::int32_t musicDelay = 0;
  std::int32_t feedbackReported = 0;
  std::int32_t calmSong = 0;
  std::int32_t tenseSong = 0;
  std::shared_ptr<TSnow> snow;
  std::shared_ptr<TBubbles> bubbles1;
  std::shared_ptr<TBubbles> bubbles2;
  std::shared_ptr<TClouds> clouds;

  virtual void Init();
  virtual void Update(float dt);
  virtual void Draw();
  // The band the lane's fill (0..1) falls in.
  std::int32_t MeasuredBand(float fill) const;

 private:
  std::int32_t IsBonus() const;
  std::int32_t State() const;
  std::int32_t IsWinning() const;
  bool IsLastLevel() const;
  void HoldMusicAfterEnding(float dt);
  void HandleEnding(std::int32_t& measured);
  void StepBand(std::int32_t measured, float dt);
};
