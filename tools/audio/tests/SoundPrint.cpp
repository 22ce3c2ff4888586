/*
 * Turns a PCM sound into a grid of levels, one row per 50 ms frame and one column per third-octave
 * band, and compares two such grids. The constructor mixes all channels to mono and drops
 * everything before the onset. It then runs every band through two cascaded band passes and adds
 * up the squared output per frame. Finally it keeps each frame's total power relative to the
 * loudest frame, and each band's power in dB below the loudest single band power. DistanceTo reads
 * only those two stored members.
 */
#include "SoundPrint.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr std::size_t kFrame = 2205;  // 50 ms
constexpr double kLowestBand = 50.0;

// A second-order band pass with no x1 term in its output and unit gain at the centre frequency.
// Its coefficients are computed for kRate, so input at another rate would fall into other bands.
struct BandPass {
  double b0, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  BandPass(double centre, double q) {
    const double w = 2 * kPi * centre / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    b0 = alpha / a0, b2 = -alpha / a0, a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
  }
  double Run(double x) {
    const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

}  // namespace

SoundPrint::SoundPrint(const Pcm& pcm) {
  const std::size_t channels = static_cast<std::size_t>(pcm.channels);
  std::vector<double> mono(pcm.Frames());
  for (std::size_t i = 0; i < mono.size(); ++i) {
    // Samples are interleaved, so frame i of channel c sits at i * channels + c.
    for (std::size_t c = 0; c < channels; ++c) mono[i] += pcm.samples[i * channels + c];
    mono[i] /= static_cast<double>(channels);
  }
  // From the onset: the first sample within 40 dB of the peak.
  double peak = 0;
  for (double v : mono) peak = std::max(peak, std::fabs(v));
  std::size_t onset = 0;
  while (onset < mono.size() && std::fabs(mono[onset]) < peak * 0.01) ++onset;
  // Trimming makes two takes that start after different lengths of silence line up frame by frame.
  mono.erase(mono.begin(), mono.begin() + static_cast<std::ptrdiff_t>(onset));

  // Rounds up, so a partial last frame still gets a row: 4500 samples give 3 frames.
  const std::size_t frames = (mono.size() + kFrame - 1) / kFrame;
  std::vector<std::vector<double>> power(frames, std::vector<double>(kBands, 0.0));
  // Two band passes in a row: a third of an octave wide, steep enough to keep bands apart.
  const double q = 1.0 / (std::pow(2.0, 1.0 / 6) - std::pow(2.0, -1.0 / 6));
  for (int b = 0; b < kBands; ++b) {
    // Band 0 is centred at 50 Hz, band 3 at 100 Hz, and band 24 at 12.8 kHz.
    const double centre = kLowestBand * std::pow(2.0, b / 3.0);
    BandPass first(centre, q), second(centre, q);
    for (std::size_t i = 0; i < mono.size(); ++i) {
      // Both filters keep state across samples, so every band gets fresh filters built just above.
      const double y = second.Run(first.Run(mono[i]));
      power[i / kFrame][static_cast<std::size_t>(b)] += y * y;
    }
  }
  double loudestFrame = 0, loudestBand = 0;
  for (const auto& frame : power) {
    double sum = 0;
    for (double p : frame) sum += p, loudestBand = std::max(loudestBand, p);
    weights_.push_back(sum);
    loudestFrame = std::max(loudestFrame, sum);
  }
  // The 1e-30 floor keeps silent input from dividing by zero.
  for (double& w : weights_) w /= std::max(loudestFrame, 1e-30);
  for (auto& frame : power) {
    std::vector<double> level;
    // Each level is in dB below the loudest band power found in any frame, and is clamped to
    // kFloorDb. The inner 1e-30 keeps log10 away from zero.
    for (double p : frame) level.push_back(std::max(10 * std::log10(std::max(p / loudestBand, 1e-30)), kFloorDb));
    levels_.push_back(level);
  }
}

double SoundPrint::DistanceTo(const SoundPrint& other) const {
  const std::size_t frames = std::max(levels_.size(), other.levels_.size());
  double sum = 0, weights = 0;
  for (std::size_t f = 0; f < frames; ++f) {
    // Past the end of the shorter print, that side counts as kFloorDb in every band.
    const bool here = f < levels_.size(), there = f < other.levels_.size();
    // A frame counts as much as the louder of the two sounds is there. A frame missing on both
    // sides would have weight 0.
    const double weight = std::max(here ? weights_[f] : 0.0, there ? other.weights_[f] : 0.0);
    double squares = 0;
    for (std::size_t b = 0; b < static_cast<std::size_t>(kBands); ++b) {
      const double d = (here ? levels_[f][b] : kFloorDb) - (there ? other.levels_[f][b] : kFloorDb);
      squares += d * d;
    }
    // Example: if one print has a single frame at 0 dB in all bands with weight 1 and the other is
    // empty, every d is 50, the mean square is 2500, and the result is 50.
    sum += weight * squares / kBands;
    weights += weight;
  }
  // Returns 0 when no frame carries weight, for instance when both prints are empty.
  return weights > 0 ? std::sqrt(sum / weights) : 0.0;
}
