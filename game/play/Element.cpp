/*
 * Implements the ice piece. The factory builds a piece from the type table and a bonus type, and
 * Load goes through the factory and then overwrites the state in the order Save wrote it. Each
 * frame, Update advances the glide, the fade, the turning step, the tremble, the hint and the
 * effects, in that order. Draw then runs each effect's PreDraw, draws the image turned about its
 * image centre, adds the sunlight, runs each PostDraw and drops dead effects. Geometry getters ask
 * the piece type and fall back to zero or null when the type or its vector is missing.
 */
#include "game/play/Element.h"
#include "game/scenery/BonusEffect.h"
#include "game/scenery/LightEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/gfx/GraphicsState.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "game/play/Bonus.h"
#include "game/play/PlayerInfo.h"
#include "game/foundation/StandIns_Play.h"
#include "game/play/TriangleLattice.h"

const float g_RotateTime = 100.0f;
const float g_MoveSpeed = 150.0f;

namespace {
// The largest tremble deflection in degrees, as the two factors multiply out.
constexpr double kTrembleDegrees = 0.05235833674669266 * 57.29999923706055;

// Maps any rotation into 0..5, negatives included: -1 gives ((-1 % 6) + 6) % 6 = 5, and 7 gives 1.
std::int32_t WrapRotation(std::int32_t r) { return ((r % 6) + 6) % 6; }

// The type gives no vector for a direction it does not use, so callers get (0, 0) instead of null.
TVector2Ptr OrZero(const TVector2Ptr& v) { return v ? v : Vector2(0, 0); }
}  // namespace

// The hint was registered elsewhere; removing it here keeps the container from holding a pointer
// to a destroyed hint.
CElement::~CElement() {
  if (HintContainer && hint) HintContainer->Unregister(hint.get());
}

// An unknown id leaves elementType and image null; the geometry and drawing methods below check
// for that. A piece with a nonzero bonus type starts with the sparkle effect.
CElementPtr CElement::Element(std::int32_t id, std::int32_t bonusType) {
  auto piece = std::make_shared<CElement>();
  piece->elementType = CElementType::GetElementType(id);
  piece->typeId = id;
  piece->hint = CHintControl::Create(-1);
  piece->bonus = CBonus::Create(piece.get(), bonusType);
  if (piece->elementType) piece->image = piece->elementType->GetImage();
  if (piece->bonus->GetType() != 0) piece->effects.push_back(CBonusEffect::Create(piece));
  return piece;
}

// Load reads these fields back in exactly this order, so a field added here must be added there at
// the same place.
void CElement::Save(TStream& s) const {
  s.WriteInt(typeId);
  s.WriteInt(bonus ? bonus->GetType() : 0);
  WriteVector2(s, *pos);
  s.WriteInt(rotation);
  s.WriteFloat(alpha);
  s.WriteInt(fading);
  s.WriteInt(fadeTime);
  s.WriteFloat(fadeLeft);
  s.WriteInt(rotating);
  s.WriteFloat(rotateLeft);
  s.WriteFloat(angle);
  s.WriteInt(rotateDir);
  s.WriteFloat(trembleAngle);
  s.WriteInt(moving);
  WriteVector2(s, *velocity);
  WriteVector2(s, *target);
  s.WriteInt(trembling);
  s.WriteFloat(tremblePeriod);
  s.WriteFloat(trembleLeft);
}

