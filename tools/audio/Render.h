#pragma once
// Plays a score through FluidSynth with the General MIDI sound font, one thread, no
// dither: the same score always gives the same samples.
#include <memory>
#include <string>
#include <cstddef>
#include <vector>

#include "Score.h"

constexpr int kSampleRate = 44100;

// Interleaved stereo samples.
struct Stereo {
  std::vector<float> samples;
  size_t Frames() const { return samples.size() / 2; }
};

class Renderer {
 public:
  explicit Renderer(std::string soundFont);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The song's length is a whole number of frames; the sound that rings on past the end
  // is folded back onto the start, so the song loops without a seam.
  Stereo RenderLoop(const Song& song, const std::string& arrangement);
  // Plays every note and lets it ring out; trailing silence is cut.
  Stereo RenderOnce(const Song& song);

  // Frames of a song: beats at its tempo, rounded once.
  static size_t LoopFrames(const Song& song);

 private:
  Stereo Render(const Song& song, const std::string& arrangement, size_t frames);

  std::string soundFont_;
  // Holds the sound font loaded for the whole run: FluidSynth shares the samples of an open
  // font with every synthesiser that loads the same file, so each render starts quickly.
  struct Holder;
  std::unique_ptr<Holder> holder_;
};
