/*
 * Draws and times the grid pearl, saves a grid pearl's record and keeps the player's plan of pearl
 * levels. A pearl counts its life down only while enabled, fades in over its first 500 ms and out
 * over its last 500, and tells the hint script once its fade-in is over. It is marked dead when
 * its life runs out. The plan reads its block length from the config, picks its levels in Init,
 * and is saved as a header word, a count and the indexes.
 */
#include "game/play/Pearls.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "framework/gfx/GraphicsState.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "game/foundation/ResourceBinding.h"
#include "framework/xml/XMLReader.h"
#include "game/foundation/Campaign.h"

// The block length stays 0 until LoadFrom reads it, and Init picks nothing while it is 0 or less.
std::int32_t CPearlCreator::m_LevelCycle = 0;

namespace {
// More pearl levels than this cannot come from the game: one per level at the most.
constexpr std::int32_t kMostPearlLevels = 10000;
}  // namespace

// Clamped at 0, so a position past the end reads as nothing left.
std::int64_t BytesLeft(const TStream& stream) { return std::max<std::int64_t>(0, stream.Size() - stream.Pos()); }

CPearl::CPearl() {
  anim = TAnimImage::Load2("IMAGE_PEARL", -1);
  // The images get centred handles, so pos is the pearl's centre.
  if (anim && anim->image) MidHandleImage(anim->image);
  glow = IMAGE_PEARL_GLOW;
  if (glow) MidHandleImage(glow);
  hint = CHintControl::Create(-1);
}

CPearl::~CPearl() {
  if (HintContainer && hint) HintContainer->Unregister(hint.get());
}

void CPearl::SetPos(const TVector2Ptr& v) {
  // A null position is ignored, and the pearl and its hint stay where they were.
  if (!v) return;
  pos = v;
  hint->SetPos(*v);
}

std::int32_t CPearl::AlphaFor(float life) {
  int a = 255;
  // Life counts down from kLife: 9750 ms left gives 255 * 250 / 500 = 127 while fading in, and 250
  // ms left gives 127 while fading out.
  if (life < kFade) {
    a = TruncInt(255.0 * life / kFade);
  } else if (life > kLife - kFade) {
    a = TruncInt(255.0 * (kLife - life) / kFade);
  }
  // A life below 0 or above kLife would leave the range, so the clamp holds the answer to 0..255.
  return std::clamp(a, 0, 255);
}

void CPearl::Update(float step) {
  if (enabled) {
    lifeLeft -= step;
    if (lifeLeft <= 0) {
      enabled = 0;
      dead = 1;
    }
    // The pearl is announced once, when the life left drops under 9500 ms, which is the end of the
    // fade-in.
    if (announced == 0 && lifeLeft < kLife - kFade) {
      announced = 1;
      OnVisible();
    }
  }
  // The hint updates even while the pearl is disabled.
  hint->Update(step);
}

void CPearl::OnVisible() { TLuaHint::hint_on_pearl_creation(hint->GetId()); }

void CPearl::Draw() {
  if (!enabled) return;
  if (anim && anim->image) MidHandleImage(anim->image);
  PushGraphicsState();
  const std::int32_t a = AlphaFor(lifeLeft);
  // At full opacity the pearl draws with the state as pushed.
  if (a != 255) {
    SetAlpha(static_cast<float>(a) / 255.0f);
    SetColor(255, 255, 255);
  }
  if (glow) {
    SetBlend(LIGHTBLEND);
    // The glow turns once every three seconds.
    SetRotation(360.0f * std::fmod(lifeLeft, 3000.0f) / 3000.0f);
    DrawImage(glow, pos->x, pos->y, 0);
  }
  SetBlend(ALPHABLEND);
  // The pearl itself is drawn unrotated, over the glow.
  SetRotation(0);
  if (anim) anim->Draw(TruncInt(pos->x), TruncInt(pos->y));
  PopGraphicsState();
}

void grid_pearl::Save(TStream& s) const {
  // The fields are written in the order Load reads them back.
  s.WriteInt(col);
  s.WriteInt(row);
  // The float's bits: a whole number would lose every threshold below 1.
  s.WriteInt(std::bit_cast<std::int32_t>(threshold));
  s.WriteInt(pearl->enabled);
  WriteVector2(s, *pearl->pos);
  s.WriteFloat(pearl->lifeLeft);
  s.WriteInt(pearl->dead);
}

void grid_pearl::Load(TStream& s) {
  col = s.ReadInt();
  row = s.ReadInt();
  threshold = std::bit_cast<float>(s.ReadInt());
  pearl->enabled = s.ReadInt();
  // The position is read into the pearl's existing vector object.
  ReadVector2(s, *pearl->pos);
  pearl->lifeLeft = s.ReadFloat();
  pearl->dead = s.ReadInt();
}

CPearlCreator::CPearlCreator() { Init(); }

void CPearlCreator::LoadFrom(const qxXMLnodePtr& config) {
  m_LevelCycle = qxXMLAttrValueInt(XMLfindNode2(config, "pearl_creator/"), "cycle", 0);
}

void CPearlCreator::LoadData() { LoadFrom(qxReadXML("properties/config.xml", 1)); }

void CPearlCreator::Init() {
  levels.clear();
  const std::int32_t n = CCampaign::EnumLevels();
  const std::int32_t cycle = m_LevelCycle;
  // Without a block length there are no blocks to choose from.
  if (cycle <= 0) return;
  // A level counts only when the campaign has it and it is not a bonus level.
  auto ordinary = [](std::int32_t i) {
    const CLevelInfoPtr level = CCampaign::GetLevel(i);
    return level && level->bonus == 0;
  };
  // Blocks of cycle levels start at 0, and the last may be short: with 25 levels and a cycle of 10
  // they are 0..9, 10..19 and 20..24.
  for (std::int32_t start = 0; start < n; start += cycle) {
    bool any = false;
    for (std::int32_t i = start; i < n && i < start + cycle; ++i) any = any || ordinary(i);
    // A block with no ordinary level gets no pearl, which also keeps the draw loop below from
    // running for ever.
    if (!any) continue;
    std::int32_t r = 0;
    do {
      // Draws repeat until one lands inside the block, below n and on an ordinary level; in the
      // short block 20..24, draws of 25..29 are thrown away.
      r = start + Rand(0, cycle - 1);
    } while (!(r >= start && r < n && r < start + cycle && ordinary(r)));
    levels.push_back(r);
  }
}

std::int32_t CPearlCreator::ShouldContainPearl(std::int32_t level) const {
  return std::find(levels.begin(), levels.end(), level) != levels.end() ? 1 : 0;
}

void CPearlCreator::Save(TStream& s) const {
  // The leading 0 is read and ignored by Load.
  s.WriteInt(0);
  s.WriteInt(static_cast<std::int32_t>(levels.size()));
  for (std::int32_t level : levels) s.WriteInt(level);
}

bool CPearlCreator::Load(TStream& s) {
  // The header needs 8 bytes: the leading word and the count.
  if (BytesLeft(s) < 8) return false;
  s.ReadInt();
  const std::int32_t n = s.ReadInt();
  // The count is checked against its range and against the bytes left before anything is read.
  if (n < 0 || n > kMostPearlLevels || BytesLeft(s) < 4 * static_cast<std::int64_t>(n)) return false;
  std::vector<std::int32_t> read;
  for (std::int32_t i = 0; i < n; ++i) read.push_back(s.ReadInt());
  // Reading into a temporary leaves levels unchanged on every earlier return.
  levels = std::move(read);
  return true;
}
