/*
 * Drives CMusicInterface against FakeAudio, which records every volume, stop and resume per
 * channel, and checks both the slot records (volume, fadeSpeed, stopAtEnd, channel) and the calls
 * that reached the fake. The fixture loads embedded songs into numbered slots. The tests read back
 * a slot's channel and the last volume set on a channel. Across the cases, a channel gets the song
 * volume times the global music volume, and a fade moves the volume by speed times delta divided
 * by 10 per update. The last test swaps in the real AudioMixer to check that StopAll ramps the
 * signal down.
 */
#include "framework/audio/MusicInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/platform/AudioMixer.h"
#include "support/FakeAudio.h"

namespace {

class Music : public ::testing::Test {
 protected:
  // Loads a song into each listed slot.
  void Fill(std::initializer_list<int> slots) {
    for (int slot : slots)
      music.LoadMusic(slot, audio.LoadSound("incbin::music/" + std::to_string(slot) + ".ogg", true));
  }
  // Reads the slot record directly, so the slot must already hold a record; a record whose channel
  // is 0 has none open.
  int ChannelOf(int slot) { return music.songs[slot]->channel; }
  // Returns -1 when nothing was ever set on the channel; at() throws for a channel the fake never
  // opened.
  float LastVolume(int channel) {
    const auto& v = audio.channels.at(channel).volumes;
    return v.empty() ? -1.0f : v.back();
  }
  void Updates(int count, float delta) {
    for (int i = 0; i < count; ++i) music.Update(delta);
  }

  FakeAudio audio;
  CMusicInterface music;
};

}  // namespace

// The channel should get the song ceiling times the global volume: 0.8 x 0.5 = 0.4.
TEST_F(Music, PlayStartsAtTheCeilingTimesTheGlobalVolume) {
  Fill({0});
  music.SetMusicVolume(0.5f);
  music.SetSongMaxVolume(0, 0.8f);
  // The third argument ends up in the record as stopAtEnd.
  music.PlayMusic(0, 0, 1);
  int channel = ChannelOf(0);
  ASSERT_GT(channel, 0);
  EXPECT_EQ(audio.PathOn(channel), "incbin::music/0.ogg");
  // The volume is set while the channel is still paused, then it is resumed.
  const auto& c = audio.channels.at(channel);
  // Exactly one volume call, made before the resume, so the song never sounds at a wrong level.
  ASSERT_EQ(c.volumes.size(), 1u);
  EXPECT_FLOAT_EQ(c.volumes[0], 0.4f);
  EXPECT_TRUE(c.Playing());
  EXPECT_EQ(music.IsPlaying(0), 1);
  EXPECT_FLOAT_EQ(music.songs[0]->volume, 0.8f);
  EXPECT_EQ(music.songs[0]->stopAtEnd, 1);
}

// While the channel still plays, a second PlayMusic keeps the channel, the volume, the pending
// fade and stopAtEnd. Once the fake reports the channel finished, PlayMusic opens a new channel
// and resets the volume to 1 and the fade to 0.
TEST_F(Music, PlayOnAPlayingSongChangesNothingButRestartsAFinishedOne) {
  Fill({0});
  music.PlayMusic(0, 0, 0);
  int first = ChannelOf(0);
  music.SetSongVolume(0, 0.3f);
  music.FadeOut(0, 0, 0.01f);
  music.PlayMusic(0, 0, 1);
  EXPECT_EQ(ChannelOf(0), first);
  EXPECT_EQ(audio.channels.size(), 1u);
  EXPECT_FLOAT_EQ(music.songs[0]->volume, 0.3f);
  // FadeOut stores its speed negated; the sign tells a fade-out from a fade-in.
  EXPECT_FLOAT_EQ(music.songs[0]->fadeSpeed, -0.01f);
  EXPECT_EQ(music.songs[0]->stopAtEnd, 0);

  audio.Finish(first);
  EXPECT_EQ(music.IsPlaying(0), 0);
  music.PlayMusic(0, 0, 1);
  EXPECT_NE(ChannelOf(0), first);
  EXPECT_TRUE(audio.channels.at(first).stopped);  // the old channel is stopped first
  EXPECT_EQ(music.IsPlaying(0), 1);
  EXPECT_FLOAT_EQ(music.songs[0]->volume, 1.0f);
  EXPECT_FLOAT_EQ(music.songs[0]->fadeSpeed, 0.0f);
}

