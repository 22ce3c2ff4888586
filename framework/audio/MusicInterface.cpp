/*
 * Keeps up to ten songs in fixed slots and plays them through the platform audio. LoadMusic puts a
 * fresh song in a slot, and the play, fade and volume calls start or adjust it. Update runs once
 * per frame with the frame step and moves the fades. Loops over songs stop at the first empty
 * slot, so a song loaded past a gap is never faded, rescaled by SetMusicVolume or stopped by
 * StopAll.
 */
#include "framework/audio/MusicInterface.h"

#include <algorithm>

#include "framework/platform/System.h"

CMusicInterfacePtr gMusic;

CMusicInfo* CMusicInterface::Slot(int slot) {
  if (slot < 0 || slot >= kSlots) return nullptr;
  return songs[slot].get();
}

int CMusicInterface::VisitedCount() const {
  int count = 0;
  while (count < kSlots && songs[count]) ++count;
  return count;
}

void CMusicInterface::ApplyVolume(const CMusicInfo& song) {
  if (song.channel) Audio().SetChannelVolume(song.channel, song.volume * globalVolume);
}

// Stops any earlier channel first, so two copies never overlap. It then sets the volume between
// cue and resume, so the song starts at the right level.
void CMusicInterface::StartChannel(CMusicInfo& song) {
  if (song.channel) Audio().StopChannel(song.channel);
  song.channel = Audio().CueSound(song.sound);
  ApplyVolume(song);
  if (song.channel) Audio().ResumeChannel(song.channel);
}

int CMusicInterface::LoadMusic(int slot, const TSoundPtr& sound) {
  if (slot < 0 || slot >= kSlots) return 0;
  // The old song would otherwise play on with nothing left to stop it.
  if (songs[slot] && songs[slot]->channel) Audio().StopChannel(songs[slot]->channel);
  auto song = std::make_shared<CMusicInfo>();
  song->volume = 1.0f;
  song->sound = sound;
  songs[slot] = song;
  return 1;
}

void CMusicInterface::PlayMusic(int slot, int, int stopAtEnd) {
  CMusicInfo* song = Slot(slot);
  // A song that is already playing is left alone, so calling this every frame does not restart it.
  if (!song || IsPlaying(slot) || !song->sound) return;
  song->volume = song->maxVolume;
  song->fadeSpeed = 0.0f;
  song->stopAtEnd = stopAtEnd;
  StartChannel(*song);
}

void CMusicInterface::StopMusic(int slot) {
  CMusicInfo* song = Slot(slot);
  if (song && song->channel) Audio().StopChannel(song->channel);
}

void CMusicInterface::FadeInPlaying(int slot, float speed) {
  if (CMusicInfo* song = Slot(slot)) song->fadeSpeed = speed;
}

void CMusicInterface::FadeIn(int slot, float speed) {
  CMusicInfo* song = Slot(slot);
  if (!song) return;
  // The volume is not reset here. A fade from silence needs volume 0 first, which is where a
  // finished fade-out leaves it.
  song->fadeSpeed = speed;
  if (song->sound) StartChannel(*song);
}

void CMusicInterface::FadeOut(int slot, int stopAtEnd, float speed) {
  CMusicInfo* song = Slot(slot);
  if (!song) return;
  // Nothing is stopped here: Update stops the channel once the volume drops below 0 and stopAtEnd
  // is 1.
  song->fadeSpeed = -speed;
  song->stopAtEnd = stopAtEnd;
}

void CMusicInterface::SetSongVolume(int slot, float volume) {
  CMusicInfo* song = Slot(slot);
  if (!song) return;
  song->volume = volume;
  ApplyVolume(*song);
}

void CMusicInterface::SetSongMaxVolume(int slot, float maxVolume) {
  CMusicInfo* song = Slot(slot);
  if (!song) return;
  song->maxVolume = maxVolume;
  if (song->volume > maxVolume) song->volume = maxVolume;
  ApplyVolume(*song);
}

int CMusicInterface::IsPlaying(int slot) {
  CMusicInfo* song = Slot(slot);
  if (!song || !song->channel) return 0;
  return Audio().ChannelPlaying(song->channel) ? 1 : 0;
}

void CMusicInterface::SetMusicVolume(float volume) {
  globalVolume = volume;
  for (int i = 0, n = VisitedCount(); i < n; ++i) ApplyVolume(*songs[i]);
}

void CMusicInterface::StopAll() {
  for (int i = 0, n = VisitedCount(); i < n; ++i)
    if (songs[i]->channel) Audio().StopChannel(songs[i]->channel);
}

void CMusicInterface::Update(float delta) {
  // With fadeSpeed 0.01, a 400 ms loading frame moves the volume by 0.05, the same as a 50 ms
  // frame would, not by 0.4.
  const double step = std::min(static_cast<double>(delta), static_cast<double>(kLongestFadeStep));
  for (int i = 0, n = VisitedCount(); i < n; ++i) {
    CMusicInfo& song = *songs[i];
    if (song.fadeSpeed == 0.0f) continue;
    const bool fadingIn = song.fadeSpeed > 0.0f;
    // For example, fadeSpeed 0.01 and a 20 ms step add 0.02, so a fade from 0 to 1 takes 50 such
    // frames.
    song.volume = static_cast<float>(static_cast<double>(song.volume) +
                                     static_cast<double>(song.fadeSpeed) * step / 10.0);
    // Only a fade-in stops at the ceiling, so a fade-out from above it still reaches silence.
    if (fadingIn && song.volume > song.maxVolume) {
      song.volume = song.maxVolume;
      song.fadeSpeed = 0.0f;
      DebugLog("add=0");
    } else if (song.volume < 0.0f) {
      song.volume = 0.0f;
      song.fadeSpeed = 0.0f;
      if (song.stopAtEnd == 1 && song.channel) Audio().StopChannel(song.channel);
    }
    ApplyVolume(song);
  }
}