// Going through the factory rebuilds the hint, the bonus and the bonus sparkle; the fields read
// afterwards then replace the factory's defaults.
CElementPtr CElement::Load(TStream& s) {
  const std::int32_t id = s.ReadInt();
  const std::int32_t bonusType = s.ReadInt();
  CElementPtr p = Element(id, bonusType);
  ReadVector2(s, *p->pos);
  // A stored rotation outside 0..5 would index past the type's six directions.
  p->rotation = WrapRotation(s.ReadInt());
  p->alpha = s.ReadFloat();
  p->fading = s.ReadInt();
  p->fadeTime = s.ReadInt();
  p->fadeLeft = s.ReadFloat();
  p->rotating = s.ReadInt();
  p->rotateLeft = s.ReadFloat();
  p->angle = s.ReadFloat();
  p->rotateDir = s.ReadInt();
  p->trembleAngle = s.ReadFloat();
  p->moving = s.ReadInt();
  ReadVector2(s, *p->velocity);
  ReadVector2(s, *p->target);
  p->trembling = s.ReadInt();
  p->tremblePeriod = s.ReadFloat();
  p->trembleLeft = s.ReadFloat();
  return p;
}

std::int32_t CElement::GetElementSize() const { return elementType ? elementType->GetElementSize() : 0; }

std::int32_t CElement::GetScore() const { return elementType ? elementType->GetScore() : 0; }

// A successful insertion drops every current effect, the bonus sparkle included, and leaves only
// the ring; the script event fires whether or not the insertion succeeded.
void CElement::OnInsert(std::int32_t ok) {
  if (ok) {
    auto ring = COnInsertEffect::Create(shared_from_this());
    effects.clear();
    effects.push_back(ring);
  }
  TLuaEvents::on_insert_element(hint->GetId(), *this, ok);
}

void CElement::AfterInsertion() {
  if (Player) Player->AddScore(GetScore(), 1);
  FreeAnimal();
}

// Once a nonzero bonus is applied it is swapped for a type-0 bonus, so the piece no longer carries
// that animal.
void CElement::FreeAnimal() {
  bonus->Apply();
  if (bonus->GetType() != 0) bonus = CBonus::Create(this, 0);
}

void CElement::OnDrop() { TLuaEvents::on_drop_element(hint->GetId(), *this); }

void CElement::OnPickUp(std::int32_t fits, std::int32_t inWater) {
  TLuaEvents::on_pickup_element(hint->GetId(), *this, fits, inWater);
}

void CElement::Blink(std::int32_t ms) { effects.push_back(CBlinkEffect::Create(shared_from_this(), ms)); }

// The ring is wrapped in a delayed effect, so it starts delay after this call instead of at once.
void CElement::Flash(float delay) {
  CElementPtr self = shared_from_this();
  effects.push_back(CDelayedEffect::Create(self, delay, COnInsertEffect::Create(self)));
}

// Clears the effects so nothing keeps drawing over a vanishing piece; Update then lowers alpha
// linearly over ms.
void CElement::Fade(std::int32_t ms) {
  fading = 1;
  fadeTime = ms;
  fadeLeft = static_cast<float>(ms);
  effects.clear();
}