TEST_F(Music, FadeOutReachesSilenceAndStopsOnlyWhenAsked) {
  // 0.0625 x 20 / 10 = 0.125 per update, exact in binary: eight updates land on 0 exactly,
  // which is not below 0, so the fade runs one more update.
  struct Case {
    int stopAtEnd;
    bool stopped;
  };
  for (Case c : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.stopAtEnd);
    // Empties every slot so each case starts from a fresh record and a fresh channel.
    music.songs = {};
    Fill({0});
    music.PlayMusic(0, 0, 0);
    int channel = ChannelOf(0);
    music.FadeOut(0, c.stopAtEnd, 0.0625f);
    // Eight steps of 0.125 take the volume from 1 to exactly 0.
    Updates(8, 20.0f);
    EXPECT_FLOAT_EQ(music.songs[0]->volume, 0.0f);
    EXPECT_FLOAT_EQ(music.songs[0]->fadeSpeed, -0.0625f);
    EXPECT_FALSE(audio.channels.at(channel).stopped);
    // The ninth step goes below 0, so the volume is clamped to 0 and the fade cleared. The channel
    // is stopped only when stopAtEnd was 1.
    music.Update(20.0f);
    EXPECT_FLOAT_EQ(music.songs[0]->volume, 0.0f);
    EXPECT_FLOAT_EQ(music.songs[0]->fadeSpeed, 0.0f);
    EXPECT_EQ(audio.channels.at(channel).stopped, c.stopped);
    EXPECT_FLOAT_EQ(LastVolume(channel), 0.0f);
    EXPECT_EQ(music.IsPlaying(0), c.stopped ? 0 : 1);
  }
}

TEST_F(Music, FadeInPlayingRaisesTheSameChannelUpToTheCeiling) {
  Fill({0});
  music.SetMusicVolume(0.5f);
  music.PlayMusic(0, 0, 0);
  int channel = ChannelOf(0);
  music.FadeOut(0, 0, 0.0625f);
  // Four steps: 1 - 4 x 0.125 = 0.5, and the channel gets 0.5 x 0.5 = 0.25.
  Updates(4, 20.0f);
  EXPECT_FLOAT_EQ(music.songs[0]->volume, 0.5f);
  EXPECT_FLOAT_EQ(LastVolume(channel), 0.25f);

  music.SetSongMaxVolume(0, 0.75f);
  music.FadeInPlaying(0, 0.0625f);
  // 0.5 + 0.125 = 0.625 under the 0.75 ceiling, so the channel gets 0.625 x 0.5 = 0.3125.
  music.Update(20.0f);
  EXPECT_FLOAT_EQ(music.songs[0]->volume, 0.625f);
  EXPECT_FLOAT_EQ(LastVolume(channel), 0.3125f);
  music.Update(20.0f);  // lands on the ceiling exactly: still fading
  EXPECT_FLOAT_EQ(music.songs[0]->fadeSpeed, 0.0625f);
  music.Update(20.0f);  // passes it: pulled back, fade over
  EXPECT_FLOAT_EQ(music.songs[0]->volume, 0.75f);
  EXPECT_FLOAT_EQ(music.songs[0]->fadeSpeed, 0.0f);
  EXPECT_FLOAT_EQ(LastVolume(channel), 0.375f);
  EXPECT_EQ(ChannelOf(0), channel);
  EXPECT_EQ(audio.channels.size(), 1u);
}

