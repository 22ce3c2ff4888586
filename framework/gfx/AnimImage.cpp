/*
 * Makes playing instances over loaded image and strip resources and advances them. Load2 copies a
 * resource's image, frames, speed, mode and delay list into a new instance and sums its cycle.
 * Update then steps at most one frame once GameTime passes lastTime plus that frame's delay, and
 * Draw runs Update first. GetCel maps any time to a frame from totalTime alone, without touching
 * the instance's state.
 */
#include "framework/gfx/AnimImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/core/FrameSync.h"
#include "framework/core/NumberScan.h"
#include "framework/core/StringFields.h"
#include "framework/platform/System.h"
#include "framework/res/ResManager.h"

namespace {

int GameTimeMs() { return static_cast<int>(GameTime); }

}  // namespace

TAnimImage::TAnimImage() : lastTime(GameTimeMs()) {}

TAnimImagePtr TAnimImage::Load2(const std::string& id, int speed) {
  if (id.empty() || !ResManager) return nullptr;
  auto anim = std::make_shared<TAnimImage>();
  anim->id = id;
  TResPtr res = ResManager->GetRes(id);
  // An Image resource gives a still instance: frames and speed stay 0 and animated stays 0, so
  // GetAnimCel returns 0 for it.
  if (auto still = std::dynamic_pointer_cast<TResImage>(res)) {
    anim->isStatic = 1;
    anim->image = still->Image();
    if (anim->image) {
      anim->width = ImageWidth(anim->image);
      anim->height = ImageHeight(anim->image);
    }
    return anim;
  }
  auto strip = std::dynamic_pointer_cast<TResAnimImage>(ResManager->GetRes(id));
  if (!strip) return nullptr;
  anim->image = strip->Image();
  anim->frames = strip->frames;
  anim->speed = speed == -1 ? strip->animSpeed : speed;
  anim->width = strip->width;
  anim->height = strip->height;
  anim->mode = strip->animMode;
  // The delay text is a comma list read through the 1-based GetParam; for example "100,200,150"
  // gives delays {100, 200, 150}.
  if (!strip->perFrameDelay.empty()) {
    anim->hasDelays = 1;
    const int count = CountParam(strip->perFrameDelay, ",");
    for (int i = 1; i <= count; ++i)
      anim->delays.push_back(ScanInt(GetParam(i, strip->perFrameDelay, ",")));
  }
  anim->totalTime = anim->GetTotalAnimTime();
  anim->animated = 1;
  return anim;
}

int TAnimImage::Delay(std::int64_t index) const {
  if (!hasDelays) return speed;
  // A list shorter than the frames: the frames without an entry last the strip's speed.
  if (index < 0 || index >= static_cast<std::int64_t>(delays.size())) return speed;
  return delays[static_cast<std::size_t>(index)];
}

int TAnimImage::GetTotalAnimTime() {
  // Pingpong plays each frame twice per cycle. Example: 4 frames, pingpong, speed 50, delays {100,
  // 200, 150}: the cycle is 8, the three listed entries add 450 and the other five add 50 each,
  // for a total of 700.
  const std::int64_t cycle = (mode == MODE_PINGPONG ? 2 : 1) * static_cast<std::int64_t>(frames);
  std::int64_t total = 0;
  if (!hasDelays) {
    total = speed * cycle;
  } else {
    const std::int64_t listed = std::min<std::int64_t>(cycle, delays.size());
    for (std::int64_t i = 0; i < listed; ++i) total += delays[static_cast<std::size_t>(i)];
    if (cycle > listed) total += speed * (cycle - listed);
  }
  // Absurd manifest numbers stop at the ends of the range instead of wrapping.
  return static_cast<int>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
}

void TAnimImage::ResetTime() {
  frame = 0;
  lastTime = GameTimeMs();
}

void TAnimImage::RandomizeTime() {
  const int total = GetTotalAnimTime();
  // Moving lastTime ahead by up to one cycle delays the next step, so instances started together
  // fall out of step.
  const std::int64_t later = static_cast<std::int64_t>(lastTime) + Rand(0, total > 0 ? total : 0);
  lastTime = static_cast<int>(std::min<std::int64_t>(later, INT32_MAX));
}

