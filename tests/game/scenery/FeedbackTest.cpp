// The tension band from the lane's fill, its 2000 ms steps, and the music it plays; the
// calm and tense songs of a pair start in step.
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "TensionWorld.h"
#include "framework/platform/AudioMixer.h"
#include "game/foundation/ResourceBinding.h"

namespace {
// Adds nothing of its own: Build, Fill, TakeMusic, TakeSounds, level, Player and the fake audio
// come from TensionWorld or the globals it sets up.
class FeedbackTest : public TensionWorld {};
using Calls = std::vector<std::string>;
}  // namespace

TEST_F(FeedbackTest, TheBandFollowsTheLanesFill) {
  TFeedback& f = Build();
  const struct {
    int taken, band;
  } cases[] = {{0, 0}, {27, 0}, {28, 1}, {34, 1}, {35, 2}, {43, 2}};
  for (const auto& c : cases) EXPECT_EQ(f.MeasuredBand(static_cast<float>(c.taken) / 43.0f), c.band) << c.taken;
  EXPECT_EQ(f.wind, 45);
}

TEST_F(FeedbackTest, BuildingAFeedbackStartsTheLevelsSongs) {
  Build(0);
  // Level 0 plays slots 1 and 2 as its pair: slot 0 fades, the other slots stop, both songs of the
  // pair play, and the calm one is at full volume while the tense one is silent.
  EXPECT_EQ(TakeMusic(), (Calls{"FadeOut(0,1,0.06)", "Max(5,0)", "Stop(5)", "Stop(4)", "Max(4,1)", "Stop(3)", "Max(3,1)",
                                "Max(1,1)", "Max(2,1)", "Play(1)", "Play(2)", "Volume(1,1)", "Volume(2,0)"}));
  TFeedback& bonus = Build(1, 1);
  EXPECT_EQ(TakeMusic(), (Calls{"FadeOut(0,1,0.06)", "Stop(1)", "Stop(2)", "Stop(3)", "Stop(4)", "Max(1,0)", "Max(2,0)",
                                "Max(3,0)", "Max(4,0)", "Max(5,1)", "Play(5)", "Volume(5,1)"}));
  // The level built with a second argument of 1 uses slot 5 for both songs, so there is a single
  // song and no crossfade.
  EXPECT_EQ(bonus.calmSong, 5);
  EXPECT_EQ(bonus.tenseSong, 5);
}

TEST_F(FeedbackTest, TheBandStepsOncePer2000MsOfSteadyDifferenceAndCrossFadesOnlyBetween0And1) {
  // Set so that blizzards are recorded by TakeSounds; cleared again at the end.
  SOUND_BLIZZARD = Sound("blizzard");
  TFeedback& f = Build();
  TakeMusic();
  f.Update(20);  // the first evaluation: calm, nothing changes
  EXPECT_EQ(f.firstEvaluation, 0);
  Fill(40);
  // With Fill(40) the measured band is 2, but the band climbs one step per 2000 ms of steady
  // difference. 1999 ms keeps band 0; 1 ms more steps to band 1, fading tense slot 2 in over calm
  // slot 1. Refilling to 30 for one frame matches band 1 and restarts the clock, so band 2 comes
  // only after 1990 + 10 ms, with no music. The blizzard plays 10 + 989 + 1 = 1000 ms after the
  // frame that set band 2.
  const struct {
    float step;
    int taken;  // -1: as it is
    int band;
    Calls music;
    int blizzards;
  } frames[] = {
      {1999, -1, 0, {}, 0},
      {1, -1, 1, {"FadeIn(2,0.006)", "FadeOut(1,0,0.006)"}, 0},
      {1000, -1, 1, {}, 0},
      {20, 30, 1, {}, 0},  // back in band 1 for one frame: the clock restarts
      {1990, 40, 1, {}, 0},
      {10, -1, 2, {}, 0},  // no music between 1 and 2
      {989, -1, 2, {}, 0},
      {1, -1, 2, {}, 1},  // the first blizzard 1000 ms into band 2
  };
  for (const auto& fr : frames) {
    if (fr.taken >= 0) Fill(fr.taken);
    f.Update(fr.step);
    EXPECT_EQ(f.band, fr.band) << fr.step;
    EXPECT_EQ(TakeMusic(), fr.music) << fr.step;
    EXPECT_EQ(static_cast<int>(TakeSounds().size()), fr.blizzards) << fr.step;
  }
  // Reads 1 after this run; the bonus level, which has no band, leaves it at 0.
  EXPECT_EQ(Player->GetStatistic().feedback, 1);
  SOUND_BLIZZARD = nullptr;
}

