/*
 * Loads the sun's look from XML into static settings shared by every sun, then animates each sun's
 * two sprites step by step. Update advances four independent clocks and wraps each one at its
 * period. It poses each sprite's scale and alpha from a triangle wave and turns each sprite at its
 * own rate. Draw draws the halo first and the sun over it, both at pos. Create2 reads m_Intensity,
 * which stays 0 until LoadData or LoadFrom has run.
 */
#include "game/scenery/Sun.h"

#include "framework/gfx/GraphicsState.h"
#include "framework/platform/System.h"
#include "framework/xml/XMLReader.h"

float CSun::m_Intensity = 0;
float CSun::m_Acc = 0;
float CSun::m_BackAcc = 0;
TVector2Ptr CSun::m_Scaling = Vector2(1, 1);
TVector2Ptr CSun::m_BackScaling = Vector2(1, 1);
std::int32_t CSun::m_MaxScalingTime = 0;
std::int32_t CSun::m_MaxBackScalingTime = 0;
TVector2Ptr CSun::m_Alpha = Vector2(255, 255);
TVector2Ptr CSun::m_BackAlpha = Vector2(255, 255);
std::int32_t CSun::m_MaxAlphaTime = 0;
std::int32_t CSun::m_MaxBackAlphaTime = 0;

namespace {
// Below this a period leaves nothing to halve: the wave holds still.
constexpr std::int32_t kShortestPeriod = 2;

// The fallback serves as both minimum and maximum, so that wave is flat; the message prints the
// fallback truncated.
TVector2Ptr Range(const qxXMLnodePtr& sun, const char* name, float fallback) {
  TVector2Ptr range = qxXMLAttrValueVector2(sun, name, nullptr);
  if (range) return range;
  Print(std::string("sun: no ") + name + ", the sprite keeps " + std::to_string(static_cast<int>(fallback)));
  return Vector2(fallback, fallback);
}

std::int32_t Period(const qxXMLnodePtr& sun, const char* name) {
  // A missing attribute reads as 0, which is under kShortestPeriod and is reported.
  const std::int32_t period = TruncInt(qxXMLAttrValueFloat(sun, name, 0));
  if (period < kShortestPeriod) Print(std::string("sun: ") + name + " too short, that pulse holds still");
  return period;
}

// Wraps a clock past its period, dropping the fraction of a millisecond.
void Wrap(float& clock, std::int32_t period) {
  if (period < kShortestPeriod) {
    clock = 0;
    return;
  }
  // Example: period 1000 and clock 1003.7 give 3. A clock exactly at the period is kept, and Wave
  // maps it back to the minimum.
  if (clock > static_cast<float>(period)) clock = static_cast<float>(TruncInt(clock) % period);
}

void Pose(CImage& sprite, float scaleClock, std::int32_t scalePeriod, const TVector2& scales, float alphaClock,
          std::int32_t alphaPeriod, const TVector2& alphas, float step) {
  sprite.SetScale2(CSun::Wave(scaleClock, scalePeriod, scales));
  // The wave value is truncated to a whole alpha.
  sprite.SetAlpha_(TruncInt(CSun::Wave(alphaClock, alphaPeriod, alphas)));
  // The sprite's own animation still advances by the full step.
  sprite.Update(step);
}
}  // namespace

void CSun::LoadData() { LoadFrom(qxReadXML("properties/config.xml", 1)); }

void CSun::LoadFrom(const qxXMLnodePtr& root) {
  const qxXMLnodePtr sun = XMLfindNode2(root, "sun/");
  m_Intensity = qxXMLAttrValueFloat(sun, "intensity", 0);
  m_Acc = qxXMLAttrValueFloat(sun, "acc", 0);
  m_BackAcc = qxXMLAttrValueFloat(sun, "back_acc", 0);
  m_Scaling = Range(sun, "scaling", 1);
  m_BackScaling = Range(sun, "back_scaling", 1);
  m_MaxScalingTime = Period(sun, "scaling_time");
  m_MaxBackScalingTime = Period(sun, "back_scaling_time");
  m_Alpha = Range(sun, "alpha", 255);
  m_BackAlpha = Range(sun, "back_alpha", 255);
  m_MaxAlphaTime = Period(sun, "alpha_time");
  m_MaxBackAlphaTime = Period(sun, "back_alpha_time");
}

float CSun::Wave(float t, std::int32_t period, const TVector2& range) {
  // A period too short to halve holds the value at the maximum.
  if (period < kShortestPeriod) return range.y;
  const float half = static_cast<float>(period) / 2.0f;
  // Example: period 1000, range (0.8, 1.2): t 250 gives 0.8 + 0.4*250/500 = 1.0 on the way up, and
  // t 750 gives 1.2 - 0.4*250/500 = 1.0 on the way down.
  if (t < static_cast<float>(period / 2)) return range.x + (range.y - range.x) * t / half;
  return range.y + (range.x - range.y) * (t - half) / half;
}

CSunPtr CSun::Create2(const TVector2Ptr& at) {
  auto sun = std::make_shared<CSun>();
  sun->pos = at;
  // Intensity is a fraction of full alpha: 0.5 gives 127.
  sun->color = CColor::Create(255, 255, 255, TruncInt(255.0f * m_Intensity));
  sun->image->SetImage(TAnimImage::Load2("IMAGE_SUN", -1));
  sun->backImage->SetImage(TAnimImage::Load2("IMAGE_SUN_BACK", -1));
  for (const CImagePtr& sprite : {sun->image, sun->backImage}) {
    // Only a sprite whose image loaded gets MidHandleImage applied.
    if (TImagePtr picture = sprite->GetImage()) MidHandleImage(picture);
  }
  return sun;
}

void CSun::Update(float step) {
  scaleClock += step;
  backScaleClock += step;
  alphaClock += step;
  backAlphaClock += step;
  Wrap(scaleClock, m_MaxScalingTime);
  Wrap(backScaleClock, m_MaxBackScalingTime);
  Wrap(alphaClock, m_MaxAlphaTime);
  Wrap(backAlphaClock, m_MaxBackAlphaTime);
  Pose(*image, scaleClock, m_MaxScalingTime, *m_Scaling, alphaClock, m_MaxAlphaTime, *m_Alpha, step);
  Pose(*backImage, backScaleClock, m_MaxBackScalingTime, *m_BackScaling, backAlphaClock, m_MaxBackAlphaTime,
       *m_BackAlpha, step);
  // m_Acc is in degrees per second while step is in ms, hence the division by 1000.
  angle += m_Acc * step / 1000.0f;
  backAngle += m_BackAcc * step / 1000.0f;
}

void CSun::Draw() {
  PushGraphicsState();
  const int x = TruncInt(pos->x), y = TruncInt(pos->y);
  // The halo is drawn before the sun so the sun lies on top. Both angles are negated when drawn.
  backImage->DrawRotated(x, y, TruncInt(-backAngle), -1, -1);
  image->DrawRotated(x, y, TruncInt(-angle), -1, -1);
  PopGraphicsState();
}
