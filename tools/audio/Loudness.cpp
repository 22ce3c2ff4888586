/*
 * Measures K-weighted loudness and adjusts sample levels. Each channel runs through a shelf and a
 * high-pass biquad; the squared outputs are summed per frame, averaged over sliding windows via
 * prefix sums and turned into dB. Alongside sit a subsonic filter that can pre-roll from the end
 * for loops, DC offset and peak readers, a plain gain and a soft peak limiter, all for 44100 Hz
 * samples.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  // Direct form I: the two previous inputs and outputs live in the object, so one Biquad must
  // filter one channel, in order.
  double Run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The two stages of the K filter, designed for 44100 Hz.
Biquad Shelf() {
  const double g = 3.999843853973347, f0 = 1681.974450955533, q = 0.7071752369554196;
  const double k = std::tan(kPi * f0 / kRate), vh = std::pow(10.0, g / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416), a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad HighPass() {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(kPi * f0 / kRate), a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Second-order Butterworth high-pass.
Biquad Subsonic(double f0) {
  const double k = std::tan(kPi * f0 / kRate), q = std::sqrt(0.5), a0 = 1.0 + k / q + k * k;
  return {1.0 / a0, -2.0 / a0, 1.0 / a0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Per frame, the K-weighted power summed over the channels.
std::vector<double> WeightedPower(const Pcm& pcm) {
  const size_t frames = pcm.Frames();
  std::vector<double> power(frames, 0.0);
  for (int c = 0; c < pcm.channels; ++c) {
    // Fresh filters per channel, so no state carries from one channel into the next.
    Biquad shelf = Shelf(), pass = HighPass();
    for (size_t i = 0; i < frames; ++i) {
      double y = pass.Run(shelf.Run(pcm.samples[i * static_cast<size_t>(pcm.channels) + static_cast<size_t>(c)]));
      power[i] += y * y;
    }
  }
  return power;
}

// The floor of 1e-12 keeps silence finite: an all-zero input reads -120.691 dB.
double ToDb(double meanPower) { return -0.691 + 10.0 * std::log10(std::max(meanPower, 1e-12)); }

// Mean power of windows of `window` frames, every `hop` frames.
std::vector<double> Windows(const std::vector<double>& power, size_t window, size_t hop) {
  std::vector<double> prefix(power.size() + 1, 0.0);
  for (size_t i = 0; i < power.size(); ++i) prefix[i + 1] = prefix[i] + power[i];
  std::vector<double> means;
  // A signal no longer than one window gives a single mean that is still divided by the full
  // window, so it counts as padded with silence; empty input gives a mean of 0.
  if (power.size() <= window) {
    means.push_back(prefix.back() / static_cast<double>(window));
    return means;
  }
  for (size_t start = 0; start + window <= power.size(); start += hop)
    means.push_back((prefix[start + window] - prefix[start]) / static_cast<double>(window));
  return means;
}

}  // namespace

double ShortLoudness(const Pcm& pcm) {
  // At 44100 Hz: windows of 8820 frames every 441 frames.
  auto means = Windows(WeightedPower(pcm), static_cast<size_t>(0.2 * kRate), static_cast<size_t>(0.01 * kRate));
  return ToDb(*std::max_element(means.begin(), means.end()));
}

double WholeLoudness(const Pcm& pcm) {
  // Blocks of 17640 frames every 4410, a 75% overlap.
  auto blocks = Windows(WeightedPower(pcm), static_cast<size_t>(0.4 * kRate), static_cast<size_t>(0.1 * kRate));
  auto gatedMean = [&blocks](double gateDb) {
    double sum = 0;
    int n = 0;
    for (double b : blocks) {
      if (ToDb(b) <= gateDb) continue;
      sum += b;
      ++n;
    }
    return n ? sum / n : 0.0;
  };
  const double absolute = gatedMean(-70.0);
  // Two gates: blocks at or below -70 dB are left out, then those at or below 10 dB under the mean
  // of the rest; when no block passes, the mean is 0 and the result is ToDb's floor.
  return ToDb(gatedMean(ToDb(absolute) - 10.0));
}

void CutSubsonic(Pcm& pcm, bool loops) {
  constexpr double kCorner = 10.0;
  const size_t frames = pcm.Frames(), channels = static_cast<size_t>(pcm.channels);
  // Two seconds of the end settle the filter as the loop comes round (it forgets in tens of
  // milliseconds).
  const size_t lead = loops ? std::min(frames, static_cast<size_t>(2 * kRate)) : 0;
  for (size_t c = 0; c < channels; ++c) {
    Biquad filter = Subsonic(kCorner);
    // Priming runs the filter over the last lead frames and discards the output; with no loop,
    // lead is 0 and this loop does nothing.
    for (size_t i = frames - lead; i < frames; ++i) filter.Run(pcm.samples[i * channels + c]);
    for (size_t i = 0; i < frames; ++i) {
      float& v = pcm.samples[i * channels + c];
      v = static_cast<float>(filter.Run(v));
    }
  }
}

std::vector<double> Offsets(const Pcm& pcm) {
  const size_t frames = pcm.Frames(), channels = static_cast<size_t>(pcm.channels);
  std::vector<double> sums(channels, 0.0);
  for (size_t i = 0; i < frames; ++i)
    for (size_t c = 0; c < channels; ++c) sums[c] += pcm.samples[i * channels + c];
  // max with 1 keeps an empty signal at offsets of 0 instead of dividing by zero.
  for (double& s : sums) s /= static_cast<double>(std::max<size_t>(frames, 1));
  return sums;
}

float Peak(const Pcm& pcm) {
  float peak = 0;
  for (float v : pcm.samples) peak = std::max(peak, std::fabs(v));
  return peak;
}

void Scale(Pcm& pcm, double gain) {
  for (float& v : pcm.samples) v = static_cast<float>(v * gain);
}

void LimitPeaks(Pcm& pcm, float ceiling) {
  const size_t frames = pcm.Frames(), channels = static_cast<size_t>(pcm.channels);
  const long reach = 96;  // about 2 ms on either side
  std::vector<double> need(frames, 1.0);
  for (size_t i = 0; i < frames; ++i) {
    float peak = 0;
    for (size_t c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(pcm.samples[i * channels + c]));
    // The gain each frame needs, from its loudest channel, never below 0.5: with a ceiling of 0.9,
    // a peak of 1.2 needs 0.75, and a peak of 2.0 gets 0.5 and stays at 1.0.
    if (peak > ceiling) need[i] = std::max(0.5, static_cast<double>(ceiling / peak));
  }
  // The least gain within reach of each frame, then its average over the reach: smooth, and
  // never above what any frame within reach needs.
  auto window = [&](const std::vector<double>& in, bool least) {
    std::vector<double> out(frames);
    for (size_t i = 0; i < frames; ++i) {
      // Each window spans up to 96 frames on each side, 193 in all, clipped at the ends.
      size_t a = i > static_cast<size_t>(reach) ? i - reach : 0, b = std::min(frames, i + reach + 1);
      double v = least ? 1.0 : 0.0;
      for (size_t j = a; j < b; ++j) v = least ? std::min(v, in[j]) : v + in[j];
      out[i] = least ? v : v / static_cast<double>(b - a);
    }
    return out;
  };
  // When no frame is above the ceiling, the samples stay untouched.
  if (std::all_of(need.begin(), need.end(), [](double g) { return g >= 1.0; })) return;
  std::vector<double> gain = window(window(need, true), false);
  for (size_t i = 0; i < frames; ++i)
    for (size_t c = 0; c < channels; ++c) pcm.samples[i * channels + c] *= static_cast<float>(gain[i]);
}
