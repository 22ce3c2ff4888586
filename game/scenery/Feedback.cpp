/*
 * Runs the level's ambient feedback: snow, two bubble streams, clouds, and music that follows how
 * full the lane is. The constructor picks a calm and tense pair of song slots, or the bonus song,
 * and starts them. Update sorts the lane's fill into band 0..2 and moves band one step at a time
 * after kStepTime, cross-fading the songs between bands 0 and 1 and playing blizzard sounds in
 * band 2. The level's end is handled once through HandleEnding, then through the musicDelay hold
 * in HoldMusicAfterEnding.
 */
#include "game/scenery/Feedback.h"

#include "framework/audio/MusicInterface.h"
#include "framework/platform/Audio.h"
#include "framework/platform/System.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/ResourceBinding.h"
#include "game/play/Play.h"
#include "game/play/Level.h"
#include "game/play/PlayerInfo.h"
#include "game/scenery/Weather.h"

namespace {
constexpr int kMenuSong = 0;
constexpr int kBonusSong = 5;
// The music player, when there is one (none in some tests and before start-up).
CMusicInterface* Music() { return gMusic.get(); }
void FadeOut(int slot, int stop, float speed) {
  if (Music()) Music()->FadeOut(slot, stop, speed);
}
void FadeIn(int slot, float speed) {
  if (Music()) Music()->FadeInPlaying(slot, speed);
}
void Volume(int slot, float v) {
  if (Music()) Music()->SetSongVolume(slot, v);
}
void MaxVolume(int slot, float v) {
  if (Music()) Music()->SetSongMaxVolume(slot, v);
}
void Play(int slot) {
  if (Music()) Music()->PlayMusic(slot, 0, 0);
}
void Stop(int slot) {
  if (Music()) Music()->StopMusic(slot);
}
}  // namespace

TFeedback::TFeedback() {
  // Without a game level stays null, and the helpers below answer as for a new, non-bonus level.
  if (gPlay) level = gPlay->GetLevel().get();
  // The wind is 30..60 with a random sign.
  wind = Rand(30, 60);
  if (Rand(1, 2) == 1) wind = -wind;
  FadeOut(kMenuSong, 1, 0.06f);
  if (IsBonus()) {
    // Bonus levels silence slots 1 to 4 and play only the bonus song, so calmSong and tenseSong
    // both name it.
    for (int slot = 1; slot <= 4; ++slot) Stop(slot);
    for (int slot = 1; slot <= 4; ++slot) MaxVolume(slot, 0.0f);
    MaxVolume(kBonusSong, 1.0f);
    calmSong = tenseSong = kBonusSong;
    Play(kBonusSong);
    Volume(kBonusSong, 1.0f);
    return;
  }
  // calmSong is 1 or 3 and tenseSong the slot after it, so the pair is 1, 2 or 3, 4.
  calmSong = 2 * Rand(1, 2) - 1;
  tenseSong = calmSong + 1;
  MaxVolume(kBonusSong, 0.0f);
  Stop(kBonusSong);
  // The other pair: slots 5 - calm and 5 - tense.
  Stop(5 - calmSong);
  MaxVolume(5 - calmSong, 1.0f);
  Stop(5 - tenseSong);
  MaxVolume(5 - tenseSong, 1.0f);
  MaxVolume(calmSong, 1.0f);
  MaxVolume(tenseSong, 1.0f);
  // Both songs start in one step of the mixer, the tense one already silent: opening the
  // second file takes long enough for the mixer to run in between.
  StartTogether together;
  Play(calmSong);
  Play(tenseSong);
  Volume(calmSong, 1.0f);
  Volume(tenseSong, 0.0f);
}

TFeedback::~TFeedback() = default;

void TFeedback::Init() {
  band = 0;
  snow = std::make_shared<TSnow>(this);
  bubbles1 = std::make_shared<TBubbles>();
  bubbles2 = std::make_shared<TBubbles>();
  clouds = std::make_shared<TClouds>(this);
}

void TFeedback::Draw() {
  if (snow) snow->Draw();
  if (bubbles1) bubbles1->Draw();
  if (bubbles2) bubbles2->Draw();
  if (clouds) clouds->Draw();
}

std::int32_t TFeedback::IsBonus() const { return level ? level->IsBonus() : 0; }
std::int32_t TFeedback::State() const { return level ? level->GetState() : CLevel::kNew; }
std::int32_t TFeedback::IsWinning() const { return level ? level->IsWinning() : 0; }
bool TFeedback::IsLastLevel() const { return level && level->GetNumber() == CCampaign::EnumLevels() - 1; }

std::int32_t TFeedback::MeasuredBand(float fill) const {
  // Bands are tried from 2 down, so the highest band whose half-open range holds fill wins; a fill
  // in none gives 0.
  for (std::int32_t b = 2; b >= 0; --b)
    if (bandLimits[b][0] <= fill && fill < bandLimits[b][1]) return b;
  return 0;
}

