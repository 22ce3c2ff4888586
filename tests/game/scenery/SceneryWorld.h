#pragma once
// A small world for the scenery tests: the shipped constants read into the effects'
// globals, two piece types (a single triangle and a bar of three), a fresh widget manager
// and hint registry, scripted random numbers, a recorder of music calls and a recorder of
// the effect sounds played.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/audio/MusicInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "game/play/Element.h"
#include "support/FakeAudio.h"
#include "support/FakeRandom.h"

// Every song call the game makes, as "Name(slot, ...)", in order.
class MusicRecorder : public CMusicInterface {
 public:
  std::vector<std::string> calls;
  void PlayMusic(int slot, int unused, int stopAtEnd) override;
  void StopMusic(int slot) override;
  void FadeInPlaying(int slot, float speed) override;
  void FadeOut(int slot, int stopAtEnd, float speed) override;
  void SetSongVolume(int slot, float volume) override;
  void SetSongMaxVolume(int slot, float maxVolume) override;
};

class SceneryWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A campaign of three levels (the last is number 2), each titled "Ice" in "Bay Of Ice".
  static void UseThreeLevels();
  // A piece of type 0 (one up triangle) or 1 (a bar of three), at (x, y).
  static CElementPtr Piece(int type, float x = 400, float y = 300, int bonus = 0);
  // The paths of the effect sounds played since the last call, in order.
  std::vector<std::string> TakeSounds();
  // Makes a loaded sound for the global handle (its path is the id).
  TSoundPtr Sound(const std::string& id);

  FakeRandom random{7};
  FakeAudio audio;
  std::shared_ptr<MusicRecorder> music = std::make_shared<MusicRecorder>();

 private:
  std::shared_ptr<TWidgetmanager> savedManager_;
  CMusicInterfacePtr savedMusic_;
  std::size_t soundsSeen_ = 0;
};
