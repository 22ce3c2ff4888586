#include "framework/platform/AudioMixer.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <thread>

#include "framework/platform/Embedded.h"
#include "support/RunAlone.h"

namespace {

// A sine tone as an Ogg Vorbis file, made with libvorbisenc.
std::vector<std::uint8_t> MakeOgg(double seconds, int rate, int channels, double hertz = 440.0) {
  vorbis_info info;
  vorbis_info_init(&info);
  EXPECT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.4f), 0);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  std::vector<std::uint8_t> bytes;
  auto append = [&bytes](const ogg_page& page) {
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, commentPacket, codePacket;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codePacket);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentPacket);
  ogg_stream_packetin(&stream, &codePacket);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) append(page);

  const long total = std::lround(seconds * rate);
  long written = 0;
  bool done = false;
  while (!done) {
    const int chunk = static_cast<int>(std::min<long>(1024, total - written));
    if (chunk > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, chunk);
      for (int i = 0; i < chunk; ++i) {
        float v = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * hertz * (written + i) / rate));
        for (int c = 0; c < channels; ++c) buffer[c][i] = v;
      }
      vorbis_analysis_wrote(&dsp, chunk);
      written += chunk;
    } else {
      vorbis_analysis_wrote(&dsp, 0);
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) {
          append(page);
          if (ogg_page_eos(&page)) done = true;
        }
      }
    }
  }
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return bytes;
}

double Rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
}

std::vector<float> MixFrames(AudioMixer& mixer, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  mixer.Mix(out.data(), frames);
  return out;
}

// Mixes blocks until the channel stops playing; the number of frames it took.
long FramesUntilFinished(AudioMixer& mixer, int channel, long limit) {
  long frames = 0;
  while (mixer.ChannelPlaying(channel) && frames < limit) {
    MixFrames(mixer, 512);
    frames += 512;
  }
  return frames;
}

constexpr int kRate = 44100;
// Frames after which a change has rung out: the ramp and the limiter's look-ahead.
constexpr int kSettle = AudioMixer::kRampFrames + AudioMixer::kLimiterLookahead;

float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

// The largest move of either side from one frame to the next.
double MaxStep(const std::vector<float>& stereo) {
  double step = 0;
  for (std::size_t i = 2; i < stereo.size(); ++i) step = std::max(step, std::fabs(double(stereo[i]) - stereo[i - 2]));
  return step;
}

struct OggCase {
  const char* name;
  int rate;
  int channels;
  bool streamed;
};

// Keeps the discovered test names free of the case's bytes.
void PrintTo(const OggCase& c, std::ostream* os) { *os << c.name; }

class AudioMixerFormats : public ::testing::TestWithParam<OggCase> {};

}  // namespace

