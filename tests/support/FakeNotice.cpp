/*
 * Returns only the text of each recorded notice, in the order shown.
 */
#include "support/FakeNotice.h"

std::vector<std::string> FakeNotice::Texts() const {
  std::vector<std::string> texts;
  for (const Entry& e : notices) texts.push_back(e.text);
  return texts;
}
