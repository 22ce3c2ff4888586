/*
 * Every draw is logged, then answered from its script queue while one is left, else from the
 * seeded Mersenne Twister.
 */
#include "support/FakeRandom.h"

#include <utility>

FakeRandom::FakeRandom(std::uint32_t seed) : engine_(seed), previous_(&Random()) {
  SetRandom(this);
}

FakeRandom::~FakeRandom() { SetRandom(previous_); }

int FakeRandom::Rand(int low, int high) {
  calls.push_back({true, static_cast<double>(low), static_cast<double>(high)});
  if (!ints_.empty()) {
    int value = ints_.front();
    ints_.pop_front();
    return value;
  }
  // A reversed range is swapped because uniform_int_distribution needs low <= high.
  if (high < low) std::swap(low, high);
  return std::uniform_int_distribution<int>(low, high)(engine_);
}

double FakeRandom::Rnd(double low, double high) {
  calls.push_back({false, low, high});
  if (!floats_.empty()) {
    double value = floats_.front();
    floats_.pop_front();
    return value;
  }
  double r = low + (high - low) * std::generate_canonical<double, 53>(engine_);
  // generate_canonical can round up to exactly 1, which gives high. That case is folded to low so
  // results stay in [low, high).
  return r == high ? low : r;
}
