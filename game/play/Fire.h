#pragma once
// The fireplace beside the water lane: a carried piece thrown into the lit flame melts
// away, after which the flame dies down for the fire level's cool-down. The pile of wood
// next to it sells the next fire level for pearls: a shorter cool-down and a larger flame.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Values.h"
#include "framework/gfx/AnimImage.h"
#include "framework/platform/Graphics.h"
#include "framework/xml/XMLNode.h"
#include "game/foundation/Particle.h"
#include "game/hints/Hints.h"
#include "game/play/Element.h"

class CLevelInfo;

class fire_info {
 public:
  std::string fireplaceImage, woodImage, woodLight;
  TVector2Ptr woodOffset, fireplaceOffset;
  std::int32_t delay0 = 0;
  std::string image, imageOn;
  std::array<std::int32_t, 3> cost{};
  std::array<std::int32_t, 3> delay{};
  std::array<std::string, 3> woodImages, fireplaceImages;
};

// A piece burning in the flame: it fades while haze rises from it.
class CMeltEffect;
using CMeltEffectPtr = std::shared_ptr<CMeltEffect>;
class CMeltEffect {
 public:
  std::int32_t dead = 0;
  CParticleSystemPtr particles = std::make_shared<CParticleSystem>();
  CElementPtr element;

  void SetDead(std::int32_t flag) { dead = flag; }
  std::int32_t IsDead() const { return dead; }
  static CMeltEffectPtr MeltEffect(const CElementPtr& element);
  void Update(float step);
  void Draw();
  // How many haze particles a piece of n triangles gives.
  static std::int32_t ParticleCount(std::int32_t triangles);
};

class CFire {
 public:
  static constexpr std::int32_t kTopLevel = 3;
  static constexpr float kFadeMs = 250.0f;

  static fire_info m_FireInfo;
  static CHintControlPtr m_FireHint;
  static CHintControlPtr m_WoodHint;

  CFire();

  TVector2 firePos{};
  TVector2 flameBase{};
  float flameShift = 65;
  TRect flameRect{};
  std::int32_t coolDelay = 0;
  TAnimImagePtr flame;
  TImagePtr fireplace, glow, wood, woodLight;
  std::int32_t overWood = 0;
  std::int32_t noCooldown = 0;
  std::int32_t overFlame = 0;
  float coolLeft = 0;
  std::int32_t cooling = 0;
  float glowClock = 0;
  float flameScale = 0;
  float flameAlpha = 0;
  float glowAlpha = 0;
  std::vector<CMeltEffectPtr> melts;
  std::int32_t handCursor = 0;

  static std::int32_t GetUpgradeCost(std::int32_t level);
  static void LoadData();
  // Fills m_FireInfo from the document's `fire` row.
  static void LoadFrom(const qxXMLnodePtr& locations);
  void Upgrade(std::int32_t level);
  void UpdateScale();
  std::int32_t IsInFire(std::int32_t x, std::int32_t y) const;
  void Draw();
  void Load(const CLevelInfo& levelInfo);
  std::int32_t OnMouseMove(std::int32_t x, std::int32_t y);
  void DropFire();
  std::int32_t OnMouseDown(std::int32_t x, std::int32_t y, std::int32_t button);
  void Update(float step);

  // The wood's rectangle: at firePos + woodOffset, as large as the wood picture.
  TRect WoodRect() const;

 private:
  void SetFlame(const std::string& id);
  float FrameWidth() const;
  float FrameHeight() const;
};
using CFirePtr = std::shared_ptr<CFire>;