TEST_F(Music, OnlyAFadeInStopsAtTheCeiling) {
  Fill({0, 1});
  for (int slot : {0, 1}) {
    music.PlayMusic(slot, 0, 1);
    music.SetSongMaxVolume(slot, 0.5f);
    music.SetSongVolume(slot, 1.0f);  // above the ceiling; nothing clamps it yet
  }
  EXPECT_FLOAT_EQ(LastVolume(ChannelOf(0)), 1.0f);

  // The next step would reach 1.125. Only the fade-in compares against the 0.5 ceiling, so slot 0
  // is pulled to it and slot 1 is not.
  music.FadeInPlaying(0, 0.0625f);
  music.FadeOut(1, 1, 0.0625f);
  music.Update(20.0f);
  EXPECT_FLOAT_EQ(music.songs[0]->volume, 0.5f);  // fade-in: pulled to the ceiling, done
  EXPECT_FLOAT_EQ(music.songs[0]->fadeSpeed, 0.0f);
  EXPECT_FLOAT_EQ(music.songs[1]->volume, 0.875f);  // fade-out: keeps going down
  // Slot 1 goes from 0.875 to 0 in seven steps and below 0 on the eighth, which stops it because
  // stopAtEnd is 1.
  Updates(8, 20.0f);
  EXPECT_TRUE(audio.channels.at(ChannelOf(1)).stopped);
  EXPECT_FLOAT_EQ(music.songs[1]->volume, 0.0f);
  EXPECT_FALSE(audio.channels.at(ChannelOf(0)).stopped);
}

TEST_F(Music, SetSongMaxVolumeLowersOnlyAVolumeAboveIt) {
  struct Case {
    float volume, expected;
  };
  // 0.8 is above the 0.3 ceiling and is lowered to it; 0.1 is below it and stays.
  for (Case c : {Case{0.8f, 0.3f}, Case{0.1f, 0.1f}}) {
    SCOPED_TRACE(c.volume);
    music.songs = {};
    Fill({0});
    music.SetMusicVolume(0.5f);
    music.PlayMusic(0, 0, 0);
    music.SetSongVolume(0, c.volume);
    music.SetSongMaxVolume(0, 0.3f);
    EXPECT_FLOAT_EQ(music.songs[0]->volume, c.expected);
    EXPECT_FLOAT_EQ(LastVolume(ChannelOf(0)), c.expected * 0.5f);
  }
}

// Slot 2 is left empty. Every loop that walks the slots ends there, so slot 3 gets no new global
// volume, no fade step and no stop.
TEST_F(Music, SlotsAfterTheFirstEmptyOneAreNotVisited) {
  Fill({0, 1, 3});
  for (int slot : {0, 1, 3}) music.PlayMusic(slot, 0, 1);
  for (int slot : {0, 1, 3}) music.FadeOut(slot, 1, 0.5f);
  music.SetMusicVolume(0.5f);
  // A song volume of 1 times the global 0.5; slot 3 keeps the 1.0 it got when played.
  EXPECT_FLOAT_EQ(LastVolume(ChannelOf(0)), 0.5f);
  EXPECT_FLOAT_EQ(LastVolume(ChannelOf(1)), 0.5f);
  EXPECT_FLOAT_EQ(LastVolume(ChannelOf(3)), 1.0f);

  // Fade step 0.5 x 10 / 10 = 0.5, which takes the visited slots from 1 to 0.5.
  music.Update(10.0f);
  EXPECT_FLOAT_EQ(music.songs[1]->volume, 0.5f);
  EXPECT_FLOAT_EQ(music.songs[3]->volume, 1.0f);

  music.StopAll();
  EXPECT_TRUE(audio.channels.at(ChannelOf(0)).stopped);
  EXPECT_TRUE(audio.channels.at(ChannelOf(1)).stopped);
  EXPECT_FALSE(audio.channels.at(ChannelOf(3)).stopped);
  EXPECT_FLOAT_EQ(music.songs[0]->fadeSpeed, -0.5f);  // records untouched
}

