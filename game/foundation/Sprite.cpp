/*
 * Implements the sprite's clock and drawing. Update advances the clock and, for a once-mode strip
 * or a PlayAnimationOnce run, resets it at the end and sets the hold. SelectedFrame turns the
 * clock into a frame through the animation's GetAnimCel unless the sprite is held. DrawFrame
 * applies alpha, scale and centring inside a pushed graphics state. Setters that change the
 * animation or the scale recompute the cached dimensions.
 */
#include "game/foundation/Sprite.h"

#include <algorithm>
#include <cmath>

#include "framework/gfx/GraphicsState.h"
#include "framework/platform/System.h"

// Null until start-up assigns it; while it is null, SetImageString changes only the id.
TResManagerPtr CImage::m_ResMan;

CImage::CImage() { UpdateDimensions(); }

CImage::~CImage() { anim.reset(); }

CImagePtr CImage::Copy(const CImagePtr& source) {
  if (!source) return nullptr;
  auto copy = std::make_shared<CImage>();
  // dimensions is not copied. It keeps what the copy's constructor computed for its own default
  // animation at scale 1 until GetDimensions or a setter recomputes it.
  copy->anim = source->anim;
  copy->pos = source->pos;
  copy->alpha = source->alpha;
  copy->flags = source->flags;
  copy->scale = source->scale;
  copy->size = source->size;
  copy->time = source->time;
  copy->imageId = source->imageId;
  return copy;
}

int CImage::SelectedFrame() const {
  // Only a strip marked animated == 1 follows the clock. The fractional milliseconds are dropped
  // before GetAnimCel maps the time to a cel.
  if (!anim || anim->animated != 1 || (flags & FLAG_HOLD)) return 0;
  return anim->GetAnimCel(TruncInt(time));
}

void CImage::Draw(int x, int y) {
  if (!anim) return;
  DrawFrame(x, y, SelectedFrame());
}

void CImage::SetScale2(float s) { SetScal(s); }

void CImage::DrawFrame(int x, int y, int frame) {
  // At alpha 0 nothing is drawn and the graphics state is not touched.
  if (alpha == 0 || !anim) return;
  PushGraphicsState();
  // At full opacity and scale 1 the caller's alpha and scale stay in force.
  if (alpha != 255) SetAlpha(static_cast<float>(alpha) / 255.0f);
  if (scale != 1.0f) SetScale(scale, scale);
  if (flags & FLAG_CENTRED) MidHandleImage(anim->image);
  DrawImage(anim->image, static_cast<float>(x), static_cast<float>(y), frame);
  PopGraphicsState();
}

void CImage::DrawRotated(int x, int y, int angle, int, int) {
  if (!anim) return;
  if (angle == 0) {
    DrawImage(anim->image, static_cast<float>(x), static_cast<float>(y), 0);
    return;
  }
  // The alpha is saved and restored by hand instead of pushing the state. Afterwards the rotation
  // goes back to 0, not to the value it had before.
  const float alphaBefore = ::GetAlpha();
  if (alpha != 255) SetAlpha(static_cast<float>(alpha) / 255.0f);
  const int frame = SelectedFrame();
  SetRotation(static_cast<float>(angle));
  DrawImage(anim->image, static_cast<float>(x), static_cast<float>(y), frame);
  SetRotation(0);
  SetAlpha(alphaBefore);
}

void CImage::Update(float delta) {
  time += delta;
  // Either condition ends the run at totalTime. For example, with totalTime 500, time 480 and
  // delta 30 the clock reaches 510, so it goes back to 0 and frame 0 is held. A looping strip
  // keeps counting past totalTime.
  if (anim && (anim->mode == TAnimImage::MODE_ONCE || playOnce == 1) &&
      time >= static_cast<float>(anim->totalTime)) {
    ResetTime();
    AddFlags(FLAG_HOLD);
    playOnce = 0;
  }
}

void CImage::PlayAnimationOnce() {
  playOnce = 1;
  // The clock restarts from 0, so the run lasts the animation's whole totalTime.
  ResetTime();
  RemFlags(FLAG_HOLD);
}

int CImage::IsAnimatingOnce() { return playOnce; }

void CImage::ResetTime() { time = 0; }

void CImage::RandomizeTime() {
  if (!anim) return;
  // A start anywhere within one cycle, so sprites of the same strip that were started together
  // show different frames.
  time = static_cast<float>(Rnd(0.0, 1.0) * anim->totalTime);
}

void CImage::SetTime(int t) { time = static_cast<float>(t); }

void CImage::SetPos(int x, int y) {
  // pos is shared with copies made by Copy, so this moves them as well.
  pos->x = static_cast<float>(x);
  pos->y = static_cast<float>(y);
}

void CImage::SetX(int x) { pos->x = static_cast<float>(x); }

void CImage::SetY(int y) { pos->y = static_cast<float>(y); }

TVector2Ptr CImage::GetPos() { return pos; }

void CImage::SetImageString(const std::string& id) {
  // Only the picture changes: the instance keeps its frame count and frame size.
  if (anim && m_ResMan) anim->image = m_ResMan->GetImage(id);
  imageId = id;
  UpdateDimensions();
}

void CImage::SetImage(const TAnimImagePtr& image) {
  anim = image;
  // A sprite given an animation directly gets this fixed id, so GetImageId cannot name its
  // resource.
  imageId = "UNKNOWN ID";
  UpdateDimensions();
}

void CImage::SetScal(float s) {
  // An unchanged scale skips the recompute.
  if (s == scale) return;
  scale = s;
  UpdateDimensions();
}

float CImage::GetScale() { return scale; }

// Out-of-range values are clamped: 300 becomes 255 and -5 becomes 0.
void CImage::SetAlpha_(int a) { alpha = std::clamp(a, 0, 255); }

int CImage::GetAlpha() { return alpha; }

void CImage::SetSize(int w, int h) {
  if (!size) size = Vector2(0, 0);
  size->x = static_cast<float>(w);
  size->y = static_cast<float>(h);
}

TVector2Ptr CImage::GetSize() { return size; }

void CImage::SetFlags(int bits) { flags = bits; }

int CImage::GetFlags() { return flags; }

void CImage::AddFlags(int bits) { flags |= bits; }

void CImage::RemFlags(int bits) { flags ^= bits; }

int CImage::GetCurrentFrame() {
  if (!anim) return -1;
  // A once-mode strip whose clock stands at or past its end reports its last frame, for example 7
  // of 8. This is seen when the clock was set there, as by SetTime, with no Update since.
  if (anim->mode == TAnimImage::MODE_ONCE && TruncInt(time) >= anim->totalTime)
    return anim->frames - 1;
  return SelectedFrame();
}

int CImage::GetFrameNumber() { return anim ? anim->frames : 0; }

TVector2Ptr CImage::GetDimensions() {
  UpdateDimensions();
  return dimensions;
}

TImagePtr CImage::GetImage() { return anim ? anim->image : nullptr; }

std::string CImage::GetImageId() { return imageId; }

int CImage::GetTypeID() { return 9999; }

void CImage::UpdateDimensions() {
  // Without an animation the dimensions are 1 by 1, never 0.
  if (!anim) {
    dimensions->x = 1;
    dimensions->y = 1;
    return;
  }
  // Rounded down: a 45-pixel frame at scale 0.5 gives 22.
  dimensions->x = std::floor(static_cast<float>(anim->width) * scale);
  dimensions->y = std::floor(static_cast<float>(anim->height) * scale);
}
