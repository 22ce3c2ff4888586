/*
 * Installs itself over the current clock and restores that clock on destruction. Delay moves time
 * forward without sleeping.
 */
#include "support/FakeClock.h"

FakeClock::FakeClock(std::int64_t start) : now_(start), previous_(&Clock()) { SetClock(this); }

FakeClock::~FakeClock() { SetClock(previous_); }

void FakeClock::Delay(int ms) {
  if (ms <= 0) return;
  now_ += ms;
  delayed += ms;
}
