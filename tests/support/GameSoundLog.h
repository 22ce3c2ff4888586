#pragma once
// Which game sounds played, by resource id: while it lives, every sound handle of the
// "Sound" scope is a fake sound named after its id, the effect volume is full and the
// audio is a FakeAudio. The handles and the volume come back as they were after.
#include <string>
#include <vector>

#include "support/FakeAudio.h"

class GameSoundLog {
 public:
  GameSoundLog();
  ~GameSoundLog();
  GameSoundLog(const GameSoundLog&) = delete;
  GameSoundLog& operator=(const GameSoundLog&) = delete;

  // The ids of the sounds played since the start or the last Clear, in order.
  std::vector<std::string> Played() const;
  void Clear() { audio.channels.clear(); }

  FakeAudio audio;

 private:
  std::vector<TSoundPtr> saved_;
  float savedVolume_ = 0;
};
