#pragma once
// The music slots: ten songs, each with its own volume, ceiling and fade, under one global
// music volume. A channel's volume is always its song's volume times the global volume.
#include <array>
#include <memory>

#include "framework/platform/Audio.h"

class CMusicInfo {
 public:
  float volume = 0.0f;
  float fadeSpeed = 0.0f;  // volume change per 10 ms of frame step; < 0 fades out
  float maxVolume = 1.0f;
  int stopAtEnd = 0;       // 1: a fade-out that reaches silence stops the channel
  TSoundPtr sound;
  int channel = 0;         // the channel of the last start, 0 = none
};
using CMusicInfoPtr = std::shared_ptr<CMusicInfo>;

class CMusicInterface {
 public:
  static constexpr int kSlots = 10;
  // A fade moves on by no more than a frame of this many milliseconds would move it, so
  // one long frame (a level loading) cannot turn a fade into a cut.
  static constexpr float kLongestFadeStep = 50.0f;

  virtual ~CMusicInterface() = default;

  float globalVolume = 1.0f;
  int songCount = kSlots;
  std::array<CMusicInfoPtr, kSlots> songs;  // null = empty slot

  // Puts the sound into the slot (volume and ceiling 1, no fade, no channel). A song already
  // in the slot is stopped first. 1, or 0 for a slot outside 0..9.
  virtual int LoadMusic(int slot, const TSoundPtr& sound);
  // Starts the song from the beginning at its ceiling, unless it is already playing.
  virtual void PlayMusic(int slot, int unused, int stopAtEnd);
  virtual void StopMusic(int slot);
  virtual void FadeInPlaying(int slot, float speed);
  // Sets the fade and restarts the song at its current volume.
  virtual void FadeIn(int slot, float speed);
  virtual void FadeOut(int slot, int stopAtEnd, float speed);
  virtual void SetSongVolume(int slot, float volume);
  virtual void SetSongMaxVolume(int slot, float maxVolume);
  virtual int IsPlaying(int slot);
  virtual void SetMusicVolume(float volume);
  virtual void StopAll();
  // Advances the fades by one frame step (milliseconds; at most kLongestFadeStep counts).
  virtual void Update(float delta);

 private:
  CMusicInfo* Slot(int slot);
  // The slots from 0 up to the first empty one.
  int VisitedCount() const;
  void ApplyVolume(const CMusicInfo& song);
  void StartChannel(CMusicInfo& song);
};
using CMusicInterfacePtr = std::shared_ptr<CMusicInterface>;

// Made by the framework's start-up.
extern CMusicInterfacePtr gMusic;
