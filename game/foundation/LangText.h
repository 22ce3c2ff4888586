#pragma once
// The game's numbered texts (properties/strings.xml, each stored in Base64) and the text
// ids that stand for them in data files and code: a dollar sign and a number ("$182").
#include <cstdint>
#include <string>
#include <vector>

#include "framework/xml/XMLNode.h"

struct LangDat {
  std::int32_t id = 0;
  std::string text;
};

// Every text in file order; filled once by InitLang.
extern std::vector<LangDat> LangList;

// Reads properties/strings.xml into LangList (in place of what it held).
void InitLang();
// Appends the `text` children of root to LangList (InitLang's work, for any document).
void InitLangFrom(const qxXMLnodePtr& root);

// The text with that number (the first in file order); empty when there is none.
std::string GetLangText(std::int32_t id);
// "$n" gives text n (digits missing or not a number read as 0); anything else comes back
// as it is.
std::string GetLangTextStrID(const std::string& textOrId);
// qxXMLAttrValueStr, then resolved like GetLangTextStrID.
std::string qxXMLAttrValueStr2(const qxXMLnodePtr& node, const std::string& name,
                               const std::string& def);

// Standard Base64: characters outside the alphabet are skipped, "=" pads, and one to three
// symbols left over at the end give nothing.
std::string base64_dec(const std::string& text);
// The reverse, padded with "=" (used by the tests and the text tool).
std::string base64_enc(const std::string& text);
