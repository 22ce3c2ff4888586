// STAND-IN until the scenery lands.
#include "game/foundation/StandIns_Scenery.h"

#include <cmath>

#include "game/play/Element.h"

std::shared_ptr<TBack> m_Back;

std::vector<SceneryCall>& SceneryCalls() {
  static std::vector<SceneryCall> calls;
  return calls;
}

std::vector<CAnimalPtr>& FreedAnimals() {
  static std::vector<CAnimalPtr> animals;
  return animals;
}

namespace {
// Keeps the last calls and animals only, so a running game stays small.
template <typename T>
void KeepLast(std::vector<T>& list, T item) {
  if (list.size() >= 1000) list.erase(list.begin(), list.begin() + 500);
  list.push_back(std::move(item));
}
void Record(const std::string& what, const std::string& detail, float value = 0) {
  KeepLast(SceneryCalls(), SceneryCall{what, detail, value});
}
void Record(const std::string& what, const CElementPtr& piece, float value = 0) {
  Record(what, piece ? std::to_string(piece->GetId()) : "", value);
}
}  // namespace

std::shared_ptr<COnInsertEffect> COnInsertEffect::Create(const CElementPtr& piece) {
  Record("COnInsertEffect", piece);
  return std::make_shared<COnInsertEffect>();
}

std::shared_ptr<CBonusEffect> CBonusEffect::Create(const CElementPtr& piece) {
  Record("CBonusEffect", piece);
  return std::make_shared<CBonusEffect>();
}

std::shared_ptr<CBlinkEffect> CBlinkEffect::Create(const CElementPtr& piece, std::int32_t ms) {
  Record("CBlinkEffect", piece, static_cast<float>(ms));
  auto e = std::make_shared<CBlinkEffect>();
  e->left = static_cast<float>(ms);
  return e;
}

void CBlinkEffect::Update(float step, CElement&) {
  left -= step;
  if (left <= 0) dead = 1;
}

std::shared_ptr<CDelayedEffect> CDelayedEffect::Create(const CElementPtr& piece, float delay,
                                                       const CElementEffectPtr& effect) {
  Record("CDelayedEffect", piece, delay);
  auto e = std::make_shared<CDelayedEffect>();
  e->delay = delay;
  e->effect = effect;
  return e;
}

void CDelayedEffect::Update(float step, CElement& piece) {
  if (dead) return;
  delay -= step;
  if (delay <= 0) {
    piece.effects.push_back(effect);
    dead = 1;
  }
}

CAnimalPtr CZoo::CreateAnimal(const std::string& id) {
  Record("CreateAnimal", id);
  if (id.empty()) return nullptr;
  auto animal = std::make_shared<CAnimal>();
  animal->id = id;
  KeepLast(FreedAnimals(), animal);
  return animal;
}

CScorePearlEffect::CScorePearlEffect() { Record("CScorePearlEffect", std::string()); }

// --- The running level's scenery.
#include "game/play/Level.h"

float CStartLevel::m_Length = 2000.0f;
float CLevelComplete::m_Length = 0.0f;

void CLevelEffect::Update(float realMs) {
  if (left < 0) return;
  left -= realMs;
  if (left <= 0) dead = 1;
}

std::shared_ptr<CStartLevel> CStartLevel::Create(CLevel* level) {
  Record("CStartLevel", "", m_Length);
  auto e = std::make_shared<CStartLevel>();
  e->level = level;
  e->left = m_Length;
  return e;
}

void CStartLevel::Update(float realMs) {
  if (dead) return;
  if (level->IsStarted()) {
    dead = 1;
    return;
  }
  left -= realMs;
  if (left <= 0) End();
}

std::int32_t CStartLevel::OnMouseDown(std::int32_t, std::int32_t, std::int32_t, const std::shared_ptr<CCursor>&) {
  if (!dead && !level->IsStarted()) End();
  return 1;
}

void CStartLevel::End() {
  dead = 1;
  level->Start();
}

