/*
 * Saves each sound handle of the Sound scope and replaces it with a FakeSound whose path is the
 * handle's id. It also sets the effect volume to full. Played reads the ids back from the resumed
 * channels of audio. The destructor puts back the handles and the volume.
 */
#include "support/GameSoundLog.h"

#include "game/foundation/Options.h"
#include "game/foundation/ResourceBinding.h"

namespace {

#define VANTOREL_NO_HANDLE(id)
#define VANTOREL_SOUND_SLOT(id) &id,
// The scope macro is expanded twice, and only its fourth slot yields entries. So kSounds and
// kNames list the same ids in the same order, and index i pairs a handle with its name.
TSoundPtr* const kSounds[] = {VANTOREL_SCOPE_SOUND(VANTOREL_NO_HANDLE, VANTOREL_NO_HANDLE, VANTOREL_NO_HANDLE,
                                                   VANTOREL_SOUND_SLOT)};
#define VANTOREL_SOUND_NAME(id) #id,
const char* const kNames[] = {VANTOREL_SCOPE_SOUND(VANTOREL_NO_HANDLE, VANTOREL_NO_HANDLE, VANTOREL_NO_HANDLE,
                                                   VANTOREL_SOUND_NAME)};
#undef VANTOREL_SOUND_NAME
#undef VANTOREL_SOUND_SLOT
#undef VANTOREL_NO_HANDLE

}  // namespace

GameSoundLog::GameSoundLog() {
  savedVolume_ = TOptions::SoundVolume;
  TOptions::SoundVolume = 1.0f;
  for (std::size_t i = 0; i < std::size(kSounds); ++i) {
    saved_.push_back(*kSounds[i]);
    auto sound = std::make_shared<FakeSound>();
    sound->path = kNames[i];
    *kSounds[i] = sound;
  }
}

GameSoundLog::~GameSoundLog() {
  for (std::size_t i = 0; i < std::size(kSounds); ++i) *kSounds[i] = saved_[i];
  TOptions::SoundVolume = savedVolume_;
}

std::vector<std::string> GameSoundLog::Played() const {
  std::vector<std::string> ids;
  for (const auto& [channel, c] : audio.channels) {
    // Only resumed channels count, so a sound that was cued but never resumed is left out.
    if (const auto* sound = dynamic_cast<const FakeSound*>(c.sound.get()); sound && c.resumed) ids.push_back(sound->path);
  }
  return ids;
}
