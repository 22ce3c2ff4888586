#pragma once
// Fields of a string split at a one-character separator, counted from 1, and the plain
// integer-array save form.
#include <cstdint>
#include <span>
#include <string>

class TStream;

// Field n of s. Numbers past the last field wrap around to the first (with c fields, field
// ((n - 1) mod c) + 1); n <= 0 gives field 1. An empty separator leaves s one field.
std::string GetParam(int n, const std::string& s, const std::string& sep);
// The number of separators plus 1 (an empty string has one field).
int CountParam(const std::string& s, const std::string& sep);
// s without characters of code 32 or less at either end, every run of sep reduced to one.
std::string PrepareString(const std::string& s, const std::string& sep);
// The decimal text of n with "0" in front up to `width` characters (in front of a minus).
std::string formatdigit(int n, int width);

// Each element as a 32-bit integer in the stream's byte order; no length is written.
void WriteArrayInt(TStream& stream, std::span<const std::int32_t> values);
// Reads exactly values.size() integers into values.
void ReadArrayInt(TStream& stream, std::span<std::int32_t> values);
