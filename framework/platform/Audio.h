#pragma once
// Audio channels: a sound is loaded once and played on as many channels as needed.
// The real implementation mixes on SDL's audio thread; every call here is safe from the
// main thread. Without an audio device the game runs silent (channels never play).
#include <memory>
#include <string>

class TSound {
 public:
  virtual ~TSound() = default;
  bool loop = false;
};
using TSoundPtr = std::shared_ptr<TSound>;

class IAudio {
 public:
  virtual ~IAudio() = default;
  // Loads an Ogg Vorbis sound through the stream layer ("incbin::sound/x.ogg"). Null on failure.
  virtual TSoundPtr LoadSound(const std::string& path, bool loop) = 0;
  // Starts the sound on a new channel, paused. Returns the channel (> 0), 0 on failure.
  virtual int CueSound(const TSoundPtr& sound) = 0;
  virtual void ResumeChannel(int channel) = 0;
  virtual void StopChannel(int channel) = 0;
  virtual void SetChannelVolume(int channel, float volume) = 0;  // 0..1
  virtual bool ChannelPlaying(int channel) = 0;
  // Channels resumed between HoldStarts and the matching ReleaseStarts count as playing at
  // once but start sounding together, in one step of the mixer, however long the calls in
  // between take (a song pair stays in step to the sample). Holds nest.
  virtual void HoldStarts() {}
  virtual void ReleaseStarts() {}
};

void SetAudio(IAudio* audio);  // null restores the default (SDL mixer or silence)
IAudio& Audio();

inline TSoundPtr LoadSound(const std::string& path, bool loop = false) {
  return Audio().LoadSound(path, loop);
}
// Holds the starts of the channels resumed in its scope and releases them together.
class StartTogether {
 public:
  StartTogether() : audio_(Audio()) { audio_.HoldStarts(); }
  ~StartTogether() { audio_.ReleaseStarts(); }
  StartTogether(const StartTogether&) = delete;
  StartTogether& operator=(const StartTogether&) = delete;

 private:
  IAudio& audio_;
};

// Cue + resume.
inline int PlaySound(const TSoundPtr& sound) {
  int channel = Audio().CueSound(sound);
  if (channel) Audio().ResumeChannel(channel);
  return channel;
}