TEST_F(Music, SetMusicVolumeReachesStoppedChannelsAndStartsNothing) {
  Fill({0});
  music.PlayMusic(0, 0, 0);
  music.StopMusic(0);
  music.SetMusicVolume(0.25f);
  EXPECT_FLOAT_EQ(LastVolume(ChannelOf(0)), 0.25f);
  EXPECT_EQ(music.IsPlaying(0), 0);
  EXPECT_EQ(audio.channels.size(), 1u);
}

// Update runs even with a zero delta: a fading slot still writes one channel volume, and its value
// is unchanged.
TEST_F(Music, UpdateWithoutTimeStillSetsTheChannel) {
  Fill({0});
  music.PlayMusic(0, 0, 0);
  music.SetSongVolume(0, 0.5f);
  music.FadeInPlaying(0, 0.1f);
  std::size_t before = audio.volumes.size();
  music.Update(0.0f);
  EXPECT_FLOAT_EQ(music.songs[0]->volume, 0.5f);
  EXPECT_EQ(audio.volumes.size(), before + 1);
  // A slot without a fade is left alone entirely.
  music.FadeInPlaying(0, 0.0f);
  music.Update(20.0f);
  EXPECT_EQ(audio.volumes.size(), before + 1);
}

TEST_F(Music, FadeInRestartsTheSongAtItsCurrentVolume) {
  Fill({0});
  music.PlayMusic(0, 0, 0);
  int first = ChannelOf(0);
  music.SetSongVolume(0, 0.0f);
  // FadeIn stops the old channel and opens a new one whose first volume is the song's current 0.
  music.FadeIn(0, 0.05f);
  int second = ChannelOf(0);
  EXPECT_NE(second, first);
  EXPECT_TRUE(audio.channels.at(first).stopped);
  EXPECT_TRUE(audio.channels.at(second).Playing());
  EXPECT_FLOAT_EQ(audio.channels.at(second).volumes.front(), 0.0f);
  music.Update(20.0f);  // 0.05 x 20 / 10 = 0.1 per update
  EXPECT_NEAR(music.songs[0]->volume, 0.1f, 1e-6);
}

TEST_F(Music, LoadingOverASongStopsItsChannel) {
  Fill({0});
  music.PlayMusic(0, 0, 0);
  int old = ChannelOf(0);
  music.SetSongVolume(0, 0.2f);
  // Loading over a filled slot returns 1, stops the old channel, clears the record's channel and
  // resets its volume to 1.
  EXPECT_EQ(music.LoadMusic(0, audio.LoadSound("incbin::music/other.ogg", true)), 1);
  EXPECT_TRUE(audio.channels.at(old).stopped);
  EXPECT_EQ(music.songs[0]->channel, 0);
  EXPECT_FLOAT_EQ(music.songs[0]->volume, 1.0f);
  EXPECT_EQ(music.IsPlaying(0), 0);
  music.PlayMusic(0, 0, 0);
  EXPECT_EQ(audio.PathOn(ChannelOf(0)), "incbin::music/other.ogg");
}

TEST_F(Music, EmptyOrUnknownSlotsDoNothing) {
  Fill({0});
  music.PlayMusic(0, 0, 0);
  const std::size_t calls = audio.volumes.size() + audio.stops.size() + audio.resumes.size();
  // Slot 1 is empty, 9 is unloaded, and -1 and 10 are out of range (LoadMusic rejects 10 with 0).
  // None of them may reach the fake.
  for (int slot : {1, 9, -1, 10}) {
    SCOPED_TRACE(slot);
    music.PlayMusic(slot, 0, 1);
    music.StopMusic(slot);
    music.FadeIn(slot, 0.1f);
    music.FadeInPlaying(slot, 0.1f);
    music.FadeOut(slot, 1, 0.1f);
    music.SetSongVolume(slot, 0.5f);
    music.SetSongMaxVolume(slot, 0.5f);
    EXPECT_EQ(music.IsPlaying(slot), 0);
  }
  EXPECT_EQ(music.LoadMusic(10, nullptr), 0);
  EXPECT_EQ(audio.volumes.size() + audio.stops.size() + audio.resumes.size(), calls);
  EXPECT_EQ(audio.channels.size(), 1u);

  // A slot holding no sound starts nothing.
  music.LoadMusic(2, nullptr);
  music.PlayMusic(2, 0, 0);
  music.FadeIn(2, 0.1f);
  EXPECT_EQ(audio.channels.size(), 1u);
  EXPECT_FLOAT_EQ(music.songs[2]->fadeSpeed, 0.1f);
}