std::shared_ptr<CLevelComplete> CLevelComplete::Create(CLevel*, CPipeline*, void*, CGrid*) {
  Record("CLevelComplete", "", m_Length);
  auto e = std::make_shared<CLevelComplete>();
  e->left = m_Length;
  return e;
}

std::int32_t CLevelComplete::OnMouseDown(std::int32_t, std::int32_t, std::int32_t, const std::shared_ptr<CCursor>&) {
  dead = 1;
  return 1;
}

std::shared_ptr<CBonusClockEffect> CBonusClockEffect::Create(CLevel*, std::int32_t ms) {
  Record("CBonusClockEffect", "", static_cast<float>(ms));
  auto e = std::make_shared<CBonusClockEffect>();
  e->left = -1;
  return e;
}

std::shared_ptr<CFloatingScoreEffect> CFloatingScoreEffect::Create(std::int32_t amount, const TVector2& pos) {
  Record("CFloatingScoreEffect", std::to_string(static_cast<int>(pos.x)) + "," + std::to_string(static_cast<int>(pos.y)),
         static_cast<float>(amount));
  auto e = std::make_shared<CFloatingScoreEffect>();
  e->left = 1000;
  return e;
}

std::shared_ptr<CFadeImageEffect> CFadeImageEffect::Create(const std::shared_ptr<TAnimImage>&, const TVector2&,
                                                           std::int32_t ms) {
  Record("CFadeImageEffect", "", static_cast<float>(ms));
  auto e = std::make_shared<CFadeImageEffect>();
  e->left = static_cast<float>(ms);
  return e;
}

std::shared_ptr<CSpreadEffect> CSpreadEffect::Create(const CElementPtr& piece, std::int32_t ms, float, std::int32_t) {
  Record("CSpreadEffect", piece, static_cast<float>(ms));
  auto e = std::make_shared<CSpreadEffect>();
  e->left = static_cast<float>(ms);
  return e;
}

std::shared_ptr<CPearlEffect> CPearlEffect::PearlEffect(const TVector2& pos) {
  Record("CPearlEffect", std::to_string(static_cast<int>(pos.x)) + "," + std::to_string(static_cast<int>(pos.y)));
  auto e = std::make_shared<CPearlEffect>();
  e->left = 1000;
  return e;
}

CBirdPtr CBirdController::GetBird(std::int32_t x, std::int32_t y) const {
  for (const CBirdPtr& b : birds) {
    if (b->dead) continue;
    if (std::abs(static_cast<float>(x) - b->pos->x) <= b->halfSize &&
        std::abs(static_cast<float>(y) - b->pos->y) <= b->halfSize)
      return b;
  }
  return nullptr;
}

void CEnvironment::Load(const CLevelInfo& levelInfo) { Record("CEnvironment.Load", std::to_string(levelInfo.number)); }

// --- The birds block of a saved game.
#include "framework/platform/Stream.h"

std::vector<std::string> CBirdController::m_BirdInfo;

void CBirdController::Save(TStream& s, std::int32_t) const {
  s.WriteFloat(secondTimer);
  s.WriteFloat(static_cast<float>(stopped));
  s.WriteInt(static_cast<std::int32_t>(birds.size()));
  for (const CBirdPtr& b : birds) {
    s.WriteInt(b->type);
    WriteVector2(s, *b->pos);
    WriteVector2(s, *b->velocity);
    s.WriteInt(b->dead);
    s.WriteFloat(b->hintLeft);
    s.WriteInt(b->hintRaised);
  }
}

void CBirdController::Load(TStream& s, std::int32_t) {
  secondTimer = s.ReadFloat();
  stopped = static_cast<std::int32_t>(s.ReadFloat());
  const std::int32_t n = s.ReadInt();
  birds.clear();
  for (std::int32_t i = 0; i < n; ++i) {
    auto b = std::make_shared<CBird>();
    b->type = s.ReadInt();
    ReadVector2(s, *b->pos);
    ReadVector2(s, *b->velocity);
    b->dead = s.ReadInt();
    b->hintLeft = s.ReadFloat();
    b->hintRaised = s.ReadInt();
    birds.push_back(b);
  }
}
