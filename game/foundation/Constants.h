#pragma once
// Named tuning values of properties/constants.xml: rows of `group`, `name` and `value`,
// looked up by group and name (exact, case-sensitive; the first row in file order wins).
#include <cstdint>
#include <string>

#include "framework/core/Values.h"
#include "framework/xml/XMLNode.h"

class Constants {
 public:
  // The root of properties/constants.xml; set once by the start-up.
  static qxXMLnodePtr XMLConstants;
  // Reads the embedded file into XMLConstants.
  static void Load();
};

// A missing row gives 0, "" or 0.0 and a console line. Integers follow the platform's
// text-to-integer rule, so "0.083" reads as 0 and "-80.0" as -80.
std::int32_t GetConstantInt(const std::string& group, const std::string& name);
float GetConstantFloat(const std::string& group, const std::string& name);
std::string GetConstantString(const std::string& group, const std::string& name);
// A new object on every call. A missing row gives opaque white or (0, 0) and a console
// line instead of no object, so a reader never holds nothing.
CColorPtr GetConstantColor(const std::string& group, const std::string& name);
TVector2Ptr GetConstantVector2(const std::string& group, const std::string& name);

// For values that must not be below `least` (periods, durations that are divided by):
// a missing or smaller value gives `fallback` and a console line.
std::int32_t GetConstantIntAtLeast(const std::string& group, const std::string& name,
                                   std::int32_t least, std::int32_t fallback);
float GetConstantFloatAtLeast(const std::string& group, const std::string& name, float least,
                              float fallback);

// The bonus piece's sparkle, set once at start-up by BonusEffectConstantIniter. The effect
// that draws it derives from this, so its own class reaches them by the same names.
struct BonusEffectConstants {
  static std::int32_t m_MinTime;
  static std::int32_t m_MaxTime;
  static float m_SizeK;
  static float m_MinScale;
  static float m_MaxScale;
  static float m_MinFlashPause;
  static float m_MaxFlashPause;
  static float m_FlashTime;
  static CColorPtr m_MinColor;
  static CColorPtr m_MaxColor;
};
void BonusEffectConstantIniter();

// The grid's blinking, set once at start-up by GridConstantIniter.
extern std::int32_t g_BlinkTime;
extern std::int32_t g_MaxBlinkPauseTime;
void GridConstantIniter();
