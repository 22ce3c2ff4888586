/*
 * Records, per lower-cased path, what the embedded store held before this sandbox first touched
 * it, then registers the new bytes; the destructor puts each record back.
 */
#include "support/EmbeddedSandbox.h"

#include <algorithm>

#include "framework/platform/Embedded.h"

EmbeddedSandbox::~EmbeddedSandbox() {
  for (auto& [path, bytes] : before_) {
    if (bytes) RegisterEmbeddedFile(path, std::move(*bytes));
    else RemoveEmbeddedFile(path);
  }
}

void EmbeddedSandbox::Put(const std::string& path, std::vector<std::uint8_t> bytes) {
  std::string key = path;  // the store's own key: paths are found whatever their case
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  const EmbeddedFile* old = FindEmbeddedFile(key);
  // Only the first Put to a path records, so a second Put to the same path, in any case, does not
  // save the sandbox's own bytes as the old ones.
  if (!before_.count(key)) {
    before_[key] = old ? std::optional(std::vector<std::uint8_t>(old->data, old->data + old->size))
                       : std::nullopt;
  }
  RegisterEmbeddedFile(path, std::move(bytes));
}

void EmbeddedSandbox::Put(const std::string& path, const std::string& text) {
  Put(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}
