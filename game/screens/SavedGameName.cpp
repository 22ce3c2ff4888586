#include "game/screens/SavedGameName.h"

#include <cstdint>

namespace {

constexpr char kHex[] = "0123456789ABCDEF";
const std::string kExtension = ".sav";

bool KeptAsIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '-' || c == '_';
}

// 64-bit FNV-1a: stable across runs and builds, so a long name finds its file again.
std::uint64_t NameHash(const std::string& name) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

std::string SavedGameFileName(const std::string& profileName) {
  std::string stem;
  if (profileName.empty()) stem = "%";
  for (unsigned char c : profileName) {
    if (KeptAsIs(c)) {
      stem += static_cast<char>(c);
    } else {
      stem += '%';
      stem += kHex[c >> 4];
      stem += kHex[c & 15];
    }
  }
  const std::size_t maxStem = kMaxSavedGameFileName - kExtension.size();
  if (stem.size() > maxStem) {
    // "~" never comes out of the mapping above, so a shortened name cannot meet a short one.
    constexpr std::size_t kTail = 1 + 16;
    std::size_t keep = maxStem - kTail;
    // Never cut an escape in half.
    if (stem[keep - 1] == '%') keep -= 1;
    else if (stem[keep - 2] == '%') keep -= 2;
    stem.resize(keep);
    stem += '~';
    const std::uint64_t h = NameHash(profileName);
    for (int shift = 60; shift >= 0; shift -= 4) stem += kHex[(h >> shift) & 15];
  }
  return stem + kExtension;
}
