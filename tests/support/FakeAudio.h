#pragma once
// An audio double: records what the game asks of its channels and lets a test say when a
// channel has finished. A channel plays once resumed, until stopped or finished.
// Installs itself; the default audio is back once it goes (asking for the audio in use
// here would open the sound device just to remember it).
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/platform/Audio.h"

class FakeSound : public TSound {
 public:
  std::string path;
};

class FakeAudio : public IAudio {
 public:
  FakeAudio() { SetAudio(this); }
  ~FakeAudio() override { SetAudio(nullptr); }
  FakeAudio(const FakeAudio&) = delete;
  FakeAudio& operator=(const FakeAudio&) = delete;

  TSoundPtr LoadSound(const std::string& path, bool loop) override;
  int CueSound(const TSoundPtr& sound) override;
  void ResumeChannel(int channel) override;
  void StopChannel(int channel) override;
  void SetChannelVolume(int channel, float volume) override;
  bool ChannelPlaying(int channel) override;
  void HoldStarts() override { ++holds; }
  void ReleaseStarts() override;

  // The sound on a channel reached its end (a looping sound never does by itself).
  void Finish(int channel);

  struct Load {
    std::string path;
    bool loop;
  };
  struct Channel {
    TSoundPtr sound;
    bool resumed = false, stopped = false, finished = false;
    std::vector<float> volumes;  // every volume set, in order
    bool Playing() const { return resumed && !stopped && !finished; }
  };
  std::set<std::string> missing;  // paths whose load fails
  std::vector<Load> loads;
  std::map<int, Channel> channels;  // by channel number, from 1
  std::vector<int> resumes, stops;  // channel numbers, in call order
  std::vector<std::pair<int, float>> volumes;
  int holds = 0;  // open holds of the starts
  // The channels resumed under each hold that saw any, as they start together when it is
  // released, each with the volume it starts at.
  std::vector<std::vector<std::pair<int, float>>> startedTogether;

  // The path of the sound cued on a channel ("" when none).
  std::string PathOn(int channel) const;
  // Channels playing now.
  std::vector<int> Playing() const;
  // Whether a track of the music folder plays now (sound effects aside).
  bool MusicPlaying() const;

 private:
  std::vector<int> held_;
};
