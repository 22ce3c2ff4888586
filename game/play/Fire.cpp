/*
 * Runs the level's fireplace: a flame that melts the piece the cursor carries, a cooldown that
 * shrinks the flame until it can melt again, and a wood pile that buys fire levels 1..kTopLevel
 * with points. The static m_FireInfo, read from the `fire` node of locations.xml, holds the
 * images, costs and delays that every fire shares. Load places the fire for a level, after which
 * Update and Draw run each frame and the mouse handlers react to the cursor. A melted piece
 * becomes a CMeltEffect kept in melts, which fades the piece and emits haze until its last
 * particle is gone.
 */
#include "game/play/Fire.h"

#include <algorithm>
#include <cmath>

#include "framework/gfx/Cursor.h"
#include "framework/gfx/GraphicsState.h"
#include "framework/platform/System.h"
#include "framework/res/ResManager.h"
#include "framework/xml/XMLReader.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/ParticleActions.h"
#include "game/play/Bonus.h"
#include "game/play/Cursor.h"
#include "game/play/PlayerInfo.h"

fire_info CFire::m_FireInfo;
CHintControlPtr CFire::m_FireHint;
CHintControlPtr CFire::m_WoodHint;

namespace {
TImagePtr ImageById(const std::string& id) {
  if (id.empty() || !ResManager) return nullptr;
  return ResManager->GetImage(id);
}
// The player's stored level is clamped, so a bad value cannot index outside the cost, delay and
// image arrays.
std::int32_t FireLevel() { return Player ? std::clamp(Player->GetFireLevel(), 0, CFire::kTopLevel) : 0; }
TVector2 Or0(const TVector2Ptr& v) { return v ? *v : TVector2{}; }
}  // namespace

// Level 1 uses cost[0]; level 0 or anything above kTopLevel costs 0.
std::int32_t CFire::GetUpgradeCost(std::int32_t level) {
  return level >= 1 && level <= kTopLevel ? m_FireInfo.cost[static_cast<std::size_t>(level - 1)] : 0;
}

// Resetting to a default fire_info first means an attribute missing from the node reads as 0 or
// empty instead of keeping an older value.
void CFire::LoadFrom(const qxXMLnodePtr& root) {
  const qxXMLnodePtr row = XMLfindNode2(root, "fire/");
  fire_info& f = m_FireInfo;
  f = fire_info{};
  f.fireplaceImage = qxXMLAttrValueStr(row, "fireplace_image", "");
  f.woodImage = qxXMLAttrValueStr(row, "wood_image", "");
  f.woodLight = qxXMLAttrValueStr(row, "wood_light", "");
  f.woodOffset = qxXMLAttrValueVector2(row, "wood_offset", nullptr);
  f.fireplaceOffset = qxXMLAttrValueVector2(row, "fireplace_offset", nullptr);
  f.delay0 = qxXMLAttrValueInt(row, "delay_0", 0);
  f.image = qxXMLAttrValueStr(row, "image", "");
  f.imageOn = qxXMLAttrValueStr(row, "image_on", "");
  for (int k = 0; k < kTopLevel; ++k) {
    const std::string n = std::to_string(k + 1);
    f.cost[k] = qxXMLAttrValueInt(row, "cost_" + n, 0);
    f.delay[k] = qxXMLAttrValueInt(row, "delay_" + n, 0);
    f.woodImages[k] = qxXMLAttrValueStr(row, "wood_image_" + n, "");
    f.fireplaceImages[k] = qxXMLAttrValueStr(row, "fireplace_image_" + n, "");
  }
}

void CFire::LoadData() { LoadFrom(qxReadXML("properties/locations.xml", 1)); }

// Upgrade at the end swaps in the images and delay of the player's current level.
CFire::CFire() {
  coolDelay = m_FireInfo.delay0;
  SetFlame(m_FireInfo.image);
  fireplace = ImageById(m_FireInfo.fireplaceImage);
  glow = ImageById("IMAGE_FIREPLACE_GLOW");
  wood = ImageById(m_FireInfo.woodImage);
  woodLight = ImageById(m_FireInfo.woodLight);
  UpdateScale();
  Upgrade(FireLevel());
}

void CFire::SetFlame(const std::string& id) {
  flame = TAnimImage::Load2(id, -1);
  if (flame && flame->image) MidHandleImage(flame->image);
}

float CFire::FrameWidth() const { return flame ? static_cast<float>(flame->width) : 0.0f; }
float CFire::FrameHeight() const { return flame ? static_cast<float>(flame->height) : 0.0f; }

