/*
 * Builds the game's audio from text recipes. effects.txt lists sounds made of synthesized layers
 * and note motifs mixed to mono, and each .song file lists looping outputs rendered in stereo.
 * Each result goes through Finish, which sets loudness and bounds peaks, and is then encoded to
 * Ogg and written only when its bytes differ. A Made record per output reports length, loudness,
 * peak and applied gain.
 */
#include "Products.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "Loudness.h"
#include "Ogg.h"
#include "Render.h"
#include "Score.h"
#include "Synth.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteIfChanged(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  if (fs::exists(path)) {
    std::string old = ReadText(path);
    // An identical file is left untouched, so a run that changes no output rewrites no file.
    if (old.size() == bytes.size() && std::equal(old.begin(), old.end(), bytes.begin(),
                                                 [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }))
      return;
  }
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A hash of the text, so each effect gets a seed fixed by its path; adding the layer index gives
// each layer its own.
unsigned Seed(const std::string& text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

// Takes out any offset, sets the loudness, then keeps the peaks under the ceiling: single
// sharp peaks of effects are limited; a sound that would need more is turned down whole.
// `whole` is music: measured over the whole piece, and looping.
Made Finish(Pcm& pcm, double target, bool whole, const std::string& path) {
  CutSubsonic(pcm, whole);
  const double rendered = whole ? WholeLoudness(pcm) : ShortLoudness(pcm);
  // Example: a target of -20 and a measure of -26 give a gain of 10^(6/20), about 1.995.
  Scale(pcm, std::pow(10.0, (target - rendered) / 20.0));
  if (!whole) LimitPeaks(pcm, kPeakCeiling);
  float peak = Peak(pcm);
  // Effects were limited already, so this turns down music, or an effect whose peaks the limiter
  // could not hold, as a whole.
  if (peak > kPeakCeiling) {
    Scale(pcm, kPeakCeiling / peak);
    std::fprintf(stderr, "audio: %s is held %.1f dB under its loudness by its peaks\n",
                 path.c_str(), 20 * std::log10(peak / kPeakCeiling));
  }
  Made m;
  m.path = path;
  m.seconds = static_cast<double>(pcm.Frames()) / kSampleRate;
  m.loudness = whole ? WholeLoudness(pcm) : ShortLoudness(pcm);
  m.peak = Peak(pcm);
  // The loudness is measured again after all scaling, so gain includes any reduction for peaks.
  m.gain = m.loudness - rendered;
  return m;
}

std::vector<float> RenderEffect(const EffectRecipe& e, Renderer& renderer) {
  std::vector<float> mono;
  int index = 0;
  for (const std::string& line : e.layers) {
    ++index;
    if (line.rfind("notes", 0) == 0) {
      // "notes [at=S] [gain=G] tempo=.. program=.. | ... |"
      std::string head = line.substr(5, line.find('|') - 5), body = line.substr(line.find('|'));
      double at = 0, gain = 1;
      std::string rest;
      std::istringstream words(head);
      // at= and gain= are taken from the head; every other word goes with the body to ParseMotif.
      for (std::string w; words >> w;) {
        if (w.rfind("at=", 0) == 0) at = std::stod(w.substr(3));
        else if (w.rfind("gain=", 0) == 0) gain = std::stod(w.substr(5));
        else rest += w + " ";
      }
      Stereo s = renderer.RenderOnce(ParseMotif(rest + body, e.where));
      // The rendered motif starts at `at` seconds; the mono buffer grows to hold it, and
      // overlapping layers add up.
      const size_t start = static_cast<size_t>(at * kSampleRate);
      if (mono.size() < start + s.Frames()) mono.resize(start + s.Frames(), 0.0f);
      // Stereo is folded to mono as the mean of left and right, times the layer gain.
      for (size_t i = 0; i < s.Frames(); ++i)
        mono[start + i] += static_cast<float>(gain * 0.5 * (s.samples[2 * i] + s.samples[2 * i + 1]));
    } else {
      RenderLayer(ParseLayer(line), Seed(e.path) + static_cast<unsigned>(index), mono);
    }
  }
  // An empty mix is reported as an error.
  if (mono.empty()) throw std::runtime_error("makes no sound");
  return mono;
}

}  // namespace

std::vector<EffectRecipe> ReadEffects(const std::string& file) {
  std::vector<EffectRecipe> effects;
  std::istringstream in(ReadText(file));
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    ++n;
    // where, the file and line number, starts every error message.
    const std::string where = file + ":" + std::to_string(n);
    // Text after " #" is a comment; a line is skipped when it is empty, starts with '#' or holds
    // only blanks.
    if (auto hash = line.find(" #"); hash != std::string::npos) line = line.substr(0, hash);
    if (line.empty() || line[0] == '#' || line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::istringstream words(line);
    std::string head;
    words >> head;
    // A line starting in the first column opens a sound with an optional loudness=; an indented
    // line adds a layer to the last sound, with its leading blanks removed.
    if (line[0] != ' ' && line[0] != '\t') {
      if (head != "sound") throw std::runtime_error(where + ": expected 'sound PATH'");
      EffectRecipe e;
      words >> e.path;
      e.where = where;
      for (std::string w; words >> w;) {
        if (w.rfind("loudness=", 0) != 0) throw std::runtime_error(where + ": unknown setting " + w);
        e.loudness = std::stod(w.substr(9));
      }
      effects.push_back(e);
    } else {
      if (effects.empty()) throw std::runtime_error(where + ": a layer before any sound");
      effects.back().layers.push_back(line.substr(line.find_first_not_of(" \t")));
    }
  }
  return effects;
}

std::vector<Made> MakeAudio(const AudioJob& job) {
  Renderer renderer(job.soundFont);
  std::vector<Made> made;
  auto wanted = [&job](const fs::path& recipe) {
    // An empty recipe name selects every file; otherwise only the file with that name.
    return job.recipe.empty() || recipe.filename() == job.recipe;
  };

  const fs::path effects = fs::path(job.scores) / "effects.txt";
  for (const EffectRecipe& e : wanted(effects) ? ReadEffects(effects.string()) : std::vector<EffectRecipe>{}) {
    Pcm pcm;
    try {
      pcm.samples = RenderEffect(e, renderer);
    } catch (const std::exception& x) {
      // Errors are rethrown with the recipe's place and output path.
      throw std::runtime_error(e.where + " (" + e.path + "): " + x.what());
    }
    made.push_back(Finish(pcm, e.loudness, false, e.path));
    WriteIfChanged(fs::path(job.out) / e.path, EncodeOgg(pcm, kEffectQuality, e.path));
  }

  std::vector<fs::path> songs;
  for (const auto& entry : fs::directory_iterator(job.scores))
    if (entry.path().extension() == ".song" && wanted(entry.path())) songs.push_back(entry.path());
  // Sorted, since directory order is unspecified, so the outputs come in a fixed order.
  std::sort(songs.begin(), songs.end());
  for (const fs::path& file : songs) {
    Song song = ParseSong(ReadText(file), file.string());
    if (song.outputs.empty()) throw std::runtime_error(file.string() + ": no output");
    for (const SongOutput& o : song.outputs) {
      Stereo s = renderer.RenderLoop(song, o.arrangement);
      Pcm pcm;
      pcm.channels = 2;
      pcm.samples = std::move(s.samples);
      made.push_back(Finish(pcm, kMusicLoudness, true, o.path));
      WriteIfChanged(fs::path(job.out) / o.path, EncodeOgg(pcm, kMusicQuality, o.path));
    }
  }
  return made;
}
