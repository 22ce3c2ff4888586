#pragma once
// The level's opening: its title and its location's title drop in letter by letter,
// hover, and drop out again; only then does the level start. A click, once both titles are
// in, drops them out faster.
#include <cstdint>
#include <memory>

#include "game/scenery/LevelEffect.h"
#include "game/scenery/TextDropEffect.h"

class CLevel;

class CStartLevel : public CLevelEffect {
 public:
  static float m_StartDropLevel;
  static float m_StartDropCampaign;
  static float m_DropTime;
  static float m_DropStartVel;
  static float m_DropPause;
  static float m_StartDropDown;
  static TVector2Ptr m_DropCoords;

  CTextDropEffectPtr levelTitle;
  CTextDropEffectPtr locationTitle;
  CLevel* level = nullptr;
  float time = 0;
  std::int32_t droppingOut = 0;
  float endTime = 0;

  static void Initer();
  static std::shared_ptr<CStartLevel> Create(CLevel* level);
  void Update(float ms) override;
  void Draw() override;
  std::int32_t OnMouseDown(std::int32_t x, std::int32_t y, std::int32_t flag,
                           const std::shared_ptr<CCursor>& cursor) override;
  // The two titles as shown: the level's, then the location's.
  std::string LevelTitleText() const;
  std::string LocationTitleText() const;

 private:
  CTextDropEffectPtr DropTitle(const std::string& text, float targetY) const;
  void DropOut(std::int32_t dropTime);
};
