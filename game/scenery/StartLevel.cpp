/*
 * Runs the level's opening. At configured times it drops in the level title and the location
 * title, later drops both out, and starts the level once the last letter has gone. Timings and the
 * drop position are static, shared by every instance and filled from the level_start_effect
 * constants by Initer; until then they are zero. A click can trigger the drop-out sooner at half
 * the drop time. If the level has started by other means, the effect dies without starting it
 * again.
 */
#include "game/scenery/StartLevel.h"

#include <algorithm>

#include "game/foundation/Campaign.h"
#include "game/foundation/Constants.h"
#include "game/foundation/LangText.h"
#include "game/foundation/ResourceBinding.h"
#include "game/play/Level.h"

float CStartLevel::m_StartDropLevel = 0;
float CStartLevel::m_StartDropCampaign = 0;
float CStartLevel::m_DropTime = 0;
float CStartLevel::m_DropStartVel = 0;
float CStartLevel::m_DropPause = 0;
float CStartLevel::m_StartDropDown = 0;
TVector2Ptr CStartLevel::m_DropCoords = Vector2(0, 0);

namespace {
const char* const kGroup = "level_start_effect";
std::int32_t FontHeight() { return FONT_BIG ? FONT_BIG->GetHeight() : 0; }
}  // namespace

void CStartLevel::Initer() {
  m_StartDropLevel = GetConstantFloat(kGroup, "start_drop_level");
  m_StartDropCampaign = GetConstantFloat(kGroup, "start_drop_location");
  m_DropTime = GetConstantFloat(kGroup, "drop_time");
  m_DropStartVel = GetConstantFloat(kGroup, "start_vel");
  m_DropPause = GetConstantFloat(kGroup, "drop_pause");
  m_StartDropDown = GetConstantFloat(kGroup, "start_drop_down");
  const TVector2Ptr coords = GetConstantVector2(kGroup, "drop_coords");
  // A missing drop_coords falls back to the origin, so DropTitle and Update can always dereference
  // m_DropCoords.
  m_DropCoords = coords ? coords : Vector2(0, 0);
}

std::shared_ptr<CStartLevel> CStartLevel::Create(CLevel* level) {
  auto e = std::make_shared<CStartLevel>();
  e->level = level;
  return e;
}

std::string CStartLevel::LevelTitleText() const {
  // With no level, -1 is looked up. A missing record gives the fallback text rather than an empty
  // title.
  const CLevelInfoPtr record = CCampaign::GetLevel(level ? level->GetNumber() : -1);
  if (!record) return "Cannot find level title!";
  return GetLangTextStrID(record->name);
}

std::string CStartLevel::LocationTitleText() const {
  const CLevelInfoPtr record = CCampaign::GetLevel(level ? level->GetNumber() : -1);
  if (!record || !record->location) return "Cannot find location title!";
  return GetLangTextStrID(record->location->name);
}

CTextDropEffectPtr CStartLevel::DropTitle(const std::string& text, float targetY) const {
  CTextDropEffectPtr title = CTextDropEffect::TextDropEffect(FONT_BIG);
  const auto h = static_cast<float>(FontHeight());
  // Letters wait one font height above y 0, so they begin off the top. x is where the string is
  // centred.
  title->Start(text, TVector2{m_DropCoords->x, -h}, targetY, CColor::Create(255, 255, 255, 255), m_DropStartVel,
               TruncInt(m_DropTime), TruncInt(m_DropPause));
  return title;
}

void CStartLevel::DropOut(std::int32_t dropTime) {
  droppingOut = 1;
  const std::int32_t pause = TruncInt(m_DropPause);
  // Each title returns the ms until its last letter has gone, and a title not yet created counts
  // as 0. Example: 10 letters, drop 500 and pause 50 give 500 + 9*50 = 950, and endTime is the
  // later of the two titles.
  const std::int32_t a = locationTitle ? locationTitle->Stop(m_DropStartVel, dropTime, pause) : 0;
  const std::int32_t b = levelTitle ? levelTitle->Stop(m_DropStartVel, dropTime, pause) : 0;
  endTime = time + static_cast<float>(std::max(a, b));
}

void CStartLevel::Update(float ms) {
  // A level started elsewhere ends the effect here, before Start could be called a second time.
  if (level && level->IsStarted()) SetDead(1);
  if (IsDead()) return;
  time += ms;
  const std::int32_t half = FontHeight() / 2;
  // The level title lands half a font height below drop_coords.y and the location title half a
  // height above it, so the pair is centred on that y.
  if (!levelTitle && time >= m_StartDropLevel)
    levelTitle = DropTitle(LevelTitleText(), m_DropCoords->y + static_cast<float>(half));
  if (!locationTitle && time >= m_StartDropCampaign)
    locationTitle = DropTitle(LocationTitleText(), m_DropCoords->y - static_cast<float>(half));
  // DropOut sets droppingOut, so this automatic drop-out happens at most once.
  if (droppingOut == 0 && time >= m_StartDropDown) DropOut(TruncInt(m_DropTime));
  // The end is known once the drop-out has begun (even when it takes no time at all).
  if (droppingOut != 0 && time >= endTime) {
    SetDead(1);
    // This is the only place the effect starts the level, and it does so once, because the effect
    // is already dead on every later call.
    if (level) level->Start();
  }
  if (levelTitle) levelTitle->Update(ms);
  if (locationTitle) locationTitle->Update(ms);
}

std::int32_t CStartLevel::OnMouseDown(std::int32_t, std::int32_t, std::int32_t, const std::shared_ptr<CCursor>&) {
  if (IsDead() || droppingOut != 0) return 0;
  // A click does nothing until the later of the two start times plus one drop time; it returns 1
  // only when it triggers the drop-out.
  if (time < std::max(m_StartDropCampaign, m_StartDropLevel) + m_DropTime) return 0;
  // Half the drop time makes the letters fall out twice as fast; the pause between letters stays
  // the same.
  DropOut(TruncInt(m_DropTime / 2));
  return 1;
}

void CStartLevel::Draw() {
  if (levelTitle) levelTitle->Draw();
  if (locationTitle) locationTitle->Draw();
}