TEST_F(FeedbackTest, ALaneAlreadyFullSetsTheBandAtOnceWithTheTenseSong) {
  TFeedback& f = Build();
  TakeMusic();
  Fill(35);
  // While the level is new the first evaluation is held back; in kDanger the full lane goes
  // straight to band 2 with a plain volume switch instead of fades.
  level->state = CLevel::kNew;
  f.Update(20);
  EXPECT_EQ(f.band, 0) << "the first evaluation waits for play";
  level->state = CLevel::kDanger;
  f.Update(20);
  EXPECT_EQ(f.band, 2);
  EXPECT_EQ(f.bandSetAtOnce, 1);
  EXPECT_EQ(TakeMusic(), (Calls{"Volume(1,0)", "Volume(2,1)"}));
}

TEST_F(FeedbackTest, EndingsSilenceOrFadeTheSongsAsTheOutcomeAndTheLevelAsk) {
  // A win drops the band to 0 and brings calm slot 1 back over tense slot 2; a loss only fades the
  // tense song and keeps band 1; on level 2 the songs fade out and nothing follows.
  const struct {
    const char* name;
    int number, winning;
    Calls atEnding, whileHeld, atOutcome;
  } cases[] = {
      {"won", 0, 1, {"Volume(2,0)", "FadeOut(2,0,0.006)", "FadeIn(1,0.006)"}, {"Volume(1,0.3)"},
       {"Volume(1,0.3)", "FadeIn(1,0.006)", "FadeOut(2,0,0.006)", "FadeIn(1,0.006)"}},
      {"lost", 0, 0, {"FadeOut(2,0,0.006)"}, {}, {}},
      {"last level won", 2, 1, {"FadeOut(2,0,0.006)", "FadeOut(1,0,0.006)"}, {}, {}},
      {"last level lost", 2, 0, {"FadeOut(2,0,0.006)", "FadeOut(2,0,0.006)", "FadeOut(1,0,0.006)"}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFeedback& f = Build(c.number);
    Fill(30);
    f.Update(20);  // band 1 at once
    ASSERT_EQ(f.band, 1);
    TakeMusic();
    level->state = CLevel::kEnding;
    level->winning = c.winning;
    f.Update(20);
    EXPECT_EQ(TakeMusic(), c.atEnding);
    EXPECT_EQ(f.band, c.winning ? 0 : 1);
    f.Update(20);
    EXPECT_EQ(TakeMusic(), c.whileHeld);
    level->state = c.winning ? CLevel::kWon : CLevel::kLost;
    f.Update(20);
    EXPECT_EQ(TakeMusic(), c.atOutcome);
    // The outcome's music is issued in one frame only; later frames add nothing.
    f.Update(20);
    EXPECT_TRUE(TakeMusic().empty());
  }
}

TEST_F(FeedbackTest, ABonusLevelHoldsItsSongAfterTheEndingAndHasNoBand) {
  TFeedback& f = Build(1, 1);
  TakeMusic();
  // A full lane still leaves a bonus level at band 0.
  Fill(43);
  f.Update(20);
  EXPECT_EQ(f.band, 0);
  level->state = CLevel::kEnding;
  f.Update(20);
  // The ending holds the song for 3000 ms: after 1000 ms only the volume drops to 0.3, and the
  // fades follow once the remaining 2000 ms have run.
  EXPECT_EQ(f.musicDelay, 3000);
  f.Update(1000);
  EXPECT_EQ(TakeMusic(), (Calls{"Volume(5,0.3)"}));
  f.Update(2000);
  EXPECT_EQ(TakeMusic(), (Calls{"Volume(5,0.3)", "FadeIn(5,0.006)", "FadeOut(5,0,0.006)", "FadeIn(5,0.006)"}));
  EXPECT_EQ(Player->GetStatistic().feedback, 0);
}

namespace {
// The game's music player over whatever audio is installed, the six slots filled as the game
// fills them.
std::shared_ptr<CMusicInterface> SongsOn(IAudio& audio) {
  // Six looping songs, loaded from embedded files into slots 0 to 5; slots 1 and 2 form level 0's
  // pair.
  auto songs = std::make_shared<CMusicInterface>();
  const char* const tracks[] = {"mainmenu", "music1day", "music1night", "music2day", "music2night", "bonus"};
  for (int slot = 0; slot < 6; ++slot)
    songs->LoadMusic(slot, audio.LoadSound(std::string("incbin::music/") + tracks[slot] + ".ogg", true));
  return songs;
}

// The real mixer, except that every cue first waits up to 3 ms, as opening a song's file
// may.
class SlowOpening : public IAudio {
 public:
  explicit SlowOpening(AudioMixer& mixer) : mixer_(mixer) {}
  TSoundPtr LoadSound(const std::string& path, bool loop) override { return mixer_.LoadSound(path, loop); }
  // Sleeps 0 to 3000 µs, bounds included, before each cue, so the two cues of a pair reach the
  // mixer at different moments.
  int CueSound(const TSoundPtr& sound) override {
    std::this_thread::sleep_for(std::chrono::microseconds(wait_(engine_)));
    return mixer_.CueSound(sound);
  }
  void ResumeChannel(int channel) override { mixer_.ResumeChannel(channel); }
  void StopChannel(int channel) override { mixer_.StopChannel(channel); }
  void SetChannelVolume(int channel, float volume) override { mixer_.SetChannelVolume(channel, volume); }
  bool ChannelPlaying(int channel) override { return mixer_.ChannelPlaying(channel); }
  // Forwarded unchanged, so the mixer's hold on starts still brackets the slow cues.
  void HoldStarts() override { mixer_.HoldStarts(); }
  void ReleaseStarts() override { mixer_.ReleaseStarts(); }

 private:
  AudioMixer& mixer_;
  // A fixed seed makes the waits repeat from run to run.
  std::mt19937 engine_{35};
  std::uniform_int_distribution<int> wait_{0, 3000};
};
}  // namespace

TEST_F(FeedbackTest, ThePairStartsTogetherWithTheTenseSongAlreadySilent) {
  auto songs = SongsOn(audio);
  gMusic = songs;
  Build(0);
  const int calm = songs->songs[1]->channel, tense = songs->songs[2]->channel;
  ASSERT_EQ(audio.startedTogether.size(), 1u);
  // One joint start: the calm channel at volume 1 and the tense one at 0.
  EXPECT_EQ(audio.startedTogether[0], (std::vector<std::pair<int, float>>{{calm, 1.0f}, {tense, 0.0f}}));
  // The next level keeps a pair that plays: nothing starts again.
  Build(0);
  EXPECT_EQ(audio.startedTogether.size(), 1u);
  EXPECT_EQ(songs->songs[1]->channel, calm);
  // No hold on starts is left open.
  EXPECT_EQ(audio.holds, 0);
}

TEST_F(FeedbackTest, APairStartedWhileTheMixerRunsIsInStepEveryTime) {
  AudioMixer mixer(AudioMixer::kDefaultRate);
  SlowOpening slow(mixer);
  SetAudio(&slow);
  // 25 attempts, each with its own songs and its own device thread.
  for (int attempt = 0; attempt < 25; ++attempt) {
    SCOPED_TRACE(attempt);
    auto songs = SongsOn(slow);
    gMusic = songs;
    // The device's thread, taking small blocks often.
    std::atomic<bool> running{true};
    std::thread device([&] {
      // 256 stereo frames, two floats each.
      std::vector<float> block(2 * 256);
      while (running) {
        mixer.Mix(block.data(), 256);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
    Build(0);
    const int calm = songs->songs[1]->channel, tense = songs->songs[2]->channel;
    // Bounded wait for the device's thread to play some of the pair; not a timing check.
    for (int i = 0; i < 5000 && mixer.FramesPlayed(calm) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    running = false;
    device.join();
    EXPECT_GT(mixer.FramesPlayed(calm), 0);
    // Equal frame counts mean both channels began on the same mixed frame, despite the waits
    // before each cue.
    EXPECT_EQ(mixer.FramesPlayed(calm), mixer.FramesPlayed(tense));
    // Stops the pair so that the next attempt starts fresh.
    songs->StopAll();
  }
  // Restores the globals replaced above for the tests that follow.
  gMusic = music;
  SetAudio(&audio);
}
