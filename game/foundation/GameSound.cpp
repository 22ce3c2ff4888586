/*
 * Plays effects and music at the volumes kept in TOptions, and loads the six music tracks. Effects
 * are skipped below kSilence. Music keeps one channel in TGameSound::MusicChannel and stops the
 * old channel before starting the next.
 */
#include "game/foundation/GameSound.h"

#include "framework/audio/MusicInterface.h"
#include "game/foundation/Options.h"
#include "game/foundation/ResourceBinding.h"

int TGameSound::MusicChannel = 0;

namespace {
// Volumes under this count as off.
constexpr float kSilence = 0.05f;
}

void PlayGameSound(const TSoundPtr& sound) {
  if (!sound || TOptions::SoundVolume < kSilence) return;
  // Started paused so that not one sample plays at full volume.
  const int channel = Audio().CueSound(sound);
  // A channel of 0 means nothing was cued.
  if (!channel) return;
  Audio().SetChannelVolume(channel, TOptions::SoundVolume);
  Audio().ResumeChannel(channel);
}

void PlayGameMusic(const TSoundPtr& sound) {
  if (!sound) return;
  if (TGameSound::MusicChannel) Audio().StopChannel(TGameSound::MusicChannel);
  // The channel is kept as the one to stop next time; 0 means none is playing.
  TGameSound::MusicChannel = PlaySound(sound);
}

void SetSfxVolume(float v) { TOptions::SoundVolume = v; }
float GetSfxVolume() { return TOptions::SoundVolume; }

void SetMusicVolume(float v) {
  TOptions::MusicVolume = v;
  // Below kSilence the player gets 0, while TOptions keeps the value as given.
  if (gMusic) gMusic->SetMusicVolume(v < kSilence ? 0.0f : v);
}

float GetMusicVolume() { return TOptions::MusicVolume; }

void InitMusic() {
  if (!gMusic) return;
  const TSoundPtr tracks[] = {MUSIC_0, MUSIC_1, MUSIC_2, MUSIC_3, MUSIC_4, MUSIC_5};
  for (int slot = 0; slot < 6; ++slot) gMusic->LoadMusic(slot, tracks[slot]);
}