// Velocity is in px/s and step in ms: at 150 px/s a 16 ms step moves the piece 2.4 px along the
// line.
void CElement::Update(float step) {
  if (moving) {
    TVector2 next{pos->x + velocity->x * step / 1000.0f, pos->y + velocity->y * step / 1000.0f};
    SetPos(next);
    const float dx = target->x - pos->x;
    const float dy = target->y - pos->y;
    auto passed = [](float d, float v) { return (d >= 0 && v <= 0) || (d <= 0 && v >= 0); };
    // Once the distance left on either axis is zero or points against the velocity, the piece has
    // reached or passed the target and is snapped onto it. A glide to the current position
    // therefore ends on the first update.
    if (passed(dx, velocity->x) || passed(dy, velocity->y)) {
      SetPos(*target);
      moving = 0;
    }
  }
  // Alpha is the share of the fade still left: with fadeTime 300 and fadeLeft 150 it is 0.5.
  if (fading) {
    fadeLeft -= step;
    if (fadeLeft > 0) {
      // A fade of 0 ms has no time to fall over.
      alpha = fadeTime > 0 ? std::clamp(fadeLeft / static_cast<float>(fadeTime), 0.0f, 1.0f) : 0.0f;
    } else {
      alpha = 0;
      fading = 0;
    }
  }
  // The angle runs from rotation * 60 degrees toward (rotation + rotateDir) * 60 over
  // g_RotateTime. For example, rotation 2, direction +1 and 25 ms left give (2 + 0.75) * 60 = 165
  // degrees. The new rotation is stored only when the step ends.
  if (rotating) {
    rotateLeft -= step;
    if (rotateLeft > 0) {
      angle = (static_cast<float>(rotation) + static_cast<float>(rotateDir) * (1 - rotateLeft / g_RotateTime)) *
              180.0f / 3.0f;
    } else {
      rotation = WrapRotation(rotation + rotateDir);
      angle = static_cast<float>(rotation) * 180.0f / 3.0f;
      rotating = 0;
    }
  }
  // Each half-wave lasts |tremblePeriod| ms. When it ends, the period's sign flips, and with it
  // the sign of trembleLeft / tremblePeriod, so the piece leans the other way on the next
  // half-wave.
  if (trembling) {
    trembleLeft -= step;
    if (trembleLeft <= 0) {
      trembleLeft = 0;
      tremblePeriod = -tremblePeriod;
      trembleLeft = std::fabs(tremblePeriod);
    }
    trembleAngle = tremblePeriod != 0
                       ? static_cast<float>(SinDeg(trembleLeft / tremblePeriod * 180.0) * kTrembleDegrees)
                       : 0.0f;
  }
  hint->Update(step);
  // An effect may append another while the list is walked.
  for (std::size_t i = 0; i < effects.size(); ++i) {
    // Holding a copy of the pointer keeps the effect alive while its Update appends to the vector
    // and possibly reallocates it.
    CElementEffectPtr e = effects[i];
    e->Update(step, *this);
  }
}

// A new tremble gets a half-wave of 450 to 600 ms and a random first lean. Calling again while it
// is already on keeps the running wave.
void CElement::SetTremble(std::int32_t on) {
  if (on != 0 && trembling == 0) {
    trembleAngle = 0;
    tremblePeriod = static_cast<float>(Rand(0, 150) + 450);
    if (Rand(1, 2) == 1) tremblePeriod = -tremblePeriod;
    trembleLeft = std::fabs(tremblePeriod);
  }
  if (on != trembling) trembleAngle = 0;
  trembling = on;
}

// The hint anchor follows the piece in whole pixels.
void CElement::SetPos(const TVector2& v) {
  pos->x = v.x;
  pos->y = v.y;
  hint->UpdatePos(TruncInt(v.x), TruncInt(v.y));
}

void CElement::AddPos(const TVector2& v) { SetPos(TVector2{pos->x + v.x, pos->y + v.y}); }

// The offset is scaled to g_MoveSpeed px/s. From (0, 0) to (30, 40), n is 50 and the velocity
// becomes (90, 120). A distance under 1 px truncates to 0, which is raised to 1 to avoid dividing
// by zero.
void CElement::moveTo(const TVector2& to) {
  moving = 1;
  target->x = to.x;
  target->y = to.y;
  velocity->x = to.x - pos->x;
  velocity->y = to.y - pos->y;
  int n = TruncInt(std::sqrt(double(velocity->x) * velocity->x + double(velocity->y) * velocity->y));
  if (n == 0) n = 1;
  velocity->x = velocity->x * g_MoveSpeed / static_cast<float>(n);
  velocity->y = velocity->y * g_MoveSpeed / static_cast<float>(n);
}

// A request made while a step is still running is dropped instead of queued, and a piece without a
// type never turns.
void CElement::StartRotation(std::int32_t dir) {
  if (!elementType || rotating) return;
  rotating = 1;
  rotateLeft = g_RotateTime;
  rotateDir = dir;
}

void CElement::RotateClockwise() { StartRotation(1); }
void CElement::RotateCounterclockwise() { StartRotation(-1); }
// Jumps one sixth of a turn with no animation and without touching angle.
void CElement::InstantRotateClockwise() { rotation = WrapRotation(rotation + 1); }

