#pragma once
// Every sound and piece of music of the game, from the recipes in the scores folder:
// effects.txt (one recipe per effect) and *.song (the music, see README.md).
#include <string>
#include <vector>

// Loudness the products are brought to. Effects are measured over their loudest 200 ms,
// music over the whole piece; the music sits a little under the effects. An effect heard
// often or long under the music (the storm, a fast tick) sets its own, lower loudness.
constexpr double kEffectLoudness = -16.0;
constexpr double kMusicLoudness = -20.0;
// Nothing is louder than this after the loudness is set (the encoder adds a little).
constexpr float kPeakCeiling = 0.89f;
constexpr float kEffectQuality = 0.4f;
constexpr float kMusicQuality = 0.25f;

struct Made {
  std::string path;  // relative to the output folder
  double seconds = 0;
  double loudness = 0;
  double gain = 0;  // dB applied to reach the loudness
  float peak = 0;
};

// One effect of effects.txt: "sound PATH [loudness=DB]" and the layers under it.
struct EffectRecipe {
  std::string path;
  std::string where;  // file:line, for errors
  double loudness = kEffectLoudness;
  std::vector<std::string> layers;
};

// Reads effects.txt. Throws std::runtime_error with the line on a fault.
std::vector<EffectRecipe> ReadEffects(const std::string& file);

struct AudioJob {
  std::string scores;     // folder of effects.txt and the songs
  std::string soundFont;  // General MIDI .sf2
  std::string out;        // output folder; files under sound/ and music/
  std::string recipe;     // when set, only the products of this file ("effects.txt", "x.song")
};

// Renders and writes every product; a file whose bytes are unchanged is not rewritten.
// Throws std::runtime_error with the recipe's place on a fault.
std::vector<Made> MakeAudio(const AudioJob& job);