// Level 0 uses the base images and delay_0; level k uses the (k-1)-th entries.
void CFire::Upgrade(std::int32_t level) {
  level = std::clamp(level, 0, kTopLevel);
  const std::int32_t oldDelay = coolDelay;
  if (level == 0) {
    fireplace = ImageById(m_FireInfo.fireplaceImage);
    wood = ImageById(m_FireInfo.woodImage);
    coolDelay = m_FireInfo.delay0;
  } else {
    const auto k = static_cast<std::size_t>(level - 1);
    coolDelay = m_FireInfo.delay[k];
    fireplace = ImageById(m_FireInfo.fireplaceImages[k]);
    wood = ImageById(m_FireInfo.woodImages[k]);
  }
  // A running cooldown keeps its share of the new delay: 500 ms left of 1000, moved to a delay of
  // 800, becomes 400 ms left.
  if (coolLeft > 0 && oldDelay > 0)
    coolLeft = coolLeft * static_cast<float>(coolDelay) / static_cast<float>(oldDelay);
  if (Player) Player->SetFireLevel(level);
  UpdateScale();
}

// Level 0 draws at scale 0.85, and each level adds 0.1. While cooling, coolLeft counts down from
// the delay. During the first kFadeMs the flame shrinks toward half size, 5 px lower and
// transparent. It then stays there and grows back over the last kFadeMs. Fully shrunk at level 0,
// the scale is 0.425 and the alpha is 0.
void CFire::UpdateScale() {
  const float base = 0.85f + 0.1f * static_cast<float>(FireLevel());
  const float d = static_cast<float>(coolDelay);
  const float t = coolLeft;
  float scale = base, alpha = 255, shift = 0;
  if (cooling) {
    auto shrink = [&](float k) {
      scale = base - 0.5f * base * k;
      shift = -5.0f * k;
      alpha = std::trunc(255.0f * (1.0f - k));
    };
    if (t > d - kFadeMs)
      shrink((d - t) / kFadeMs);
    else if (t >= kFadeMs)
      shrink(1.0f);
    else
      shrink(t / kFadeMs);
  }
  flameShift = shift + 65.0f;
  alpha = std::clamp(alpha, 0.0f, 255.0f);
  flameScale = scale;
  flameAlpha = alpha / 255.0f;
  const float w = FrameWidth() * scale, h = FrameHeight() * scale;
  // The hit box is centred on flameBase horizontally and rests its bottom edge on flameBase.y plus
  // the shift.
  flameRect = TRect{flameBase.x - w / 2, flameBase.y - h + flameShift, w, h};
}

std::int32_t CFire::IsInFire(std::int32_t px, std::int32_t py) const {
  const float fx = static_cast<float>(px), fy = static_cast<float>(py);
  return fx >= flameRect.x && fx < flameRect.x + flameRect.w && fy >= flameRect.y && fy < flameRect.y + flameRect.h
             ? 1
             : 0;
}

TRect CFire::WoodRect() const {
  const TVector2 off = Or0(m_FireInfo.woodOffset);
  return TRect{firePos.x + off.x, firePos.y + off.y, wood ? static_cast<float>(wood->width) : 0.0f,
               wood ? static_cast<float>(wood->height) : 0.0f};
}

// Without a location or fire position the fire keeps its previous placement. flameBase is firePos
// moved by half the flame frame in whole pixels.
void CFire::Load(const CLevelInfo& levelInfo) {
  if (!levelInfo.location || !levelInfo.location->firePos) return;
  coolLeft = 0;
  firePos = *levelInfo.location->firePos;
  if (m_FireHint) m_FireHint->SetPos(TVector2{firePos.x + flameRect.w / 2, firePos.y + flameRect.h / 2});
  noCooldown = levelInfo.bonus;
  flameBase = TVector2{firePos.x + static_cast<float>(static_cast<int>(FrameWidth()) / 2),
                       firePos.y + static_cast<float>(static_cast<int>(FrameHeight()) / 2)};
  Upgrade(FireLevel());
  if (wood && m_WoodHint) {
    const TRect r = WoodRect();
    m_WoodHint->SetPos(TVector2{r.x + r.w / 2, r.y + r.h / 2});
  }
}

// Levels whose info sets bonus get no cooldown, so the fire can melt piece after piece.
void CFire::DropFire() {
  if (noCooldown) return;
  coolLeft = static_cast<float>(coolDelay);
  cooling = 1;
  UpdateScale();
}

