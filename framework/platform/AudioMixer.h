#pragma once
// The game's own audio mixer: Ogg Vorbis sounds decoded with vorbisfile through the stream
// layer, mixed into stereo float frames on SDL's audio thread. By default every sound is
// decoded while it plays: a load only reads the headers, so start-up is quick and memory
// holds no decoded sound (the files are embedded already). A mixer may keep sounds up to a
// length decoded whole instead (cheaper to cue, costlier to load and to keep). Every public
// call is safe against the mixer thread.
//
// What the mixer does to keep the sum clean: a volume change or a stop ramps over
// kRampFrames however long the game's frame was, and a looping sound fades in as it starts
// (its first sample is anywhere in a waveform); the same sound started more than once in
// one step adds only a little over one start (copies in phase would add up in full); and
// the sum goes through a soft limiter instead of being clamped, so it never reaches full
// scale. Closing the device ramps everything down first.
#include <SDL.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/platform/Audio.h"

class AudioMixer : public IAudio {
 public:
  static constexpr int kDefaultRate = 44100;
  static constexpr double kDefaultDecodeWholeSeconds = 0.0;  // every sound streams
  static constexpr int kRampFrames = 256;        // about 6 ms at 44100 Hz
  static constexpr float kCeiling = 0.891f;       // -1 dBFS: the limiter's ceiling
  static constexpr int kLimiterLookahead = 64;   // frames the output runs late

  // A mixer that makes frames at `rate` Hz when Mix is called; not tied to a device.
  // Sounds up to `decodeWholeSeconds` long are decoded when loaded, longer ones stream.
  explicit AudioMixer(int rate = kDefaultRate,
                      double decodeWholeSeconds = kDefaultDecodeWholeSeconds);
  ~AudioMixer() override;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Opens SDL's audio output and mixes into it from its audio thread. Null when there is no
  // usable device (the game then runs silent).
  static std::unique_ptr<AudioMixer> OpenDevice();
  // Stops the device's thread; the mixer keeps working through Mix.
  void CloseDevice();

  TSoundPtr LoadSound(const std::string& path, bool loop) override;
  int CueSound(const TSoundPtr& sound) override;
  void ResumeChannel(int channel) override;
  void StopChannel(int channel) override;
  void SetChannelVolume(int channel, float volume) override;
  bool ChannelPlaying(int channel) override;
  void HoldStarts() override;
  void ReleaseStarts() override;

  // Writes `frames` stereo frames (left, right interleaved) of every playing channel's sum
  // into `out`. The device's thread calls it; tests call it directly.
  void Mix(float* out, int frames);
  int Rate() const { return rate_; }
  // Channels that exist (cued, paused or playing, not yet finished or stopped).
  int ChannelCount();
  // Frames a channel has sounded so far; 0 for one that never did or is gone.
  long FramesPlayed(int channel);

 private:
  struct Channel;
  class Limiter;
  static void SDLCALL DeviceCallback(void* userdata, Uint8* stream, int len);
  // Takes finished channels (and stopped ones that have faded out) out of the tables; the
  // caller destroys them outside the lock.
  void ReapFinished(std::vector<std::unique_ptr<Channel>>& dead);
  // Moves a channel that has sounded to the fading ones; one that never sounded goes.
  void Retire(std::unique_ptr<Channel> channel, std::vector<std::unique_ptr<Channel>>& dead);
  // Gives the channels about to sound for the first time their turn-down as copies.
  void MarkCopies();
  void MixChannel(Channel& channel, float* out, int frames);

  int rate_;
  double decodeWholeSeconds_;
  SDL_AudioDeviceID device_ = 0;
  std::mutex mutex_;
  std::map<int, std::unique_ptr<Channel>> channels_;
  std::vector<std::unique_ptr<Channel>> fading_;  // stopped, ramping down to silence
  int lastChannel_ = 0;
  int holds_ = 0;
  long mixes_ = 0;              // Mix calls so far
  std::vector<float> scratch_;  // one channel's frames during Mix
  std::unique_ptr<Limiter> limiter_;
};

// The mixer on SDL's audio device, opened on first use and kept for the whole run; null
// when no device could be opened.
AudioMixer* SharedAudioMixer();
