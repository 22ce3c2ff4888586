#include "support/FakeClock.h"

FakeClock::FakeClock(std::int64_t start) : now_(start) { SetClock(this); }

FakeClock::~FakeClock() { SetClock(nullptr); }

void FakeClock::Delay(int ms) {
  if (ms <= 0) return;
  now_ += ms;
  delayed += ms;
}
