/*
 * Turns clock readings into a frame step. GetFPS turns the time since its last call into a rate,
 * and TFrameSync::Update turns that rate back into milliseconds. The main loop calls Update before
 * GetFPS, so each step comes from the previous frame's measurement.
 */
#include "framework/core/FrameSync.h"

#include "framework/platform/System.h"

std::shared_ptr<TFrameSync> gFrameSync;
std::shared_ptr<TFPSCounter> FPSCounter;
float GameTime = 0;

namespace {
int ClockMs() { return static_cast<int>(Millisecs()); }
}  // namespace

int TFrameSyncData::Count = 0;
float TFrameSyncData::summ = 0;

TFrameSyncData::TFrameSyncData() : time(ClockMs()) { ++Count; }

TFrameSyncData::~TFrameSyncData() {
  --Count;
  // Keeps summ equal to the sum of the live samples' values.
  summ -= value;
}

std::shared_ptr<TFrameSyncData> TFrameSyncData::Create(float v) {
  auto sample = std::make_shared<TFrameSyncData>();
  sample->value = v;
  summ += v;
  return sample;
}

TFrameSync::TFrameSync() : startTime(ClockMs()) {}

void TFrameSync::Init() { startTime = ClockMs(); }

void TFrameSync::Update() {
  if (!FPSCounter) return;
  step = static_cast<float>(67.0 / static_cast<double>(FPSCounter->fps) * 15.0);
  // Also catches an infinite or undefined step.
  if (!(step <= 1000)) step = 0;
}

TFPSCounter::TFPSCounter() : lastSecond(ClockMs()) {}

void TFPSCounter::GetFPS() {
  const int now = ClockMs();
  if (lastSecond + 1000 < now) {
    lastFPS = frames;
    frames = 0;
    lastSecond = ClockMs();
  }
  ++frames;
  // lastFrameTime still holds the clock from the end of the previous call, so this gives the frame
  // length before the clock is stored again below.
  lastFrameTime = static_cast<float>(static_cast<double>(now) - lastFrameTime);
  // A frame of 0 ms gives an infinite rate, and the next step becomes 0.
  fps = 1000.0f / lastFrameTime;
  lastFrameTime = static_cast<float>(ClockMs());
}

void TFPSCounter::ResetAfterPause() {
  lastFrameTime = static_cast<float>(ClockMs());
  lastSecond = ClockMs();
  lastFPS = 85;
}