TEST_P(AudioMixerFormats, PlaysWholeSoundThenReportsFinished) {
  const OggCase& c = GetParam();
  const std::string path = std::string("sound/mixer_") + c.name + ".ogg";
  RegisterEmbeddedFile(path, MakeOgg(0.25, c.rate, c.channels));
  AudioMixer mixer(kRate, c.streamed ? 0.0 : 10.0);
  TSoundPtr sound = mixer.LoadSound("incbin::" + path, false);
  ASSERT_TRUE(sound);

  int channel = mixer.CueSound(sound);
  ASSERT_GT(channel, 0);
  EXPECT_FALSE(mixer.ChannelPlaying(channel));  // cued paused
  EXPECT_EQ(Rms(MixFrames(mixer, 2048)), 0.0);

  mixer.ResumeChannel(channel);
  EXPECT_TRUE(mixer.ChannelPlaying(channel));
  std::vector<float> first = MixFrames(mixer, 4096);
  EXPECT_NEAR(Rms(first), 0.5 / std::sqrt(2.0), 0.05);  // the tone, resampled to the mixer's rate
  for (std::size_t i = 0; i + 1 < first.size(); i += 2) ASSERT_FLOAT_EQ(first[i], first[i + 1]);

  // A quarter second at 44100 Hz is 11025 frames, whatever the file's own rate.
  long played = 4096 + FramesUntilFinished(mixer, channel, 10 * kRate);
  EXPECT_GE(played, 11025 - 512);
  EXPECT_LE(played, 11025 + 1024);
  EXPECT_FALSE(mixer.ChannelPlaying(channel));
  EXPECT_EQ(Rms(MixFrames(mixer, 1024)), 0.0);
  EXPECT_EQ(mixer.ChannelCount(), 0);  // finished channels are dropped
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AudioMixerFormats,
    ::testing::Values(OggCase{"mono22k_whole", 22050, 1, false},
                      OggCase{"stereo44k_whole", 44100, 2, false},
                      OggCase{"mono22k_streamed", 22050, 1, true},
                      OggCase{"stereo48k_streamed", 48000, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioMixer, LoopingSoundKeepsPlayingUntilStopped) {
  RegisterEmbeddedFile("sound/mixer_loop.ogg", MakeOgg(0.1, 22050, 1));
  for (double wholeSeconds : {10.0, 0.0}) {
    AudioMixer mixer(kRate, wholeSeconds);
    int channel = mixer.CueSound(mixer.LoadSound("incbin::sound/mixer_loop.ogg", true));
    ASSERT_GT(channel, 0);
    mixer.ResumeChannel(channel);
    // Ten times the sound's length, and it still sounds at the end.
    for (int i = 0; i < 20; ++i) MixFrames(mixer, 2205);
    EXPECT_TRUE(mixer.ChannelPlaying(channel));
    EXPECT_GT(Rms(MixFrames(mixer, 2048)), 0.3);
    mixer.StopChannel(channel);
    EXPECT_FALSE(mixer.ChannelPlaying(channel));
    MixFrames(mixer, kSettle);
    EXPECT_EQ(Rms(MixFrames(mixer, 1024)), 0.0);
  }
}

TEST(AudioMixer, VolumeScalesAndChannelsAdd) {
  // 441 Hz: a period is 100 frames.
  RegisterEmbeddedFile("sound/mixer_volume.ogg", MakeOgg(1.0, 44100, 1, 441.0));
  AudioMixer mixer(kRate);
  TSoundPtr sound = mixer.LoadSound("incbin::sound/mixer_volume.ogg", false);
  int a = mixer.CueSound(sound);
  mixer.ResumeChannel(a);
  const double full = Rms(MixFrames(mixer, 4096));

  mixer.SetChannelVolume(a, 0.25f);
  MixFrames(mixer, kSettle);
  EXPECT_NEAR(Rms(MixFrames(mixer, 4096)) / full, 0.25, 0.02);
  mixer.SetChannelVolume(a, 0.0f);
  MixFrames(mixer, kSettle);
  EXPECT_EQ(Rms(MixFrames(mixer, 1024)), 0.0);
  EXPECT_TRUE(mixer.ChannelPlaying(a));  // silent is still playing

  // Two channels of one sound, the second started a whole period later (in a step of its
  // own), play in phase: twice the amplitude.
  mixer.StopChannel(a);
  MixFrames(mixer, kSettle);
  int b = mixer.CueSound(sound);
  int c = mixer.CueSound(sound);
  EXPECT_NE(b, c);
  mixer.SetChannelVolume(b, 0.5f);
  mixer.SetChannelVolume(c, 0.5f);
  mixer.ResumeChannel(b);
  MixFrames(mixer, 100);
  mixer.ResumeChannel(c);
  MixFrames(mixer, kSettle);
  EXPECT_NEAR(Rms(MixFrames(mixer, 4096)) / full, 1.0, 0.02);
}

TEST(AudioMixer, CopiesStartedInOneStepAddOnlyALittle) {
  // Copies of one sound that start together are in phase and would add up in full: the
  // titles' letters landing in one frame. However many, they stay within a quarter over one.
  RegisterEmbeddedFile("sound/mixer_copies.ogg", MakeOgg(1.0, 44100, 1, 441.0));
  double one = 0;
  for (int copies : {1, 2, 3, 8, 30}) {
    SCOPED_TRACE(copies);
    AudioMixer mixer(kRate);
    TSoundPtr sound = mixer.LoadSound("incbin::sound/mixer_copies.ogg", false);
    for (int i = 0; i < copies; ++i) {
      const int channel = mixer.CueSound(sound);
      mixer.SetChannelVolume(channel, 0.4f);
      mixer.ResumeChannel(channel);
    }
    MixFrames(mixer, kSettle);
    const double level = Rms(MixFrames(mixer, 4096));
    if (copies == 1) {
      one = level;
      continue;
    }
    EXPECT_GT(level, one * 1.05);
    EXPECT_LE(level / one, 1.25 + 1e-6);
  }
}

TEST(AudioMixer, ChangesAndStopsRampInsteadOfStepping) {
  // A low tone moves little from one sample to the next: any step shows.
  RegisterEmbeddedFile("sound/mixer_ramp.ogg", MakeOgg(1.0, 44100, 1, 100.0));
  const double natural = 2 * std::numbers::pi * 100.0 / kRate * 0.5;
  struct Case {
    const char* name;
    float from;
    std::function<void(AudioMixer&, int)> change;
    double after;  // the level once the ramp is over, as a part of the full one
  };
  const Case cases[] = {
      {"down to silence", 1.0f, [](AudioMixer& m, int c) { m.SetChannelVolume(c, 0.0f); }, 0.0},
      {"up from a whisper", 0.05f, [](AudioMixer& m, int c) { m.SetChannelVolume(c, 1.0f); }, 1.0},
      {"stopped", 1.0f, [](AudioMixer& m, int c) { m.StopChannel(c); }, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioMixer mixer(kRate);
    const int channel = mixer.CueSound(mixer.LoadSound("incbin::sound/mixer_ramp.ogg", true));
    mixer.SetChannelVolume(channel, c.from);
    mixer.ResumeChannel(channel);
    std::vector<float> heard = MixFrames(mixer, 4096);  // the loop fades in as it starts
    c.change(mixer, channel);
    for (int i = 0; i < 4; ++i) {
      std::vector<float> more = MixFrames(mixer, 700);  // several steps on the way
      heard.insert(heard.end(), more.begin(), more.end());
    }
    EXPECT_LT(MaxStep(heard), natural * 1.5);
    EXPECT_NEAR(Rms(MixFrames(mixer, 4096)), c.after * 0.5 / std::sqrt(2.0), 0.01);
  }
}

TEST(AudioMixer, TheSumNeverReachesFullScaleAndQuietSoundsPassUntouched) {
  for (double hertz : {220.0, 330.0, 440.0, 550.0})
    RegisterEmbeddedFile("sound/mixer_loud" + std::to_string(static_cast<int>(hertz)) + ".ogg",
                         MakeOgg(1.0, 44100, 2, hertz));
  AudioMixer loud(kRate), quiet(kRate);
  for (double hertz : {220.0, 330.0, 440.0, 550.0}) {
    const std::string path = "incbin::sound/mixer_loud" + std::to_string(static_cast<int>(hertz)) + ".ogg";
    loud.ResumeChannel(loud.CueSound(loud.LoadSound(path, false)));
  }
  quiet.ResumeChannel(quiet.CueSound(quiet.LoadSound("incbin::sound/mixer_loud440.ogg", false)));
  // Four tones of half scale add up to twice full scale: limited under the ceiling, not
  // turned down whole.
  const std::vector<float> limited = MixFrames(loud, 22050);
  EXPECT_LE(Peak(limited), AudioMixer::kCeiling);
  EXPECT_GT(Peak(limited), 0.9 * AudioMixer::kCeiling);
  const std::vector<float> alone = MixFrames(quiet, 22050);
  EXPECT_NEAR(Peak(alone), 0.5, 0.03);
  EXPECT_NEAR(Rms(alone), 0.5 / std::sqrt(2.0), 0.02);
}

TEST(AudioMixer, HeldStartsSoundTogether) {
  RegisterEmbeddedFile("sound/mixer_calm.ogg", MakeOgg(1.0, 44100, 2, 330.0));
  RegisterEmbeddedFile("sound/mixer_tense.ogg", MakeOgg(1.0, 22050, 2, 220.0));
  AudioMixer mixer(kRate);
  mixer.HoldStarts();
  mixer.HoldStarts();  // holds nest
  const int calm = mixer.CueSound(mixer.LoadSound("incbin::sound/mixer_calm.ogg", true));
  mixer.ResumeChannel(calm);
  EXPECT_TRUE(mixer.ChannelPlaying(calm)) << "resumed, as far as the game can tell";
  MixFrames(mixer, 512);
  const int tense = mixer.CueSound(mixer.LoadSound("incbin::sound/mixer_tense.ogg", true));
  mixer.ResumeChannel(tense);
  mixer.ReleaseStarts();
  MixFrames(mixer, 512);
  EXPECT_EQ(mixer.FramesPlayed(calm), 0);
  mixer.ReleaseStarts();
  MixFrames(mixer, 1000);
  EXPECT_EQ(mixer.FramesPlayed(calm), 1000);
  EXPECT_EQ(mixer.FramesPlayed(tense), 1000);
  // Without a hold a resume starts at once.
  const int effect = mixer.CueSound(mixer.LoadSound("incbin::sound/mixer_calm.ogg", false));
  mixer.ResumeChannel(effect);
  MixFrames(mixer, 300);
  EXPECT_EQ(mixer.FramesPlayed(effect), 300);
  mixer.ReleaseStarts();  // one release too many changes nothing
}

TEST(AudioMixer, RefusesWhatIsNotASound) {
  RegisterEmbeddedFile("sound/mixer_text.ogg", {'n', 'o', 't', ' ', 'o', 'g', 'g'});
  std::vector<std::uint8_t> cut = MakeOgg(2.0, 22050, 1);
  cut.resize(cut.size() * 3 / 4);  // headers survive, audio is cut short
  RegisterEmbeddedFile("sound/mixer_cut.ogg", cut);
  AudioMixer mixer(kRate);
  EXPECT_FALSE(mixer.LoadSound("incbin::sound/no_such.ogg", false));
  EXPECT_FALSE(mixer.LoadSound("incbin::sound/mixer_text.ogg", false));
  EXPECT_EQ(mixer.CueSound(nullptr), 0);
  EXPECT_EQ(mixer.CueSound(std::make_shared<TSound>()), 0);  // not one of the mixer's
  // Calls on channels that never existed do nothing.
  mixer.ResumeChannel(99);
  mixer.StopChannel(99);
  mixer.SetChannelVolume(99, 1.0f);
  EXPECT_FALSE(mixer.ChannelPlaying(99));

  // A truncated file plays what it has and then ends, whole or streamed.
  for (double wholeSeconds : {10.0, 0.0}) {
    AudioMixer m(kRate, wholeSeconds);
    TSoundPtr sound = m.LoadSound("incbin::sound/mixer_cut.ogg", false);
    ASSERT_TRUE(sound);
    int channel = m.CueSound(sound);
    m.ResumeChannel(channel);
    EXPECT_LT(FramesUntilFinished(m, channel, 20 * kRate), 20 * kRate);
  }
}

// The device tests open audio as a new process does, with the driver the environment names:
// run whole or shuffled, they run again in a process of their own.
TEST(AudioMixer, PlaysOnTheDeviceAndFinishes) {
  if (RanInARunOfItsOwn()) return;
  // Run under SDL's dummy audio driver, which consumes frames in real time.
  RegisterEmbeddedFile("sound/mixer_device.ogg", MakeOgg(0.2, 22050, 1));
  std::unique_ptr<AudioMixer> mixer = AudioMixer::OpenDevice();
  if (!mixer) GTEST_SKIP() << "no audio device";
  TSoundPtr sound = mixer->LoadSound("incbin::sound/mixer_device.ogg", false);
  int channel = mixer->CueSound(sound);
  ASSERT_GT(channel, 0);
  mixer->ResumeChannel(channel);
  EXPECT_TRUE(mixer->ChannelPlaying(channel));
  // Bounded wait for the device's thread; not a timing check.
  for (int i = 0; i < 500 && mixer->ChannelPlaying(channel); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(mixer->ChannelPlaying(channel));
  mixer->CloseDevice();
}

TEST(AudioMixer, ClosingTheDeviceRampsEverythingDownFirst) {
  if (RanInARunOfItsOwn()) return;
  // SDL's disk driver writes what the device would play into a file. The driver is chosen
  // when audio starts.
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("vantorel_disk_audio_" + std::to_string(::getpid()) + ".raw")).string();
  ASSERT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  RegisterEmbeddedFile("sound/mixer_disk.ogg", MakeOgg(1.0, 44100, 2, 100.0));
  std::unique_ptr<AudioMixer> mixer = AudioMixer::OpenDevice();
  if (!mixer) GTEST_SKIP() << "no disk audio driver";
  const int channel = mixer->CueSound(mixer->LoadSound("incbin::sound/mixer_disk.ogg", true));
  mixer->ResumeChannel(channel);
  // Bounded wait for the device's thread to play a little; not a timing check.
  for (int i = 0; i < 500 && mixer->FramesPlayed(channel) < 8192; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  mixer->CloseDevice();
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  in.close();
  std::filesystem::remove(file);
  std::vector<float> heard(bytes.size() / sizeof(float));
  std::memcpy(heard.data(), bytes.data(), heard.size() * sizeof(float));
  ASSERT_GE(heard.size(), 8192u * 2);
  // The last frames written are silence, reached without a step.
  const std::vector<float> end(heard.end() - 4096 * 2, heard.end());
  EXPECT_LT(MaxStep(end), 2 * std::numbers::pi * 100.0 / kRate * 0.5 * 1.5);
  EXPECT_LT(std::fabs(end.back()), 1e-4f);
  EXPECT_LT(std::fabs(end[end.size() - 2]), 1e-4f);
}

TEST(AudioMixer, IsTheDefaultAudioOnceTheDeviceOpens) {
  AudioMixer* shared = SharedAudioMixer();
  if (!shared) GTEST_SKIP() << "no audio device";
  EXPECT_EQ(&Audio(), shared);
  IAudio* other = shared;  // any installed audio takes over, null gives the default back
  AudioMixer standIn(AudioMixer::kDefaultRate);
  SetAudio(&standIn);
  EXPECT_EQ(&Audio(), &standIn);
  SetAudio(nullptr);
  EXPECT_EQ(&Audio(), other);
}
