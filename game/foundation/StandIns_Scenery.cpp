// STAND-IN until the scenery lands.
#include "game/foundation/StandIns_Scenery.h"

#include <algorithm>
#include <cmath>

#include "game/play/Element.h"
#include "game/scenery/Zoo.h"

std::shared_ptr<TBack> m_Back;

std::vector<SceneryCall>& SceneryCalls() {
  static std::vector<SceneryCall> calls;
  return calls;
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

CEnvironment::CEnvironment() : aquarium(CAquarium::Create(this)) {}

void CEnvironment::Load(const CLevelInfo& levelInfo) {
  Record("CEnvironment.Load", std::to_string(levelInfo.number));
  aquarium->Clear();
  CZoo::Load(levelInfo);
}

void CEnvironment::Update(float step) { aquarium->Update(step); }

// --- The render list.
std::vector<CLayerRenderablePtr> CLayerRenderer::m_RenderList;

void CLayerRenderable::SetLayer(std::int32_t newLayer) {
  layer = newLayer;
  CLayerRenderer::Remove(this);
  CLayerRenderer::Add(shared_from_this());
}

void CLayerRenderer::Add(const CLayerRenderablePtr& item) {
  auto at = std::find_if(m_RenderList.begin(), m_RenderList.end(),
                         [&item](const CLayerRenderablePtr& i) { return i->layer > item->layer; });
  m_RenderList.insert(at, item);
}

void CLayerRenderer::Remove(const CLayerRenderable* item) {
  auto at = std::find_if(m_RenderList.begin(), m_RenderList.end(),
                         [item](const CLayerRenderablePtr& i) { return i.get() == item; });
  if (at != m_RenderList.end()) m_RenderList.erase(at);
}

void CLayerRenderer::Render(std::int32_t from, std::int32_t to) {
  const std::vector<CLayerRenderablePtr> items = m_RenderList;  // an item may move while drawn
  for (const CLayerRenderablePtr& i : items)
    if (i->layer >= from && i->layer < to) i->Render();
}