int TAnimImage::GetAnimCel(int time) { return animated ? GetCel(time) : 0; }

void TAnimImage::SetScale_(float s) { scale = s; }

int TAnimImage::GetCel(int time) {
  if (totalTime <= 0) return 0;  // nothing to spread the frames over
  if (mode == MODE_ONCE && time >= totalTime) return frames - 1;
  // Example: totalTime 400 over 4 frames at time 450: r is 50, and 50 / 401 * 4 = 0.49 gives frame
  // 0; time 399 gives 3.98, which is frame 3.
  const int r = time % totalTime;
  // totalTime + 1: no time of the cycle reaches frame `frames`.
  return static_cast<int>(
      std::floor(static_cast<double>(r) / (static_cast<double>(totalTime) + 1.0) * frames));
}

int TAnimImage::CheckComplete() { return frame >= frames - 1 ? 1 : 0; }

int TAnimImage::GetFrame() {
  Update();
  return frame;
}

void TAnimImage::Update() {
  // A ONCE instance found on its last frame is stopped, and ResetTime puts frame back to 0 and
  // lastTime to now, where it then stays.
  if (mode == MODE_ONCE && frame == frames - 1) {
    stopped = 1;
    ResetTime();
  }
  if (mode == MODE_LOOP || mode == MODE_ONCE) direction = 1;
  else if (mode == MODE_BACK) direction = -1;

  // The backward pass of pingpong reads the second half of the list.
  const int delay = mode == MODE_PINGPONG && direction == -1
                        ? Delay(2 * static_cast<std::int64_t>(frames) - frame - 1)
                        : Delay(frame);
  const float due = static_cast<float>(static_cast<std::int64_t>(lastTime) + delay);
  // There is at most one step per call however late the call is, and the next delay counts from
  // the moment of the step, not from when it was due.
  if (GameTime > due && !stopped) {
    frame += direction;
    // Pingpong turns at each end by pinning the frame there, so an end frame lasts a second delay;
    // with 4 frames, 3 goes to 4, is pinned back to 3, and direction becomes -1.
    if (mode == MODE_PINGPONG && frame >= frames) {
      frame = frames - 1;
      direction = -1;
    }
    if (mode == MODE_BACK && frame < 0) {
      frame = frames - 1;
      stopped = 1;
    }
    if (mode == MODE_PINGPONG && frame < 0) {
      frame = 0;
      direction = 1;
    }
    lastTime = GameTimeMs();
  }
  // This wraps LOOP and ONCE past the end and keeps a still instance, which has frames 0, on frame
  // 0.
  if (frame >= frames) frame = 0;
}

void TAnimImage::Draw(int x, int y) {
  Update();
  if (isStatic) frame = 0;
  if (scale > -1.0f) SetScale(scale, scale);
  if (image) DrawImage(image, static_cast<float>(x), static_cast<float>(y), frame);
  // Back to 1, not to the scale before the call.
  if (scale > -1.0f) SetScale(1.0f, 1.0f);
}

float TAnimImage::GetWidth() {
  return scale > -1.0f ? static_cast<float>(width) * scale : static_cast<float>(width);
}

float TAnimImage::GetHeight() {
  return scale > -1.0f ? static_cast<float>(height) * scale : static_cast<float>(height);
}

void DrawAnimImage(const TAnimImagePtr& anim, int x, int y) {
  if (anim) anim->Draw(x, y);
}

void MirrorImage(const TAnimImagePtr& anim) {
  if (!anim || !ResManager) return;
  // When not yet mirrored, this looks for the strip id + "_MIRROR"; when already mirrored, it
  // looks for the plain id to get the original strip back.
  TResPtr res = ResManager->GetRes(anim->mirrored == 0 ? anim->id + "_MIRROR" : anim->id);
  auto strip = std::dynamic_pointer_cast<TResAnimImage>(res);
  if (strip && strip->Image()) {
    anim->image = strip->Image();
  } else if (anim->image) {
    const int count = anim->isStatic ? 1 : anim->frames;
    anim->image = MirrorImage2(anim->image, ImageWidth(anim->image), ImageHeight(anim->image),
                               count);
  }
  anim->mirrored = anim->mirrored == 0 ? 1 : 0;
}