TEST_F(Music, ALongFrameMovesAFadeOnlyAsFarAsTheLongestFadeStep) {
  // The menu song fading out as a level loads: the load makes one long frame, and the fade
  // still runs over the frames after it instead of ending in that one.
  struct Case {
    float frame;
    float volumeAfter;
  };
  // At 12 ms the step is 0.06 x 12 / 10 = 0.072, leaving 0.928. Frames of 50, 600 and 1000 ms all
  // leave 0.7, so one update moves the fade at most 0.06 x 50 / 10 = 0.3.
  for (Case c : {Case{12.0f, 0.928f}, Case{50.0f, 0.7f}, Case{600.0f, 0.7f}, Case{1000.0f, 0.7f}}) {
    SCOPED_TRACE(c.frame);
    music.songs = {};
    Fill({0});
    music.PlayMusic(0, 0, 0);
    music.FadeOut(0, 1, 0.06f);
    music.Update(c.frame);
    EXPECT_NEAR(music.songs[0]->volume, c.volumeAfter, 1e-5);
    int frames = 1;
    // The remaining 0.7 at 0.072 per 12 ms update needs about ten more updates; the 1000 bound
    // ends the loop if the song never stops.
    while (music.IsPlaying(0) && frames < 1000) {
      music.Update(12.0f);
      ++frames;
    }
    EXPECT_GE(frames, 10) << "frames until the song stopped";
  }
}

TEST(MusicOnTheMixer, StopAllRampsDownWithoutAStep) {
  // The menu song on the real mixer, stopped as the game stops it at quit.
  AudioMixer mixer(AudioMixer::kDefaultRate);
  SetAudio(&mixer);
  CMusicInterface music;
  music.LoadMusic(0, mixer.LoadSound("incbin::music/mainmenu.ogg", true));
  music.SetMusicVolume(0.7f);
  music.PlayMusic(0, 0, 0);
  // Played on to a moment well away from silence, so that a cut would show.
  std::vector<float> playing(2 * 8192);
  mixer.Mix(playing.data(), 8192);
  for (int i = 0; i < 3000 && std::fabs(playing.back()) < 0.05f; ++i) {
    playing.resize(playing.size() + 2 * 32);
    mixer.Mix(playing.data() + playing.size() - 2 * 32, 32);
  }
  ASSERT_GE(std::fabs(playing.back()), 0.05f);
  music.StopAll();
  std::vector<float> stopping(2 * 2048);
  mixer.Mix(stopping.data(), 2048);
  SetAudio(nullptr);

  // Each sample is compared with the one two floats back, which is the same channel one frame
  // earlier.
  auto maxStep = [](const std::vector<float>& s, std::size_t from, std::size_t to) {
    double step = 0;
    for (std::size_t i = std::max<std::size_t>(from, 2); i < to; ++i)
      step = std::max(step, std::fabs(double(s[i]) - s[i - 2]));
    return step;
  };
  std::vector<float> joined(playing.end() - 2 * 4096, playing.end());
  joined.insert(joined.end(), stopping.begin(), stopping.end());
  // The last 4096 playing frames set the baseline: no jump after StopAll may exceed the largest
  // jump in normal playback.
  EXPECT_LE(maxStep(joined, 2 * 4096, joined.size()), maxStep(joined, 0, 2 * 4096));
  // After the ramp and the limiter lookahead have passed, every sample must be exact silence.
  const std::size_t gone = 2 * (AudioMixer::kRampFrames + AudioMixer::kLimiterLookahead);
  for (std::size_t i = gone; i < stopping.size(); ++i) ASSERT_EQ(stopping[i], 0.0f) << i;
}
