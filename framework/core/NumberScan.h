#pragma once
// Text to number, the same everywhere and independent of the locale.
// Integers: leading blanks skipped, an optional sign, then "$" with hexadecimal digits,
// "%" with binary digits, or decimal digits, up to the first other character; 0 when
// there is no digit. Floats: the longest decimal number at the start (blanks skipped,
// sign, fraction, exponent), rounded to the nearest float; 0 when there is none,
// 0 (signed) below the float range and infinity above it.
#include <cstddef>
#include <cstdint>
#include <string_view>

// `length`, when given, receives the number of characters read (0 when there was no number).
std::int32_t ScanInt(std::string_view text, std::size_t* length = nullptr);
float ScanFloat(std::string_view text, std::size_t* length = nullptr);
