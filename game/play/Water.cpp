/*
 * Draws the lane's animated water as layered rows of tiles, and moves one lane piece through its
 * fall and its float. CWater computes the wave height from the strip's current frame and the
 * screen x, and every piece riding the water takes its y from that. CPipelineElement falls under
 * gravity until it reaches the wave plus its sink depth, then glides toward targetX along the
 * surface while turning back to direction 0. Its space changes go through the owning CPipeline,
 * which is null once the lane has let the wrapper go.
 */
#include "game/play/Water.h"

#include <cmath>

#include "framework/core/FrameSync.h"
#include "framework/gfx/GraphicsState.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "game/play/WaterLane.h"

CWater::CWater() : anim(TAnimImage::Load2("IMAGE_WATER_ANIM", -1)) {}

// Two cosines multiply: one follows the strip's frame, so the whole surface rises and sinks as the
// animation runs, and one runs two periods across each image width. With amplitude 4 and baseY 610
// the result stays between 620 (product 1) and 628 (product -1); larger y is lower on screen.
std::int32_t CWater::GetWaveY(std::int32_t x) const {
  if (!anim) return -1;
  const double a = amplitude;
  const double b = baseY;
  // Width and frame count fall back to 1, so an empty strip cannot divide by zero.
  const int w = anim->width > 0 ? anim->width : 1;
  const int frames = anim->frames > 0 ? anim->frames : 1;
  const int k = 48 % w;
  const double c1 = CosDeg(((6.283 * anim->frame) / frames) * 57.3);
  const double c2 = CosDeg((static_cast<double>(x - k) / static_cast<double>(w)) * 4.0 * 3.1415 * 57.3 + 120.0);
  return static_cast<std::int32_t>((b + a) - (a * c1 * c2 - 10.0));
}

void CWater::DrawRow(float startX, float y, float alpha) {
  SetColor(255, 255, 255);
  SetAlpha(alpha);
  // Tiles the strip up to x 1024, each tile one frame later than the one on its left so neighbours
  // differ; afterwards the frame is set back to what GetFrame gave before the row.
  const int first = anim->GetFrame();
  const int w = anim->width > 0 ? anim->width : 1;
  for (float x = startX; x < 1024.0f; x += static_cast<float>(w)) {
    anim->Draw(static_cast<int>(x), static_cast<int>(y));
    anim->frame = anim->frames > 0 ? (anim->frame + 1) % anim->frames : 0;
  }
  anim->frame = first;
}

namespace {
// The rows show other frames than the strip's own clock: GameTime is shifted around them.
template <class Rows>
void WithShiftedClock(float offset, Rows rows) {
  // The pushed state keeps the colour and alpha the rows set from reaching later drawing.
  PushGraphicsState();
  const float saved = GameTime;
  GameTime = std::trunc(GameTime) + offset;
  rows();
  GameTime = std::trunc(saved);
  PopGraphicsState();
}
}  // namespace

void CWater::DrawBack() {
  if (!anim) return;
  // The back rows start left of the screen at different x and stand at baseY - 5 and baseY, so
  // their tiles do not line up.
  WithShiftedClock(400.0f, [this] {
    DrawRow(-120.0f, static_cast<float>(baseY - 5), 120.0f / 255.0f);
    DrawRow(-252.0f, static_cast<float>(baseY), 200.0f / 255.0f);
  });
}

void CWater::DrawFront() {
  if (!anim) return;
  WithShiftedClock(800.0f, [this] { DrawRow(0.0f, static_cast<float>(baseY + 10), 120.0f / 255.0f); });
}

// The wrapper starts out of water and not inserted, so its first updates make the piece fall.
CPipelineElementPtr CPipelineElement::PipelineElement(CPipeline* lane, const CElementPtr& piece,
                                                      const TVector2& position, float speed, float gravity,
                                                      std::int32_t space, std::int32_t restX) {
  auto w = std::make_shared<CPipelineElement>();
  w->pipeline = lane;
  w->element = piece;
  w->speed = speed;
  w->gravity = gravity;
  w->spacePos = space;
  w->targetX = static_cast<float>(restX);
  piece->SetPos(position);
  return w;
}

