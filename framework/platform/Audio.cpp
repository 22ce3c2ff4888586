#include "framework/platform/Audio.h"

#include "framework/platform/AudioMixer.h"
#include "framework/platform/Stream.h"

namespace {

// The audio of a machine without sound: sounds load (so missing files still show), channels
// are handed out, and nothing ever plays.
class SilentAudio : public IAudio {
 public:
  TSoundPtr LoadSound(const std::string& path, bool loop) override {
    if (!ReadStream(path)) return nullptr;
    auto sound = std::make_shared<TSound>();
    sound->loop = loop;
    return sound;
  }
  int CueSound(const TSoundPtr& sound) override {
    if (!sound) return 0;
    if (++lastChannel_ <= 0) lastChannel_ = 1;
    return lastChannel_;
  }
  void ResumeChannel(int) override {}
  void StopChannel(int) override {}
  void SetChannelVolume(int, float) override {}
  bool ChannelPlaying(int) override { return false; }

 private:
  int lastChannel_ = 0;
};

SilentAudio gSilentAudio;
IAudio* gAudio = nullptr;  // null: the default

// Our mixer once SDL's audio device opens on first use; silence when it cannot.
IAudio& DefaultAudio() {
  static IAudio* chosen = SharedAudioMixer() ? static_cast<IAudio*>(SharedAudioMixer())
                                             : static_cast<IAudio*>(&gSilentAudio);
  return *chosen;
}

}  // namespace

void SetAudio(IAudio* audio) { gAudio = audio; }
IAudio& Audio() { return gAudio ? *gAudio : DefaultAudio(); }
