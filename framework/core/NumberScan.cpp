#include "framework/core/NumberScan.h"

#include <charconv>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

std::size_t SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i;
}

// The power of ten of the first non-zero digit of a scanned decimal ("120" 2, "0.05" -2,
// "7e-3" -3); a number without one counts as tiny. Saturates far beyond any float, so a
// number outside the float range is below it exactly when this is negative.
std::int64_t LeadingDigitPlace(std::string_view number) {
  constexpr std::int64_t kFar = 1'000'000'000'000'000;
  std::size_t i = 0;
  std::int64_t place = 0;
  bool found = false;
  for (; i < number.size() && IsDigit(number[i]); ++i) {
    if (found) ++place;
    found = found || number[i] != '0';
  }
  if (i < number.size() && number[i] == '.') {
    for (++i; i < number.size() && IsDigit(number[i]); ++i) {
      if (found) continue;
      --place;
      found = number[i] != '0';
    }
  }
  if (!found) return -kFar;
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    bool minus = false;
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) minus = number[i++] == '-';
    std::int64_t exponent = 0;
    for (; i < number.size() && IsDigit(number[i]); ++i) {
      if (exponent < kFar) exponent = exponent * 10 + (number[i] - '0');
    }
    place += minus ? -exponent : exponent;
  }
  return place;
}

}  // namespace

std::int32_t ScanInt(std::string_view text, std::size_t* length) {
  if (length) *length = 0;
  std::size_t i = SkipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  unsigned base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == '%')) base = text[i++] == '$' ? 16 : 2;
  // Digits past 32 bits wrap, as the integer would.
  std::uint32_t value = 0;
  std::size_t first = i;
  for (; i < text.size(); ++i) {
    int digit = DigitValue(text[i]);
    if (digit >= static_cast<int>(base)) break;
    value = value * base + static_cast<std::uint32_t>(digit);
  }
  if (i == first) return 0;
  if (length) *length = i;
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

float ScanFloat(std::string_view text, std::size_t* length) {
  if (length) *length = 0;
  std::size_t i = SkipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // Only a plain decimal number: no second sign, no "inf" or "nan".
  if (i >= text.size() || !(IsDigit(text[i]) || text[i] == '.')) return 0;
  const char* begin = text.data() + i;
  const char* end = text.data() + text.size();
  // Straight to float: going through a double first would round twice.
  float value = 0;
  auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
  if (error == std::errc::invalid_argument) return 0;  // "." without digits
  if (error == std::errc::result_out_of_range) {
    const std::string_view number(begin, static_cast<std::size_t>(stop - begin));
    value = LeadingDigitPlace(number) < 0 ? 0.0f : std::numeric_limits<float>::infinity();
  }
  if (length) *length = static_cast<std::size_t>(stop - text.data());
  return negative ? -value : value;
}
