#pragma once
// The game's sprite: one animation instance of an image resource plus what the game draws
// it with (opacity, uniform scale, flags) and an animation clock of its own, advanced by the
// owner's Update, so each sprite can be paused, restarted or randomised on its own.
#include <memory>
#include <string>

#include "framework/core/Values.h"
#include "framework/gfx/AnimImage.h"
#include "framework/res/ResManager.h"

class CImage;
using CImagePtr = std::shared_ptr<CImage>;

class CImage {
 public:
  enum {
    // Draw shows frame 0 instead of the frame the clock selects; a finished once run sets it.
    FLAG_HOLD = 4,
    // The image's handle goes to its centre before a DrawFrame. The handle belongs to the
    // image resource, so every later draw of that image, by anyone, is centred too.
    FLAG_CENTRED = 16,
  };

  CImage();
  virtual ~CImage();

  int playOnce = 0;  // 1 while a PlayAnimationOnce run is in progress
  TAnimImagePtr anim = std::make_shared<TAnimImage>();  // may be null
  TVector2Ptr pos = Vector2(0, 0);  // kept for the owner; drawing does not use it
  int alpha = 255;
  float time = 0;  // animation clock, ms
  int flags = 0;
  TVector2Ptr dimensions = Vector2(0, 0);  // frame size times scale, rounded down
  float scale = 1.0f;
  TVector2Ptr size;  // null until SetSize; plays no part in drawing
  std::string imageId = "Unknown ID";

  // Where SetImageString looks images up; start-up sets it to the framework's manager.
  static TResManagerPtr m_ResMan;

  // A new sprite sharing the source's animation instance, position and size objects, with
  // its alpha, flags, scale, clock and image id; not in a once run. Null for null.
  static CImagePtr Copy(const CImagePtr& source);
  virtual void Draw(int x, int y);
  virtual void SetScale2(float s);
  virtual void DrawFrame(int x, int y, int frame);
  // Rotated by `angle` degrees, without the sprite's scale or centring; at angle 0 it draws
  // frame 0 with the drawing state in force. The last two arguments have no effect.
  virtual void DrawRotated(int x, int y, int angle, int unused1 = -1, int unused2 = -1);
  virtual void Update(float delta);
  virtual void PlayAnimationOnce();
  virtual int IsAnimatingOnce();
  virtual void ResetTime();
  virtual void RandomizeTime();
  virtual void SetTime(int t);
  virtual void SetPos(int x, int y);
  virtual void SetX(int x);
  virtual void SetY(int y);
  virtual TVector2Ptr GetPos();
  virtual void SetImageString(const std::string& id);
  virtual void SetImage(const TAnimImagePtr& image);
  virtual void SetScal(float s);
  virtual float GetScale();
  virtual void SetAlpha_(int a);
  virtual int GetAlpha();
  virtual void SetSize(int w, int h);
  virtual TVector2Ptr GetSize();
  virtual void SetFlags(int bits);
  virtual int GetFlags();
  virtual void AddFlags(int bits);
  // Toggles the bits (exclusive or): owners flip the hold on and off with it.
  virtual void RemFlags(int bits);
  virtual int GetCurrentFrame();
  virtual int GetFrameNumber();
  virtual TVector2Ptr GetDimensions();
  virtual TImagePtr GetImage();
  virtual std::string GetImageId();
  virtual int GetTypeID();
  virtual void UpdateDimensions();

 private:
  // The frame Draw shows: the clock's frame of an animated strip unless held, else 0.
  int SelectedFrame() const;
};