void TFeedback::HoldMusicAfterEnding(float dt) {
  // musicDelay counts down in whole ms; a won level, or a lost bonus level, ends the hold at once.
  musicDelay = TruncInt(static_cast<float>(musicDelay) - dt);
  const std::int32_t state = State();
  if (state == CLevel::kWon || (state == CLevel::kLost && IsBonus())) musicDelay = 0;
  // While the hold lasts, the calm song is set to 0.3 volume on every update.
  Volume(calmSong, 0.3f);
  if (musicDelay > 0) return;
  musicDelay = 0;
  FadeIn(calmSong, fadeSpeed);
  if (IsLastLevel()) return;
  // A lost normal level ends on the tense song; every other ending ends on the calm one.
  if (state == CLevel::kLost && !IsBonus()) {
    FadeIn(tenseSong, fadeSpeed);
    FadeOut(calmSong, 0, fadeSpeed);
  } else {
    FadeOut(tenseSong, 0, fadeSpeed);
    FadeIn(calmSong, fadeSpeed);
  }
}

void TFeedback::HandleEnding(std::int32_t& measured) {
  endHandled = 1;
  if (IsWinning()) {
    measured = 0;
    // A win drops the band to 1 at most with its step timer full, so StepBand moves it to 0 on
    // this same update.
    if (band != 0) {
      band = 1;
      stepTime = kStepTime;
    }
    if (!IsLastLevel()) {
      // Outside the last level the music is held for 4000 ms with the tense song silent.
      musicDelay = 4000;
      Volume(tenseSong, 0.0f);
    }
  } else {
    FadeOut(tenseSong, 0, fadeSpeed);
  }
  if (IsLastLevel()) {
    FadeOut(tenseSong, 0, fadeSpeed);
    FadeOut(calmSong, 0, fadeSpeed);
  }
}

void TFeedback::StepBand(std::int32_t measured, float dt) {
  if (measured == band) {
    stepTime = 0;
    return;
  }
  stepTime += dt;
  if (stepTime < kStepTime) return;
  bandSetAtOnce = 0;
  stepTime = 0;
  const std::int32_t before = band;
  // The band moves one step toward the measured one, e.g. from 0 to 2 takes two steps of
  // kStepTime.
  band += measured < band ? -1 : 1;
  // On the last level band changes leave the music alone.
  if (IsLastLevel()) return;
  if (before == 0 && band == 1) {
    FadeIn(tenseSong, fadeSpeed);
    FadeOut(calmSong, 0, fadeSpeed);
  } else if (before == 1 && band == 0) {
    FadeOut(tenseSong, 0, fadeSpeed);
    FadeIn(calmSong, fadeSpeed);
  }
}

void TFeedback::Update(float dt) {
  if (snow) snow->Update(dt);
  if (bubbles1) bubbles1->Update(dt);
  if (bubbles2) bubbles2->Update(dt);
  if (clouds) clouds->Update(dt);
  if (musicDelay > 0) HoldMusicAfterEnding(dt);
  const std::int32_t state = State();
  // Bonus levels only arm the ending hold, 4000 ms after a win and 3000 otherwise, and skip band
  // tracking.
  if (IsBonus()) {
    if (state == CLevel::kEnding && endHandled == 0) {
      musicDelay = IsWinning() ? 4000 : 3000;
      endHandled = 1;
    }
    return;
  }
  std::int32_t measured = pipeline ? MeasuredBand(pipeline->GetFullPercents()) : 0;
  if (IsWinning()) measured = 0;
  // On the first playing update the band jumps straight to the measured one, with the tense song
  // loud, instead of stepping there.
  if (firstEvaluation == 1 && (state == CLevel::kPlaying || state == CLevel::kDanger)) {
    if (measured != band) {
      band = measured;
      bandSetAtOnce = 1;
      Volume(calmSong, 0.0f);
      Volume(tenseSong, 1.0f);
    }
    firstEvaluation = 0;
  }
  if (state == CLevel::kEnding && endHandled == 0) HandleEnding(measured);
  if (state == CLevel::kWon || state == CLevel::kLost) return;
  StepBand(measured, dt);
  // The player is told once per feedback object, the first time the band leaves 0.
  if (feedbackReported == 0 && band != 0) {
    if (Player) Player->FeedbackOccur();
    feedbackReported = 1;
  }
  if (band == 2) {
    // In band 2 a blizzard sound plays each time the timer runs out, then the timer is set to
    // 1000..3000 ms.
    blizzardTime = TruncInt(static_cast<float>(blizzardTime) - dt);
    if (blizzardTime <= 0) {
      blizzardTime = Rand(1000, 3000);
      PlayGameSound(SOUND_BLIZZARD);
    }
  }
}