// Load reads the fields back in this order; the flag is not used.
void CPipelineElement::Save(TStream& s, std::int32_t) const {
  element->Save(s);
  s.WriteFloat(speed);
  s.WriteFloat(gravity);
  s.WriteInt(inWater);
  s.WriteInt(spacePos);
  s.WriteFloat(targetX);
  s.WriteInt(inserted);
}

void CPipelineElement::Load(TStream& s, std::int32_t) {
  element = CElement::Load(s);
  speed = s.ReadFloat();
  gravity = s.ReadFloat();
  inWater = s.ReadInt();
  spacePos = s.ReadInt();
  targetX = s.ReadFloat();
  inserted = s.ReadInt();
}

// Without a lane the wave counts as -1, so the surface is the sink depth minus one.
float CPipelineElement::SurfaceAt(float x) const {
  const std::int32_t wave = pipeline ? pipeline->GetWater()->GetWaveY(static_cast<std::int32_t>(x)) : -1;
  return static_cast<float>(wave + element->GetSinkDepth());
}

void CPipelineElement::Update(float step) {
  const float dt = step / 1000.0f;
  const std::int32_t direction = element->GetDirection();
  // A piece not at direction 0 turns one step at a time: the lower half of the directions turns
  // counterclockwise and the rest clockwise, so with 6 directions 1 and 2 turn counterclockwise
  // and 3 to 5 clockwise.
  if (direction != 0 && !element->IsRotating()) {
    if (direction < element->EnumDirections() / 2)
      element->RotateCounterclockwise();
    else
      element->RotateClockwise();
  }
  if (!inWater) {
    element->AddPos(TVector2{0.0f, speed * dt});
    speed += gravity * dt;
    const float surface = SurfaceAt(element->GetPos()->x);
    // y grows downward, so the piece has reached the water once the surface is at or above it; it
    // is snapped onto the surface rather than left below.
    if (surface <= element->GetPos()->y) {
      inWater = 1;
      element->SetPos(TVector2{element->GetPos()->x, surface});
      element->SetTremble(1);
      // A piece with no space rests where it landed and marks the lane full.
      if (spacePos == -1) {
        targetX = element->GetPos()->x;
        if (pipeline) pipeline->SetFull(1);
      }
      if (pipeline && !pipeline->IsFaded()) element->OnDrop();
    }
  } else {
    // In water it glides toward targetX at up to 100 px/s while following the wave: with dt 0.016
    // a 5 px gap closes in steps of 1.6, 1.6, 1.6 and 0.2.
    const float x = element->GetPos()->x;
    const float d = targetX - x;
    const float m = 100.0f * dt;
    const float move = std::fabs(d) < m ? d : std::copysign(m, d);
    const float nx = x + move;
    element->SetPos(TVector2{nx, SurfaceAt(nx)});
  }
  element->Update(step);
}

// The old spaces are released before spacePos changes, so a move that overlaps its own old range
// does not find those spaces still held by itself.
void CPipelineElement::moveTo(std::int32_t space, float x) {
  if (pipeline) pipeline->ClearSpace(*this);
  spacePos = space;
  targetX = x;
  if (pipeline) pipeline->FillSpace(*this);
}

void CPipelineElement::SetElement(const CElementPtr& piece) {
  // The old piece goes one pixel above the water's base line before it frees its animal, so the
  // animal starts at the surface; the spaces are released while the old piece, with its own size,
  // is still wrapped, and claimed again with the new piece's size.
  TVector2Ptr p = element->GetPos();
  const float surface = pipeline ? static_cast<float>(pipeline->GetWater()->GetY() - 1) : p->y;
  element->SetPos(TVector2{p->x, surface});
  element->FreeAnimal();
  if (pipeline) pipeline->ClearSpace(*this);
  element = piece;
  if (pipeline) pipeline->FillSpace(*this);
  element->SetPos(*p);
}
