/*
 * Splits strings into fields counted from 1, trims them and collapses separator runs, pads numbers
 * with zeros, and saves int arrays one element at a time. Find gives std::string::find results as
 * 1-based positions, with 0 for not found, and CountParam and GetParam walk the string through it.
 */
#include "framework/core/StringFields.h"

#include "framework/platform/Stream.h"

namespace {

// 1-based position of sep in s searching from 1-based `from`; 0 when not found.
std::size_t Find(const std::string& s, const std::string& sep, std::size_t from) {
  std::size_t at = s.find(sep, from - 1);
  return at == std::string::npos ? 0 : at + 1;
}

}  // namespace

int CountParam(const std::string& s, const std::string& sep) {
  if (sep.empty()) return 1;
  int count = 1;
  for (std::size_t p = Find(s, sep, 1); p; p = Find(s, sep, p + 1)) ++count;
  return count;
}

std::string GetParam(int n, const std::string& s, const std::string& sep) {
  if (sep.empty()) return s;
  // The walk below wraps after the last field; skip whole rounds so a big n stays cheap.
  int fields = CountParam(s, sep);
  // With 3 fields, n 7 becomes field 1. An n of 0 or less stays as it is, so the loop below never
  // runs and field 1 is returned.
  if (n > fields) n = (n - 1) % fields + 1;
  std::size_t e = Find(s, sep, 1);
  std::size_t b = 0;
  // b and e are 1-based separator positions, so the field starts at index b. In "a,bc,d" with n 2,
  // b is 2 and e is 5, which gives substr(2, 2), that is "bc".
  for (int i = 1; i < n; ++i) {
    b = e;
    e = Find(s, sep, b + 1);
  }
  if (e == 0) return b < s.size() ? s.substr(b) : std::string();
  return s.substr(b, e - b - 1);
}

std::string PrepareString(const std::string& s, const std::string& sep) {
  std::size_t first = 0, last = s.size();
  while (first < last && static_cast<unsigned char>(s[first]) <= 32) ++first;
  while (last > first && static_cast<unsigned char>(s[last - 1]) <= 32) --last;
  std::string t = s.substr(first, last - first);
  if (sep.empty()) return t;
  const std::string twice = sep + sep;
  // One pass only halves a run, turning ",,,," into ",,", so passes repeat until no doubled
  // separator is left.
  while (t.find(twice) != std::string::npos) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = t.find(twice); at != std::string::npos; at = t.find(twice, from)) {
      out.append(t, from, at - from);
      out += sep;
      from = at + twice.size();
    }
    out.append(t, from, std::string::npos);
    t = std::move(out);
  }
  return t;
}

std::string formatdigit(int n, int width) {
  std::string digits = std::to_string(n);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return digits;
}

void WriteArrayInt(TStream& stream, std::span<const std::int32_t> values) {
  for (std::int32_t v : values) stream.WriteInt(v);
}

void ReadArrayInt(TStream& stream, std::span<std::int32_t> values) {
  for (std::int32_t& v : values) v = stream.ReadInt();
}
