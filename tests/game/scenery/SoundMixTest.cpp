// A level as the player hears it, recorded from the game's own mixer: the menu song, the
// load of a level (one long frame), the two titles dropping in (one of 12 letters, with a
// stall that lands every letter in one frame), a lane that fills into the storm, and a
// win. The real sounds and songs of the game play at the options' default volumes; the
// mixer runs in blocks of 1024 frames as the sound device takes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Loudness.h"
#include "TensionWorld.h"
#include "framework/platform/AudioMixer.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/ResourceBinding.h"
#include "game/scenery/LevelComplete.h"
#include "game/scenery/StartLevel.h"

namespace {

constexpr int kBlock = 1024;
constexpr double kFramesPerMs = AudioMixer::kDefaultRate / 1000.0;

// Frames [from, to) of the recording, stereo.
struct Span {
  std::size_t from = 0, to = 0;
};

struct Recording {
  std::vector<float> samples;  // stereo, interleaved
  Span title, storm, win;

  Pcm Cut(Span s) const {
    Pcm pcm;
    pcm.channels = 2;
    pcm.samples.assign(samples.begin() + static_cast<std::ptrdiff_t>(2 * s.from),
                       samples.begin() + static_cast<std::ptrdiff_t>(2 * s.to));
    return pcm;
  }
};

class SoundMixTest : public TensionWorld {
 protected:
  void TearDown() override {
    for (TSoundPtr* handle : Handles()) *handle = nullptr;
    SetAudio(&audio);
    TensionWorld::TearDown();
  }

  static std::vector<TSoundPtr*> Handles() {
    return {&SOUND_BUTTON_DROP, &SOUND_BLIZZARD, &SOUND_WIN_LEVEL};
  }

  // The whole scene at these volumes of the effects and the music (0 leaves them out).
  Recording Play(float sfx, float musicVolume) {
    random.Seed(7);
    AudioMixer mixer(AudioMixer::kDefaultRate);
    SetAudio(&mixer);
    auto songs = std::make_shared<CMusicInterface>();
    gMusic = songs;
    const char* const tracks[] = {"mainmenu", "music1day", "music1night", "music2day", "music2night", "bonus"};
    for (int slot = 0; slot < 6; ++slot)
      songs->LoadMusic(slot, mixer.LoadSound(std::string("incbin::music/") + tracks[slot] + ".ogg", true));
    SOUND_BUTTON_DROP = mixer.LoadSound("incbin::sound/button_drop.ogg", false);
    SOUND_BLIZZARD = mixer.LoadSound("incbin::sound/blizzard.ogg", false);
    SOUND_WIN_LEVEL = mixer.LoadSound("incbin::sound/win_level.ogg", false);
    SetSfxVolume(sfx);
    SetMusicVolume(musicVolume);

    Recording r;
    double owed = 0;
    // One frame of the main loop: the game's update, the music's, then the device takes
    // whole blocks of what the time passed owes it.
    auto frame = [&](float step, const std::function<void()>& update) {
      update();
      songs->Update(step);
      owed += step * kFramesPerMs;
      while (owed >= kBlock) {
        const std::size_t at = r.samples.size();
        r.samples.resize(at + 2 * kBlock);
        mixer.Mix(r.samples.data() + at, kBlock);
        owed -= kBlock;
      }
    };
    auto now = [&r] { return r.samples.size() / 2; };
    constexpr float kStep = 12;

    // The main menu's song.
    songs->PlayMusic(0, 0, 0);
    for (int i = 0; i < 100; ++i) frame(kStep, [] {});

    // The level loads: its feedback starts the pair and fades the menu out, and the first
    // frame is long.
    CCampaign::GetLevel(0)->name = "Northern Ice";  // 12 letters
    TFeedback& feedback = Build(0);
    level->state = CLevel::kNew;
    auto start = CStartLevel::Create(level.get());
    auto titles = [&](float step) {
      return [&, step] {
        feedback.Update(step);
        start->Update(step);
      };
    };
    r.title.from = now();
    frame(600, titles(600));
    for (int i = 0; i < 7; ++i) frame(kStep, titles(kStep));
    frame(600, titles(600));  // a stall: every letter still to land lands now
    while (start->time < 3500) frame(kStep, titles(kStep));
    r.title.to = now();

    // Play: the lane fills, the tense song comes in, then the storm.
    level->state = CLevel::kPlaying;
    auto play = [&] { feedback.Update(kStep); };
    for (int i = 0; i < 150; ++i) frame(kStep, play);
    Fill(40);
    while (feedback.band < 2) frame(kStep, play);
    for (int i = 0; i < 250; ++i) frame(kStep, play);  // the tense song alone
    r.storm.from = now();
    for (int i = 0; i < 1000; ++i) frame(kStep, play);
    r.storm.to = now();

    // The win: the level's jingle, the message dropping in, the calm song coming back.
    level->state = CLevel::kEnding;
    level->winning = 1;
    PlayGameSound(SOUND_WIN_LEVEL);
    auto complete = CLevelComplete::Create(level.get(), nullptr, nullptr, nullptr);
    complete->text = "Level Complete!";
    r.win.from = now();
    bool won = false;
    for (int i = 0; i < 500; ++i) {
      frame(kStep, [&] {
        feedback.Update(kStep);
        complete->Update(kStep);
        if (!won) level->state = CLevel::kWon;
        won = true;
      });
    }
    r.win.to = now();

    gMusic = music;
    level->feedback = nullptr;
    SetAudio(&audio);
    for (TSoundPtr* handle : Handles()) *handle = nullptr;
    return r;
  }
};

}  // namespace

TEST_F(SoundMixTest, ALevelStartsStormsAndIsWonWithoutClippingAndTheStormStaysUnderTheMusic) {
  constexpr float kVolume = 0.7f;  // the options' defaults
  const Recording all = Play(kVolume, kVolume);
  // The same scene with the effects or the music left out: the mixer adds them up.
  const Recording musicOnly = Play(0.0f, kVolume);
  const Recording effectsOnly = Play(kVolume, 0.0f);

  const Pcm whole = all.Cut({0, all.samples.size() / 2});
  EXPECT_LE(Peak(whole), AudioMixer::kCeiling) << "no sample near full scale, however many sounds meet";
  for (auto [name, span] : {std::pair{"title", all.title}, {"storm", all.storm}, {"win", all.win}})
    std::printf("%-5s mix: peak %.3f | music: peak %.3f, %.1f LUFS | effects: peak %.3f, %.1f LUFS, loudest %.1f\n",
                name, Peak(all.Cut(span)), Peak(musicOnly.Cut(span)), WholeLoudness(musicOnly.Cut(span)),
                Peak(effectsOnly.Cut(span)), WholeLoudness(effectsOnly.Cut(span)), ShortLoudness(effectsOnly.Cut(span)));

  // Every letter of both titles drops, 22 of them in one frame: all of it under the music.
  EXPECT_LT(Peak(effectsOnly.Cut(all.title)), Peak(musicOnly.Cut(all.title)));
  // The storm's gusts lie under the tense song.
  EXPECT_LE(WholeLoudness(effectsOnly.Cut(all.storm)), WholeLoudness(musicOnly.Cut(all.storm)) - 3.0);
  // The win is heard over the music.
  EXPECT_GE(ShortLoudness(effectsOnly.Cut(all.win)), WholeLoudness(musicOnly.Cut(all.win)) + 3.0);
}