// At rest the angle is rebuilt from rotation plus the tremble lean and truncated to whole degrees;
// the stored angle is used only during a turning step.
float CElement::GetAngle() const {
  if (rotating) return angle;
  return static_cast<float>(TruncInt(static_cast<float>(rotation) * 60.0f + trembleAngle));
}

// A shape with fewer distinct directions repeats them: with 3 positions, rotation 4 uses direction
// 1.
std::int32_t CElement::GetDirection() const {
  if (!elementType || elementType->GetMaxAngle() <= 0) return 0;
  return rotation % elementType->GetMaxAngle();
}

std::int32_t CElement::EnumDirections() const { return elementType ? elementType->GetMaxAngle() : 0; }

TVector2Ptr CElement::GetGridCenter() const {
  if (!elementType) return Vector2(0, 0);
  return OrZero(elementType->GetGridCenter(GetDirection()));
}

TVector2Ptr CElement::GetStraightGridCenter() const {
  if (!elementType) {
    // A damaged saved game can name a type that does not exist: no reason to end the game.
    DebugLog("Element without type");
    return Vector2(0, 0);
  }
  return OrZero(elementType->GetGridCenter(0));
}

GridTPtr CElement::GetGrid() const { return elementType ? elementType->GetGrid(GetDirection()) : nullptr; }

GridTPtr CElement::GetStraightGrid() const { return elementType ? elementType->GetGrid(0) : nullptr; }

// Unlike the grid getters, the offset is looked up by the full rotation 0..5 and not by direction.
TVector2Ptr CElement::GetOffset() const {
  return elementType ? OrZero(elementType->GetOffset(rotation)) : Vector2(0, 0);
}

// The top-left of the piece's box is the position less the direction's pivot, moved down by one
// lattice row.
TVector2Ptr CElement::GetLeftUpPoint() const {
  if (!elementType) return Vector2(0, 0);
  const TVector2Ptr c = GetGridCenter();
  return Vector2(pos->x - c->x, pos->y - c->y + kLatticeRowHeight);
}

TVector2Ptr CElement::GetImageCenter() const {
  return elementType ? OrZero(elementType->GetImageCenter()) : Vector2(0, 0);
}

TImagePtr CElement::GetImage() const { return elementType ? elementType->GetImage() : nullptr; }

std::int32_t CElement::GetSinkDepth() const { return elementType ? elementType->GetSinkDepth() : 0; }

// With probe set, the point moves probe px toward the pivot. A point closer than probe snaps onto
// the pivot, and one within 1 px is left as it is. The point is then taken relative to the box
// corner (pos minus pivot) and mapped to a lattice cell, which is looked up in the current
// direction's mask. A point left of or above the corner, or outside the 5 x 5 box, is not on the
// piece.
std::int32_t CElement::IsInElement(float x, float y, float probe) const {
  if (!elementType) return 0;
  if (probe != 0) {
    const float dx = pos->x - x, dy = pos->y - y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len >= 1) {
      if (len >= probe) {
        x += dx / len * probe;
        y += dy / len * probe;
      } else {
        x = pos->x;
        y = pos->y;
      }
    }
  }
  const TVector2Ptr c = GetGridCenter();
  const float lx = x - (pos->x - c->x);
  const float ly = y - (pos->y - c->y);
  if (lx < 0 || ly < 0) return 0;
  std::int32_t column = 0, row = 0;
  LatticeCellAt(lx, ly, column, row);
  if (row >= grid_size || TruncInt(lx / kLatticeColumnStep) >= grid_size) return 0;
  if (column < 0 || column >= grid_size) return 0;
  return elementType->grids[GetDirection()][column][row] ? 1 : 0;
}

