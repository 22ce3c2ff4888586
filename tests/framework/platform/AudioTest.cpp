/*
 * Tests of the audio front end. Without a device, Audio() still loads sounds and hands out
 * channels, but nothing plays. A FakeAudio records every call while it lives and gives the earlier
 * audio back when it goes.
 */
#include "framework/platform/Audio.h"

#include <gtest/gtest.h>

#include "framework/platform/AudioMixer.h"
#include "framework/platform/Embedded.h"
#include "support/FakeAudio.h"
#include "support/RunAlone.h"

namespace {

TEST(Audio, WithoutADeviceSoundsLoadButNeverPlay) {
  // The device opens on first use: take the driver away before that, in a process of its own
  // (a whole run may have opened it already).
  if (RanInARunOfItsOwn()) return;
  // Naming a driver that does not exist keeps the shared device from opening.
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  ASSERT_EQ(SharedAudioMixer(), nullptr);
  // Four bytes are enough for a load to succeed here, while the unregistered path gives null.
  RegisterEmbeddedFile("audiotest/click.ogg", {'O', 'g', 'g', 'S'});
  IAudio& audio = Audio();
  EXPECT_EQ(audio.LoadSound("incbin::audiotest/missing.ogg", false), nullptr);
  TSoundPtr sound = audio.LoadSound("incbin::audiotest/click.ogg", true);
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->loop);
  int first = PlaySound(sound);
  int second = PlaySound(sound);
  EXPECT_GT(first, 0);
  EXPECT_NE(first, second) << "each cue gets its own channel";
  EXPECT_FALSE(audio.ChannelPlaying(first));
  EXPECT_EQ(audio.CueSound(nullptr), 0);
}

TEST(Audio, FakeRecordsChannelsUntilStoppedOrFinished) {
  IAudio* real = &Audio();
  {
    FakeAudio fake;
    // Only paths marked missing fail to load, so music/0.ogg loads even though no file is
    // registered for it.
    fake.missing.insert("incbin::sound/none.ogg");
    EXPECT_EQ(LoadSound("incbin::sound/none.ogg"), nullptr);
    TSoundPtr music = LoadSound("incbin::music/0.ogg", true);
    int a = Audio().CueSound(music);
    EXPECT_FALSE(Audio().ChannelPlaying(a)) << "cued channels start paused";
    Audio().SetChannelVolume(a, 0.5f);
    Audio().ResumeChannel(a);
    int b = PlaySound(music);
    EXPECT_EQ(fake.Playing(), (std::vector<int>{a, b}));
    // Finish ends a channel as if its sound had run out, without recording a stop, so only b is in
    // stops.
    fake.Finish(a);
    Audio().StopChannel(b);
    EXPECT_EQ(fake.Playing(), std::vector<int>{});
    EXPECT_EQ(fake.PathOn(b), "incbin::music/0.ogg");
    EXPECT_EQ(fake.channels[a].volumes, std::vector<float>{0.5f});
    EXPECT_EQ(fake.resumes, (std::vector<int>{a, b}));
    EXPECT_EQ(fake.stops, std::vector<int>{b});
    ASSERT_EQ(fake.loads.size(), 2u);
    EXPECT_TRUE(fake.loads[1].loop);
  }
  // Leaving the scope destroyed the fake, which put the earlier audio back.
  EXPECT_EQ(&Audio(), real);
}

}  // namespace
