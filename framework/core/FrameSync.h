#pragma once
// Frame timing: the frame step handed to every Update is 1.005 times the measured length
// of the frame before the current one, in milliseconds (67 / fps x 15). A frame of 996 ms
// or more, or of no measurable length, gives a step of 0 instead of a jump.
#include <memory>
#include <vector>

// A timed sample; nothing in the game creates one.
class TFrameSyncData {
 public:
  TFrameSyncData();
  virtual ~TFrameSyncData();
  TFrameSyncData(const TFrameSyncData&) = delete;
  TFrameSyncData& operator=(const TFrameSyncData&) = delete;

  float value = 0;
  int time = 0;  // clock milliseconds at creation

  static int Count;    // live samples
  static float summ;   // sum of their values
  static std::shared_ptr<TFrameSyncData> Create(float value);
};

class TFrameSync {
 public:
  TFrameSync();
  virtual ~TFrameSync() = default;

  float step = 0;  // the frame step in milliseconds
  std::vector<std::shared_ptr<TFrameSyncData>> dataList;
  int dataCount = 0;
  int dataSpan = 5000;
  int dataLimit = 200;
  int startTime = 0;

  virtual void Init();
  // The step from the fps that FPSCounter measured in the previous frame.
  virtual void Update();
};

class TFPSCounter {
 public:
  TFPSCounter();
  virtual ~TFPSCounter() = default;

  int lastSecond = 0;        // start of the current one-second counting window
  float fps = 75;            // 1000 / the last frame's length
  int frames = 0;            // frames in the current window
  int lastFPS = 0;           // frames of the last complete window
  float lastFrameTime = 0;   // clock at the end of the last measurement

  // Measures this frame.
  virtual void GetFPS();
  // After a long pause (a modal wait, a level load): the next frame is measured from now,
  // so the pause never becomes one huge step.
  void ResetAfterPause();
};

extern std::shared_ptr<TFrameSync> gFrameSync;
extern std::shared_ptr<TFPSCounter> FPSCounter;
// Clock milliseconds at the start of the current frame.
extern float GameTime;