// Dead effects are removed only after both effect passes, so an effect that dies during Update is
// still drawn in that frame.
void CElement::Draw() {
  if (!elementType) return;
  PushGraphicsState();
  for (std::size_t i = 0; i < effects.size(); ++i) effects[i]->PreDraw(*this);
  if (image) {
    const TVector2Ptr ic = GetImageCenter();
    SetImageHandle(image, ic->x, ic->y);
    SetRotation(GetAngle());
    const bool faded = alpha < 1;
    // Alpha is set only for a faded piece and is put back to 1, so a fully opaque piece leaves the
    // state alone.
    if (faded) SetAlpha(alpha);
    DrawImage(image, pos->x, pos->y, 0);
    if (faded) SetAlpha(1);
  }
  if (RunningLevel::sun) DrawLight(*RunningLevel::sun);
  for (std::size_t i = 0; i < effects.size(); ++i) effects[i]->PostDraw(*this);
  std::erase_if(effects, [](const CElementEffectPtr& e) { return e->IsDead() != 0; });
  PopGraphicsState();
}

// The light's offset is turned by minus the piece angle into the piece's frame, then measured in
// screen degrees with y pointing down. A light straight above, at (0, -100), gives d = 270 and so
// 0; a light at (-100, 0) gives d = 180 and so 90.
std::int32_t LightDirection(float relX, float relY, float pieceAngle) {
  double rx = relX, ry = relY;
  if (std::fabs(pieceAngle) > 0.01) {
    const double c = CosDeg(-pieceAngle), s = SinDeg(-pieceAngle);
    const double x = rx * c - ry * s;
    ry = rx * s + ry * c;
    rx = x;
  }
  std::int32_t d = 0;
  if (std::fabs(rx) > 0.01) {
    d = TruncInt(std::atan(ry / rx) * 180.0 / std::numbers::pi);
    if (rx < 0) d += 180;
    if (d < 0) d += 360;
  } else {
    d = ry < 0 ? 270 : 90;
  }
  std::int32_t l = 270 - d;
  if (l < 0) l += 360;
  return l;
}

// Frame A is an even frame from each 90-degree quadrant, and frame B does the same for the
// direction moved back by 45 degrees. Each weight peaks in the middle of its quadrant. At l = 100,
// frame A is 2 with weight about 0.22 (100 % 90 = 10, 35 from the middle), and frame B is 0 with
// weight about 0.78 (l2 = 55).
LightFrames LightFramesFor(std::int32_t l) {
  LightFrames f;
  f.frameA = 2 * (l / 90);
  f.weightA = 1.0f - static_cast<float>(std::abs(l % 90 - 45)) / 45.01f;
  std::int32_t l2 = l - 45;
  if (l2 < 0) l2 += 360;
  f.frameB = 2 * (l2 / 90);
  f.weightB = 1.0f - static_cast<float>(std::abs(l2 % 90 - 45)) / 45.01f;
  return f;
}

void CElement::DrawLight(const CLightSource& light) {
  if (!elementType) return;
  const TImagePtr lightImage = elementType->GetLightImage();
  if (!lightImage) return;
  PushGraphicsState();
  const float a = GetAngle();
  const TVector2Ptr lp = light.GetPos();
  const LightFrames f = LightFramesFor(LightDirection(lp->x - pos->x, lp->y - pos->y, a));
  // Multiplying by the piece's alpha makes the light fade together with the piece.
  const float wA = std::max(0.0f, f.weightA * alpha);
  const float wB = std::max(0.0f, f.weightB * alpha);
  const CColorPtr col = light.GetColor();
  SetBlend(LIGHTBLEND);
  const TVector2Ptr ic = GetImageCenter();
  SetImageHandle(lightImage, ic->x, ic->y);
  SetRotation(a);
  SetColor(col->r, col->g, col->b);
  const auto drawFrame = [&](std::int32_t frame, float weight) {
    // A light image with fewer frames simply shows no light for the quadrants it lacks.
    if (frame >= lightImage->FrameCount()) return;
    SetAlpha(static_cast<float>(col->a) * weight / 255.0f);
    DrawImage(lightImage, pos->x, pos->y, frame);
  };
  drawFrame(f.frameB, wB);
  drawFrame(f.frameA, wA);
  PopGraphicsState();
}
