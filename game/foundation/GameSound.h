#pragma once
// The game's sound layer: every effect plays through PlayGameSound at the player's effect
// volume; the music plays through gMusic, whose volume follows the player's music volume.
// Volumes below 0.05 mean silence.
#include "framework/platform/Audio.h"

class TGameSound {
 public:
  static int MusicChannel;  // the channel PlayGameMusic reuses; 0 = none yet
};

// Nothing without a sound or while the effect volume is below 0.05; otherwise plays it on
// a new channel at the effect volume.
void PlayGameSound(const TSoundPtr& sound);
// Plays the sound on the music channel, in place of what played there; no volume is set.
void PlayGameMusic(const TSoundPtr& sound);
void SetSfxVolume(float v);
float GetSfxVolume();
// Stores v; gMusic gets v, or 0 below 0.05.
void SetMusicVolume(float v);
float GetMusicVolume();
// The six music tracks MUSIC_0 .. MUSIC_5 into the music slots 0 .. 5.
void InitMusic();