void CFire::Update(float step) {
  if (cooling) {
    coolLeft -= step;
    if (coolLeft <= 0) {
      cooling = 0;
      coolLeft = 0;
    }
    UpdateScale();
  }
  glowClock += step;
  if (glowClock >= 1000.0f) glowClock = static_cast<float>(static_cast<std::int64_t>(glowClock) % 1000);
  const double phase = static_cast<double>(static_cast<std::int64_t>(glowClock) % 1000) / 1000.0;
  // phase * 6.28 * 57.3 sweeps about one sine turn per second, so the glow's alpha swings between
  // about 110/255 and 250/255.
  glowAlpha = static_cast<float>(std::floor(180.0 + 70.0 * SinDeg(57.3 * phase * 6.28)) / 255.0);
  if (m_FireHint) m_FireHint->Update(step);
  if (m_WoodHint) m_WoodHint->Update(step);
  // Dead melts are removed only after every melt has been updated for this step.
  for (const CMeltEffectPtr& m : melts) m->Update(step);
  std::erase_if(melts, [](const CMeltEffectPtr& m) { return m->IsDead() == 1; });
}

// The draw order puts the fireplace first, then the glow, the scaled flame, the wood highlight,
// the wood and the melting pieces.
void CFire::Draw() {
  const TVector2 placeOff = Or0(m_FireInfo.fireplaceOffset);
  const float fx = firePos.x + placeOff.x, fy = firePos.y + placeOff.y;
  if (fireplace) DrawImage(fireplace, fx, fy);
  if (glow) {
    PushGraphicsState();
    SetAlpha(glowAlpha);
    DrawImage(glow, fx, fy);
    PopGraphicsState();
  }
  if (flame) {
    PushGraphicsState();
    SetScale(flameScale, flameScale);
    SetAlpha(flameAlpha);
    flame->Draw(static_cast<int>(flameBase.x),
                static_cast<int>(flameBase.y + flameShift - FrameHeight() * flameScale / 2));
    PopGraphicsState();
  }
  const TRect woodAt = WoodRect();
  if (overWood && FireLevel() < kTopLevel && woodLight) DrawImage(woodLight, woodAt.x, woodAt.y);
  if (wood) DrawImage(wood, woodAt.x, woodAt.y);
  for (const CMeltEffectPtr& m : melts) m->Draw();
}

// Returns 1 when the flame or, with a free cursor, the wood takes the mouse. Over the flame, the
// lit flame image is shown only while a piece is carried and the fire is not cooling. Leaving the
// flame restores the plain image.
std::int32_t CFire::OnMouseMove(std::int32_t px, std::int32_t py) {
  const std::int32_t cursorState = Cursor ? Cursor->GetState() : 0;
  const bool carrying = cursorState == CCursor::kCarrying || cursorState == CCursor::kOctopusCarrying;
  if (!IsInFire(px, py)) {
    if (overFlame && (!flame || flame->id != m_FireInfo.image)) SetFlame(m_FireInfo.image);
    overFlame = 0;
    if (m_FireHint) m_FireHint->OnMouseLeave();
  } else {
    const std::string current = flame ? flame->id : "";
    if (!cooling && current == m_FireInfo.image && carrying)
      SetFlame(m_FireInfo.imageOn);
    else if (current == m_FireInfo.imageOn && !carrying)
      SetFlame(m_FireInfo.image);
    if (m_FireHint) m_FireHint->OnMouseEnter();
    overFlame = 1;
    return 1;
  }
  if (wood) {
    const TRect r = WoodRect();
    overWood = r.Contains(px, py) ? 1 : 0;
    // The hand cursor is set only over cursor 1 and put back only if it is still 4, and handCursor
    // records that this fire changed it.
    if (overWood && cursorState == CCursor::kFree) {
      if (gMouse && gMouse->GetCursor() == 1) {
        gMouse->SetCursor(4);
        handCursor = 1;
      }
      if (m_WoodHint) m_WoodHint->OnMouseEnter();
      return 1;
    }
    if (handCursor && gMouse && gMouse->GetCursor() == 4) gMouse->SetCursor(1);
    handCursor = 0;
    if (m_WoodHint) m_WoodHint->OnMouseLeave();
  }
  return 0;
}

