#pragma once
// Ogg Vorbis in and out. The encoder runs with fixed settings and a stream serial taken
// from the file's name, so the same samples always give the same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "Loudness.h"

std::vector<std::uint8_t> EncodeOgg(const Pcm& pcm, float quality, const std::string& name);
// Decodes a whole file; throws std::runtime_error when it does not read.
Pcm DecodeOgg(const std::string& path);
