/*
 * Logs every audio call and keeps a Channel per cued sound. A channel plays from its resume until
 * it is stopped or marked finished. Resumes made while a hold is open are gathered. When the last
 * hold is released they are logged as one group, each with its last set volume.
 */
#include "support/FakeAudio.h"

TSoundPtr FakeAudio::LoadSound(const std::string& path, bool loop) {
  loads.push_back({path, loop});
  // The path was already added to loads above, so a failing load is still recorded as an attempt.
  if (missing.count(path)) return nullptr;
  auto sound = std::make_shared<FakeSound>();
  sound->path = path;
  sound->loop = loop;
  return sound;
}

int FakeAudio::CueSound(const TSoundPtr& sound) {
  if (!sound) return 0;
  // The number is the map size plus one: the first cue gets 1 and the second gets 2. After
  // channels is cleared, numbering starts again at 1.
  int channel = static_cast<int>(channels.size()) + 1;
  channels[channel].sound = sound;
  return channel;
}

void FakeAudio::ResumeChannel(int channel) {
  resumes.push_back(channel);
  auto it = channels.find(channel);
  if (it != channels.end()) it->second.resumed = true;
  if (holds > 0) held_.push_back(channel);
}

void FakeAudio::ReleaseStarts() {
  // Holds nest, and only the release that brings holds to zero logs a group. For example, 2 -> 1
  // returns while 1 -> 0 goes on. A release with no hold open does nothing.
  if (holds == 0 || --holds > 0) return;
  std::vector<std::pair<int, float>> group;
  for (int channel : held_) {
    const auto& v = channels[channel].volumes;
    // A channel that was never given a volume is logged at 1.0.
    group.emplace_back(channel, v.empty() ? 1.0f : v.back());
  }
  held_.clear();
  if (!group.empty()) startedTogether.push_back(group);
}

void FakeAudio::StopChannel(int channel) {
  stops.push_back(channel);
  auto it = channels.find(channel);
  if (it != channels.end()) it->second.stopped = true;
}

void FakeAudio::SetChannelVolume(int channel, float volume) {
  volumes.emplace_back(channel, volume);
  auto it = channels.find(channel);
  if (it != channels.end()) it->second.volumes.push_back(volume);
}

bool FakeAudio::ChannelPlaying(int channel) {
  auto it = channels.find(channel);
  return it != channels.end() && it->second.Playing();
}

void FakeAudio::Finish(int channel) {
  auto it = channels.find(channel);
  if (it != channels.end()) it->second.finished = true;
}

std::string FakeAudio::PathOn(int channel) const {
  auto it = channels.find(channel);
  if (it == channels.end()) return {};
  auto* sound = dynamic_cast<const FakeSound*>(it->second.sound.get());
  return sound ? sound->path : std::string();
}

std::vector<int> FakeAudio::Playing() const {
  std::vector<int> playing;
  for (const auto& [number, c] : channels)
    if (c.Playing()) playing.push_back(number);
  return playing;
}

bool FakeAudio::MusicPlaying() const {
  for (int channel : Playing())
    if (PathOn(channel).find("music/") != std::string::npos) return true;
  return false;
}