// Only button 1 counts. A carried piece dropped on a fire with no cooldown left is melted and
// leaves the cursor.
std::int32_t CFire::OnMouseDown(std::int32_t px, std::int32_t py, std::int32_t button) {
  if (button != 1) return 0;
  if (IsInFire(px, py)) {
    if (m_FireHint) m_FireHint->OnMouseClick2(px, py, coolLeft > 0 ? 1 : 0);
    if (coolLeft <= 0 && Cursor && Cursor->IsCarrying() && Cursor->element) {
      const CElementPtr piece = Cursor->element;
      melts.push_back(CMeltEffect::MeltEffect(piece));
      // A piece carried by the octopus melts without starting the cooldown, and the cursor returns
      // to the octopus state instead of free.
      const bool octopus = Cursor->GetState() == CCursor::kOctopusCarrying;
      if (!octopus) DropFire();
      if (Player) {
        Player->AddFlags(CPlayerInfo::kFireUsed);
        const std::int32_t type = piece->GetBonus() ? piece->GetBonus()->GetType() : 0;
        // Burning a piece with an animal of types 1..7 counts as a missed animal; type 8 does not.
        if (type != 0 && type != 8) Player->AnimalMissed();
      }
      Cursor->element = nullptr;
      Cursor->SetState(octopus ? CCursor::kOctopus : CCursor::kFree);
    }
  }
  if (wood && WoodRect().Contains(px, py) && Cursor && Cursor->GetState() == CCursor::kFree) {
    const std::int32_t level = FireLevel();
    if (m_WoodHint) m_WoodHint->OnMouseClick2(px, py, 0);
    // The price is that of the next level: at level 0 the player needs cost[0] points, which are
    // taken before the upgrade.
    if (level < kTopLevel && Player && Player->GetPoints() >= GetUpgradeCost(level + 1)) {
      Player->AddPoints(-GetUpgradeCost(level + 1));
      Upgrade(level + 1);
      Player->AddFlags(CPlayerInfo::kWoodUsed);
      return 1;
    }
  }
  return 0;
}

// 2.5 particles per triangle, truncated: 12 triangles give 30, capped to 25; below 10 the count
// becomes 8, so 3 triangles give 8.
std::int32_t CMeltEffect::ParticleCount(std::int32_t triangles) {
  std::int32_t count = static_cast<std::int32_t>(static_cast<float>(triangles) * 2.5f);
  if (count < 10) count = 8;
  if (count > 25) count = 25;
  return count;
}

// Triangles are counted on the unturned mask. The piece fades over 300 ms while haze particles
// spawn within size * 40 / 7 px of its position and drift at 30 to 50 px/s, within 45 degrees of
// straight up.
CMeltEffectPtr CMeltEffect::MeltEffect(const CElementPtr& element) {
  auto e = std::make_shared<CMeltEffect>();
  e->element = element;
  std::int32_t n = 0;
  if (const GridTPtr grid = element->GetStraightGrid())
    for (const auto& column : grid->cells)
      for (std::int32_t c : column) n += c != 0 ? 1 : 0;
  const TVector2 p = *element->GetPos();
  element->Fade(300);
  const std::int32_t count = ParticleCount(n);
  const std::int32_t size = element->GetElementSize();
  e->particles->AddAction(
      CColorDecayParticleAction::CreateColorDecay(CColor::Create(255, 255, 255, 180), CColor::Create(255, 255, 255, 0), 0));
  auto haze = std::make_shared<CImage>();
  haze->SetImageString("IMAGE_EFFECTS_HAZE");
  if (haze->anim && haze->anim->image) MidHandleImage(haze->anim->image);
  for (std::int32_t k = 0; k < count; ++k) {
    const float life = static_cast<float>(Rand(0, 1000) + 2000);
    const float angle = static_cast<float>(Rnd(0, 360));
    const double speed = -30.0 - Rnd(0, 20);
    const double turn = -45.0 + Rnd(0, 90);
    const TVector2Ptr vel = Vector2(static_cast<float>(-speed * SinDeg(turn)), static_cast<float>(speed * CosDeg(turn)));
    const double reach = Rand(0, size * 40 / 7);
    const double around = Rnd(0, 360);
    const TVector2Ptr at = Vector2(p.x + static_cast<float>(reach * CosDeg(around)),
                                   p.y + static_cast<float>(reach * SinDeg(around)));
    CParticlePtr particle = CParticle::Create(haze, at, angle, life);
    particle->SetVel(vel);
    particle->SetScaling(0.6f + static_cast<float>(Rnd(0, 0.2)), 1.0f);
    particle->SetAngularVel(static_cast<float>(-30.0 + Rnd(0, 60)));
    e->particles->Emit(particle);
  }
  return e;
}

// The piece is still updated and drawn so its fade plays out; the effect ends only once every
// particle has expired.
void CMeltEffect::Update(float step) {
  element->Update(step);
  particles->Update(step);
  if (particles->particles.Count() == 0) SetDead(1);
}

void CMeltEffect::Draw() {
  element->Draw();
  particles->Draw();
}
