#pragma once
// A clock that stands still until the test moves it. Installs itself; the clock it
// replaced (normally the default one) is back once it goes.
#include <cstdint>

#include "framework/platform/System.h"

class FakeClock : public IClock {
 public:
  explicit FakeClock(std::int64_t start = 0);
  ~FakeClock() override;
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  std::int64_t Millisecs() override { return now_; }
  void Delay(int ms) override;  // advances instead of sleeping

  void Set(std::int64_t ms) { now_ = ms; }
  void Advance(std::int64_t ms) { now_ += ms; }
  std::int64_t delayed = 0;  // total of all Delay calls

 private:
  std::int64_t now_;
  IClock* previous_;
};
