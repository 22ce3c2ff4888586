/*
 * Loads properties/constants.xml and answers typed lookups against the top-level rows of its root.
 * Every getter goes through FindRow, which scans the root's children in order and stops at the
 * first row matching both group and name. The qxXMLAttrValue readers then convert that row's value
 * attribute. The AtLeast variants and the two initers build on these getters to fill the static
 * tuning values, so Load has to run before either initer.
 */
#include "game/foundation/Constants.h"

#include "framework/platform/System.h"
#include "framework/xml/XMLReader.h"

qxXMLnodePtr Constants::XMLConstants;

void Constants::Load() {
  XMLConstants = qxReadXML("properties/constants.xml", 1);
  // When loading fails, XMLConstants stays null and every later lookup prints "Constant not
  // found".
  if (!XMLConstants) Print("Constants not found: properties/constants.xml");
}

namespace {

// The first row of group and name that has a value; null (and a console line) otherwise.
qxXMLnodePtr FindRow(const std::string& group, const std::string& name) {
  const qxXMLnodePtr& root = Constants::XMLConstants;
  if (root) {
    qxXMLnodePtr row = root->firstChild;
    for (std::int32_t k = 0; k < root->childCount && row; ++k, row = row->nextSibling) {
      if (qxXMLAttrValueStr(row, "group", "") != group) continue;
      if (qxXMLAttrValueStr(row, "name", "") != name) continue;
      // Only the first row with this group and name counts. If it has no value attribute, the
      // search ends there instead of trying later rows.
      if (qxXMLFindAttr(row, "value")) return row;
      break;
    }
  }
  Print("Constant not found: " + group + "/" + name);
  return nullptr;
}

}  // namespace

std::int32_t GetConstantInt(const std::string& group, const std::string& name) {
  return qxXMLAttrValueInt(FindRow(group, name), "value", 0);
}

float GetConstantFloat(const std::string& group, const std::string& name) {
  return qxXMLAttrValueFloat(FindRow(group, name), "value", 0.0f);
}

std::string GetConstantString(const std::string& group, const std::string& name) {
  return qxXMLAttrValueStr(FindRow(group, name), "value", "");
}

CColorPtr GetConstantColor(const std::string& group, const std::string& name) {
  const qxXMLnodePtr row = FindRow(group, name);
  // Only a missing row gets the white fallback. A found row passes nullptr as the reader's
  // default.
  return row ? qxXMLAttrValueColor(row, "value", nullptr) : CColor::Create(255, 255, 255, 255);
}

TVector2Ptr GetConstantVector2(const std::string& group, const std::string& name) {
  const qxXMLnodePtr row = FindRow(group, name);
  return row ? qxXMLAttrValueVector2(row, "value", nullptr) : Vector2(0, 0);
}

std::int32_t GetConstantIntAtLeast(const std::string& group, const std::string& name,
                                   std::int32_t least, std::int32_t fallback) {
  const std::int32_t value = GetConstantInt(group, name);
  // A missing row reads 0, which for least 1 falls through to fallback and prints two console
  // lines, "not found" and "is below".
  if (value >= least) return value;
  Print("Constant " + group + "/" + name + " is below " + std::to_string(least) + ", using " +
        std::to_string(fallback));
  return fallback;
}

float GetConstantFloatAtLeast(const std::string& group, const std::string& name, float least,
                              float fallback) {
  const float value = GetConstantFloat(group, name);
  if (value >= least) return value;
  Print("Constant " + group + "/" + name + " is below " + std::to_string(least) + ", using " +
        std::to_string(fallback));
  return fallback;
}

std::int32_t BonusEffectConstants::m_MinTime = 0;
std::int32_t BonusEffectConstants::m_MaxTime = 0;
float BonusEffectConstants::m_SizeK = 0;
float BonusEffectConstants::m_MinScale = 0;
float BonusEffectConstants::m_MaxScale = 0;
float BonusEffectConstants::m_MinFlashPause = 0;
float BonusEffectConstants::m_MaxFlashPause = 0;
float BonusEffectConstants::m_FlashTime = 0;
CColorPtr BonusEffectConstants::m_MinColor;
CColorPtr BonusEffectConstants::m_MaxColor;

void BonusEffectConstantIniter() {
  using B = BonusEffectConstants;
  // These values are taken as read, with no lower bound.
  B::m_MinTime = GetConstantInt("bonus_effect", "min_delay");
  B::m_MaxTime = GetConstantInt("bonus_effect", "max_delay");
  B::m_SizeK = GetConstantFloat("bonus_effect", "size_k");
  B::m_MinScale = GetConstantFloat("bonus_effect", "min_scale");
  B::m_MaxScale = GetConstantFloat("bonus_effect", "max_scale");
  B::m_MinFlashPause = GetConstantFloat("bonus_effect", "min_flash_pause");
  B::m_MaxFlashPause = GetConstantFloat("bonus_effect", "max_flash_pause");
  // The flash's progress is its age divided by its length.
  B::m_FlashTime = GetConstantFloatAtLeast("bonus_effect", "flash_time", 1.0f, 800.0f);
  B::m_MinColor = GetConstantColor("bonus_effect", "min_color");
  B::m_MaxColor = GetConstantColor("bonus_effect", "max_color");
}

std::int32_t g_BlinkTime = 0;
std::int32_t g_MaxBlinkPauseTime = 0;

void GridConstantIniter() {
  // Both are divided by or drawn from as ranges, so neither may be 0.
  g_BlinkTime = GetConstantIntAtLeast("grid_blink", "blink_time", 1, 600);
  g_MaxBlinkPauseTime = GetConstantIntAtLeast("grid_blink", "max_blink_pause", 1, 12000);
}
