#pragma once
// One playing instance of an image or animation-strip resource: its own frame, timing,
// play mode, direction, scale and mirroring over an image it shares with the resource.
// It steps against the frame clock GameTime, or answers which frame belongs to a time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/Graphics.h"

class TAnimImage;
using TAnimImagePtr = std::shared_ptr<TAnimImage>;

class TAnimImage {
 public:
  enum { MODE_UNKNOWN = 0, MODE_LOOP = 1, MODE_ONCE = 2, MODE_PINGPONG = 3, MODE_BACK = 4 };

  TAnimImage();  // lastTime = GameTime
  virtual ~TAnimImage() = default;

  int frame = 0;
  int frames = 0;      // 0 for a still image
  int lastTime = 0;    // GameTime of the last step or reset
  int speed = 0;       // ms per frame without per-frame delays
  int width = 0, height = 0;
  TImagePtr image;
  int stopped = 0;     // nonzero: Update makes no more steps
  std::string id;      // as given to Load2
  int mode = MODE_LOOP;
  int direction = 1;
  float scale = -1.0f;  // -1 and below: not scaled
  std::vector<int> delays;  // per-frame delays as listed (ms)
  int hasDelays = 0;
  int mirrored = 0;
  int isStatic = 0;    // an Image resource: always frame 0
  int animated = 0;    // an AnimImage resource
  int totalTime = 0;   // one play cycle (ms)

  // A new instance over the loaded resource `id`; `speed` -1 takes the resource's own.
  // Null for an empty id or one with no loaded Image or AnimImage record.
  static TAnimImagePtr Load2(const std::string& id, int speed);

  virtual void ResetTime();
  // Holds the current frame for a random part of one more cycle.
  virtual void RandomizeTime();
  // 0 for an instance that does not animate, else GetCel(time).
  virtual int GetAnimCel(int time);
  virtual void SetScale_(float scale);
  // The frame at `time` of the caller's clock; stateless. 0 without a total time.
  virtual int GetCel(int time);
  virtual int GetTotalAnimTime();
  virtual int CheckComplete();
  virtual int GetFrame();  // Update, then the frame
  // At most one frame step against GameTime.
  virtual void Update();
  // Update, then draw the frame at (x, y) with the drawing state (and the own scale).
  virtual void Draw(int x, int y);
  virtual float GetWidth();
  virtual float GetHeight();

 private:
  // The delay of list entry `index`; an entry the list does not have counts as the speed.
  int Delay(std::int64_t index) const;
};

void DrawAnimImage(const TAnimImagePtr& anim, int x, int y);
// Toggles left-right mirroring: the resource id + "_MIRROR" when it is a loaded strip,
// else a flipped copy of every frame.
void MirrorImage(const TAnimImagePtr& anim);
