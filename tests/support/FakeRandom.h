#pragma once
// Random numbers a test controls: scripted answers first, then a fixed-seed sequence.
// Installs itself; the generator it replaced is back once it goes.
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "framework/platform/System.h"

class FakeRandom : public IRandom {
 public:
  explicit FakeRandom(std::uint32_t seed = 1);
  ~FakeRandom() override;
  FakeRandom(const FakeRandom&) = delete;
  FakeRandom& operator=(const FakeRandom&) = delete;

  void Seed(std::uint32_t seed) override { engine_.seed(seed); }
  // The next scripted integer, as given (not fitted into the range); else a seeded draw.
  int Rand(int low, int high) override;
  // The next scripted float, as given; else a seeded draw.
  double Rnd(double low, double high) override;

  // Queues answers for the next calls, in order.
  void ScriptInts(const std::vector<int>& values) { ints_.insert(ints_.end(), values.begin(), values.end()); }
  void ScriptFloats(const std::vector<double>& values) {
    floats_.insert(floats_.end(), values.begin(), values.end());
  }
  bool ScriptUsedUp() const { return ints_.empty() && floats_.empty(); }

  struct Call {
    bool integer;
    double low, high;
  };
  std::vector<Call> calls;  // every question asked, in order

 private:
  std::mt19937 engine_;
  std::deque<int> ints_;
  std::deque<double> floats_;
  IRandom* previous_;
};
