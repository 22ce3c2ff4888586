/*
 * Loads the numbered texts from properties/strings.xml into LangList, Base64-decoding each text
 * attribute, and resolves "$n" ids to their text by a linear search. The Base64 coder and the
 * digit parser are helpers that use nothing else in the file.
 */
#include "game/foundation/LangText.h"

#include <set>

#include "framework/platform/System.h"
#include "framework/xml/XMLReader.h"

std::vector<LangDat> LangList;

namespace {

// Missing numbers already said on the console: a screen that asks every frame says it once.
std::set<std::int32_t> gReportedMissing;

// The standard Base64 alphabet in value order. base64_enc indexes it with each 6-bit value, while
// SymbolValue maps back by character ranges instead of searching it.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SymbolValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Decimal digits after the "$"; 0 when they are missing or not a number.
std::int32_t TextNumber(const std::string& id) {
  // Wide enough to see the value pass INT32_MAX before it wraps. "$12ab" gives 12, since parsing
  // stops at the first non-digit, while "$99999999999" gives 0.
  std::int64_t n = 0;
  std::size_t i = 1;
  if (i >= id.size() || id[i] < '0' || id[i] > '9') return 0;
  for (; i < id.size() && id[i] >= '0' && id[i] <= '9'; ++i) {
    n = n * 10 + (id[i] - '0');
    if (n > INT32_MAX) return 0;
  }
  return static_cast<std::int32_t>(n);
}

}  // namespace

std::string base64_dec(const std::string& text) {
  std::string out;
  std::uint32_t group = 0;
  int symbols = 0;
  int pads = 0;
  for (char c : text) {
    int value = SymbolValue(c);
    if (value < 0) {
      if (c != '=') continue;
      value = 0;
      ++pads;
    }
    // Each symbol adds 6 bits, so after four symbols the group holds 24 bits, read out as bytes at
    // shifts 16, 8 and 0. One "=" keeps two bytes; two or more keep one.
    group = (group << 6) | static_cast<std::uint32_t>(value);
    if (++symbols < 4) continue;
    const int bytes = pads >= 2 ? 1 : pads == 1 ? 2 : 3;
    for (int b = 0; b < bytes; ++b) out.push_back(static_cast<char>((group >> (16 - 8 * b)) & 0xFF));
    group = 0;
    symbols = 0;
    pads = 0;
  }
  return out;
}

std::string base64_enc(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, text.size() - i);
    std::uint32_t group = 0;
    for (std::size_t b = 0; b < 3; ++b)
      group = (group << 8) | (b < n ? static_cast<unsigned char>(text[i + b]) : 0u);
    for (std::size_t s = 0; s < 4; ++s)
      out.push_back(s <= n ? kAlphabet[(group >> (18 - 6 * s)) & 0x3F] : '=');
  }
  return out;
}

void InitLangFrom(const qxXMLnodePtr& root) {
  if (!root) return;
  qxXMLnodePtr child = root->firstChild;
  // Walks at most childCount siblings and stops early on a null link. Other elements are skipped,
  // and a missing id reads as 0.
  for (std::int32_t k = 0; k < root->childCount && child; ++k, child = child->nextSibling) {
    if (child->name != "text") continue;
    LangList.push_back({qxXMLAttrValueInt(child, "id", 0),
                        base64_dec(qxXMLAttrValueStr(child, "text", ""))});
  }
}

void InitLang() {
  LangList.clear();  // read once; a second call gives the same list, not two copies
  const qxXMLnodePtr root = qxReadXML("properties/strings.xml", 1);
  if (!root) Print("Texts not found: properties/strings.xml");
  InitLangFrom(root);
}

std::string GetLangText(std::int32_t id) {
  for (const LangDat& d : LangList) {
    if (d.id == id) return d.text;
  }
  // The first entry with a repeated id wins. insert reports only ids not yet in the set.
  if (gReportedMissing.insert(id).second) Print("Text not found: " + std::to_string(id));
  return "";
}

std::string GetLangTextStrID(const std::string& textOrId) {
  if (textOrId.empty() || textOrId[0] != '$') return textOrId;
  return GetLangText(TextNumber(textOrId));
}

std::string qxXMLAttrValueStr2(const qxXMLnodePtr& node, const std::string& name,
                               const std::string& def) {
  // The default is resolved too, so a "$n" default gives text n.
  return GetLangTextStrID(qxXMLAttrValueStr(node, name, def));
}
