#pragma once
// The sun: a light with two sprites, the sun and a halo behind it, whose scale and alpha
// follow triangle waves and which turn at constant rates. Its look is read once from the
// `sun` element of properties/config.xml. The light's colour never pulses.
#include <cstdint>
#include <memory>

#include "framework/xml/XMLNode.h"
#include "game/foundation/Sprite.h"
#include "game/scenery/LightSource.h"

class CSun;
using CSunPtr = std::shared_ptr<CSun>;

class CSun : public CLightSource {
 public:
  static float m_Intensity;
  static float m_Acc;      // degrees a second the sun sprite turns
  static float m_BackAcc;  // the same for the halo
  static TVector2Ptr m_Scaling;      // (min, max)
  static TVector2Ptr m_BackScaling;
  static std::int32_t m_MaxScalingTime;  // periods, ms
  static std::int32_t m_MaxBackScalingTime;
  static TVector2Ptr m_Alpha;  // (min, max), 0..255
  static TVector2Ptr m_BackAlpha;
  static std::int32_t m_MaxAlphaTime;
  static std::int32_t m_MaxBackAlphaTime;

  CImagePtr image = std::make_shared<CImage>();
  CImagePtr backImage = std::make_shared<CImage>();
  float angle = 0;
  float backAngle = 0;
  float scaleClock = 0;
  float backScaleClock = 0;
  float alphaClock = 0;
  float backAlphaClock = 0;

  // A sun at that very vector.
  static CSunPtr Create2(const TVector2Ptr& pos);
  static void LoadData();
  // Reads the `sun` element below the root. A missing range falls back to (1, 1) for the
  // scales and (255, 255) for the alphas; a period under 2 ms holds its wave at the maximum.
  static void LoadFrom(const qxXMLnodePtr& root);
  // The triangle wave: min at 0, max at half the period, min again at the period.
  static float Wave(float t, std::int32_t period, const TVector2& range);

  virtual void Draw();
  virtual void Update(float step);
};
