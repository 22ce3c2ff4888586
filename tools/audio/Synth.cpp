/*
 * Renders effect recipe layers into a mono float buffer at 44100 Hz. ParseLayer splits one text
 * line into a kind and a key=value map. RenderLayer wraps that map in Params, reads the start
 * offset, seeds a Noise and hands off to Tone or NoiseLayer, which add their samples into the
 * buffer and grow it when needed. Every setting is read through Params, which records the key, so
 * CheckAllUsed can reject any key the chosen generator never asked for. The only randomness is the
 * seeded xorshift Noise.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {

constexpr double kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

struct Noise {
  std::uint32_t state;
  explicit Noise(unsigned seed) : state(seed * 2654435761u + 1) {}
  double Next() {  // -1..1
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // state runs 0..2^32-1, so dividing by 2^31 gives 0..<2, and subtracting 1 gives -1..<1.
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  }
};

// RBJ cookbook filters; coefficients can change while running (for sweeps).
struct Filter {
  // The defaults pass input straight through (b0=1) until Set is called; x1/x2 and y1/y2 hold the
  // last two inputs and outputs.
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  void Set(const std::string& type, double f, double q) {
    // Limits the frequency to 20 Hz .. 19845 Hz (0.45 of the rate).
    f = std::clamp(f, 20.0, kRate * 0.45);
    const double w = 2 * kPi * f / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    double n0, n1, n2;
    if (type == "lp") {
      n0 = (1 - c) / 2, n1 = 1 - c, n2 = (1 - c) / 2;
    } else if (type == "hp") {
      n0 = (1 + c) / 2, n1 = -(1 + c), n2 = (1 + c) / 2;
    } else {  // band pass, 0 dB at the centre
      n0 = alpha, n1 = 0, n2 = -alpha;
    }
    // All coefficients are divided by a0 here, so Run needs no division.
    const double a0 = 1 + alpha;
    b0 = n0 / a0, b1 = n1 / a0, b2 = n2 / a0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
  }
  double Run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The history survives later Set calls, so a sweep changes the filter without resetting its
    // state.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

class Params {
 public:
  explicit Params(const SynthLayer& layer) : layer_(layer) {}
  // The key is marked used even when absent, so the default counts as a read; std::stod throws on
  // text that is not a number.
  double Num(const std::string& key, double def) {
    used_.insert(key);
    auto it = layer_.params.find(key);
    return it == layer_.params.end() ? def : std::stod(it->second);
  }
  std::string Str(const std::string& key, const std::string& def) {
    used_.insert(key);
    auto it = layer_.params.find(key);
    return it == layer_.params.end() ? def : it->second;
  }
  bool Has(const std::string& key) const { return layer_.params.count(key) > 0; }
  void CheckAllUsed() const {
    for (const auto& [key, value] : layer_.params)
      if (!used_.count(key)) throw std::runtime_error(layer_.kind + " has no setting " + key);
  }

 private:
  const SynthLayer& layer_;
  std::set<std::string> used_;
};

// Attack ramp, exponential decay (if any) and a fade over the last `release` seconds.
struct Envelope {
  double attack, decay, release, length;
  double At(double t) const {
    // Outside [0, length) the gain is zero.
    if (t < 0 || t >= length) return 0;
    double g = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    if (decay > 0) g *= std::exp(-t / decay);
    // The end fade is at least min(5 ms, 20% of length): with len=0.1 and release=0 it is 0.005 s;
    // with len=0.01 it is 0.002 s.
    const double fade = std::max(release, std::min(0.005, length * 0.2));
    if (length - t < fade) g *= (length - t) / fade;
    return g;
  }
};

// Frequency glide from f to f2, exponential over `glide` seconds.
double Glide(double f, double f2, double glide, double t) {
  if (f2 <= 0 || glide <= 0) return f;
  // For example f=140, f2=80, glide=0.2 gives 140*(80/140)^0.5 ≈ 105.8 Hz at t=0.1, then holds 80
  // Hz from t=0.2.
  return f * std::pow(f2 / f, std::min(1.0, t / glide));
}

double Wave(const std::string& wave, double phase) {
  double p = phase - std::floor(phase);
  if (wave == "sine") return std::sin(2 * kPi * p);
  if (wave == "tri") return 1 - 4 * std::fabs(p - 0.5);
  if (wave == "square") return p < 0.5 ? 0.8 : -0.8;
  if (wave == "saw") return 2 * p - 1;
  throw std::runtime_error("unknown wave " + wave);
}

struct Partial {
  double ratio, amp;
};

// "1:1,2.76:0.3" gives {1,1},{2.76,0.3}; an item without a colon gets amplitude 1.
std::vector<Partial> Partials(const std::string& text) {
  std::vector<Partial> out;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');) {
    auto colon = item.find(':');
    out.push_back({std::stod(item.substr(0, colon)),
                   colon == std::string::npos ? 1.0 : std::stod(item.substr(colon + 1))});
  }
  return out;
}

void Tone(Params& p, std::vector<float>& out, size_t start, Noise& noise) {
  const double len = p.Num("len", 0.1), gain = p.Num("gain", 1.0);
  const Envelope env{p.Num("attack", 0.002), p.Num("decay", 0), p.Num("release", 0), len};
  const double f = p.Num("f", 440), f2 = p.Num("f2", 0), glide = p.Num("glide", len);
  const double vib = p.Num("vib", 0), vibRate = p.Num("vibrate", 6);
  const std::string wave = p.Str("wave", "sine");
  const std::vector<Partial> partials = Partials(p.Str("harm", "1:1"));
  const double trem = p.Num("trem", 0), tremRate = p.Num("tremrate", 8);
  const double jitter = p.Num("jitter", 0);
  // The count is truncated: len=0.1 gives 4410 samples.
  const size_t n = static_cast<size_t>(len * kRate);
  std::vector<double> phases(partials.size(), 0.0);
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  double wobble = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // A new random pitch offset of up to ±jitter semitones every 256 samples (about 5.8 ms), held
    // in between.
    if (jitter > 0 && i % 256 == 0) wobble = jitter * noise.Next();
    double freq = Glide(f, f2, glide, t) * std::pow(2.0, (vib * std::sin(2 * kPi * vibRate * t) + wobble) / 12.0);
    double v = 0;
    for (size_t k = 0; k < partials.size(); ++k) {
      // Each partial accumulates its own phase, so glides and vibrato change pitch without phase
      // jumps.
      phases[k] += freq * partials[k].ratio / kRate;
      // Higher partials of struck things die sooner.
      double fall = env.decay > 0 ? std::exp(-t * (std::sqrt(partials[k].ratio) - 1) / env.decay) : 1.0;
      v += partials[k].amp * fall * Wave(wave, phases[k]);
    }
    // The gain swings between 1 and 1-trem.
    double tr = trem > 0 ? 1 - trem * 0.5 * (1 + std::sin(2 * kPi * tremRate * t)) : 1.0;
    out[start + i] += static_cast<float>(gain * env.At(t) * tr * v);
  }
}

void NoiseLayer(Params& p, std::vector<float>& out, size_t start, Noise& noise, bool crackle) {
  const double len = p.Num("len", 0.2), gain = p.Num("gain", 1.0);
  const Envelope env{p.Num("attack", 0.002), p.Num("decay", 0), p.Num("release", 0), len};
  // bp wins over lp, and lp over hp. Only the winner is read, so a layer naming two of them throws
  // in CheckAllUsed.
  const std::string type = p.Has("bp") ? "bp" : p.Has("lp") ? "lp" : p.Has("hp") ? "hp" : "";
  const double f = type.empty() ? 0 : p.Num(type, 1000), f2 = p.Num("f2", 0);
  const double q = p.Num("q", 0.707), glide = p.Num("glide", len);
  const double wobble = p.Num("wobble", 0), wobbleRate = p.Num("wobblerate", 0.3);
  // For hp layers "cut" is never read, so giving it there throws in CheckAllUsed.
  const double hp = type == "hp" ? 0 : p.Num("cut", 0);
  const double rate = crackle ? p.Num("rate", 30) : 0, pop = crackle ? p.Num("pop", 0.004) : 0;
  const size_t n = static_cast<size_t>(len * kRate);
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  Filter filter, lowCut;
  if (hp > 0) lowCut.Set("hp", hp, 0.707);
  double popLeft = 0, popGain = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Coefficients are recomputed only every 32 samples, which is enough for sweeps and wobble.
    if (!type.empty() && i % 32 == 0) {
      double centre = Glide(f, f2, glide, t);
      if (wobble > 0) centre *= std::pow(2.0, wobble * std::sin(2 * kPi * wobbleRate * t + 1.3 * std::sin(2 * kPi * wobbleRate * 0.37 * t)));
      filter.Set(type, centre, q);
    }
    double v = noise.Next();
    if (crackle) {  // sparse pops, each a tiny burst
      // Each sample starts a pop with probability rate/44100, so rate=30 gives about 30 pops a
      // second.
      if (popLeft <= 0 && (noise.Next() + 1) * 0.5 < rate / kRate) {
        // A pop lasts between 0.5 and 1.0 times `pop` seconds.
        popLeft = pop * (0.5 + (noise.Next() + 1) * 0.5);
        popGain = 0.4 + 0.6 * (noise.Next() + 1) * 0.5;
      }
      v = popLeft > 0 ? v * popGain : 0;
      popLeft -= 1 / kRate;
    }
    if (!type.empty()) v = filter.Run(v);
    if (hp > 0) v = lowCut.Run(v);
    out[start + i] += static_cast<float>(gain * env.At(t) * v);
  }
}

}  // namespace

SynthLayer ParseLayer(const std::string& line) {
  std::istringstream in(line);
  SynthLayer layer;
  in >> layer.kind;
  if (layer.kind != "tone" && layer.kind != "noise" && layer.kind != "crackle")
    throw std::runtime_error("unknown layer " + layer.kind);
  for (std::string w; in >> w;) {
    auto eq = w.find('=');
    if (eq == std::string::npos) throw std::runtime_error("setting without '=': " + w);
    // If a key appears twice, the later value wins.
    layer.params[w.substr(0, eq)] = w.substr(eq + 1);
  }
  return layer;
}

void RenderLayer(const SynthLayer& layer, unsigned seed, std::vector<float>& out) {
  Params p(layer);
  // The start is converted to samples: at=0.08 gives 3528.
  const size_t start = static_cast<size_t>(p.Num("at", 0) * kRate);
  Noise noise(seed);
  if (layer.kind == "tone") Tone(p, out, start, noise);
  else NoiseLayer(p, out, start, noise, layer.kind == "crackle");
  // The check runs after rendering, so when an unknown key throws, `out` has already been changed.
  p.CheckAllUsed();
}
